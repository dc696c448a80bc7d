#pragma once
// The iris of an OPEN_CLOSE cell: open, its item takes part in play; closed, the item is shut away.
// The board flips every such cell after each move. Created by HexaCell from its OpenCloseCellPref
// template; a change plays the open or close frames over animationTime, the last frame staying.

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class OpenCloseCell : public engine::Node {
 public:
  OpenCloseCell() : engine::Node("OpenCloseCell") {
    sprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
  }

  bool IsOpen() const { return isOpen; }
  // A new value is stored at once and its animation starts; the value it already has changes nothing.
  void SetIsOpen(bool value) {
    if (value == isOpen) return;
    isOpen = value;
    StopRoutine(animation_);
    const auto& frames = isOpen ? openAnimationSprites : closeAnimationSprites;
    animation_ = StartRoutine(PlayFrames(frames));
    // Without a running world (or frames) the cell simply shows where the animation would end.
    if (!animation_ && !frames.empty()) sprRenderer->sprite = frames.back();
  }

  // Shows the resting picture of the current state, without animation.
  void ShowState() {
    const auto& frames = isOpen ? openAnimationSprites : closeAnimationSprites;
    if (!frames.empty()) sprRenderer->sprite = frames.back();
  }

  std::vector<std::string> openAnimationSprites;   // closed ... open
  std::vector<std::string> closeAnimationSprites;  // open ... closed
  engine::SpriteRenderer* sprRenderer = nullptr;
  float animationTime = 0.3f;

 private:
  engine::Routine PlayFrames(std::vector<std::string> frames) {
    if (frames.empty()) co_return;
    const double frameTime = animationTime / static_cast<double>(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
      sprRenderer->sprite = frames[i];
      if (i + 1 < frames.size()) co_await engine::Wait(frameTime);
    }
  }

  bool isOpen = true;
  engine::RoutineHandle animation_;
};

}  // namespace velvoria
