// The tools' view of the interface: the scripted player's press@NAME and back words, the scene and its
// open windows in the game's JSON, and the names --list-buttons prints, each through the game run as
// the command line runs it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "game/model/LevelCatalogue.h"
#include "game/progress/PlayerDataManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ScriptedInterface.h"
#include "game/scenes/ScriptedPlayer.h"
#include "game/ui/AnimatedWindow.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

// EXPECT is used here because ASSERT needs a function that returns void. A missing dump is
// therefore recorded as a failure, and the caller gets a null value instead of a read from an
// empty optional.
nlohmann::json Json(testing::GameHarness& game) {
  const std::optional<std::string> text = DumpActiveScene(game.GetEngine());
  EXPECT_TRUE(text.has_value());
  return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

TEST(ScriptedInterfaceTest, PressAndBackAreWordsOfTheScript) {
  auto moves = ParseScriptedMoves("press@OptionsButton  back 3,4>3,5 press@Level-2_b");
  ASSERT_TRUE(moves);
  // The count has to hold before the moves are indexed below, so a wrong one stops the test. Two
  // spaces between words still give four moves, not an empty fifth.
  ASSERT_EQ(moves->size(), 4u);
  EXPECT_EQ((*moves)[0].kind, ScriptedMove::Kind::PRESS);
  EXPECT_EQ((*moves)[0].button, "OptionsButton");
  EXPECT_EQ((*moves)[1].kind, ScriptedMove::Kind::BACK);
  // The move is compared as a whole, so anything beyond the four numbers must equal what
  // ScriptedMove{3, 4, 3, 5} sets by itself.
  EXPECT_EQ((*moves)[2], (ScriptedMove{3, 4, 3, 5}));
  EXPECT_EQ((*moves)[3].button, "Level-2_b");
  // These are an empty name, a character outside the name's set, a missing @, a capital letter, a
  // name given to back, and a press joined to a move. One such word is enough to refuse the
  // script.
  for (const char* bad : {"press@", "press@Ok!", "press", "Back", "back@", "press@Ok>1,2"})
    EXPECT_FALSE(ParseScriptedMoves(bad)) << bad;
}

// One row of the table: play is passed to --play unchanged, and windows must equal the JSON array,
// order included.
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
    // A new game for each row keeps windows left open by one script out of the next.
    testing::GameHarness game({"--scene", "gallery", "--play", s.play});
    ASSERT_TRUE(game.RunUntilQuit(60 * 30)) << "the script ends the run once played";
    const nlohmann::json json = Json(game);
    EXPECT_EQ(json["scene"], "gallery");
    // An empty vector converts to an empty JSON array, so the rows with {} expect [] and not null.
    EXPECT_EQ(json["windows"], nlohmann::json(s.windows)) << s.why;
  }
}

TEST(ScriptedInterfaceTest, AButtonThatCannotBePressedEndsTheRunThere) {
  // The locked button is disabled: the press waits its time, then the run ends without the next step.
  testing::GameHarness game({"--scene", "gallery", "--play", "press@LockedButton press@OptionsButton"});
  ASSERT_TRUE(game.RunUntilQuit(60 * 30));
  const double waited = game.GetWorld().GetTime().RealtimeSinceStartup();
  EXPECT_GE(waited, ScriptedPlayer::kButtonWait);
  EXPECT_LT(waited, ScriptedPlayer::kButtonWait + 2);
  auto* player = game.GetWorld().PersistentRoot().FindChildOfType<ScriptedPlayer>();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->Failed());
  EXPECT_EQ(player->Skipped(), std::vector<std::string>{"press@LockedButton"});
  EXPECT_EQ(player->Failure(), "no button LockedButton to press");
  EXPECT_EQ(player->Played(), 0u);
  EXPECT_EQ(Json(game)["windows"], nlohmann::json::array()) << "the options button was never pressed";
}

struct FailingStep {
  std::vector<std::string> args;
  const char* skipped;
  const char* failure;
};

// Every kind of step that cannot be done ends the script at that step, saying why.
TEST(ScriptedInterfaceTest, AStepThatCannotBeDoneEndsTheScriptAndSaysWhy) {
  const FailingStep cases[] = {
      {{"--level", "6", "--seed", "7", "--play", "0,1>50,0 0,1>5,0"},
       "0,1>50,0",
       "no such cells for the move 0,1>50,0"},
      {{"--level", "6", "--seed", "7", "--play", "tap@40,1"}, "tap@40,1", "no such cell for tap@40,1"},
      {{"--scene", "start", "--play", "0,1>1,1"}, "0,1>1,1", "no such cells for the move 0,1>1,1"},
      {{"--scene", "gallery", "--play", "press@Nowhere"}, "press@Nowhere", "no button Nowhere to press"},
      // The pause window stays open over the board: the drag can never reach it.
      {{"--level", "6", "--seed", "7", "--play", "0,1>5,0 press@PauseButton 3,0>0,0"},
       "3,0>0,0",
       "the board took no touch for 3,0>0,0 within 10 s"},
  };
  for (const FailingStep& c : cases) {
    SCOPED_TRACE(c.args.back());
    testing::GameHarness game(c.args);
    ASSERT_TRUE(game.RunUntilQuit(60 * 90)) << "a failed step ends the run";
    auto* player = game.GetWorld().PersistentRoot().FindChildOfType<ScriptedPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Skipped(), std::vector<std::string>{c.skipped});
    EXPECT_EQ(player->Failure(), c.failure);
    EXPECT_EQ(player->Played(), c.args.back().find("Pause") != std::string::npos ? 2u : 0u);
  }
}

// The board after a script of level 6 (seed 7), as the JSON has it.
nlohmann::json BoardAfter(const std::string& play) {
  testing::GameHarness game({"--level", "6", "--seed", "7", "--play", play});
  EXPECT_TRUE(game.RunUntilQuit());
  auto* player = game.GetWorld().PersistentRoot().FindChildOfType<ScriptedPlayer>();
  EXPECT_TRUE(player && !player->Failed()) << (player ? player->Failure() : "no player");
  return Json(game);
}

// A drag right after a window closed waits until the board takes touches again, as a player would; it
// used to be made while the window was still leaving and was lost.
TEST(ScriptedInterfaceTest, ADragRightAfterAWindowClosesWaitsForTheBoard) {
  const nlohmann::json plain = BoardAfter("0,1>5,0 3,0>0,0");
  const LevelInfo* level = LevelCatalogue::Default().Find(6);
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(plain["moves"], level->Moves - 2) << "two moves made";
  for (const char* window : {"press@BoosterInfoButton press@WindowInGameBoosterInfoClose",
                             "press@PauseButton press@OptionsResume", "press@PauseButton back"}) {
    SCOPED_TRACE(window);
    const nlohmann::json json = BoardAfter(std::string("0,1>5,0 ") + window + " 3,0>0,0");
    EXPECT_EQ(json["windows"], nlohmann::json::array());
    EXPECT_EQ(json["moves"], plain["moves"]) << "the drag after the window was made";
    EXPECT_EQ(json["score"], plain["score"]);
  }
}

// A press first in a level's script waits for the level-start banner to go: the pause button shows for
// a frame before the banner covers it, and the press used to give up there.
TEST(ScriptedInterfaceTest, APressAtTheStartOfALevelWaitsForTheBanner) {
  const nlohmann::json json = BoardAfter("press@PauseButton");
  EXPECT_EQ(json["windows"], nlohmann::json::array({"WindowOptions"}));
}

// A tap on a cell dismisses a tutorial note; the dump names the message on screen and whether its
// panel is shown, and lists the windows as they are drawn.
TEST(ScriptedInterfaceTest, TheDumpNamesTheTutorialMessageAndTheWindowsAsDrawn) {
  {
    testing::GameHarness first({"--level", "1", "--seed", "3"});
    first.Seconds(5);
    EXPECT_EQ(Json(first)["tutorial"], nlohmann::json::parse(R"({"key": "Tutorial_1_1", "shown": true})"));
  }
  {
    testing::GameHarness tapped({"--level", "1", "--seed", "3", "--play", "tap@0,0"});
    ASSERT_TRUE(tapped.RunUntilQuit());
    tapped.Seconds(1);
    EXPECT_EQ(Json(tapped)["tutorial"], nlohmann::json::parse(R"({"key": "Tutorial_1_2", "shown": true})"));
  }
  {
    testing::GameHarness none({"--level", "6", "--seed", "7", "--play", "0,1>5,0 press@BoosterInfoButton"});
    ASSERT_TRUE(none.RunUntilQuit());
    const nlohmann::json json = Json(none);
    EXPECT_EQ(json["tutorial"], nullptr) << "level 6 has no tutorial";
    EXPECT_EQ(json["windowsDrawn"], nlohmann::json::array({"WindowBoosterInfo"}));
  }
  // A window stacked over another: the one below has slid away and is not drawn.
  testing::GameHarness gallery({"--scene", "gallery", "--play", "press@OptionsButton press@OptionsHelp"});
  ASSERT_TRUE(gallery.RunUntilQuit());
  const nlohmann::json json = Json(gallery);
  EXPECT_EQ(json["windows"], nlohmann::json::array({"GalleryWindow", "GalleryHelpWindow"}));
  EXPECT_EQ(json["windowsDrawn"], nlohmann::json::array({"GalleryHelpWindow"}));
  EXPECT_FALSE(json.contains("tutorial")) << "only the game scene has a tutorial";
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
  EXPECT_EQ(Json(start),
            nlohmann::json::parse(
                R"({"scene": "start", "windows": [], "windowsDrawn": [], "texts": [], "cursor": null})"));

  testing::GameHarness map({"--scene", "map"});  // stands in with its message
  map.Frames(1);
  EXPECT_EQ(Json(map)["scene"], "map");
}

TEST(ScriptedInterfaceTest, AScriptPressesItsWayFromTheStartScreenIntoTheGame) {
  testing::GameHarness game({"--play", "press@PlayButton"});
  ASSERT_TRUE(game.RunUntilQuit(60 * 30));
  // The press only starts the way into the game, so this also shows that the run does not end
  // before the new scene is up and its board can be dumped.
  const nlohmann::json json = Json(game);
  EXPECT_EQ(json["scene"], "game");
  EXPECT_EQ(json["level"], 1) << "the board of the level to play";
  EXPECT_EQ(json["state"], "IDLE");
}

TEST(ScriptedInterfaceTest, TheTitleScreenCanBeScripted) {
  testing::GameHarness game({"--scene", "start", "--play", "press@PlayButton"});
  ASSERT_TRUE(game.RunUntilQuit(60 * 30));
  const nlohmann::json json = Json(game);
  EXPECT_EQ(json["scene"], "game") << "a new player's Play leads into level 1";
  EXPECT_EQ(json["level"], 1);
}

TEST(ScriptedInterfaceTest, EveryButtonOfTheSceneIsListedOnceInTreeOrder) {
  testing::GameHarness game({"--scene", "gallery"});
  game.Frames(2);
  const std::vector<std::string> names = ActiveSceneButtons(game.GetEngine());
  // This also guards front() below, which must not be called on an empty vector.
  ASSERT_GE(names.size(), 35u);
  EXPECT_EQ(names.front(), "OptionsButton");
  EXPECT_NE(std::find(names.begin(), names.end(), "SoundToggle"), names.end()) << "switches press too";
  // A set drops duplicates, so equal sizes mean that no name occurs twice. A repeated name would
  // leave press@NAME ambiguous.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

// The names that more than one pressable button of the scene carries, with how many do.
std::map<std::string, int> SharedNames(testing::GameHarness& game) {
  std::map<std::string, int> count;
  for (const std::string& name : ActiveSceneButtons(game.GetEngine())) ++count[name];
  std::erase_if(count, [](const auto& entry) { return entry.second < 2; });
  return count;
}

std::string Show(const std::map<std::string, int>& names) {
  std::string text;
  for (const auto& [name, count] : names) text += name + " (" + std::to_string(count) + ") ";
  return text;
}

// press@NAME presses the first button of the name in the scene's tree: a second of the same name could
// never be pressed by script. Every scene is opened with the meta-game open (quests, chests, a level's
// windows), and every window of it is shown, one after another, so that what a window makes when it is
// set up (its quest slots, its rows) is there too; no two buttons may then share a name.
TEST(ScriptedInterfaceTest, NoTwoButtonsOfAScreenShareAName) {
  const std::vector<std::vector<std::string>> scenes = {
      {"--scene", "start"}, {"--scene", "map"},     {"--level", "6"},
      {"--level", "1"},     {"--scene", "gallery"}, {"--scene", "windows"},
  };
  for (const std::vector<std::string>& args : scenes) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    testing::GameHarness game(args);
    ASSERT_TRUE(game.Started());
    PlayerDataManager::SetLastOpenLevel(30);
    game.Seconds(1);
    EXPECT_EQ(Show(SharedNames(game)), "") << "at the start";
    std::vector<AnimatedWindow*> windows;
    std::vector<engine::Node*> stack{&game.GetWorld().SceneRoot()};
    while (!stack.empty()) {
      engine::Node* n = stack.back();
      stack.pop_back();
      if (auto* window = dynamic_cast<AnimatedWindow*>(n)) windows.push_back(window);
      for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
    }
    ASSERT_FALSE(windows.empty());
    for (AnimatedWindow* window : windows) {
      SCOPED_TRACE(std::string(window->ClassName()));
      window->ShowWindow(WinAnimDirection::FROM_TOP);
      game.Seconds(0.5);
      EXPECT_EQ(Show(SharedNames(game)), "") << "with the window shown";
      window->HideWindow(WinAnimDirection::TO_TOP);
      game.Seconds(0.5);
    }
  }
}

}  // namespace
}  // namespace velvoria
