// The tools' view of the interface: the scripted player's press@NAME and back words, the scene and its
// open windows in the game's JSON, and the names --list-buttons prints, each through the game run as
// the command line runs it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "game/scenes/Scenes.h"
#include "game/scenes/ScriptedPlayer.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

nlohmann::json Json(testing::GameHarness& game) {
  const std::optional<std::string> text = DumpActiveScene(game.GetEngine());
  EXPECT_TRUE(text.has_value());
  return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

TEST(ScriptedInterfaceTest, PressAndBackAreWordsOfTheScript) {
  auto moves = ParseScriptedMoves("press@OptionsButton  back 3,4>3,5 press@Level-2_b");
  ASSERT_TRUE(moves);
  ASSERT_EQ(moves->size(), 4u);
  EXPECT_EQ((*moves)[0].kind, ScriptedMove::Kind::PRESS);
  EXPECT_EQ((*moves)[0].button, "OptionsButton");
  EXPECT_EQ((*moves)[1].kind, ScriptedMove::Kind::BACK);
  EXPECT_EQ((*moves)[2], (ScriptedMove{3, 4, 3, 5}));
  EXPECT_EQ((*moves)[3].button, "Level-2_b");
  for (const char* bad : {"press@", "press@Ok!", "press", "Back", "back@", "press@Ok>1,2"})
    EXPECT_FALSE(ParseScriptedMoves(bad)) << bad;
}

struct Script {
  const char* play;
  std::vector<std::string> windows;  // bottom first
  const char* why;
};

TEST(ScriptedInterfaceTest, TheGallerysWindowsAfterAScriptAsTheJsonListsThem) {
  const Script scripts[] = {
      {"press@OptionsButton", {"GalleryWindow"}, "shown from the top through the stack"},
      {"press@OptionsButton press@OptionsHelp",
       {"GalleryWindow", "GalleryHelpWindow"},
       "stacked from the right"},
      {"press@OptionsButton press@OptionsHelp back", {"GalleryWindow"}, "the back key closes the top one"},
      {"press@OptionsButton press@OptionsHelp back back", {}, "and then the other"},
      {"press@OptionsButton press@OptionsOk", {}, "the window's own button closes it"},
      {"press@ShowFromLeft", {"GalleryWindow"}, "open outside the stack"},
      {"press@HelpButton press@HowToPlayClose", {}, "the close button"},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.play);
    testing::GameHarness game({"--scene", "gallery", "--play", s.play});
    ASSERT_TRUE(game.RunUntilQuit(60 * 30)) << "the script ends the run once played";
    const nlohmann::json json = Json(game);
    EXPECT_EQ(json["scene"], "gallery");
    EXPECT_EQ(json["windows"], nlohmann::json(s.windows)) << s.why;
  }
}

TEST(ScriptedInterfaceTest, AButtonThatCannotBePressedIsSkippedAndTheRunStillEnds) {
  // The locked button is disabled; there is no button named Nowhere.
  testing::GameHarness game({"--scene", "gallery", "--play", "press@LockedButton press@OkButton"});
  ASSERT_TRUE(game.RunUntilQuit(60 * 30));
  const double waited = game.GetWorld().GetTime().RealtimeSinceStartup();
  EXPECT_GE(waited, ScriptedPlayer::kButtonWait);
  EXPECT_LT(waited, ScriptedPlayer::kButtonWait + 2);
  auto* player = game.GetWorld().PersistentRoot().FindChildOfType<ScriptedPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Skipped(), std::vector<std::string>{"press@LockedButton"});
  EXPECT_EQ(player->Played(), 1u);
}

TEST(ScriptedInterfaceTest, TheGameScenesBoardGainsTheSceneKeysAndOtherScenesGetThemAlone) {
  testing::GameHarness board({"--level", "6", "--seed", "7", "--play", "0,1>5,0"});
  ASSERT_TRUE(board.RunUntilQuit());
  const std::string text = DumpActiveScene(board.GetEngine()).value_or("");
  EXPECT_EQ(text.rfind("{\"level\": 6, \"state\": ", 0), 0u) << "the board's keys come first, as before";
  const nlohmann::json json = nlohmann::json::parse(text);
  EXPECT_EQ(json["score"], 250);
  EXPECT_EQ(json["scene"], "game");
  EXPECT_EQ(json["windows"], nlohmann::json::array());

  testing::GameHarness start;
  start.Frames(3);
  EXPECT_EQ(Json(start), nlohmann::json::parse(R"({"scene": "start", "windows": [], "texts": []})"));

  testing::GameHarness map({"--scene", "map"});  // stands in with its message
  map.Frames(1);
  EXPECT_EQ(Json(map)["scene"], "map");
}

TEST(ScriptedInterfaceTest, AScriptPressesItsWayFromTheStartScreenIntoTheGame) {
  testing::GameHarness game({"--play", "press@PlayButton"});
  ASSERT_TRUE(game.RunUntilQuit(60 * 30));
  const nlohmann::json json = Json(game);
  EXPECT_EQ(json["scene"], "game");
  EXPECT_EQ(json["level"], 1) << "the board of the level to play";
  EXPECT_EQ(json["state"], "IDLE");
}

TEST(ScriptedInterfaceTest, EveryButtonOfTheSceneIsListedOnceInTreeOrder) {
  testing::GameHarness game({"--scene", "gallery"});
  game.Frames(2);
  const std::vector<std::string> names = ActiveSceneButtons(game.GetEngine());
  ASSERT_GE(names.size(), 35u);
  EXPECT_EQ(names.front(), "OptionsButton");
  EXPECT_NE(std::find(names.begin(), names.end(), "SoundToggle"), names.end()) << "switches press too";
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

}  // namespace
}  // namespace velvoria
