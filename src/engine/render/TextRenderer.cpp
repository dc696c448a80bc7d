/*
 * Packs the node's text and style into one draw command; no layout happens here.
 */
#include "engine/render/TextRenderer.h"

namespace velvoria::engine {

void TextRenderer::Draw(DrawList& list) const {
  // Zero alpha in the text colour queues nothing, even when an outline is set.
  if (!Drawing() || text.empty() || color.a == 0) return;
  DrawCommand command = MakeCommand();
  TextDraw draw;
  draw.text = text;
  draw.markup = richText;
  draw.font = font;
  draw.size = size;
  draw.color = color;
  draw.pivot = pivot;
  draw.maxWidth = maxWidth;
  draw.align = align;
  draw.outline = outline;
  draw.outlineWidth = outlineWidth;
  command.shape = std::move(draw);
  list.Add(std::move(command));
}

}  // namespace velvoria::engine
