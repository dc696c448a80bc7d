// The options of play change how the game looks and how fast it moves, never what happens: a scripted
// level played at 1x, 1.5x and 2x, with reduced motion or without hints, ends on the very same board,
// score and moves, the faster speeds in about 2/3 and 1/2 of the frames; with hints off no stone shakes
// while the player waits, and the board after a long wait is the board with hints on.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "game/board/GameBoard.h"
#include "game/model/PlayOptions.h"
#include "game/scenes/Scenes.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

// Level 6 with seed 7: eight merges, with chains, specials going off and the board refilling.
constexpr const char* kMoves = "0,0>0,6 0,0>4,1 0,0>2,2 0,0>0,6 0,0>2,4 0,0>0,4 0,0>0,4 0,0>5,1";

struct Options {
  float speed = 1.0f;
  bool reducedMotion = false;
  bool hints = true;
};

// A profile whose options of play are `o`, written by the game itself in a run before.
std::filesystem::path Profile(const Options& o) {
  GameHarness setup({"--scene", "windows"}, /*keepProfile=*/true);
  EXPECT_TRUE(setup.Started());
  PlayOptions::SetAnimationSpeed(o.speed);
  PlayOptions::SetReducedMotion(o.reducedMotion);
  PlayOptions::SetHintsOn(o.hints);
  return setup.Profile();
}

struct Played {
  std::string json;
  std::int64_t frames = 0;
};

Played Play(const Options& o) {
  const std::filesystem::path profile = Profile(o);
  Played played;
  {
    GameHarness game({"--level", "6", "--seed", "7", "--play", kMoves, "--profile", profile.string()});
    EXPECT_TRUE(game.Started());
    EXPECT_EQ(game.GetWorld().SimulationSpeed(), o.speed);
    EXPECT_TRUE(game.RunUntilQuit());
    played.json = DumpActiveScene(game.GetEngine()).value_or("");
    played.frames = game.GetEngine().FramesRun();
  }
  std::filesystem::remove_all(profile);
  return played;
}

TEST(PlayOptionsTest, EverySpeedAndLookPlaysTheScriptedLevelToTheSameEnd) {
  const Played base = Play({});
  // Level 6's ten moves less the eight played.
  ASSERT_NE(base.json.find("\"moves\": 2,"), std::string::npos) << base.json.substr(0, 120);
  struct Case {
    const char* what;
    Options options;
    double frameShare;  // of the frames at 1x
  };
  const Case cases[] = {
      {"1.5x", {1.5f, false, true}, 2.0 / 3},
      {"2x", {2.0f, false, true}, 0.5},
      {"reduced motion", {1.0f, true, true}, 1.0},
      {"hints off at 2x", {2.0f, false, false}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played played = Play(c.options);
    EXPECT_EQ(played.json, base.json);
    EXPECT_NEAR(double(played.frames) / double(base.frames), c.frameShare, 0.03);
  }
}

// Waits of 4 s between moves let the hint come; without hints no stone shakes, and as the search for a
// hint still draws the board's numbers, the refills after it are the same.
TEST(PlayOptionsTest, WithoutHintsNoStoneShakesAndTheBoardIsTheSame) {
  const auto play = [](bool hints, bool& shook) {
    const std::filesystem::path profile = Profile({1.0f, false, hints});
    std::string json;
    {
      GameHarness game({"--level", "6", "--seed", "7", "--profile", profile.string()});
      EXPECT_TRUE(game.Started());
      game.Frames(30);
      GameBoard* board = GameBoard::Instance;
      EXPECT_NE(board, nullptr);
      if (!board) return json;
      const auto wait = [&] {
        for (int frame = 0; frame < 4 * 60; ++frame) {
          game.Frames(1);
          for (HexaCell* cell : board->Grid().Cells())
            if (cell && cell->Item && cell->Item->LocalRotation() != 0.0f) shook = true;
        }
      };
      struct Move {
        int fromX, fromY, toX, toY;
      };
      for (const Move m : {Move{0, 0, 0, 6}, Move{0, 0, 4, 1}}) {
        wait();
        game.Drag(board->GetCellGlobalPosition(m.fromX, m.fromY),
                  board->GetCellGlobalPosition(m.toX, m.toY) - board->ItemDragShift());
        while (!board->IsSettled()) game.Frames(1);
      }
      wait();
      json = DumpActiveScene(game.GetEngine()).value_or("");
    }
    std::filesystem::remove_all(profile);
    return json;
  };
  bool shookWith = false, shookWithout = false;
  const std::string with = play(true, shookWith);
  const std::string without = play(false, shookWithout);
  EXPECT_TRUE(shookWith) << "the hint shakes its stones after 3 s";
  EXPECT_FALSE(shookWithout);
  EXPECT_EQ(without, with);
  EXPECT_NE(with.find("\"moves\": 8,"), std::string::npos) << with.substr(0, 120);  // level 6: 10 less 2
}

}  // namespace
}  // namespace velvoria::testing
