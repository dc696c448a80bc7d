/*
 * Picks a half-height from the screen's proportions, lets the fit to the board raise it but never
 * lower it, and writes the result to the camera. Awake and Update share one sizing call that reads
 * the viewport and the board afresh, so repeating it is harmless. Without a camera nothing is
 * changed.
 */
#include "game/board/CameraSize.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"

namespace velvoria {

engine::Camera* CameraSize::GameCamera() const {
  return GetWorld() ? W().GetServices().camera : nullptr;
}

float CameraSize::SizeFor(float width, float height) const {
  if (width <= 0.0f) return standartSize;
  return height / width > kLongScreenRatio ? longScreenSize : standartSize;
}

float CameraSize::FitBox(float size, engine::Vec2 min, engine::Vec2 max, engine::Vec2 centre, float margin,
                         float width, float height) {
  if (width <= 0.0f || height <= 0.0f) return size;
  const float halfWidth = std::max(std::abs(min.x - centre.x), std::abs(max.x - centre.x)) + margin;
  const float halfHeight = std::max(std::abs(min.y - centre.y), std::abs(max.y - centre.y)) + margin;
  // The visible half-width is the half-height times width / height, so a needed half-width
  // converts back by height / width: 5 units on 1080 x 1920 need 8.89, which beats a size of 7.2.
  return std::max({size, halfHeight, halfWidth * height / width});
}

void CameraSize::SetCameraSize() {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  const float width = camera->Viewport().x;
  const float height = camera->Viewport().y;
  float size = SizeFor(width, height);
  if (const GameBoard* board = GameBoard::Instance; board && board->IsBuilt())
    size = FitBox(size, board->WorldMin(), board->WorldMax(), camera->position, kBoardMargin, width, height);
  camera->orthographicSize = size;
}

void CameraSize::Awake() {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  startScreenHeight = camera->Viewport().y;
  SetCameraSize();
}

void CameraSize::Update() {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  if (camera->Viewport().y == startScreenHeight) {
    // The board is built on the scene's first frame and any window shape may then need a wider view.
    SetCameraSize();
    return;
  }
  // Stored before listeners are told, so one change of height raises the event once; a change of
  // width alone takes the branch above and raises none.
  startScreenHeight = camera->Viewport().y;
  SetCameraSize();
  EventManager::OnScreenSizeChanged();
}

}  // namespace velvoria
