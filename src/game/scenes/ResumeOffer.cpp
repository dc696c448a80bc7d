/*
 * Decides what becomes of a board kept from an interrupted level. The offer, its answer and the
 * choice of first scene go through ResumableLevel, which parses the stored text and drops a board
 * that no longer fits its level. A yes is passed on through LevelOptions and a request in
 * LevelResume, which LevelToResume and TakeResumedLevel read for the game scene.
 * PrepareKeptLevelOffer fills a plan shared for the run, which the window's answer and
 * HeldLevelProblem consult later.
 */
#include "game/scenes/ResumeOffer.h"

#include <cstdio>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelOptions.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/LevelResume.h"
#include "game/ui/WindowResumeLevel.h"

namespace velvoria {

namespace {

// Opens the offer once everything has woken (the window's animator with it).
class ResumeOfferOpener : public engine::Node {
 public:
  ResumeOfferOpener(StartMenu& menu, WindowResumeLevel& window)
      : engine::Node("ResumeOfferOpener"), menu_(menu), window_(window) {}
  // Either node may be gone by now, so both references are checked; the opener removes itself in
  // any case.
  void Start() override {
    if (menu_ && window_) menu_->ShowWindow(*window_);
    Destroy();
  }

 private:
  engine::NodeRef<StartMenu> menu_;
  engine::NodeRef<WindowResumeLevel> window_;
};

// What this run does with a kept level it did not start at the start screen for (set once per run).
struct KeptLevelPlan {
  std::optional<int> sceneAfterDecline;  // windowed: the scene a no goes on to
  std::optional<int> heldLevel;          // headless: the level kept untouched for the run
};

// A static local, so every caller reads and writes the same plan through the reference.
KeptLevelPlan& Plan() {
  static KeptLevelPlan plan;
  return plan;
}

}  // namespace

std::optional<BoardState> ResumableLevel() {
  const std::optional<std::string> text = LevelResume::Stored();
  if (!text) return std::nullopt;
  std::string error;
  std::optional<BoardState> snapshot = BoardState::FromText(*text, error);
  if (!snapshot) {
    LevelResume::Discard(error);
    return std::nullopt;
  }
  const std::string level = "level " + std::to_string(snapshot->level);
  const LevelInfo* info = LevelCatalogue::Default().Find(snapshot->level);
  // The first failing check names the problem. The fingerprint is compared before the last two
  // checks, so they only judge a file that matches the kept board; an empty problem means it fits.
  std::string problem;
  if (!info) {
    problem = level + " has no readable file";
  } else if (BoardState::Fingerprint(*info) != snapshot->levelFingerprint) {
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

// Reads the kept board again instead of relying on the one offered. False means either a no or
// nothing left to resume, and the window's handler treats both alike.
bool AnswerResumeOffer(bool resume) {
  const std::optional<BoardState> snapshot = ResumableLevel();
  if (!snapshot) return false;
  if (!resume) {
    LevelResume::Leave();
    return false;
  }
  LevelOptions::SetLevel(snapshot->level);
  LevelResume::RequestResume();
  return true;
}

void OfferLevelResume(engine::Node& canvas, StartMenu& menu) {
  const std::optional<BoardState> snapshot = ResumableLevel();
  if (!snapshot) return;
  auto& window = canvas.AddChild<WindowResumeLevel>();
  window.SetLevel(snapshot->level);
  // Over the start screen's own pictures (its play button draws above the canvas), under the loading
  // panel.
  window.overrideSorting = true;
  window.sortingLayer = 10;
  menu.HoldWindow(window);
  engine::NodeRef<StartMenu> owner(menu);
  window.onAnswer = [owner](bool resume) {
    StartMenu* start = owner.Get();
    if (!start) return;
    if (AnswerResumeOffer(resume)) {
      start->LoadScene(SceneIndexes::Game);
      return;
    }
    start->CloseCurrentWindow();
    // Asked for another scene at start: it opens once the offer is answered.
    if (const std::optional<int> next = std::exchange(Plan().sceneAfterDecline, std::nullopt))
      start->LoadScene(*next);
  };
  canvas.AddChild<ResumeOfferOpener>(menu, window);
}

// For example, a windowed start on the map with a kept level returns Start and remembers Map for a
// no; headless, it returns Map and holds the level.
int PrepareKeptLevelOffer(int scene, bool headless, bool answered) {
  Plan() = {};
  if (answered || (scene != SceneIndexes::Map && scene != SceneIndexes::Game)) return scene;
  const std::optional<BoardState> snapshot = ResumableLevel();
  if (!snapshot) return scene;
  if (!headless) {
    Plan().sceneAfterDecline = scene;
    return SceneIndexes::Start;
  }
  Plan().heldLevel = snapshot->level;
  std::fprintf(stderr,
               "velvoria: level %d was interrupted and is kept as it stood; --resume yes opens it, --resume "
               "no gives it up\n",
               snapshot->level);
  return scene;
}

// The held level itself is refused too, since `level` is only used in the message.
std::string HeldLevelProblem(int level) {
  const std::optional<int> held = Plan().heldLevel;
  if (!held) return {};
  return "level " + std::to_string(level) + " cannot be started while level " + std::to_string(*held) +
         ", kept from an interrupted game, waits for an answer (--resume yes or --resume no)";
}

// Only parses the text: no check against the level's file, and nothing is discarded on failure.
std::optional<int> LevelToResume() {
  if (!LevelResume::ResumeRequested()) return std::nullopt;
  const std::optional<std::string> text = LevelResume::Stored();
  if (!text) return std::nullopt;
  std::string error;
  const std::optional<BoardState> snapshot = BoardState::FromText(*text, error);
  if (!snapshot) return std::nullopt;
  return snapshot->level;
}

// With level 12 kept and requested, playing 12 returns its board; playing 7, or 12 without a
// request, leaves the kept level and returns none.
std::optional<BoardState> TakeResumedLevel(int level) {
  // Taken before the early return, so the request is collected even when no board is stored.
  const bool requested = LevelResume::TakeResumeRequest();
  if (!LevelResume::IsStored()) return std::nullopt;
  if (requested) {
    std::string error;
    std::optional<BoardState> snapshot = BoardState::FromText(*LevelResume::Stored(), error);
    if (snapshot && snapshot->level == level) return snapshot;
  }
  LevelResume::Leave();
  return std::nullopt;
}

}  // namespace velvoria
