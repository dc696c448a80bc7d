#include "game/ui/RewardPopup.h"

#include "engine/core/NodeRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"

namespace velvoria {

RewardPopup::RewardPopup(std::string name, engine::Vec2 size) : AnimatedWindow(std::move(name), size) {
  // A dim veil over the whole screen that takes every press behind the popup.
  auto& veil = AddChild<engine::Image>("Veil", "", engine::Vec2{4000, 6000});
  veil.color = engine::Color::Rgba(0x0B0820A0);
  veil.raycastTarget = true;
}

void RewardPopup::Start() {
  AnimatedWindow::Start();
  // The back key goes to the popup first while it is up; the canvas's earlier answer (the scene menu's)
  // hears it otherwise.
  for (engine::Node* n = Parent(); n; n = n->Parent()) {
    auto* canvas = dynamic_cast<engine::UiCanvas*>(n);
    if (!canvas) continue;
    canvas->onBack = [self = engine::NodeRef<RewardPopup>(this), earlier = canvas->onBack] {
      if (RewardPopup* popup = self.Get(); popup && popup->IsUp()) {
        if (!popup->IsMoving()) popup->CloseWindow();
        return true;
      }
      return earlier ? earlier() : false;
    };
    break;
  }
}

void RewardPopup::Open() {
  up_ = true;
  if (!IsOpen()) ShowWindow(WinAnimDirection::FROM_TOP);
}

void RewardPopup::CloseWindow() {
  if (!up_) return;
  up_ = false;
  HideWindow(WinAnimDirection::TO_TOP);
}

}  // namespace velvoria
