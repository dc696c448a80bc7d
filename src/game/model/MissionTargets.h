#pragma once
// Where the board's flying collectables land (freed bees, cleared substrates, collected mission items,
// collected stones): the game screen answers while it shows its mission display, through the one
// object registered here; without one the board aims its flights at the top centre of the view. The
// board's mission rules ask; the game screen registers itself while it is enabled.

#include "engine/core/Math.h"
#include "game/model/Enums.h"

namespace velvoria {

class MissionTargets {
 public:
  // The answering object, or null.
  static inline MissionTargets* Current = nullptr;

  // World positions of the mission counters.
  virtual engine::Vec2 GetSingleTargetPosition() const = 0;
  virtual engine::Vec2 GetCollectItemsPosition(ItemType itemType) const = 0;
  virtual engine::Vec2 GetCollectStonePosition(int stoneNumber) const = 0;

 protected:
  ~MissionTargets() = default;
};

}  // namespace velvoria
