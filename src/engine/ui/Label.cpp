#include "engine/ui/Label.h"

#include "engine/core/World.h"
#include "engine/ui/UiMetrics.h"

namespace velvoria::engine {

namespace {
constexpr float kFitSlack = 1.0f;  // canvas units a measured box may exceed its rectangle by
}

Label::Label(std::string name, std::string content, Vec2 size_)
    : UiNode(std::move(name), size_), text(std::move(content)) {}

TextDraw Label::MakeText(float drawnSize) const {
  TextDraw t;
  t.text = text;
  t.markup = richText;
  t.font = font;
  t.size = drawnSize;
  t.maxWidth = wrap ? size.x : 0.0f;
  t.align = align;
  t.outline = outline;
  t.outlineWidth = outlineWidth;
  return t;
}

// An estimate this much smaller than the box is taken as fitting (estimates are within a few per cent).
constexpr float kSureFit = 1.1f;

float Label::DrawnFontSize() const {
  if (!shrinkToFit || text.empty()) return fontSize;
  UiMetrics* metrics = GetWorld() ? W().GetServices().uiMetrics : nullptr;
  if (!metrics) return fontSize;
  if (fit_.text == text && fit_.font == font && fit_.fontSize == fontSize &&
      fit_.minFontSize == minFontSize && fit_.width == size.x && fit_.height == size.y && fit_.wrap == wrap &&
      fit_.richText == richText)
    return fit_.fitted;
  const auto fitsBox = [&](Vec2 box, float margin) {
    return box.x * margin <= size.x + kFitSlack && box.y * margin <= size.y + kFitSlack;
  };
  const auto fits = [&](float s) { return fitsBox(metrics->MeasureText(MakeText(s)), 1.0f); };
  // Estimates cost a fraction of a layout at a new size (most of a millisecond for its font set); a
  // text whose lines they show well inside its box fits without one (unwrapped, so that a wrapping
  // label's box is its lines', not its width).
  TextDraw unwrapped = MakeText(fontSize);
  unwrapped.maxWidth = 0.0f;
  float fitted = fontSize;
  if (!fitsBox(metrics->EstimateText(unwrapped), kSureFit)) {
    const Vec2 full = metrics->MeasureText(MakeText(fontSize));
    if (!fitsBox(full, 1.0f)) {
      // Halve the gap between a size that fits and one that does not, to a tenth of a unit, on
      // estimates scaled to agree with the real box at the full size; then the size found is measured
      // and stepped down until it truly fits.
      const Vec2 estimatedFull = metrics->EstimateText(MakeText(fontSize));
      const Vec2 correction{estimatedFull.x > 0 ? full.x / estimatedFull.x : 1.0f,
                            estimatedFull.y > 0 ? full.y / estimatedFull.y : 1.0f};
      const auto seemsToFit = [&](float s) {
        return fitsBox(metrics->EstimateText(MakeText(s)).Scaled(correction), 1.0f);
      };
      const float floor = std::min(minFontSize, fontSize);
      float low = floor, high = fontSize;
      for (int i = 0; i < 12 && high - low > 0.1f; ++i) {
        const float mid = (low + high) * 0.5f;
        (seemsToFit(mid) ? low : high) = mid;
      }
      while (low > floor && !fits(low)) low = std::max(floor, low - std::max(0.1f, low * 0.01f));
      fitted = low;
    }
  }
  fit_ = {text, font, fontSize, minFontSize, size.x, size.y, wrap, richText, fitted};
  return fitted;
}

void Label::Draw(DrawList& list) const {
  if (text.empty()) return;
  const DrawState state = ComputeDrawState();
  if (!state.visible || state.clippedAway) return;
  TextDraw t = MakeText(DrawnFontSize());
  t.color = Shade(color, state);
  t.outline = outline.a > 0 ? Shade(outline, state) : outline;
  if (t.color.a == 0) return;
  const Rect r = LocalRect();
  const float px = align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? 1.0f : 0.5f;
  const float py = vertical == VerticalAlign::Bottom ? 0.0f : vertical == VerticalAlign::Top ? 1.0f : 0.5f;
  t.pivot = {px, py};
  DrawCommand command = MakeUiCommand(state);
  command.transform.position = TransformPoint({r.min.x + px * size.x, r.min.y + py * size.y});
  command.shape = std::move(t);
  list.Add(std::move(command));
}

}  // namespace velvoria::engine
