// BoardJson: the shape the tools read: the board's values, then every cell row by row with its kind,
// blocker health, open state, drag item and item.

#include "game/board/BoardJson.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class BoardJsonTest : public BoardTest {
 protected:
  BoardWorld w_;
};

TEST_F(BoardJsonTest, ListsTheBoardAndEveryCellRowByRow) {
  GameBoard& board = BuildBoard(w_, MakeLevel({"C:4 B2 .*", "8X - K1:2"}));
  ASSERT_TRUE(board.IsBuilt());
  // The start fill settles; the board has no move for the player, so it then waits to be reshuffled.
  w_.Seconds(0.5);
  const std::string expected =
      R"({"level": 7, "state": "START_FILLING", "score": 0, "moves": 15, "width": 3, "height": 2, "cells": [)"
      R"({"x": 0, "y": 0, "type": "SIMPLE", "health": 0, "open": true, "dragItem": false, )"
      R"("item": {"number": 8, "type": "CROSS_DESTROYER", "orientation": "DEGREES_0"}}, )"
      R"({"x": 1, "y": 0, "type": "EMPTY", "health": 0, "open": true, "dragItem": false, "item": null}, )"
      R"({"x": 2, "y": 0, "type": "CHAIN", "health": 1, "open": true, "dragItem": false, )"
      R"("item": {"number": 2, "type": "SIMPLE", "orientation": "DEGREES_0"}}, )"
      R"({"x": 0, "y": 1, "type": "OPEN_CLOSE", "health": 0, "open": false, "dragItem": false, )"
      R"("item": {"number": 4, "type": "SIMPLE", "orientation": "DEGREES_0"}}, )"
      R"({"x": 1, "y": 1, "type": "DETSROYABLE_BLOCK", "health": 2, "open": true, "dragItem": false, )"
      R"("item": null}, )"
      R"({"x": 2, "y": 1, "type": "SIMPLE", "health": 0, "open": true, "dragItem": true, "item": null}], )"
      R"("effectsInProgress": 0, "mission": null, "missionComplete": false})";
  EXPECT_EQ(BoardJson(board), expected);
}

TEST_F(BoardJsonTest, ALineDestroyerGivesItsOrientation) {
  GameBoard& board = BuildBoard(w_, MakeLevel({"16L"}));
  Item* line = board.CellAt(0, 0)->Item;
  ASSERT_NE(line, nullptr);
  line->SetLineOrientation(LineDestroyerOrientation::DEGREES_120);
  EXPECT_NE(BoardJson(board).find(R"("item": {"number": 16, "type": "LINE_DESTROYER", "orientation": )"
                                  R"("DEGREES_120"})"),
            std::string::npos);
}

}  // namespace
}  // namespace velvoria::testing
