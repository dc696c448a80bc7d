#pragma once
// The honeycomb layer of a SUBSTRATE cell, under the cell's item: two hits clear it, and each cleared
// substrate counts for the DESTROY_SUBSTRATE mission. Created by HexaCell from its SubstrateCellPref
// template; the board sets the level's starting health and hears of its end through onDestroyed.

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class Substrate : public engine::Node {
 public:
  static constexpr int kMaxHealth = 2;

  Substrate() : engine::Node("Substrate") { SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite"); }

  int Health() const { return healthl; }
  // 2 shows the thick layer, anything else the thin one; a value other than 1 or 2 clears the substrate.
  void SetHealth(int value) {
    healthl = value;
    SprRenderer->sprite = value == 2 ? Substrate2Sprite : Substrate1Sprite;
    if (value != 1 && value != 2) Clear();
  }

  std::string Substrate2Sprite;
  std::string Substrate1Sprite;
  engine::SpriteRenderer* SprRenderer = nullptr;
  float rotationSpeed = 500.0f;
  float gravityForce = 20.0f;
  engine::Vec2 fallSpeed{0.0f, -3.0f};
  bool isDroping = false;
  // Told at once when the substrate is cleared (the board counts it for the mission).
  std::function<void()> onDestroyed;

 private:
  // Reports the clearing and removes the layer. The flight of the piece to the mission display belongs
  // to the mission display; until it exists the piece goes at once.
  void Clear() {
    if (isDroping) return;
    isDroping = true;
    if (onDestroyed) onDestroyed();
    Destroy();
  }

  int healthl = kMaxHealth;
};

}  // namespace velvoria
