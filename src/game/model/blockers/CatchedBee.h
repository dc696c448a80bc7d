#pragma once
// The bee trapped in a BLOCKED_BEE cell, drawn under its cage (BeeBlocker). Freed, it leaves its cell,
// waits a moment, then flies to the mission display with a trail of sparks; at the display it raises
// ButterflyReachTop and goes, leaving its sparks to die out. Created by HexaCell from its BeePref
// template.

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/EventManager.h"

namespace velvoria {

class CatchedBee : public engine::Node {
 public:
  CatchedBee() : engine::Node("CatchedBee") {
    SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
    Particles = &AddChild<engine::ParticleSystem>("Particles");
  }

  // Sets the bee off towards `target` (world space); the count of the freed bee is the caller's.
  void BeeGoFree(engine::Vec2 target) {
    if (free_) return;
    free_ = true;
    target_ = target;
    if (Parent() && Parent()->Parent()) SetParent(*Parent()->Parent(), true);
    StartRoutine(Fly());
  }
  bool IsFree() const { return free_; }

  engine::SpriteRenderer* SprRenderer = nullptr;
  engine::ParticleSystem* Particles = nullptr;
  float flySpeed = 3.0f;  // world units per second of its flight once freed

 private:
  engine::Routine Fly() {
    co_await engine::Wait(0.2f);
    SprRenderer->sortingOrder = 21;
    SprRenderer->stretch = true;  // its wing beat scales it
    Particles->sortingOrder = 20;
    Particles->Play();
    while ((target_ - WorldPosition()).SquaredLength() > 0.1f) {
      const engine::Vec2 rest = target_ - WorldPosition();
      const float step = flySpeed * W().GetTime().DeltaTime();
      SetWorldPosition(step * step >= rest.SquaredLength() ? target_
                                                           : WorldPosition() + rest.Normalized() * step);
      // A little wing beat while it flies.
      SetLocalScale(1.0f + 0.06f * std::sin(float(W().GetTime().GameTime()) * 30.0f));
      co_await engine::NextFrame();
    }
    // The sparks stay behind and die out on their own.
    Particles->Stop();
    if (Parent()) {
      Particles->SetParent(*Parent(), true);
      Particles->StartRoutine(RemoveLater(*Particles, Particles->lifetime));
    }
    EventManager::OnButterflyReachTop();
    Destroy();
  }
  static engine::Routine RemoveLater(engine::Node& node, float seconds) {
    co_await engine::Wait(seconds);
    node.Destroy();
  }

  bool free_ = false;
  engine::Vec2 target_;
};

}  // namespace velvoria
