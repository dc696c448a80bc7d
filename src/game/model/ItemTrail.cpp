/*
 * Recolours and restarts one trail renderer for each use, then waits for the trail's own lifetime
 * before the node goes back.
 */
#include "game/model/ItemTrail.h"

namespace velvoria {

ItemTrail::ItemTrail() : engine::Node("ItemTrail") {
  trail = &AddChild<engine::TrailRenderer>("Trail");
}

void ItemTrail::Show(int itemNumber) {
  const engine::Color color = itemNumber == 16 ? color16 : ColorOf(itemNumber).value_or(color16);
  trail->startColor = color;
  trail->endColor = color.WithAlpha(0.0f);
  // Old points must go first, or the new position would be joined to them.
  trail->Clear();
  trail->AddPosition(trail->WorldPosition());
  StartRoutine(ReturnAfterLifetime());
}

engine::Routine ItemTrail::ReturnAfterLifetime() {
  co_await engine::Wait(trail->time);
  if (pool) {
    pool->Return(*this);
  } else {
    Destroy();
  }
}

}  // namespace velvoria
