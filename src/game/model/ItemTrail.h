#pragma once
// The fading trail behind a stone flying into a merge, in the colour of its number. Taken from the pool
// "Trail" by Item::Merge and attached to the stone; it returns itself to the pool once its points
// have faded, also after the stone has let go of it.

#include "engine/core/Node.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "engine/render/TrailRenderer.h"
#include "game/model/CellHighlight.h"

namespace velvoria {

class ItemTrail : public engine::Node, public NumberColors {
 public:
  static constexpr const char* kPoolName = "Trail";

  ItemTrail();

  // Starts a fresh trail here in the colour of `itemNumber` (16 and numbers other than 1 to 32 use
  // color16) and returns it to its pool after the trail's lifetime.
  void Show(int itemNumber);

  engine::TrailRenderer* trail = nullptr;
  engine::ObjectPool* pool = nullptr;  // where it goes back; destroyed instead when null

 private:
  engine::Routine ReturnAfterLifetime();
};

}  // namespace velvoria
