#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "game/scenes/ScriptedPlayer.h"

namespace velvoria::app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  ParseResult r = ParseCommandLine({"--headless", "--frames", "30", "--screenshot", "out.png", "--profile",
                                    "/tmp/p", "--seed=7", "--window", "1080x1920", "--fullscreen", "--scene",
                                    "game", "--level", "6", "--play", "3,4>3,5", "--dump-json"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 30);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.profile, "/tmp/p");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.windowWidth, 1080);
  EXPECT_EQ(o.windowHeight, 1920);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.scene, "game");
  EXPECT_EQ(o.level, 6);
  EXPECT_EQ(o.play, "3,4>3,5");
  EXPECT_TRUE(o.dumpJson);
}

TEST(CommandLineTest, RejectsNonsenseWithOneLine) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "3x"},
      {"--seconds", "nan"},
      {"--seconds", "-2"},
      {"--window", "540"},
      {"--window", "10x10"},
      {"--seed", "-1"},
      {"--scene", "attic"},
      {"--level", "0"},
      {"--screenshot", "a.bmp"},
      {"--headless=yes"},
      {"--frames", "2", "--seconds", "1"},
      {"stray"},
  };
  for (const auto& args : bad) {
    ParseResult r = ParseCommandLine(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

TEST(CommandLineTest, ScriptedMovesAreCellPairs) {
  auto moves = ParseScriptedMoves("3,4>3,5  10,0>9,1");
  ASSERT_TRUE(moves);
  EXPECT_EQ(*moves, (std::vector<ScriptedMove>{{3, 4, 3, 5}, {10, 0, 9, 1}}));
  for (const char* bad : {"", "3,4", "3,4>", "3,4>3", "a,b>c,d", "3,4>3,5>3,6", "-1,0>0,0", "3;4>3,5"})
    EXPECT_FALSE(ParseScriptedMoves(bad)) << bad;
  EXPECT_FALSE(ParseCommandLine({"--play", "3,4>x"}).error.empty());
}

}  // namespace
}  // namespace velvoria::app
