#pragma once
// The base of every popup window: a widget whose appearance and disappearance its animator plays from
// the shared window contract (data/Animations/Window.json) on real time, so windows move in a paused
// game. ShowWindow and HideWindow set the trigger of the direction, run the window's own set-up and
// play the swish; the trigger takes effect at the animator's next update, so in the frame of the call
// the window still reports its old resting state. Concrete windows derive from it, build their content
// in their constructor and put their set-up in SetUp(). Windows start hidden.

#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/ui/UiNode.h"
#include "game/ui/IAnimatedWindow.h"

namespace velvoria {

class AnimatedWindow : public engine::UiNode, public IAnimatedWindow {
 public:
  // The resting states and triggers of the window contract.
  static constexpr std::string_view kActive = "Active";
  static constexpr std::string_view kNotActive = "NotActive";
  static constexpr const char* kController = "Animations/Window";

  AnimatedWindow(std::string name, engine::Vec2 size);

  // The window's animator, made with the window contract when the window wakes; a scene may set
  // another before that.
  engine::Animator* animator = nullptr;

  bool IsMoving() const override;
  void ShowWindow(WinAnimDirection direction) override;
  void HideWindow(WinAnimDirection direction) override;
  // Fully shown: layer 0 is in "Active". Windows that keep a stored flag instead override it.
  virtual bool IsActive() const;
  // Open in some way: not resting hidden (shown, entering or leaving).
  bool IsOpen() const;
  // The class name the game's JSON lists the window by ("WindowOptions").
  virtual std::string_view ClassName() const = 0;

  // How often SetUp has run (tests and tools check that a window came back with its set-up).
  int SetUpCount() const { return setUps_; }

  void Awake() override;

 protected:
  // The window's own preparation, run by every ShowWindow whatever the direction.
  virtual void SetUp() {}

 private:
  int setUps_ = 0;
};

}  // namespace velvoria
