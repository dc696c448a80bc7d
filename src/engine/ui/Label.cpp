#include "engine/ui/Label.h"

#include <algorithm>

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
// A wrapping text keeps to one line while that asks no more shrinking than this share of its size;
// beyond it, a second or third line is given when the text is larger that way.
constexpr float kOneLineShare = 0.75f;
constexpr int kMostEvenLines = 3;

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
  // The size at which a box measured at the full size would just fit (boxes nearly scale with size).
  const auto scaledToFit = [&](Vec2 box) {
    const float k = std::min(box.x > 0 ? size.x / box.x : 1.0f, box.y > 0 ? size.y / box.y : 1.0f);
    return std::min(fontSize, fontSize * k);
  };
  // Estimates cost a fraction of a layout at a new size (most of a millisecond for its font set); a
  // text whose lines they show well inside its box fits without one (unwrapped, so that a wrapping
  // label's box is its lines', not its width).
  TextDraw unwrapped = MakeText(fontSize);
  unwrapped.maxWidth = 0.0f;
  const Vec2 line = metrics->EstimateText(unwrapped);
  float fitted = fontSize;
  if (!fitsBox(line, kSureFit)) {
    // Just as surely, a text that does not wrap and whose line they show well outside its box does not
    // fit at the full size: it is shrunk without a layout at that size (and its font set).
    const bool surelyTooBig = !wrap && !fitsBox(line, 1.0f / kSureFit);
    const Vec2 full = surelyTooBig ? Vec2{} : metrics->MeasureText(MakeText(fontSize));
    if (surelyTooBig || !fitsBox(full, 1.0f)) {
      // Never below a readable size, whatever the label allows.
      const float floor = std::min(fontSize, std::max(minFontSize, kReadableFontSize));
      // Whether a size fits is not monotonic: one line a little smaller may fit where two lines of a
      // larger size do not. So the candidates are taken by lines: one line; two or three lines as even
      // as the breaks allow; and, for longer texts, a search over sizes on the wrapped layout.
      float best = scaledToFit(line);
      if (wrap && best < fontSize * kOneLineShare) {
        for (int lines = 2; lines <= kMostEvenLines; ++lines)
          best = std::max(best, scaledToFit(metrics->EstimateLines(MakeText(fontSize), lines)));
      }
      if (wrap && best < fontSize * kOneLineShare) {
        // Halve the gap between a size that fits and one that does not, to a tenth of a unit, on
        // estimates scaled to agree with the real box at the full size.
        const Vec2 estimatedFull = metrics->EstimateText(MakeText(fontSize));
        const Vec2 correction{estimatedFull.x > 0 ? full.x / estimatedFull.x : 1.0f,
                              estimatedFull.y > 0 ? full.y / estimatedFull.y : 1.0f};
        const auto seemsToFit = [&](float s) {
          return fitsBox(metrics->EstimateText(MakeText(s)).Scaled(correction), 1.0f);
        };
        float low = floor, high = fontSize;
        for (int i = 0; i < 12 && high - low > 0.1f; ++i) {
          const float mid = (low + high) * 0.5f;
          (seemsToFit(mid) ? low : high) = mid;
        }
        best = std::max(best, low);
      }
      // The size found is measured for real and stepped down until it truly fits.
      best = std::max(floor, best);
      while (best > floor && !fits(best)) best = std::max(floor, best - std::max(0.1f, best * 0.01f));
      fitted = best;
    }
  }
  fit_ = {text, font, fontSize, minFontSize, size.x, size.y, wrap, richText, fitted};
  return fitted;
}

bool Label::TextFits() const {
  if (text.empty()) return true;
  UiMetrics* metrics = GetWorld() ? W().GetServices().uiMetrics : nullptr;
  if (!metrics) return true;
  const Vec2 box = metrics->MeasureText(MakeText(DrawnFontSize()));
  return box.x <= size.x + kFitSlack && box.y <= size.y + kFitSlack;
}

Vec2 Label::TextBox() const {
  UiMetrics* metrics = GetWorld() ? W().GetServices().uiMetrics : nullptr;
  if (!metrics || text.empty()) return {};
  return metrics->MeasureText(MakeText(DrawnFontSize()));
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
  // Left and right are the start and the end of the reading direction: a right-to-left label puts
  // start-aligned text against its right edge (the text's own paragraph aligns it inside its box).
  const float start = RightToLeft() ? 1.0f : 0.0f;
  const float px = align == TextAlign::Left ? start : align == TextAlign::Right ? 1.0f - start : 0.5f;
  const float py = vertical == VerticalAlign::Bottom ? 0.0f : vertical == VerticalAlign::Top ? 1.0f : 0.5f;
  t.pivot = {px, py};
  DrawCommand command = MakeUiCommand(state);
  command.transform.position = TransformPoint({r.min.x + px * size.x, r.min.y + py * size.y});
  command.shape = std::move(t);
  list.Add(std::move(command));
}

}  // namespace velvoria::engine
