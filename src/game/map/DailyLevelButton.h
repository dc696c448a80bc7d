#pragma once
// The map's daily-level button: a card with the day's date on a calendar leaf, the stars won on the
// day's level (empty before its first win) and the days won in a row under a flame. While the day's
// level is still being made and proven it says so and takes no press. Each frame it asks
// DailyLevelMaker for a level made in the background and keeps it in the profile (DailyResults). The
// date is that of the local clock the lives manager reads (--now sets it).

#include <array>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"
#include "game/daily/DailyDate.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class MapMenu;

class DailyLevelButton : public engine::UiNode {
 public:
  DailyLevelButton();

  // Builds the button "DailyLevelButton" on the map's canvas, anchored below the help button, sliding
  // away with the other corner buttons while a window is open; pressed, it asks `menu` for the day.
  static engine::Button& Add(engine::Node& canvas, MapMenu& menu);

  // The date shown and whether its level is ready to play.
  const DailyDate& Date() const { return date_; }
  bool Ready() const { return ready_; }

  engine::Label* dayText = nullptr;   // the day of the month, on the calendar
  engine::Label* dateText = nullptr;  // the whole date
  std::array<engine::Image*, 3> stars{};
  engine::UiNode* streakHolder = nullptr;
  engine::Label* streakText = nullptr;
  LocalisedLabel* preparingText = nullptr;

  void Update() override;

 private:
  void Refresh();
  std::optional<DailyDate> shown_;
  DailyDate date_;
  bool ready_ = false;
};

// Today as the map's clock has it.
DailyDate MapToday();

}  // namespace velvoria
