#include "game/specials/LineProjectile.h"

#include <cmath>

#include "engine/core/World.h"
#include "game/model/EventManager.h"
#include "game/model/HexaCell.h"

namespace velvoria {

LineProjectile::LineProjectile() : engine::TriggerCircle(0.12f, false) {
  SetName("LineProjectile");
  sprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
  onTriggerEnter = [this](engine::TriggerCircle& other) { OnEnter(other); };
}

void LineProjectile::LaunchProjectile(engine::Vec2 direction) {
  velocity = direction * speed;
  // The picture points up; turn it to face the flight.
  sprRenderer->SetLocalRotation(std::atan2(-direction.x, direction.y) * 180.0f / engine::kPi);
  StartRoutine(RemoveAfterLifeTime());
}

bool LineProjectile::StopsProjectile(const HexaCell& cell) {
  return cell.IsFallStopper();  // what stops a fall stops a line
}

void LineProjectile::OnEnter(engine::TriggerCircle& other) {
  if (IsDestroyed()) return;
  auto* cell = dynamic_cast<HexaCell*>(other.Parent());
  if (!cell) return;
  EventManager::OnExplosionHitCell(*cell);
  // Judged after the hit: a blocker this very hit broke has left a plain cell, which lets the line on.
  if (StopsProjectile(*cell)) {
    velocity = {};
    enabled = false;
    Destroy();
  }
}

engine::Routine LineProjectile::RemoveAfterLifeTime() {
  co_await engine::Wait(lifeTime);
  Destroy();
}

}  // namespace velvoria
