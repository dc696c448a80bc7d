#pragma once
// Fills the whole window with one colour, whatever its size and shape: a scene's backdrop. Each frame
// it draws one rectangle over just what the window shows of its space (world: the camera's view;
// interface: the canvas and the letterbox around it), so a wide or landscape window is covered as
// fully as a portrait one. The node's own transform is ignored.

#include <string>

#include "engine/render/RendererNode.h"

namespace velvoria::engine {

class ScreenFill : public RendererNode {
 public:
  explicit ScreenFill(std::string name = {}, Color fill = Color::White())
      : RendererNode(std::move(name)), color(fill) {}

  Color color;

  void Draw(DrawList& list) const override;
};

}  // namespace velvoria::engine
