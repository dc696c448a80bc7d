#pragma once
// The difficulty card of the level-end windows (won and failed): a card holding the rating panel
// (RateLevelHardness) over the info panel (HardnessPanel) of the level just played. The window opens
// it with the level from its set-up; a rating given shows at once in the info panel below.

#include <string>

#include "engine/ui/Image.h"
#include "game/ui/HardnessPanel.h"
#include "game/ui/RateLevelHardness.h"

namespace velvoria {

class HardnessCard : public engine::Image {
 public:
  static constexpr engine::Vec2 kSize{800.0f, 300.0f};

  // `prefix` starts the names of the card's buttons (see the two panels).
  explicit HardnessCard(const std::string& prefix);

  // Starts both panels afresh for `level`.
  void Open(int level);

  RateLevelHardness* rate = nullptr;
  HardnessPanel* info = nullptr;
};

}  // namespace velvoria
