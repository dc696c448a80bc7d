#pragma once
// The common base of the nodes that draw: an `enabled` switch (a disabled renderer draws nothing but
// its node keeps running), the space it draws in, and the command header every renderer starts from
// (the node's world transform and drawing order). SpriteRenderer, TextRenderer, LineRenderer,
// TrailRenderer and PolygonRenderer derive from it.

#include <string>

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"

namespace velvoria::engine {

class RendererNode : public Node {
 public:
  explicit RendererNode(std::string name = {}) : Node(std::move(name)) {}

  bool enabled = true;
  // World: positions are world units seen through the camera. Interface: the node's positions are
  // canvas units (1080 x 1920, origin at the centre).
  DrawSpace space = DrawSpace::World;

 protected:
  // Whether Draw() should add anything at all.
  bool Drawing() const { return enabled; }
  // A command carrying the node's space, drawing order and world transform.
  DrawCommand MakeCommand() const {
    DrawCommand command;
    command.space = space;
    command.layer = sortingLayer;
    command.order = sortingOrder;
    command.transform = WorldTransform();
    return command;
  }
};

}  // namespace velvoria::engine
