#pragma once
// The bee trapped in a BLOCKED_BEE cell, drawn under its cage (BeeBlocker). Freeing it counts for the
// FREE_BEES mission. Created by HexaCell from its BeePref template.

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class CatchedBee : public engine::Node {
 public:
  CatchedBee() : engine::Node("CatchedBee") { SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite"); }

  engine::SpriteRenderer* SprRenderer = nullptr;
  float flySpeed = 3.0f;  // world units per second of its flight once freed
};

}  // namespace velvoria
