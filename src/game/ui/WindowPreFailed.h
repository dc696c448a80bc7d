#pragma once
// The out-of-moves window: offered once a level when the moves run out with the mission unfinished. It
// enters from the top over the game screen's own dimmer, outside the window stack, and shows how far
// each target got. Its extra-moves button takes one extra-moves booster for 5 moves (or, with none,
// opens the booster shop through the game screen); its video button, there only while a rewarded video
// is ready and the day's video offers are not used up, gives 3 moves for a video watched to its end;
// close gives up. The buttons are bound by the scene to the game screen's operations.
//
// The video offer counts its uses: at most `videoMovesPerDay` (5) in a period of `videoMovesResetTime`
// (5 hours) from the first use, kept in the settings store across runs. The count limits the offer: with
// the period's offers used up, the video button stays away until the period is over.

#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"
#include "game/model/Enums.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LevelEndMissions.h"

namespace velvoria {

class WindowPreFailed : public AnimatedWindow {
 public:
  WindowPreFailed();

  // A stored flag: true from ShowWindow until HideWindow.
  bool IsActive() const override { return isActive_; }
  void ShowWindow(WinAnimDirection direction) override;
  void HideWindow(WinAnimDirection direction) override;
  std::string_view ClassName() const override { return "WindowPreFailed"; }

  // Bound by the scene: GameMenu's OnAddBoosterButton, OnWatchVideoButton (after OnVideoButton's own
  // counting) and OnClosePrefailedButton.
  engine::UiEvent<> onAddBoosterButton;
  engine::UiEvent<> onWatchVideoButton;
  engine::UiEvent<> onCloseButton;

  // The video button: counts the offer and asks for the video, once per showing.
  void OnVideoButton();

  // The contents.
  std::string countBoosterSpr = "ui_button_round_red";  // the badge with the count of boosters
  std::string plusBoosterSpr = "ui_badge_plus";         // the badge of none: buy some
  engine::Image* additionalMovesImage = nullptr;
  engine::Label* additionalMovesCount = nullptr;
  engine::Label* plus5Moves = nullptr;
  engine::Label* plus3Moves = nullptr;
  engine::Button* videoButton = nullptr;
  engine::UiNode* missions = nullptr;  // the rows, made anew at every showing
  MissionSprites sprites;

  // The video offer's count.
  int videoMovesPerDay = 5;
  std::int64_t videoMovesResetTime = 5 * std::int64_t(36'000'000'000);  // ticks of 100 ns: 5 hours
  int VideoMovesUsed() const { return videoMovesUsed; }
  void SetVideoMovesUsed(int used);  // stored at once
  std::int64_t VideoMovesShownDateTime() const { return videoMovesShownDateTime; }
  void SetVideoMovesShownDateTime(std::int64_t moment);  // stored at once
  bool VideoButtonPressed() const { return videoButtonPressed; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void SetUp() override;

 private:
  // Places the contents for a window with or without the video offer.
  void LayOut(bool withVideo);
  void RefreshBadge();
  void OnBoosterCountChanged(int count, BoosterType type);
  void BuildMissionRows();
  std::int64_t Now() const;

  engine::Label* text_ = nullptr;
  engine::UiNode* addMovesButton_ = nullptr;
  engine::UiNode* giveUpButton_ = nullptr;
  bool isActive_ = false;
  int videoMovesUsed = 0;
  std::int64_t videoMovesShownDateTime = 0;
  bool videoButtonPressed = false;
};

}  // namespace velvoria
