/*
 * Computes easing curves as closed formulas and translates between curves and their names through
 * one table. Evaluate settles both ends before choosing a formula, so the formulas see only times
 * strictly between 0 and 1. Results may leave that range: the back and elastic curves overshoot,
 * so callers must not treat the result as a bounded share.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velvoria::engine {

namespace {

// Serves both directions of lookup, so a new curve needs a row here and a larger array size as
// well as a case in Evaluate.
constexpr std::array<std::pair<Ease, std::string_view>, 14> kNames = {{
    {Ease::Linear, "linear"},
    {Ease::Step, "step"},
    {Ease::SmoothStep, "smoothStep"},
    {Ease::InQuad, "inQuad"},
    {Ease::OutQuad, "outQuad"},
    {Ease::InOutQuad, "inOutQuad"},
    {Ease::InCubic, "inCubic"},
    {Ease::OutCubic, "outCubic"},
    {Ease::InOutCubic, "inOutCubic"},
    {Ease::InBack, "inBack"},
    {Ease::OutBack, "outBack"},
    {Ease::InOutBack, "inOutBack"},
    {Ease::OutElastic, "outElastic"},
    {Ease::OutBounce, "outBounce"},
}};

constexpr float kBack = 1.70158f;  // the usual overshoot, about 10 %

// Four arcs of one parabola, each shifted in time and raised. They meet at 1, and the later three
// dip to 0.75, 0.9375 and 0.984375, so each bounce is a quarter as deep as the one before.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Written as a negation so that NaN gives 0 too.
  if (!(t > 0.0f)) return 0.0f;
  // Needed for more than clamping: Step reaches 1 only here, and the elastic formula would end
  // near 1.0005.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Step:
      return 0.0f;
    case Ease::SmoothStep:
      return t * t * (3.0f - 2.0f * t);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      // Two mirrored halves meeting at 0.5: 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InBack:
      // Pulls back first: at 0.5 the result is about -0.088. OutBack mirrors it, giving about
      // 1.088 there.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBack * 1.525f;
      return t < 0.5f
                 ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                 : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * 3.14159265f / 3.0f;
      // The swing repeats every 0.3 of the time and its size halves every 0.1; the 0.75 shift
      // makes it start from 0.
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

// The match is exact, including case, and an unknown name gives no value, leaving the fallback to
// the caller.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [ease, n] : kNames)
    if (n == name) return ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, n] : kNames)
    if (e == ease) return n;
  // Agrees with Evaluate, which treats a value outside the enumeration as linear.
  return "linear";
}

}  // namespace velvoria::engine
