#include "game/board/CameraSize.h"

#include "engine/core/World.h"
#include "game/model/EventManager.h"

namespace velvoria {

engine::Camera* CameraSize::GameCamera() const {
  return GetWorld() ? W().GetServices().camera : nullptr;
}

float CameraSize::SizeFor(float width, float height) const {
  if (width <= 0.0f) return standartSize;
  return height / width > kLongScreenRatio ? longScreenSize : standartSize;
}

void CameraSize::SetCameraSize() {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  camera->orthographicSize = SizeFor(camera->Viewport().x, camera->Viewport().y);
}

void CameraSize::Awake() {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  startScreenHeight = camera->Viewport().y;
  SetCameraSize();
}

void CameraSize::Update() {
  engine::Camera* camera = GameCamera();
  if (!camera || camera->Viewport().y == startScreenHeight) return;
  startScreenHeight = camera->Viewport().y;
  SetCameraSize();
  EventManager::OnScreenSizeChanged();
}

}  // namespace velvoria
