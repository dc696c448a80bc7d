// CameraSize: the 50/27 rule for long screens, and a new size when the screen height changes.

#include "game/board/CameraSize.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class BoardCameraSizeTest : public BoardTest {
 protected:
  BoardWorld w_;
};

TEST_F(BoardCameraSizeTest, LongScreensSeeMore) {
  struct Case {
    int width, height;
    float expected;
  };
  const Case cases[] = {{1080, 2160, 8.3f}, {1080, 1920, 7.2f}, {1080, 2000, 7.2f},
                        {1080, 2001, 8.3f}, {540, 960, 7.2f},   {1440, 3200, 8.3f}};
  for (const Case& c : cases) {
    BoardWorld w;
    w.camera.SetViewport(c.width, c.height);
    w.Root().AddChild<CameraSize>();
    EXPECT_FLOAT_EQ(w.camera.orthographicSize, c.expected) << c.width << "x" << c.height;
  }
}

struct ScreenEvents {
  int count = 0;
  void OnChanged() { ++count; }
};

TEST_F(BoardCameraSizeTest, ANewScreenHeightResizesAndTellsTheScreens) {
  ScreenEvents events;
  EventManager::ScreenSizeChanged.Subscribe(&events, &ScreenEvents::OnChanged);
  w_.camera.SetViewport(1080, 1920);
  auto& sizer = w_.Root().AddChild<CameraSize>();
  EXPECT_FLOAT_EQ(sizer.startScreenHeight, 1920.0f);
  w_.Frames(2);
  EXPECT_EQ(events.count, 0);
  w_.camera.SetViewport(1080, 2340);
  w_.Frames(1);
  EXPECT_FLOAT_EQ(w_.camera.orthographicSize, 8.3f);
  EXPECT_EQ(events.count, 1);
  w_.Frames(3);
  EXPECT_EQ(events.count, 1);
}

}  // namespace
}  // namespace velvoria::testing
