#pragma once
// The honeycomb layer of a SUBSTRATE cell, under the cell's item: two hits clear it, and each cleared
// substrate counts for the DESTROY_SUBSTRATE mission. Created by HexaCell from its SubstrateCellPref
// template; the board sets the level's starting health, hears of its end through onDestroyed and gives
// it the mission icon's place to fly to. Cleared, the piece dips, swings up to the icon, shrinking over
// its last four units, raises SubstrateReachTop and goes. While the player waits it can shake (a hint).

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/EventManager.h"

namespace velvoria {

class Substrate : public engine::Node {
 public:
  static constexpr int kMaxHealth = 2;

  Substrate() : engine::Node("Substrate") {
    SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
    CountRenderer = &AddChild<engine::SpriteRenderer>("Count");
  }

  int Health() const { return healthl; }
  // 2 shows the thick layer, anything else the thin one; a value other than 1 or 2 clears the substrate.
  void SetHealth(int value) {
    healthl = value;
    SprRenderer->sprite = value == 2 ? Substrate2Sprite : Substrate1Sprite;
    CountRenderer->sprite = value == 2 ? Count2Sprite : Count1Sprite;
    if (value != 1 && value != 2) Clear();
  }

  // One shake of five swings, stopped at once by the flight.
  void ShowHint() {
    if (isDroping) return;
    StopRoutine(hint_);
    hint_ = StartRoutine(Shake());
  }

  std::string Substrate2Sprite;
  std::string Substrate1Sprite;
  // The health count drawn over the cell's stone, and the look of the piece in flight.
  std::string Count2Sprite, Count1Sprite, FlyingSprite;
  engine::SpriteRenderer* SprRenderer = nullptr;
  engine::SpriteRenderer* CountRenderer = nullptr;
  float rotationSpeed = 500.0f;
  float gravityForce = 20.0f;
  engine::Vec2 fallSpeed{0.0f, -3.0f};
  bool isDroping = false;
  // Told at once when the substrate is cleared (the board counts it for the mission).
  std::function<void()> onDestroyed;
  // The mission icon's place in world space, where the cleared piece flies.
  std::function<engine::Vec2()> targetPosition;

 private:
  // Reports the clearing and sends the piece flying; without a world or a target it goes at once.
  void Clear() {
    if (isDroping) return;
    isDroping = true;
    if (onDestroyed) onDestroyed();
    StopRoutine(hint_);
    SprRenderer->SetLocalRotation(0.0f);
    if (!GetWorld() || !targetPosition) {
      Destroy();
      return;
    }
    if (Parent() && Parent()->Parent()) SetParent(*Parent()->Parent(), true);
    SprRenderer->sortingOrder = 21;
    SprRenderer->stretch = true;  // it shrinks near the icon
    CountRenderer->enabled = false;
    if (!FlyingSprite.empty()) SprRenderer->sprite = FlyingSprite;
    StartRoutine(Fly(targetPosition()));
  }

  engine::Routine Fly(engine::Vec2 target) {
    while (WorldPosition().y < target.y) {
      const float dt = W().GetTime().DeltaTime();
      const engine::Vec2 toTarget = target - WorldPosition();
      fallSpeed = fallSpeed + toTarget.Normalized() * gravityForce * dt;
      if (fallSpeed.Length() > 10.0f) fallSpeed = fallSpeed.Normalized() * 10.0f;
      // Damped sideways near the icon's column, so the piece homes in instead of overshooting.
      const float dx = std::fabs(WorldPosition().x - target.x);
      const float factor = dx >= 1.5f ? 1.0f : dx / 1.5f + (1.5f - dx) / 3.0f;
      SetWorldPosition(WorldPosition() + engine::Vec2{dt * factor * fallSpeed.x, fallSpeed.y * dt});
      SprRenderer->SetLocalRotation(SprRenderer->LocalRotation() + rotationSpeed * dt);
      const float distance = (target - WorldPosition()).Length();
      if (distance < 4.0f && WorldPosition().y < target.y) SetLocalScale((distance + 12.0f) * 0.0625f);
      co_await engine::NextFrame();
    }
    EventManager::OnSubstrateReachTop();
    Destroy();
  }

  engine::Routine Shake() {
    constexpr float kSpeed = 200.0f;  // degrees per second
    float angle = 0.0f;
    for (int swing = 0; swing < 5 && !isDroping; ++swing) {
      while (angle < 4.0f && !isDroping) {
        angle += kSpeed * W().GetTime().DeltaTime();
        SprRenderer->SetLocalRotation(std::min(angle, 4.0f));
        co_await engine::NextFrame();
      }
      angle = 3.9f;
      while (angle > -4.0f && !isDroping) {
        angle -= kSpeed * W().GetTime().DeltaTime();
        SprRenderer->SetLocalRotation(std::max(angle, -4.0f));
        co_await engine::NextFrame();
      }
    }
    SprRenderer->SetLocalRotation(0.0f);
  }

  int healthl = kMaxHealth;
  engine::RoutineHandle hint_;
};

}  // namespace velvoria
