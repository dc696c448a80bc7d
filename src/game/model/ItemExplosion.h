#pragma once
// The short white flash of a stone that explodes: taken from the pool "ItemExplosion" where the stone
// was, it stays activeTime seconds and returns itself to the pool.

#include "engine/core/Node.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class ItemExplosion : public engine::Node {
 public:
  static constexpr const char* kPoolName = "ItemExplosion";

  ItemExplosion();

  // Each activation starts the flash's countdown anew.
  void OnEnable() override;
  // The flash swells and fades over its active time.
  void Update() override;

  float activeTime = 0.3f;
  engine::SpriteRenderer* sprRnd = nullptr;
  engine::ObjectPool* pool = nullptr;  // where it goes back; destroyed instead when null

 private:
  engine::Routine ReturnAfterActiveTime();

  double shownAt_ = 0.0;
};

}  // namespace velvoria
