// What the player and the tools see when the command line asks for something that cannot be opened: a
// level file that is a folder, missing, unreadable or damaged, a level with no file, a scene the game
// lacks. The player reads a plain sentence in their language and taps back; stderr gets one line with
// the technical reason; a headless run ends with exit status 2; saved progress is never touched.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextRenderer.h"
#include "game/model/LevelOptions.h"
#include "game/model/SceneIndexes.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/UnavailableScreen.h"
#include "game/services/Localisation.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

namespace fs = std::filesystem;

class UnavailableTest : public ::testing::Test {
 protected:
  UnavailableTest() {
    char pattern[] = "/tmp/velvoria-unavailable-XXXXXX";
    folder_ = mkdtemp(pattern);
    std::ofstream(folder_ / "damaged.txt", std::ios::binary) << "this is not a level file";
    std::ofstream(folder_ / "empty.txt", std::ios::binary);
    fs::create_directories(folder_ / "a-folder.txt");
    SpeakLanguage("English");
  }
  ~UnavailableTest() override {
    Localisation::Reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  static void SpeakLanguage(const std::string& name) {
    Localisation::Reset();
    Localisation::SetLanguageSource([name] { return name; });
  }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  // Runs the game as its executable does and returns the exit status; stderr is kept in `err`.
  static int RunMain(std::vector<std::string> args, std::string& err) {
    args.insert(args.begin(), "velvoria");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    const int status = app::Main(int(argv.size()), argv.data());
    err = ::testing::internal::GetCapturedStderr();
    return status;
  }

  fs::path folder_;
};

std::string TextOf(testing::GameHarness& game, const std::string& name) {
  auto* text = dynamic_cast<engine::TextRenderer*>(game.Find(name));
  return text ? text->text : "(no " + name + ")";
}

// Whatever is wrong with the level file, the game runs on, shows the plain message, names the cause on
// stderr only, and leaves the level to play and the rest of the store as they were.
TEST_F(UnavailableTest, UnreadableLevelFilesShowThePlainMessageAndKeepProgress) {
  const fs::path profile = folder_ / "profile";
  {
    testing::GameHarness first({"--profile", profile.string()}, /*keepProfile=*/true);
    ASSERT_TRUE(first.Started());
    LevelOptions::SetLevel(7);
  }
  struct Case {
    std::string file;
    std::string cause;
  };
  const Case cases[] = {
      {File("a-folder.txt"), "is a folder, not a file"},
      {File("missing.txt"), "cannot be opened (No such file or directory)"},
      {"/proc/self/mem", "cannot be read (Input/output error)"},
      {File("damaged.txt"), "is damaged (offset 0: not an MS-NRBF stream"},
      {File("empty.txt"), "is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ::testing::internal::CaptureStderr();
    {
      testing::GameHarness game({"--profile", profile.string(), "--level-file", c.file});
      ASSERT_TRUE(game.Started());
      game.Frames(5);
      EXPECT_EQ(game.Find("GameBoard"), nullptr);
      auto* screen = dynamic_cast<UnavailableScreen*>(game.Find("LevelUnavailable"));
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->Reason().rfind("The level file " + c.file + " ", 0), 0u) << screen->Reason();
      EXPECT_NE(screen->Reason().find(c.cause), std::string::npos) << screen->Reason();
      // The player reads plain words, none of the reader's.
      EXPECT_EQ(TextOf(game, "Title"), "Level unavailable");
      EXPECT_EQ(TextOf(game, "Detail"), "This level cannot be opened.");
      EXPECT_EQ(TextOf(game, "Back"), "Tap to go back");
      EXPECT_EQ(LevelOptions::Level(), 7);
      // A tap leads back to the map.
      game.Press({0, 0});
      game.Frames(2);
      EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Map);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("velvoria: The level file " + c.file + " ", 0), 0u) << err;
    EXPECT_NE(err.find(c.cause), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  testing::GameHarness again({"--profile", profile.string()});
  ASSERT_TRUE(again.Started());
  EXPECT_EQ(LevelOptions::Level(), 7) << "the store still holds the level to play";
}

// A headless run (a tool, a script) that asks for what cannot be opened fails: one line on stderr
// saying why, exit status 2, at once rather than after the run's frames. Good runs still end with 0.
TEST_F(UnavailableTest, HeadlessRunsThatCannotOpenWhatTheyAskForExitWithStatusTwo) {
  const std::string profile = (folder_ / "profile").string();
  struct Case {
    std::vector<std::string> args;
    std::string says;  // the whole line, or its start when it ends with a space
  };
  const Case cases[] = {
      {{"--level", "999"}, "Level 999 has no level file."},
      {{"--level-file", File("a-folder.txt")},
       "The level file " + File("a-folder.txt") + " is a folder, not a file."},
      {{"--level-file", File("missing.txt")},
       "The level file " + File("missing.txt") + " cannot be opened (No such file or directory)."},
      {{"--level-file", File("damaged.txt"), "--play", "0,0>1,0"},
       "The level file " + File("damaged.txt") + " is damaged "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--profile", profile, "--frames", "600"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string err;
    EXPECT_EQ(RunMain(args, err), 2) << c.args[0] << " " << c.args[1];
    const std::string expected = "velvoria: " + c.says;
    if (c.says.back() == ' ') {
      EXPECT_EQ(err.rfind(expected, 0), 0u) << err;
    } else {
      EXPECT_EQ(err, expected + "\n");
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  std::string err;
  EXPECT_EQ(RunMain({"--headless", "--profile", profile, "--level", "1", "--frames", "3"}, err), 0);
  EXPECT_EQ(err, "");
}

// A screen the game lacks shows its own message, in the player's language, over a backdrop of its own;
// a tap opens the map.
TEST_F(UnavailableTest, AMissingScreenSaysSoInThePlayersLanguageAndLeadsToTheMap) {
  for (const char* language : {"English", "Japanese", "Arabic", "Hebrew", "Thai", "Chinese", "Russian"}) {
    SCOPED_TRACE(language);
    SpeakLanguage(language);
    testing::GameHarness game;
    ASSERT_TRUE(game.Started());
    game.Frames(1);
    OpenFirstScene(game.GetEngine(), 77, LaunchSettings{});  // a scene number the game does not have
    game.Frames(3);
    EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), kUnavailableSceneIndex);
    auto* screen = dynamic_cast<UnavailableScreen*>(game.Find("ScreenUnavailable"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Kind(), UnavailableScreen::What::Screen);
    EXPECT_EQ(TextOf(game, "Title"), Localisation::GetString("ScreenUnavailable"));
    EXPECT_EQ(TextOf(game, "Detail"), Localisation::GetString("ScreenUnavailableText"));
    EXPECT_EQ(TextOf(game, "Back"), Localisation::GetString("TapToGoBack"));
    EXPECT_NE(TextOf(game, "Detail"), std::string(Localisation::kUnknownString));
    if (std::string(language) == "Japanese") {
      EXPECT_EQ(TextOf(game, "Back"), "タップして戻る");
    }
    game.Back();
    game.Frames(2);
    EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Map);
    EXPECT_EQ(game.Find("ScreenUnavailable"), nullptr);
    EXPECT_NE(game.Find("Map"), nullptr);
  }
}

}  // namespace
}  // namespace velvoria
