#pragma once
// The floating score label: a number in a light tint of the colour of the stone that earned it, ringed
// in near-black so it reads on every stone and on the backdrop, rising from where it was earned and
// gone after ShowTime. Taken from the pool "Points" by the board's ShowPoints.

#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "engine/render/TextRenderer.h"
#include "game/model/CellHighlight.h"

namespace velvoria {

class Points : public engine::Node, public engine::Poolable, public NumberColors {
 public:
  static constexpr const char* kPoolName = "Points";

  Points();

  // Shows `points` in the tint of the colour of `itemNumber` (colorDefault for numbers other than 1 to
  // 32, 0 included), rises for ShowTime seconds and goes back to its pool.
  void ShowPoints(int points, int itemNumber);
  // The label's ink for a stone of colour `stone`.
  static engine::Color InkFor(engine::Color stone);
  void OnTakenFromPool() override;

  engine::TextRenderer* text = nullptr;
  float ShowTime = 0.5f;
  float UpMoveSpeed = 1.0f;
  engine::ObjectPool* pool = nullptr;  // where it goes back; destroyed instead when null

 private:
  engine::Routine Rise();
};

}  // namespace velvoria
