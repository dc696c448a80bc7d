// Level files made to hurt: records the level tool refuses, and files that are no level file at all (an
// endless device, a pipe with no writer, 100 MB). The game refuses each when it loads it, with the tool's
// own sentence; a headless run, scripted moves or not, ends at once with one line on stderr and exit
// status 2; the saved progress stays as it was.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LevelsTool.h"
#include "app/App.h"
#include "engine/assets/FileRead.h"
#include "engine/assets/ResourceLoader.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelOptions.h"
#include "game/model/LevelValidation.h"
#include "game/scenes/UnavailableScreen.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

namespace fs = std::filesystem;

// The exit status of the game run as its executable is, with what it wrote on stdout and stderr.
struct MainRun {
  int status = 0;
  std::string out;
  std::string err;
};

MainRun RunMain(std::vector<std::string> args) {
  args.insert(args.begin(), "velvoria");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  MainRun run;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.status = app::Main(int(argv.size()), argv.data());
  run.err = ::testing::internal::GetCapturedStderr();
  run.out = ::testing::internal::GetCapturedStdout();
  return run;
}

class HostileLevelFilesTest : public ::testing::Test {
 protected:
  HostileLevelFilesTest() {
    char pattern[] = "/tmp/velvoria-hostile-XXXXXX";
    folder_ = mkdtemp(pattern);
    profile_ = (folder_ / "profile").string();
  }
  ~HostileLevelFilesTest() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Shipped level 2, a plain level without mission, as a record to damage.
  static LevelInfo GoodLevel() {
    const auto bytes = engine::ReadWholeFile(engine::ResourceLoader::ShippedDataRoot() / "Levels/Level2.txt");
    EXPECT_TRUE(bytes);
    auto decoded = LevelCodec::Decode(bytes ? *bytes : std::vector<std::uint8_t>{});
    EXPECT_TRUE(decoded.Ok());
    return decoded.Ok() ? std::move(decoded.Value()) : LevelInfo{};
  }

  std::string WriteLevel(const std::string& name, const LevelInfo& info) const {
    const auto encoded = LevelCodec::Encode(info);
    EXPECT_TRUE(encoded.Ok()) << name;
    const fs::path path = folder_ / name;
    std::ofstream out(path, std::ios::binary);
    if (encoded.Ok())
      out.write(reinterpret_cast<const char*>(encoded.Value().data()),
                std::streamsize(encoded.Value().size()));
    return path.string();
  }

  // Saves a level to play in the profile, to check that a refused file leaves it alone.
  void SaveLevelToPlay(int level) const {
    testing::GameHarness game({"--profile", profile_}, /*keepProfile=*/true);
    ASSERT_TRUE(game.Started());
    LevelOptions::SetLevel(level);
  }
  int SavedLevelToPlay() const {
    testing::GameHarness game({"--profile", profile_}, /*keepProfile=*/true);
    return game.Started() ? LevelOptions::Level() : -1;
  }

  fs::path folder_;
  std::string profile_;
};

// Every record the level tool refuses is refused by the game as well, naming the same problem: the
// tool's line is "<file>: <problem>", the game's "The level in <file> cannot be played: <problem>.". A
// scripted run on it does not wait for moves that can never be played: it ends within a frame.
TEST_F(HostileLevelFilesTest, TheGameRefusesWhatTheLevelToolRefusesWithTheSameSentence) {
  SaveLevelToPlay(6);
  struct Case {
    const char* name;
    std::function<void(LevelInfo&)> damage;
    std::string problem;
  };
  const Case cases[] = {
      {"moves-1", [](LevelInfo& l) { l.Moves = -1; }, "Moves is -1, the level needs at least 1"},
      {"moves0", [](LevelInfo& l) { l.Moves = 0; }, "Moves is 0, the level needs at least 1"},
      {"moves-min", [](LevelInfo& l) { l.Moves = INT32_MIN; },
       "Moves is -2147483648, the level needs at least 1"},
      {"number3",
       [](LevelInfo& l) {
         l.ItemsMask(0, 0) = ItemInfo{3, 0};
       },
       "item at (0,0) has number 3, neither 0 nor a power of two"},
      {"number-8",
       [](LevelInfo& l) {
         l.ItemsMask(1, 2) = ItemInfo{-8, 0};
       },
       "item at (2,1) has number -8, neither 0 nor a power of two"},
      {"mask-larger", [](LevelInfo& l) { l.BoardWidth = 3; },
       "CellsMask is 7x7 but the board is 7x3 (BoardHeight x BoardWidth)"},
      {"stars-falling",
       [](LevelInfo& l) {
         l.Star1 = 800;
         l.Star2 = 1800;
         l.Star3 = l.Star1;
       },
       "the thresholds are not rising: Star1 800, Star2 1800, Star3 800"},
      {"max-number", [](LevelInfo& l) { l.MaxNumber = 12; },
       "its highest stone number is 12, not 8, 16, 32, 64 or 128 (MaxNumber)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelInfo level = GoodLevel();
    c.damage(level);
    const std::string file = WriteLevel(std::string(c.name) + ".txt", level);

    std::ostringstream toolOut, toolErr;
    EXPECT_EQ(LevelsTool::Run({"validate", file}, toolOut, toolErr), 1);
    EXPECT_NE(toolOut.str().find(file + ": " + c.problem + "\n"), std::string::npos) << toolOut.str();
    EXPECT_EQ(LevelValidation::RefusalReason(level).rfind(c.problem, 0), 0u);

    const MainRun run = RunMain({"--headless", "--profile", profile_, "--level-file", file, "--seed", "3",
                                 "--play", "0,1>1,1 2,2>3,2", "--dump-json"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velvoria: The level in " + file +
                           " cannot be played: " + LevelValidation::RefusalReason(level) + ".\n");
    EXPECT_EQ(
        run.out,
        "{\"scene\": \"game\", \"windows\": [], \"windowsDrawn\": [], \"tutorial\": null, \"texts\": [], "
        "\"cursor\": null}\n")
        << "the scene, without a board";

    ::testing::internal::CaptureStderr();
    {
      testing::GameHarness game({"--profile", profile_, "--level-file", file, "--play", "0,1>1,1"});
      ASSERT_TRUE(game.Started());
      EXPECT_TRUE(game.RunUntilQuit(2)) << "the run ends at once";
      EXPECT_EQ(game.Find("GameBoard"), nullptr);
      EXPECT_NE(dynamic_cast<UnavailableScreen*>(game.Find("LevelUnavailable")), nullptr);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), run.err);
  }
  EXPECT_EQ(SavedLevelToPlay(), 6) << "no refused level touched the saved progress";

  // The level undamaged plays, and the same run ends well.
  const std::string good = WriteLevel("good.txt", GoodLevel());
  const MainRun run = RunMain({"--headless", "--profile", profile_, "--level-file", good, "--frames", "3"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

// Files that are no level file at all are refused at once, before a byte is read: an endless device, a
// pipe that nothing writes to (opened the usual way it would block the game forever), a file of 100 MB.
TEST_F(HostileLevelFilesTest, DevicesPipesAndHugeFilesAreRefusedAtOnce) {
  SaveLevelToPlay(4);
  const std::string pipe = (folder_ / "pipe.txt").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string huge = (folder_ / "huge.txt").string();
  std::ofstream(huge, std::ios::binary);
  fs::resize_file(huge, std::uintmax_t(100) << 20);
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "is a device, not a regular file"},
      {pipe, "is a named pipe, not a regular file"},
      {huge, "is larger than 16 MB, too large to read"},
  };
  for (const auto& [file, cause] : cases) {
    SCOPED_TRACE(file);
    for (const bool play : {false, true}) {
      std::vector<std::string> args = {"--headless", "--profile", profile_, "--level-file", file};
      if (play) args.insert(args.end(), {"--play", "0,0>1,0"});
      const MainRun run = RunMain(args);
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "velvoria: The level file " + file + " " + cause + ".\n");
    }
  }
  EXPECT_EQ(SavedLevelToPlay(), 4);
}

// Moves given without a level are played on the saved level's board, and the run ends once they are
// played; it no longer sits on the start screen for an hour of game time and then prints null.
TEST_F(HostileLevelFilesTest, ScriptedMovesWithoutALevelPlayTheSavedLevel) {
  SaveLevelToPlay(2);
  const MainRun run =
      RunMain({"--headless", "--profile", profile_, "--seed", "3", "--play", "0,1>1,1", "--dump-json"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("{\"level\": 2, \"state\": \"IDLE\"", 0), 0u) << run.out.substr(0, 60);

  ::testing::internal::CaptureStderr();
  {
    testing::GameHarness game({"--profile", profile_, "--play", "0,1>1,1"});
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.RunUntilQuit(60 * 30)) << "the move is played within half a minute of game";
    EXPECT_NE(game.Find("GameBoard"), nullptr);
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(SavedLevelToPlay(), 2);
}

// The game's own level files damaged on disk (a level pack edited by hand, a disk error): --level N
// refuses them as it refuses a --level-file, one line on stderr and exit status 2.
TEST_F(HostileLevelFilesTest, ADamagedShippedLevelIsRefusedLikeAnyLevelFile) {
  // A data folder of our own: the shipped one, with levels 3 and 4 replaced.
  const fs::path data = folder_ / "data";
  fs::create_directories(data / "Levels");
  for (const auto& entry : fs::directory_iterator(engine::ResourceLoader::ShippedDataRoot())) {
    if (entry.path().filename() != "Levels")
      fs::create_directory_symlink(entry.path(), data / entry.path().filename());
  }
  std::ofstream(data / "Levels/Level3.txt", std::ios::binary) << "not a level";
  LevelInfo noMoves = GoodLevel();
  noMoves.Level = 4;
  noMoves.Moves = 0;
  const auto encoded = LevelCodec::Encode(noMoves);
  ASSERT_TRUE(encoded.Ok());
  std::ofstream(data / "Levels/Level4.txt", std::ios::binary)
      .write(reinterpret_cast<const char*>(encoded.Value().data()), std::streamsize(encoded.Value().size()));
  struct DataRoot {
    explicit DataRoot(const fs::path& root) { engine::ResourceLoader::SetDefaultRoot(root); }
    ~DataRoot() { engine::ResourceLoader::SetDefaultRoot(engine::ResourceLoader::ShippedDataRoot()); }
  } root(data);
  SaveLevelToPlay(7);

  const std::pair<const char*, std::string> cases[] = {
      {"3", "velvoria: The file of level 3 is damaged (offset 0: not an MS-NRBF stream"},
      {"4", "velvoria: Level 4 cannot be played: Moves is 0, the level needs at least 1.\n"},
  };
  for (const auto& [level, says] : cases) {
    SCOPED_TRACE(level);
    const MainRun run = RunMain({"--headless", "--profile", profile_, "--level", level, "--play", "0,1>1,1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind(says, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_EQ(SavedLevelToPlay(), 7) << "a refused level is not kept as the level to play";
}

}  // namespace
}  // namespace velvoria
