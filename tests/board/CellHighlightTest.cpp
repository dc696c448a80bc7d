// CellHighlight and the per-number colours: 1 to 32 have their own colour, every other number the
// default one; the overlay is off until asked.

#include "game/model/CellHighlight.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

// Drives a CellHighlight without any world: SetColors supplies the palette, EnableHighlight
// switches the overlay on and tints its sprite by number, and DisableHighlight switches it off.
// The second test supports the first, because two equal colours would let a wrong choice pass
// unnoticed.
TEST(BoardCellHighlightTest, ShowsTheColourOfTheNumberAndDefaultsForTheRest) {
  CellHighlight highlight;
  highlight.SetColors(BoardNumberColors());
  EXPECT_FALSE(highlight.ActiveSelf());
  struct Case {
    int number;
    engine::Color expected;
  };
  const Case cases[] = {
      {1, highlight.color1},        {2, highlight.color2},       {4, highlight.color4},
      {8, highlight.color8},        {16, highlight.color16},     {32, highlight.color32},
      {64, highlight.colorDefault}, {0, highlight.colorDefault}, {3, highlight.colorDefault}};
  // The overlay is not disabled between cases, so each call must replace the previous tint even
  // when the highlight is already on.
  for (const Case& c : cases) {
    highlight.EnableHighlight(c.number);
    EXPECT_TRUE(highlight.ActiveSelf()) << c.number;
    EXPECT_EQ(highlight.sprRnd->color, c.expected) << c.number;
  }
  highlight.DisableHighlight();
  EXPECT_FALSE(highlight.ActiveSelf());
}

TEST(BoardCellHighlightTest, TheSixNumberColoursDiffer) {
  const NumberColors colors = BoardNumberColors();
  const engine::Color all[] = {colors.color1,  colors.color2,  colors.color4,      colors.color8,
                               colors.color16, colors.color32, colors.colorDefault};
  // Starting j after i compares each pair once, 21 pairs for seven colours, the default included.
  for (std::size_t i = 0; i < std::size(all); ++i)
    for (std::size_t j = i + 1; j < std::size(all); ++j) EXPECT_NE(all[i], all[j]) << i << " and " << j;
}

}  // namespace
}  // namespace velvoria::testing
