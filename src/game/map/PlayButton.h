#pragma once
// The title screen's play button: a golden bar with the localised "Play" that asks the start menu to
// play. On the first title screen of a run it pops in with its animation (gameJustStarted), later
// title screens show it still.

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"

namespace velvoria {

class PlayButton : public engine::Button {
 public:
  PlayButton();

  static inline bool gameJustStarted = true;
  engine::ClipPlayer* anim = nullptr;

  static constexpr engine::Vec2 kSize{600, 190};

  void Start() override;
};

}  // namespace velvoria
