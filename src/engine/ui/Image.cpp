#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiMetrics.h"

namespace velvoria::engine {

Image::Image(std::string name, std::string spriteName, Vec2 size_)
    : UiNode(std::move(name), size_), sprite(std::move(spriteName)) {}

void Image::Draw(DrawList& list) const {
  const DrawState state = ComputeDrawState();
  if (!state.visible || state.clippedAway) return;
  DrawGraphic(list, state, sprite, color);
}

void Image::DrawGraphic(DrawList& list, const DrawState& state, const std::string& spriteName,
                        Color c) const {
  const Color shaded = Shade(c, state);
  if (shaded.a == 0 || !(size.x > 0 && size.y > 0)) return;
  DrawCommand command = MakeUiCommand(state);
  const Rect r = LocalRect();
  if (spriteName.empty()) {
    if (!fillWithoutSprite) return;
    command.shape = PolygonDraw{{r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}}, shaded};
    list.Add(std::move(command));
    return;
  }
  SpriteDraw draw{spriteName, size, PlacedPivot(), shaded};
  draw.slice = slice;
  // Mirrored on the screen: the picture flipped and its turn reversed (a left-pointing arrow made by a
  // quarter turn points right). A flip mirrors the box about the pivot, so the pivot given is the mirror
  // of the one it keeps.
  if (pointing && RightToLeft()) {
    command.transform.scale.x = -command.transform.scale.x;
    command.transform.rotation = -command.transform.rotation;
    draw.pivot.x = 1.0f - draw.pivot.x;
  }
  if (preserveAspect && !slice) {
    UiMetrics* metrics = GetWorld() ? W().GetServices().uiMetrics : nullptr;
    std::optional<Vec2> own = metrics ? metrics->SpriteSize(spriteName) : std::nullopt;
    if (own && own->x > 0 && own->y > 0) {
      const float k = std::min(size.x / own->x, size.y / own->y);
      draw.size = *own * k;
      draw.pivot = {0.5f, 0.5f};
      command.transform.position = TransformPoint(r.Centre());
    }
  }
  command.shape = std::move(draw);
  list.Add(std::move(command));
}

}  // namespace velvoria::engine
