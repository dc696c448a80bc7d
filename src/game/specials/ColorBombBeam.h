#pragma once
// The flickering lightning a colour bomb sends to each of its targets: a five-point line between the two
// ends, rebuilt every `timerTimeOut` seconds with its inner points jittered, a glow at each end, gone
// after its life time. Created by the colour bomb's beam hit. The line is drawn as a white core over a
// coloured halo (two line renderers), so it needs no texture.

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class ColorBombBeam : public engine::Node {
 public:
  ColorBombBeam();

  // The ends in world space and how long the beam lives.
  void SetupBeam(engine::Vec2 a, engine::Vec2 b, float lifeTime);
  void Update() override;

  engine::LineRenderer* lRend = nullptr;     // the bright core
  engine::LineRenderer* haloRend = nullptr;  // the wide coloured halo under it
  engine::SpriteRenderer* light1 = nullptr;
  engine::SpriteRenderer* light2 = nullptr;
  int pointsCount = 5;
  float half = 2.0f;
  float randomness = 0.05f;
  engine::Vec2 pointA;
  engine::Vec2 pointB;
  std::vector<engine::Vec2> points;
  int pointIndexA = 0, pointIndexB = 1, pointIndexC = 2, pointIndexD = 3, pointIndexE = 4;
  float timer = 0.0f;
  float timerTimeOut = 0.05f;
  engine::Random* random = nullptr;  // the jitter's source; a generator of the beam's own without one

 private:
  void Rebuild();
  engine::Routine RemoveAfter(float seconds);

  engine::Random ownRandom_{0x5EA3u};
};

}  // namespace velvoria
