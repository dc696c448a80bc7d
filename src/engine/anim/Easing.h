#pragma once
// Easing curves for keyframed animation: each maps the share of a segment's time that has passed (0..1)
// to the share of its change that is done. "outBack" overshoots and settles, "step" holds the first
// value to the end. Clips name them in their data files.

#include <optional>
#include <string_view>

namespace velvoria::engine {

enum class Ease {
  Linear,
  Step,
  SmoothStep,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  OutElastic,
  OutBounce,
};

// The eased share at `t` (clamped to 0..1); 0 at 0 and 1 at 1 for every curve.
float Evaluate(Ease ease, float t);
// "linear", "step", "smoothStep", "inQuad", ... as the data files write them; none for other names.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace velvoria::engine
