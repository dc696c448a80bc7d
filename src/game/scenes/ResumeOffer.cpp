#include "game/scenes/ResumeOffer.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/UiCanvas.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelOptions.h"
#include "game/model/LevelsDataManager.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/LevelResume.h"
#include "game/ui/SceneMenu.h"
#include "game/ui/UIBackground.h"
#include "game/ui/WindowResumeLevel.h"

namespace velvoria {

namespace {

// The offer's menu: it opens the window once everything has woken (the window's animator with it).
class ResumeOfferMenu : public SceneMenu {
 public:
  ResumeOfferMenu() : SceneMenu("ResumeOfferMenu") {}
  WindowResumeLevel* window = nullptr;

  void Start() override {
    if (window) ShowWindow(*window);
  }
};

}  // namespace

std::optional<BoardSnapshot> ResumableLevel() {
  const std::optional<std::string> text = LevelResume::Stored();
  if (!text) return std::nullopt;
  std::string error;
  std::optional<BoardSnapshot> snapshot = BoardSnapshot::FromText(*text, error);
  if (!snapshot) {
    LevelResume::Discard(error);
    return std::nullopt;
  }
  const std::string level = "level " + std::to_string(snapshot->level);
  const std::optional<LevelInfo> info = LevelsDataManager::GetLevelInfo(snapshot->level);
  std::string problem;
  if (!info) {
    problem = level + " has no readable file";
  } else if (BoardSnapshot::Fingerprint(*info) != snapshot->levelFingerprint) {
    problem = "the file of " + level + " has changed since";
  } else if (const std::string refused = GameBoard::LevelProblem(*info); !refused.empty()) {
    problem = level + " cannot be played: " + refused;
  } else {
    problem = snapshot->MismatchWith(*info);
  }
  if (!problem.empty()) {
    LevelResume::Discard(problem);
    return std::nullopt;
  }
  return snapshot;
}

bool AnswerResumeOffer(bool resume) {
  const std::optional<BoardSnapshot> snapshot = ResumableLevel();
  if (!snapshot) return false;
  if (!resume) {
    LevelResume::Leave();
    return false;
  }
  LevelOptions::SetLevel(snapshot->level);
  LevelResume::RequestResume();
  return true;
}

void OfferLevelResume(engine::Node& sceneRoot) {
  const std::optional<BoardSnapshot> snapshot = ResumableLevel();
  if (!snapshot) return;
  // Over the scene's own interface, so nothing behind the offer can be pressed while it is open.
  auto& canvas = sceneRoot.AddChild<engine::UiCanvas>("ResumeCanvas");
  canvas.sortingLayer = 100;
  auto& menu = canvas.AddChild<ResumeOfferMenu>();
  menu.background = canvas.AddChild<UIBackground>();
  auto& window = canvas.AddChild<WindowResumeLevel>();
  window.SetLevel(snapshot->level);
  menu.window = &window;
  menu.HoldWindow(window);
  window.onAnswer = [&window, &menu](bool resume) {
    if (AnswerResumeOffer(resume)) {
      window.W().Scenes().LoadSceneAsync(SceneIndexes::Game);
      return;
    }
    menu.CloseCurrentWindow();
  };
}

std::optional<BoardSnapshot> TakeResumedLevel(int level) {
  const bool requested = LevelResume::TakeResumeRequest();
  if (!LevelResume::IsStored()) return std::nullopt;
  if (requested) {
    std::string error;
    std::optional<BoardSnapshot> snapshot = BoardSnapshot::FromText(*LevelResume::Stored(), error);
    if (snapshot && snapshot->level == level) return snapshot;
  }
  LevelResume::Leave();
  return std::nullopt;
}

}  // namespace velvoria
