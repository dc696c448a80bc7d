#include <gtest/gtest.h>

#include <stdlib.h>
#include "engine/input/Input.h"

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "game/scenes/ScriptedPlayer.h"
#include "support/GameHarness.h"

namespace velvoria::app {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
  ParseResult r = ParseCommandLine({"--headless",   "--frames", "30",          "--screenshot", "out.png",
                                    "--profile",    "/tmp/p",   "--seed=7",    "--window",     "1080x1920",
                                    "--fullscreen", "--scene",  "game",        "--level",      "6",
                                    "--play",       "3,4>3,5",  "--dump-json", "--renderer",   "software"});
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
  EXPECT_EQ(o.renderer, "software");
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
      {"--renderer", "vulkan"},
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

TEST(CommandLineTest, KeyWordsNameSdlsKeysAndAnUnknownNameIsSaidByName) {
  auto moves = ParseScriptedMoves("key@Right key@Return 1,0>1,1 key@Escape key@PageDown");
  ASSERT_TRUE(moves);
  ASSERT_EQ(moves->size(), 5u);
  EXPECT_EQ((*moves)[0].kind, ScriptedMove::Kind::KEY);
  EXPECT_EQ((*moves)[0].key, engine::KeyFromName("Right"));
  EXPECT_EQ((*moves)[1].key, engine::KeyFromName("Return"));
  EXPECT_EQ((*moves)[2], (ScriptedMove{1, 0, 1, 1}));
  EXPECT_EQ((*moves)[4].key, engine::KeyFromName("PageDown"));
  for (const char* bad : {"key@", "key@Rightt", "key@Return key@Nope"}) {
    EXPECT_FALSE(ParseScriptedMoves(bad)) << bad;
    const ParseResult r = ParseCommandLine({"--play", bad});
    const std::string name = std::string(bad).substr(std::string(bad).rfind('@') + 1);
    EXPECT_NE(r.error.find("no key is named '" + name + "'"), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

// Windows from 120 pixels a side up to what a screen shows (an 8K one, either way round): a larger one
// would only cost memory, gigabytes at 16384x16384. --help says so.
TEST(CommandLineTest, TheWindowIsBoundedByTheLargestScreen) {
  struct Case {
    const char* size;
    bool accepted;
  };
  const Case cases[] = {
      {"120x120", true},        {"540x960", true},   {"4320x7680", true},  {"7680x4320", true},
      {"119x960", false},       {"7681x100", false}, {"7680x7680", false}, {"16384x16384", false},
      {"99999999999x1", false}, {"540x-960", false},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseCommandLine({"--headless", "--window", c.size});
    EXPECT_EQ(r.error.empty(), c.accepted) << c.size << ": " << r.error;
    if (!c.accepted) {
      EXPECT_EQ(r.error,
                std::string("--window needs WIDTHxHEIGHT from 120 to 7680 a side and at most 7680x4320 in "
                            "all, e.g. 540x960, not '") +
                    c.size + "'");
      EXPECT_EQ(r.options.windowWidth, 540) << "a refused size leaves the default";
    }
  }
  EXPECT_NE(Usage().find("7680x4320"), std::string::npos);
}

// A garbage argument is shown in its error only as far as a reader can take in: 60 characters, then its
// length. The line stays one line whatever it was handed.
TEST(CommandLineTest, AHugeArgumentIsCutInItsErrorLine) {
  const std::string moves(100 * 1024, '9');
  const std::string expectedStart =
      std::string("--play needs moves like \"3,4>3,5 press@OkButton back\", not '") + std::string(60, '9') +
      "... (102400 bytes)'";
  EXPECT_EQ(ParseCommandLine({"--play", moves}).error, expectedStart);
  EXPECT_EQ(ParseCommandLine({"--play=" + moves}).error, expectedStart);
  const std::string option = "--" + std::string(5000, 'z');
  EXPECT_EQ(ParseCommandLine({option}).error,
            "unknown option '--" + std::string(58, 'z') + "... (5002 bytes)' (try --help)");
  // Cut at a character, never inside one: 59 ASCII bytes, then two-byte letters.
  std::string mixed = std::string(59, 'a');
  for (int i = 0; i < 100; ++i) mixed += "\xC3\xA9";
  const std::string error = ParseCommandLine({"--scene", mixed}).error;
  EXPECT_NE(error.find(std::string(59, 'a') + "... (259 bytes)"), std::string::npos) << error;
  EXPECT_LT(error.size(), 200u);
}

// Scripted moves go with every scene: the title screen's buttons can be pressed too, and a drag where
// there is no board fails at once (see ScriptedInterfaceTest) instead of waiting for one.
TEST(CommandLineTest, ScriptedMovesGoWithEveryScene) {
  for (const char* scene : {"start", "map", "game", "gallery", "windows"})
    EXPECT_EQ(ParseCommandLine({"--headless", "--scene", scene, "--play", "0,1>1,1"}).error, "") << scene;
  EXPECT_EQ(ParseCommandLine({"--headless", "--play", "0,1>1,1"}).error, "");
}

// --frame-times writes a line per frame, numbered from 1, with the frame's milliseconds; a file that
// cannot be made stops the start with the reason.
TEST(CommandLineTest, FrameTimesAreWrittenALineAFrame) {
  char pattern[] = "/tmp/velvoria-frametimes-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  const std::filesystem::path dir = pattern;
  const std::filesystem::path file = dir / "frames.txt";
  {
    testing::GameHarness game({"--level", "6", "--frame-times", file.string()});
    ASSERT_TRUE(game.Started()) << game.Error();
    game.Frames(12);
  }
  std::ifstream in(file);
  long long number = 0;
  double milliseconds = -1.0;
  int lines = 0;
  while (in >> number >> milliseconds) {
    ++lines;
    EXPECT_EQ(number, lines);
    EXPECT_GE(milliseconds, 0.0);
  }
  EXPECT_EQ(lines, 12);

  const ParseResult parsed = ParseCommandLine(
      {"--headless", "--profile", dir.string(), "--frame-times", (dir / "no" / "x.txt").string()});
  ASSERT_EQ(parsed.error, "");
  Game missing(parsed.options);
  std::string error;
  EXPECT_FALSE(missing.Init(error));
  EXPECT_NE(error.find("cannot write the frame times"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velvoria::app
