/*
 * Queues one sprite command, or none for an empty name or zero alpha.
 */
#include "engine/render/SpriteRenderer.h"

namespace velvoria::engine {

void SpriteRenderer::Draw(DrawList& list) const {
  if (!Drawing() || sprite.empty() || color.a == 0) return;
  DrawCommand command = MakeCommand();
  // Negating keeps the scale's size and cancels an existing mirror: -2 becomes 2.
  if (flipX) command.transform.scale.x = -command.transform.scale.x;
  if (flipY) command.transform.scale.y = -command.transform.scale.y;
  command.shape = SpriteDraw{sprite, size, pivot, color, stretch};
  list.Add(std::move(command));
}

}  // namespace velvoria::engine
