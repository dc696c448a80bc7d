#pragma once
// The glass pane over the item of a GLASS cell: the item under it cannot be dragged until one hit
// breaks the glass. Created by HexaCell from its GlassCellPref template.

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class GlassCell : public engine::Node {
 public:
  GlassCell() : engine::Node("GlassCell") { SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite"); }

  engine::SpriteRenderer* SprRenderer = nullptr;
  float rotationSpeed = 450.0f;  // spin of the falling pieces when it breaks
  float gravityForce = 0.3f;
};

}  // namespace velvoria
