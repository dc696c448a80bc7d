// CameraSize: the 50/27 rule for long screens, and a new size when the screen height changes.

#include "game/board/CameraSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

// Exercises CameraSize on small worlds: a viewport goes to the camera, a CameraSize joins the
// root, and the tests read back orthographicSize. Adding the component already sets a size for the
// current viewport, while later changes of height or a board that needs more room are picked up as
// frames run. That is why the viewport comes first and why the tests with a resize or a board
// advance the world before they check.
class BoardCameraSizeTest : public BoardTest {
 protected:
  BoardWorld w_;
};

TEST_F(BoardCameraSizeTest, LongScreensSeeMore) {
  struct Case {
    int width, height;
    float expected;
  };
  // 1080 * 50 / 27 is exactly 2000, so 2000 keeps 7.2 and 2001 is the first height to get 8.3: the
  // limit itself does not count as long.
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
  // Subscribed before the sizer exists, so an event raised while it starts up would be counted too
  // and break the zero below.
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
  // The height stays at 2340 here. The count stays at 1 only if the sizer remembers the height it
  // last reacted to.
  w_.Frames(3);
  EXPECT_EQ(events.count, 1);
}

TEST_F(BoardCameraSizeTest, TheViewWidensUntilTheWholeBoardWithItsFrameFits) {
  struct Case {
    int columns, rows, width, height;
    bool widened;
  };
  // Nine columns are too wide for a portrait screen at the standard size; a landscape window is limited
  // by the height of a tall board. A small board keeps the standard size.
  const Case cases[] = {{9, 10, 540, 960, true},   {9, 10, 1080, 1920, true}, {9, 10, 720, 1280, true},
                        {9, 14, 1920, 1080, true}, {5, 5, 540, 960, false},   {5, 5, 1920, 1080, false}};
  for (const Case& c : cases) {
    BoardWorld w;
    w.camera.SetViewport(c.width, c.height);
    auto& sizer = w.Root().AddChild<CameraSize>();
    const std::string row = [&] {
      std::string r = "1";
      for (int i = 1; i < c.columns; ++i) r += " 2";
      return r;
    }();
    GameBoard& board = BuildBoard(w, MakeLevel(std::vector<std::string>(std::size_t(c.rows), row)));
    // The board was built after the sizer was added, so a frame has to pass before the view is
    // fitted to it.
    w.Frames(1);
    // The size for the screen alone, without the board, is the baseline that tells a widened view
    // from a standard one.
    const float standard = sizer.SizeFor(float(c.width), float(c.height));
    const engine::Vec2 half = w.camera.WorldHalfExtent();
    const std::string where = std::to_string(c.columns) + "x" + std::to_string(c.rows) + " at " +
                              std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(w.camera.orthographicSize > standard, c.widened) << where;
    EXPECT_GE(w.camera.orthographicSize, standard) << where;
    // Two opposite corners are enough for a rectangle. The small tolerance absorbs float rounding
    // when the view fits the board and its margin exactly.
    for (engine::Vec2 corner : {board.WorldMin(), board.WorldMax()}) {
      EXPECT_LE(std::abs(corner.x) + CameraSize::kBoardMargin, half.x + 1e-4f) << where;
      EXPECT_LE(std::abs(corner.y) + CameraSize::kBoardMargin, half.y + 1e-4f) << where;
    }
  }
}

}  // namespace
}  // namespace velvoria::testing
