#pragma once
// A four-frame sprite explosion: whenever it becomes active it shows Explosion1 to Explosion4 for
// `frameTime` seconds each, then clears its picture and switches itself off. Bomb blasts and the fly
// bonus's arrival use it.

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class Explosion : public engine::Node {
 public:
  Explosion() : engine::Node("Explosion") { SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite"); }

  // Shows the explosion, which plays its frames from the start.
  void Activate() {
    SetActive(false);
    SetActive(true);
  }
  void OnEnable() override {
    SprRenderer->sprite = Explosion1;
    StartRoutine(Play());
  }

  std::string Explosion1, Explosion2, Explosion3, Explosion4;
  engine::SpriteRenderer* SprRenderer = nullptr;
  float frameTime = 0.04f;

 private:
  engine::Routine Play() {
    for (const std::string* frame : {&Explosion1, &Explosion2, &Explosion3, &Explosion4}) {
      SprRenderer->sprite = *frame;
      co_await engine::Wait(frameTime);
    }
    SprRenderer->sprite.clear();
    SetActive(false);
  }
};

// A blast picture that swells from `startScale` to `endScale` and fades over `lifeTime`, with an
// Explosion at its heart, then removes itself: the bomb's and the super bomb's explosion.
class BlastEffect : public engine::Node {
 public:
  BlastEffect() : engine::Node("BlastEffect") {
    blast = &AddChild<engine::SpriteRenderer>("Blast");
    blast->stretch = true;
    flash = &AddChild<Explosion>();
  }

  void Update() override {
    age_ += W().GetTime().DeltaTime();
    const float t = age_ / lifeTime;
    if (t >= 1.0f) {
      Destroy();
      return;
    }
    blast->SetLocalScale(startScale + (endScale - startScale) * (1.0f - (1.0f - t) * (1.0f - t)));
    blast->color = engine::Color::White().WithAlpha(1.0f - t * t);
  }

  engine::SpriteRenderer* blast = nullptr;
  Explosion* flash = nullptr;
  float startScale = 0.4f;
  float endScale = 1.0f;
  float lifeTime = 0.45f;

 private:
  float age_ = 0.0f;
};

}  // namespace velvoria
