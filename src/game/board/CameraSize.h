#pragma once
// Sizes the game camera for the screen's shape: long screens (taller than 50:27) see more of the
// board. The two sizes are the least the camera shows: a board that would not fit with its frame and a
// margin (wide boards, landscape windows) widens the view until it does. Part of the game scene; it
// re-sizes the camera whenever the screen height changes and then tells the screens (ScreenSizeChanged),
// and follows the board once it is built.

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

  // The camera's half-height for a screen of `width` x `height` pixels, before fitting the board.
  float SizeFor(float width, float height) const;
  // The half-height that shows the world box `min`..`max` around the camera's position `centre`, with
  // `margin` world units on every side, on a screen of `width` x `height` pixels; at least `size`.
  static float FitBox(float size, engine::Vec2 min, engine::Vec2 max, engine::Vec2 centre, float margin,
                      float width, float height);
  void SetCameraSize();

  // World units kept free around the board's cells for its frame and some air.
  static constexpr float kBoardMargin = 0.45f;

  float standartSize = 7.2f;
  float longScreenSize = 8.3f;
  float startScreenHeight = 0.0f;

 private:
  engine::Camera* GameCamera() const;
};

}  // namespace velvoria
