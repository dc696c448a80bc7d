#pragma once
// The window of a won level, opened by the game screen once the board has stored the result: the level
// number in the colour of its difficulty, the score and the best score, the mission's targets shown
// achieved, the stars appearing one after another, each with its sound, and the card on which the
// player rates how hard the level was. Its buttons lead on (the map with the next level's play window)
// or back to the map, through the game screen. The game screen gives it the score (Score) before
// showing it. It grants nothing itself.

#include <array>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/ui/Components.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"
#include "game/model/LevelInfo.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/HardnessCard.h"
#include "game/ui/LevelCaption.h"
#include "game/ui/LevelEndMissions.h"

namespace velvoria {

class WindowLevelComplete : public AnimatedWindow {
 public:
  WindowLevelComplete();

  // The score of the finished level, set by the game screen before the window shows.
  static inline int Score = 0;

  // A stored flag: true from ShowWindow until HideWindow, whatever the animator does.
  bool IsActive() const override { return isActive_; }
  void ShowWindow(WinAnimDirection direction) override;
  void HideWindow(WinAnimDirection direction) override;
  std::string_view ClassName() const override { return "WindowLevelComplete"; }

  // The buttons, bound by the scene to the game screen's OnCompleteNextButton and OnCompleteCloseButton.
  engine::UiEvent<> onNextButton;
  engine::UiEvent<> onCloseButton;

  // The contents.
  LevelCaption caption;
  engine::Image* star1 = nullptr;
  engine::Image* star2 = nullptr;
  engine::Image* star3 = nullptr;
  engine::Label* score = nullptr;
  engine::Label* highScore = nullptr;
  std::array<engine::Label*, 3> missionCount{};
  std::array<engine::ResizableImage*, 3> missionImage{};
  MissionSprites sprites;
  // The difficulty rating of the level played.
  HardnessCard* hardness = nullptr;
  // The record of the level played, read again when the window opens.
  std::optional<LevelInfo> levelInfo;

  // The star sequence is playing.
  bool StarsPlaying() const { return IsRoutineRunning(stars_); }

 protected:
  void SetUp() override;

 private:
  engine::Routine StarSequence(int star1Score, int star2Score, int star3Score);
  void ShowStar(engine::Image& star, bool won);

  bool isActive_ = false;
  engine::RoutineHandle stars_;
};

}  // namespace velvoria
