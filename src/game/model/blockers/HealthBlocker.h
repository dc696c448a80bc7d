#pragma once
// The shared part of the blockers that show their health in three pictures: the destroyable block,
// the chain and the bee cage. A cell creates one as its child when it gets that kind; the board sets
// the level's starting health; hits lower it, and at 0 the blocker leaves its debris and goes.

#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class HealthBlocker : public engine::Node {
 public:
  static constexpr int kMaxHealth = 3;

  explicit HealthBlocker(std::string name) : engine::Node(std::move(name)) {
    SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
  }

  int Health() const { return health; }
  // 1 to 3 shows that health's picture; 0 breaks the blocker; any other value changes nothing.
  void SetHealth(int value) {
    if (value >= 1 && value <= kMaxHealth) {
      health = value;
      SprRenderer->sprite = SpriteForHealth(value);
    } else if (value == 0) {
      health = 0;
      Break();
    }
  }

  engine::SpriteRenderer* SprRenderer = nullptr;

 protected:
  // The picture of a health from 1 to 3.
  virtual const std::string& SpriteForHealth(int value) const = 0;
  // The debris left behind when the blocker breaks, or null.
  virtual engine::Node* Debris() const = 0;

 private:
  // The debris outlives the blocker: it is switched on and moved up to the blocker's parent.
  void Break() {
    if (engine::Node* debris = Debris(); debris && Parent()) {
      debris->SetActive(true);
      debris->SetParent(*Parent(), true);
    }
    Destroy();
  }

  int health = kMaxHealth;
};

}  // namespace velvoria
