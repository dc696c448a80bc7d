#pragma once
// Sizes the game camera for the screen's shape: long screens (taller than 50:27) see more of the
// board. Part of the game scene; it re-sizes the camera whenever the screen height changes and then
// tells the screens (ScreenSizeChanged).

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace velvoria {

class CameraSize : public engine::Node {
 public:
  // The ratio of height to width above which a screen counts as long: the float nearest 50/27.
  static constexpr float kLongScreenRatio = 1.8518518f;

  CameraSize() : engine::Node("CameraSize") {}

  // Remembers the screen height and sizes the camera.
  void Awake() override;
  // Re-sizes on a change of screen height.
  void Update() override;

  // The camera's half-height for a screen of `width` x `height` pixels.
  float SizeFor(float width, float height) const;
  void SetCameraSize();

  float standartSize = 7.2f;
  float longScreenSize = 8.3f;
  float startScreenHeight = 0.0f;

 private:
  engine::Camera* GameCamera() const;
};

}  // namespace velvoria
