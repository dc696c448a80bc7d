#pragma once
// The floating score label: a number in the colour of the stone that earned it, rising from where it
// was earned and gone after ShowTime. Taken from the pool "Points" by the board's ShowPoints.

#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "engine/render/TextRenderer.h"
#include "game/model/CellHighlight.h"

namespace velvoria {

class Points : public engine::Node, public engine::Poolable, public NumberColors {
 public:
  static constexpr const char* kPoolName = "Points";

  Points();

  // Shows `points` in the colour of `itemNumber` (colorDefault for numbers other than 1 to 32, 0
  // included), rises for ShowTime seconds and goes back to its pool.
  void ShowPoints(int points, int itemNumber);
  void OnTakenFromPool() override;

  engine::TextRenderer* text = nullptr;
  float ShowTime = 0.5f;
  float UpMoveSpeed = 1.0f;
  engine::ObjectPool* pool = nullptr;  // where it goes back; destroyed instead when null

 private:
  engine::Routine Rise();
};

}  // namespace velvoria
