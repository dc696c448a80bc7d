/*
 * Checks the camera's conversions between three spaces: world units, window pixels and a fixed
 * canvas of 1080 x 1920 units. World and canvas have y pointing up, while screen y grows downwards
 * from the top-left corner, so each conversion flips the vertical axis. Expected values are worked
 * out by hand from the window size, and the tests share one helper that builds a camera and one
 * that compares points. Every test makes its own cameras, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"

namespace velvoria::engine {
namespace {

// The checks are non-fatal, so a wrong x still lets y be reported. The tolerance is absolute, in
// the units of whichever space is compared.
void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The size is half the visible world height: the default 7.2 shows 14.4 units from top to bottom,
// whatever the window's width.
Camera MakeCamera(int width, int height, Vec2 position = {}, float size = 7.2f) {
  Camera camera;
  camera.SetViewport(width, height);
  camera.position = position;
  camera.orthographicSize = size;
  return camera;
}

TEST(RenderCamera, WorldViewIsOrthographicSizeHighAroundThePosition) {
  Camera camera = MakeCamera(540, 960, {1.0f, -2.0f});
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 960.0f / 14.4f);
  ExpectNear(camera.WorldToScreen({1.0f, -2.0f}), {270.0f, 480.0f});
  ExpectNear(camera.WorldToScreen({1.0f, -2.0f + 7.2f}), {270.0f, 0.0f});  // top edge
  ExpectNear(camera.WorldToScreen({1.0f, -2.0f - 7.2f}), {270.0f, 960.0f});
  // Width follows from the aspect: 7.2 * 540 / 960 = 4.05 units either side of the centre.
  Vec2 half = camera.WorldHalfExtent();
  EXPECT_NEAR(half.x, 7.2f * 540.0f / 960.0f, 1e-4f);
  ExpectNear(camera.WorldToScreen({1.0f + half.x, -2.0f}), {540.0f, 480.0f});
}

TEST(RenderCamera, ScreenAndWorldRoundTripAtManySizes) {
  struct Case {
    int width, height;
    Vec2 position;
    float size;
  };
  const Case cases[] = {{540, 960, {}, 7.2f},
                        {1080, 1920, {0.5f, 3.0f}, 8.3f},
                        {1024, 768, {-4.0f, 1.0f}, 7.2f},
                        {7, 3, {}, 0.5f}};
  // The same numbers serve as world, screen and canvas points. Several fall outside the window, so
  // a conversion that clamped to the visible area would fail here.
  const Vec2 points[] = {{0, 0}, {3.25f, -1.5f}, {-6.0f, 7.0f}, {100.0f, -50.0f}};
  for (const Case& c : cases) {
    Camera camera = MakeCamera(c.width, c.height, c.position, c.size);
    for (Vec2 p : points) {
      ExpectNear(camera.ScreenToWorld(camera.WorldToScreen(p)), p);
      // Looser than the world check because going to the canvas divides by its scale, which
      // magnifies rounding: in the 7 x 3 window the scale is 3 / 1920, a factor of 640.
      ExpectNear(camera.CanvasToScreen(camera.ScreenToCanvas(p)), p, 1e-2f);
      ExpectNear(camera.ScreenToCanvas(camera.CanvasToScreen(p)), p, 1e-2f);
    }
  }
}

TEST(RenderCamera, CanvasFillsAPortraitWindowOfItsOwnAspect) {
  Camera camera = MakeCamera(540, 960);
  EXPECT_FLOAT_EQ(camera.CanvasScale(), 0.5f);
  ExpectNear(camera.CanvasToScreen({-540.0f, 960.0f}), {0.0f, 0.0f});     // top-left
  ExpectNear(camera.CanvasToScreen({540.0f, 960.0f}), {540.0f, 0.0f});    // top-right
  ExpectNear(camera.CanvasToScreen({-540.0f, -960.0f}), {0.0f, 960.0f});  // bottom-left
  ExpectNear(camera.CanvasToScreen({540.0f, -960.0f}), {540.0f, 960.0f});
  ExpectNear(camera.ScreenToCanvas({270.0f, 480.0f}), {0.0f, 0.0f});
  PixelRect rect = camera.CanvasRect();
  EXPECT_FLOAT_EQ(rect.x, 0.0f);
  EXPECT_FLOAT_EQ(rect.y, 0.0f);
  EXPECT_FLOAT_EQ(rect.w, 540.0f);
  EXPECT_FLOAT_EQ(rect.h, 960.0f);
}

TEST(RenderCamera, CanvasIsLetterboxedOnAFourByThreeWindow) {
  Camera camera = MakeCamera(1024, 768);
  const float scale = 768.0f / 1920.0f;  // the height limits the fit
  EXPECT_FLOAT_EQ(camera.CanvasScale(), scale);
  // The scale is 0.4, so the canvas is 432 px wide and each side bar is (1024 - 432) / 2 = 296 px.
  const float left = (1024.0f - 1080.0f * scale) / 2.0f;
  ExpectNear(camera.CanvasToScreen({-540.0f, 960.0f}), {left, 0.0f});
  ExpectNear(camera.CanvasToScreen({540.0f, -960.0f}), {1024.0f - left, 768.0f});
  ExpectNear(camera.ScreenToCanvas({0.0f, 384.0f}), {-512.0f / scale, 0.0f});  // the bar's outer edge
  PixelRect rect = camera.CanvasRect();
  EXPECT_NEAR(rect.x, left, 1e-3f);
  EXPECT_NEAR(rect.w, 1080.0f * scale, 1e-3f);
  // The visible extent includes the bars: 512 / 0.4 = 1280 units sideways, against the canvas's
  // own 540.
  Vec2 visible = camera.VisibleCanvasHalfExtent();
  EXPECT_NEAR(visible.x, 512.0f / scale, 1e-2f);
  EXPECT_NEAR(visible.y, 960.0f, 1e-2f);
}

TEST(RenderCamera, CanvasIsLetterboxedTopAndBottomOnALongWindow) {
  // Width limits the fit here, 1080 / 1080 = 1 against 2400 / 1920 = 1.25, leaving bars of (2400 -
  // 1920) / 2 = 240 px.
  Camera camera = MakeCamera(1080, 2400);
  EXPECT_FLOAT_EQ(camera.CanvasScale(), 1.0f);
  ExpectNear(camera.CanvasToScreen({-540.0f, 960.0f}), {0.0f, 240.0f});
  ExpectNear(camera.CanvasToScreen({540.0f, -960.0f}), {1080.0f, 2160.0f});
  EXPECT_NEAR(camera.VisibleCanvasHalfExtent().y, 1200.0f, 1e-3f);
}

TEST(RenderCamera, NonsenseSizesStayFinite) {
  // Zero width, negative height and zero size would each spoil a scale used as a divisor, so both
  // directions are checked.
  Camera camera = MakeCamera(0, -5, {}, 0.0f);
  Vec2 s = camera.WorldToScreen({1.0f, 1.0f});
  Vec2 w = camera.ScreenToWorld({1.0f, 1.0f});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(w.x) && std::isfinite(w.y));
  EXPECT_GT(camera.CanvasScale(), 0.0f);
}

}  // namespace
}  // namespace velvoria::engine
