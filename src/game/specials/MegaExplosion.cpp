/*
 * Runs a timed blast in two phases told apart by explosionOn. Run waits, then swaps the core for
 * the ring and enables the circle; from then on FixedUpdate widens the circle and Update sizes the
 * picture to match.
 */
#include "game/specials/MegaExplosion.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/model/EventManager.h"
#include "game/model/HexaCell.h"

namespace velvoria {

MegaExplosion::MegaExplosion() : engine::Node("MegaExplosion") {
  blackHall = &AddChild<engine::SpriteRenderer>("BlackHall");
  explosion = &AddChild<engine::SpriteRenderer>("Explosion");
  explosion->enabled = false;
  explosion->stretch = true;
  circleCollider = &AddChild<engine::TriggerCircle>(0.3f, false);
  circleCollider->enabled = false;
  circleCollider->onTriggerEnter = [](engine::TriggerCircle& other) {
    if (auto* cell = dynamic_cast<HexaCell*>(other.Parent())) EventManager::OnExplosionHitCell(*cell);
  };
}

void MegaExplosion::Start() {
  StartRoutine(Run());
}

engine::Routine MegaExplosion::Run() {
  co_await engine::Wait(delay);
  if (onBlast) onBlast();
  blackHall->enabled = false;
  explosion->enabled = true;
  circleCollider->enabled = true;
  explosionOn = true;
  // The life time counts from the start, so with the defaults the blast itself lasts 2.4 - 0.8 =
  // 1.6 seconds.
  co_await engine::Wait(lifeTime - delay);
  Destroy();
}

void MegaExplosion::FixedUpdate() {
  // From a radius of 0.3, ten steps lead to 2.3.
  if (explosionOn) circleCollider->radius += colliderSpeed;
}

void MegaExplosion::Update() {
  if (!explosionOn) {
    // The core turns slowly while it gathers.
    blackHall->SetLocalRotation(blackHall->LocalRotation() - 240.0f * W().GetTime().DeltaTime());
    return;
  }
  // The blast ring follows the circle's edge and fades as it spreads.
  const float diameter = circleCollider->radius * 2.0f;
  explosion->SetLocalScale(diameter);
  // A diameter of 15 gives an alpha of 0.5; from 30 on the ring is invisible.
  explosion->color = engine::Color::White().WithAlpha(std::clamp(1.0f - diameter / 30.0f, 0.0f, 1.0f));
}

}  // namespace velvoria
