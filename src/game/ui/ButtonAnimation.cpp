/*
 * Delays a button's action until its press animation has played. A click on the parent button
 * starts a routine that shrinks and regrows it by real elapsed time, then releases the shared lock
 * and invokes the action. Hiding or destroying the node during a press releases the lock too.
 */
#include "game/ui/ButtonAnimation.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/services/SoundManager.h"

namespace velvoria {

ButtonAnimation::ButtonAnimation(std::string name) : Node(std::move(name)) {}

double ButtonAnimation::Now() const {
  return GetWorld() ? W().GetTime().RealtimeSinceStartup() : 0.0;
}

void ButtonAnimation::Awake() {
  button_ = dynamic_cast<engine::Button*>(Parent());
  if (button_) clickHandler_ = button_->onClick.Add([this] { OnClick(); });
}

void ButtonAnimation::OnClick() {
  if (AnimationOn) return;
  // Without this fresh start time the first step would span the time since the last press and jump
  // straight to minScale.
  previusFrameTime = Now();
  StartRoutine(Press());
}

engine::Routine ButtonAnimation::Press() {
  AnimationOn = true;
  pressing_ = true;
  if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->buttonClick);
  engine::Node& object = *button_;
  const auto step = [this] {
    const double now = Now();
    const float elapsed = float(now - previusFrameTime);
    previusFrameTime = now;
    // At 2.5 units a second, a frame of 0.016 s changes the scale by 0.04.
    return animSpeed * elapsed;
  };
  // Shrink, then grow back, a step every frame.
  while (object.LocalScale().x != minScale) {
    float s = object.LocalScale().x - step();
    // The clamp lands exactly on minScale, which the loop's inequality test needs in order to end;
    // the clamp to 1 below does the same.
    if (s < minScale) s = minScale;
    object.SetLocalScale(s);
    if (s != minScale) co_await engine::NextFrame();
  }
  while (object.LocalScale().x != 1.0f) {
    co_await engine::NextFrame();
    float s = object.LocalScale().x + step();
    if (s > 1.0f) s = 1.0f;
    object.SetLocalScale(s);
  }
  // The lock goes first, so the action may itself start another animated press.
  EndPress();
  buttonHandler.Invoke();
}

void ButtonAnimation::EndPress() {
  // Only the button whose press is playing may clear the shared flag; otherwise hiding an idle
  // button would unlock the rest in the middle of a press.
  if (!pressing_) return;
  pressing_ = false;
  AnimationOn = false;
}

void ButtonAnimation::OnDisable() {
  if (!pressing_) return;
  if (button_) button_->SetLocalScale(1.0f);
  EndPress();
}

void ButtonAnimation::OnDestroy() {
  if (button_ && !button_->IsDestroyed()) button_->onClick.Remove(clickHandler_);
  EndPress();
}

engine::Button& AddAnimatedButton(engine::Node& parent, std::string name, std::string sprite,
                                  engine::Vec2 size, std::function<void()> action) {
  auto& button = parent.AddChild<engine::Button>(std::move(name), std::move(sprite), size);
  auto& press = button.AddChild<ButtonAnimation>();
  press.buttonHandler.Add(std::move(action));
  return button;
}

}  // namespace velvoria
