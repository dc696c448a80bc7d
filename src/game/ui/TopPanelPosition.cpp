/*
 * Works on its parent node, which must be a UiNode. Start, the size event and the check in Update
 * all lead to SetupPanelPosition, which can be repeated freely.
 */
#include "game/ui/TopPanelPosition.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiNode.h"
#include "game/model/EventManager.h"

namespace velvoria {

TopPanelPosition::TopPanelPosition(std::string name) : Node(std::move(name)) {}

void TopPanelPosition::Start() {
  SetupPanelPosition();
}

void TopPanelPosition::OnEnable() {
  if (subscribed_) return;
  EventManager::ScreenSizeChanged.Subscribe(this, &TopPanelPosition::SetupPanelPosition);
  subscribed_ = true;
}

void TopPanelPosition::OnDisable() {
  if (!subscribed_) return;
  EventManager::ScreenSizeChanged.Unsubscribe(this, &TopPanelPosition::SetupPanelPosition);
  subscribed_ = false;
}

void TopPanelPosition::Update() {
  const engine::Camera* camera = GetWorld() ? W().GetServices().camera : nullptr;
  // The exact float comparison works because placedFor_ is a stored result of this same call.
  if (camera && camera->VisibleCanvasHalfExtent().y != placedFor_) SetupPanelPosition();
}

void TopPanelPosition::SetupPanelPosition() {
  auto* panel = dynamic_cast<engine::UiNode*>(Parent());
  const engine::Camera* camera = GetWorld() ? W().GetServices().camera : nullptr;
  if (!panel || !camera) return;
  placedFor_ = camera->VisibleCanvasHalfExtent().y;
  // For a visible half height of 960 and an unscaled panel 200 high, y is 960 + 0.01 - 100 =
  // 860.01.
  const float y = placedFor_ + 0.01f - 0.5f * panel->size.y * panel->LocalScale().y;
  panel->SetAnchoredPosition({0.0f, y});
}

}  // namespace velvoria
