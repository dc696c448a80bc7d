// A language file of the player's language made to hurt: markup nested deeper than a recursive walk
// survives, a string of 10 MB, a file that is no XML. The game starts anyway, shows its texts in English
// instead of "Unknown string", says on stderr, in one line, which file and line it refused, and keeps
// the saved progress.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ResourceLoader.h"
#include "engine/render/TextRenderer.h"
#include "game/model/LevelOptions.h"
#include "game/services/Languages.h"
#include "game/services/Localisation.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

namespace fs = std::filesystem;

// Gives each test a data folder of its own with just the English strings in it; a test adds the
// file of another language beside them.
class HostileLanguageFilesTest : public ::testing::Test {
 protected:
  HostileLanguageFilesTest() {
    char pattern[] = "/tmp/velvoria-language-XXXXXX";
    root_ = mkdtemp(pattern);
    fs::create_directories(root_ / "Localisation");
    fs::copy_file(engine::ResourceLoader::ShippedDataRoot() / "Localisation/English.xml",
                  root_ / "Localisation/English.xml");
  }
  ~HostileLanguageFilesTest() override {
    Localisation::Reset();
    // With an error code remove_all reports a failed delete instead of throwing, which in a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  fs::path root_;
};

// A node that is missing or is no TextRenderer gives "(no Title)" for the name Title, so a failed
// comparison names it instead of the test crashing on null.
std::string TextOf(testing::GameHarness& game, const std::string& name) {
  auto* text = dynamic_cast<engine::TextRenderer*>(game.Find(name));
  return text ? text->text : "(no " + name + ")";
}

TEST_F(HostileLanguageFilesTest, ABrokenFileOfThePlayersLanguageLeavesTheGameInEnglish) {
  const std::string profile = (root_ / "profile").string();
  {
    // The profile is kept for the runs below, and the block ends this game before they start.
    testing::GameHarness first({"--profile", profile}, /*keepProfile=*/true);
    ASSERT_TRUE(first.Started());
    LevelOptions::SetLevel(9);
  }
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<strings>\n";
  std::string deep;
  for (int i = 0; i < 60000; ++i) deep += "<i>";
  for (int i = 0; i < 60000; ++i) deep += "</i>";
  struct Case {
    const char* what;
    std::string xml;
    std::string refusal;  // after the file's path
  };
  const Case cases[] = {
      {"markup nested 60000 deep",
       head + "  <string name=\"Play\">Spielen</string>\n  <string name=\"Deep\">" + deep +
           "</string>\n  <oops/>\n" + "</strings>\n",
       ":5: element <oops> has no name attribute"},
      {"a string of 10 MB",
       head + "  <string name=\"Play\">Spielen</string>\n  <string name=\"Huge\">" +
           std::string(10 << 20, 'x') + "</string>\n</strings>\n",
       ":4: string \"Huge\" is longer than 8192 bytes"},
      {"no XML at all", "\x89PNG\r\n\x1a\n", ":3: No document element found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(root_ / "Localisation/German.xml", std::ios::binary) << c.xml;
    // Declared outside the game's block, so it outlives the game that reads through it.
    engine::ResourceLoader loader(root_);
    Localisation::Reset();
    Localisation::SetResourceLoader(&loader);
    Localisation::SetLanguageSource([] { return std::string("German"); });

    ::testing::internal::CaptureStderr();
    {
      // The level file does not exist, which brings up a screen whose title and back line are
      // localised texts.
      testing::GameHarness game(
          {"--profile", profile, "--level-file", (root_ / "no-such-level.txt").string()},
          /*keepProfile=*/true);
      ASSERT_TRUE(game.Started());
      game.Frames(3);
      EXPECT_EQ(LevelOptions::Level(), 9) << "the saved progress is there";
      EXPECT_EQ(TextOf(game, "Title"), "Level unavailable");
      EXPECT_EQ(TextOf(game, "Back"), "Tap to go back");
      EXPECT_EQ(Localisation::GetCurrentLanguage(), Languages::English);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string refused =
        "velvoria: language file refused: " + (root_ / "Localisation/German.xml").string() + c.refusal;
    // Searching back from position 0 matches at the start alone, so the refusal must be the first
    // thing on stderr.
    EXPECT_EQ(err.rfind(refused, 0), 0u) << err;
    const std::string firstLine = err.substr(0, err.find('\n'));
    EXPECT_NE(firstLine.find("; the game is in English for this run"), std::string::npos) << firstLine;
    EXPECT_LT(firstLine.size(), 300u);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << "the refusal and the missing level: " << err;
  }
  // The last case's loader ended with the loop, so Localisation is reset before the next game
  // starts.
  Localisation::Reset();
  testing::GameHarness again({"--profile", profile}, /*keepProfile=*/true);
  ASSERT_TRUE(again.Started());
  EXPECT_EQ(LevelOptions::Level(), 9);
}

}  // namespace
}  // namespace velvoria
