/*
 * Turns show and hide requests into animator triggers and reads the window's condition back from
 * the animator's current state name, so no separate open or moving flag has to be kept in step.
 * Awake must have run, or a scene must have set an animator, before a request can move anything.
 * Without one, ShowWindow still runs SetUp and the swish, but nothing appears through it.
 */
#include "game/ui/AnimatedWindow.h"

#include "game/services/SoundManager.h"

namespace velvoria {

namespace {

void Swish() {
  if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->windowSwish);
}

}  // namespace

AnimatedWindow::AnimatedWindow(std::string name, engine::Vec2 size) : UiNode(std::move(name), size) {
  // Hidden until its animator's first frame writes the "NotActive" pose.
  visible = false;
}

void AnimatedWindow::Awake() {
  UiNode::Awake();
  if (animator) return;
  animator = &AddChild<engine::Animator>();
  animator->timeMode = engine::AnimationTime::Real;
  animator->UseController(kController);
}

bool AnimatedWindow::IsMoving() const {
  // A window without a working animator never moves; calling it moving would refuse every window
  // request of its scene for good.
  if (!animator || !animator->Controller()) return false;
  // Every state other than the two resting ones counts as moving, so a new entrance or exit state
  // needs no entry here.
  const std::string& state = animator->GetCurrentStateName();
  return state != kNotActive && state != kActive;
}

bool AnimatedWindow::IsActive() const {
  return animator && animator->IsInState(kActive);
}

bool AnimatedWindow::IsOpen() const {
  return animator && animator->Controller() && !animator->IsInState(kNotActive);
}

void AnimatedWindow::ShowWindow(WinAnimDirection direction) {
  if (animator) {
    switch (direction) {
      case WinAnimDirection::FROM_TOP:
        animator->SetTrigger("ShowTop");
        break;
      case WinAnimDirection::FROM_LEFT:
        animator->SetTrigger("ShowLeft");
        break;
      case WinAnimDirection::FROM_RIGHT:
        animator->SetTrigger("ShowRight");
        break;
      // A direction with no entrance sets no trigger, yet the set-up and the swish below still
      // run.
      default:
        break;
    }
  }
  // Counted before the call, so an override of SetUp already sees its own run included.
  ++setUps_;
  SetUp();
  Swish();
}

void AnimatedWindow::HideWindow(WinAnimDirection direction) {
  if (animator) {
    switch (direction) {
      case WinAnimDirection::TO_TOP:
        animator->SetTrigger("HideTop");
        break;
      case WinAnimDirection::TO_LEFT:
        animator->SetTrigger("HideLeft");
        break;
      case WinAnimDirection::TO_RIGHT:
        animator->SetTrigger("HideRight");
        break;
      case WinAnimDirection::TO_BOTTOM:
        animator->SetTrigger("HideBottom");
        break;
      default:
        break;
    }
  }
  Swish();
}

}  // namespace velvoria
