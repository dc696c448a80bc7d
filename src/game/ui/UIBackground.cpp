/*
 * Show and Hide only set a flag and the start time; Update does the fading, one step per frame,
 * and clears the flag when the limit is reached.
 */
#include "game/ui/UIBackground.h"

#include "game/model/PlayOptions.h"

#include "engine/core/World.h"

namespace velvoria {

namespace {
constexpr engine::Color kDim = engine::Color::Rgb(0x0E1326);
}

UIBackground::UIBackground(std::string name) : Image(std::move(name)), image(this) {
  color = kDim.WithAlpha(0.0f);
  raycastTarget = true;
  stretchX = stretchY = true;
  SetActive(false);
}

double UIBackground::Now() const {
  return GetWorld() ? W().GetTime().RealtimeSinceStartup() : 0.0;
}

void UIBackground::Show() {
  SetActive(true);
  if (image && image != this) image->SetActive(true);
  // Restarting the clock here keeps the idle time since the last fade out of the first step.
  reaTime = Now();
  showAnim = true;
}

void UIBackground::Hide() {
  reaTime = Now();
  hideAnim = true;
}

void UIBackground::Update() {
  if (!image) return;
  const double now = Now();
  // Reduced motion halves the fades.
  const float step = float(now - reaTime) * speed * (PlayOptions::ReducedMotion() ? 2.0f : 1.0f);
  // Only the alpha changes; the colour stays. A fade-in is served before a fade-out.
  if (showAnim) {
    reaTime = now;
    // At speed 3, a frame of 0.02 s adds 0.06, so 0 to 0.77 takes about 0.26 s, or half that with
    // reduced motion.
    float alpha = image->color.Alpha() + step;
    if (alpha >= maxOpacity) {
      alpha = maxOpacity;
      showAnim = false;
    }
    image->color = image->color.WithAlpha(alpha);
  } else if (hideAnim) {
    reaTime = now;
    float alpha = image->color.Alpha() - step;
    if (alpha <= minOpacity) {
      alpha = minOpacity;
      hideAnim = false;
    }
    image->color = image->color.WithAlpha(alpha);
    if (!hideAnim) {
      // A separate image is switched off along with this node, the counterpart of Show switching
      // both on.
      if (image != this) image->SetActive(false);
      SetActive(false);
    }
  }
}

}  // namespace velvoria
