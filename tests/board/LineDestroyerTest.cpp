// LineDestroyer: arrows by number (a number no stone carries keeps its own), the three directions, the
// animated turn and the drawing orders while lifted.

#include "game/model/LineDestroyer.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

TEST(BoardLineDestroyerTest, EveryStoneNumberPicksItsArrowsAndOthersKeepThem) {
  LineDestroyer line;
  // Only the pictures for 8 are named here, so the names checked below can come only from the pair
  // chosen for 8.
  line.arrow_8 = "arrow8";
  line.glow_8 = "glow8";
  line.SetNumber(8);
  EXPECT_EQ(line.arrowsSprRnd->sprite, "arrow8");
  EXPECT_EQ(line.huricaneSprRnd->sprite, "glow8");
  line.SetNumber(256);
  EXPECT_EQ(line.arrowsSprRnd->sprite, "arrow8") << "a number no stone carries keeps its pictures";
  EXPECT_EQ(line.huricaneSprRnd->sprite, "glow8");
}

TEST(BoardLineDestroyerTest, TurnsClockwiseThroughTheThreeDirectionsAndEndsAtZero) {
  BoardWorld w;
  auto& line = w.Root().AddChild<LineDestroyer>();
  line.rotationSpeed = 240.0f;
  line.SetOrientation(LineDestroyerOrientation::DEGREES_60);
  EXPECT_FLOAT_EQ(line.arrowsSprRnd->LocalRotation(), -60.0f);
  // The orientation changes inside the call, before a frame has run, while the picture turns
  // towards it over the following frames.
  line.Rotate();
  EXPECT_EQ(line.Orientation, LineDestroyerOrientation::DEGREES_120);
  // At 240 degrees per second a 60 degree turn takes 0.25 s, so three frames of 1/60 s cover about
  // 12 degrees and leave the picture between both directions.
  w.Frames(3);
  EXPECT_LT(line.arrowsSprRnd->LocalRotation(), -60.0f);
  EXPECT_GT(line.arrowsSprRnd->LocalRotation(), -120.0f);
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(line.arrowsSprRnd->LocalRotation(), -120.0f);
  EXPECT_FALSE(line.IsRotating());
  // After 120 the directions wrap round, so the picture must settle on exactly 0 and not on the
  // -180 that adding another clockwise step would give.
  line.Rotate();
  EXPECT_EQ(line.Orientation, LineDestroyerOrientation::DEGREES_0);
  w.Seconds(0.5);
  EXPECT_FLOAT_EQ(line.arrowsSprRnd->LocalRotation(), 0.0f);
}

TEST(BoardLineDestroyerTest, LiftedArrowsDrawInFrontOfTheLiftedStone) {
  LineDestroyer line;
  line.SetMoveOverSortingOrder();
  // Lifting raises both orders by four, from 2 to 6 and from 0 to 4, so the arrows stay two above
  // the glow.
  EXPECT_EQ(line.arrowsSprRnd->sortingOrder, 6);
  EXPECT_EQ(line.huricaneSprRnd->sortingOrder, 4);
  line.SetNormalSortingOrder();
  EXPECT_EQ(line.arrowsSprRnd->sortingOrder, 2);
  EXPECT_EQ(line.huricaneSprRnd->sortingOrder, 0);
}

}  // namespace
}  // namespace velvoria::testing
