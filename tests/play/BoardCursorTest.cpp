// The board played with the keyboard and the gamepad: the cursor's steps over the cells (edges, holes,
// WASD), a stone picked up and dropped with Enter through the drag's own preview, merge and refusal,
// Esc putting a lifted stone back, boosters chosen with 1-4 or the shoulders and used with Enter, and
// level 6 won with keys alone through --play.

#include <gtest/gtest.h>

#include <SDL.h>

#include "PlaySupport.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiInputRouter.h"
#include "game/board/BoardCursor.h"
#include "game/progress/PlayerDataManager.h"
#include "game/ui/GameMenu.h"

namespace velvoria::testing {
namespace {

BoardCursor& CursorOf(GameBoard& board) {
  EXPECT_NE(board.Cursor(), nullptr);
  return *board.Cursor();
}

TEST(BoardCursorTest, StepsOverTheCellsStoppingAtTheEdgesAndPassingOverHoles) {
  // Row 0 at the bottom: 4 8 16, then the spare move's block and 1s; row 1: 1, a hole, 2, blocks; two
  // rows of holes above.
  LevelFile level({"1 - 2", "4 8 16"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  BoardCursor& cursor = CursorOf(*GameBoard::Instance);
  EXPECT_EQ(cursor.X(), 0);
  EXPECT_EQ(cursor.Y(), 0);
  struct Step {
    const char* key;
    int x, y;
    const char* why;
  };
  const Step steps[] = {
      {"Left", 0, 0, "the left edge"},
      {"Down", 0, 0, "the bottom edge"},
      {"Up", 0, 1, "a row up"},
      {"Up", 0, 1, "only holes above: it stays"},
      {"Right", 2, 1, "over the hole at (1, 1)"},
      {"Right", 3, 1, "a block is a cell, not a hole"},
      {"Left", 2, 1, "back"},
      {"Left", 0, 1, "over the hole again"},
      {"S", 0, 0, "S is down"},
      {"D", 1, 0, "D is right"},
      {"W", 1, 0, "holes all the way up"},
      {"A", 0, 0, "A is left"},
  };
  for (const Step& s : steps) {
    game.Key(s.key);
    game.Frames(1);
    EXPECT_EQ(cursor.X(), s.x) << s.key << ": " << s.why;
    EXPECT_EQ(cursor.Y(), s.y) << s.key << ": " << s.why;
  }
  for (int i = 0; i < 9; ++i) game.Key("Right"), game.Frames(1);
  EXPECT_EQ(cursor.X(), 6) << "the right edge, the spare move's columns included";
  const nlohmann::json json = BoardOf(game);
  EXPECT_EQ(json["cursor"], (nlohmann::json{{"x", 6}, {"y", 0}}));
}

TEST(BoardCursorTest, EnterPicksUpAndDropsThroughTheDragsPreviewAndMerge) {
  // The 2 at (3, 0) carried over the 2 at (1, 1), which has a 2, a 4 and an 8 beside it.
  LevelFile level({"X 32 X X", "2 2 4 X", "X 8 X 2"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = *GameBoard::Instance;
  game.Keys({"Right", "Right", "Right", "Return"});
  ASSERT_EQ(board.State(), GameState::DRAG_ITEM);
  EXPECT_TRUE(CursorOf(board).Carrying());
  game.Keys({"Up", "Left", "Left"});
  ASSERT_EQ(board.State(), GameState::DRAG_ITEM) << "the stone stays lifted while the cursor moves";
  EXPECT_TRUE(board.CellAt(1, 1)->IsHighlighted()) << "the group under the cursor, as under a finger";
  EXPECT_TRUE(board.CellAt(0, 1)->IsHighlighted());
  EXPECT_TRUE(board.CellAt(2, 1)->IsHighlighted()) << "the chain's 4";
  EXPECT_FALSE(board.CellAt(1, 2)->IsHighlighted()) << "no 16 leads to the 32";
  const Item* held = board.CellAt(3, 0)->Item;
  ASSERT_NE(held, nullptr);
  EXPECT_NEAR(held->WorldPosition().x, board.GetCellGlobalPosition(1, 1).x, 1e-3);
  EXPECT_NEAR(held->WorldPosition().y, board.GetCellGlobalPosition(1, 1).y, 1e-3);
  game.Key("Space");
  game.Frames(1);
  EXPECT_EQ(board.State(), GameState::MERGING) << "Space drops as Enter does";
  game.Seconds(3.0);
  EXPECT_EQ(board.Moves(), 14);
  EXPECT_GT(board.Score(), 0);
  EXPECT_FALSE(CursorOf(board).Carrying());
}

// On the game screen the board has the arrows and Enter; Tab reaches the screen's buttons, Enter then
// presses the one focused, and the next arrow goes back to the board.
TEST(BoardCursorTest, TabLendsTheKeysToTheScreensButtonsUntilTheNextArrow) {
  LevelFile level({"4 4 X 4"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = *GameBoard::Instance;
  const engine::UiInputRouter* router = engine::UiInputRouter::Find(game.GetWorld());
  ASSERT_NE(router, nullptr);
  game.Keys({"Right"});
  EXPECT_EQ(router->Focus().Focused(), nullptr) << "arrows move the cursor, not a focus";
  EXPECT_EQ(CursorOf(board).X(), 1);
  game.Keys({"Tab"});
  ASSERT_NE(router->Focus().Focused(), nullptr);
  EXPECT_EQ(router->Focus().Focused()->Name(), "PauseButton") << "the first in reading order";
  game.Keys({"Right"});
  EXPECT_EQ(router->Focus().Focused(), nullptr) << "the arrow went back to the board";
  EXPECT_EQ(CursorOf(board).X(), 2) << "and moved the cursor at once";
  game.Keys({"Tab", "Return"});
  game.Seconds(1.0);
  EXPECT_EQ(board.State(), GameState::IDLE) << "Enter pressed the button, not the board";
  EXPECT_NE(GameMenu::Instance->CurrentWindow(), nullptr) << "the pause window";
}

TEST(BoardCursorTest, ARefusedDropAndEscBothSendTheStoneBackAndEscDoesNotPause) {
  LevelFile level({"4 4 X 4"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = *GameBoard::Instance;
  const engine::Vec2 home = board.TransformToGameBoardPosition(3, 0);
  struct Case {
    std::vector<std::string> keys;  // after the pick at (3, 0)
    const char* what;
  };
  const Case cases[] = {
      {{"Left", "Return"}, "dropped on the block: refused"},
      {{"Escape"}, "Esc puts it back"},
  };
  game.Keys({"Right", "Right", "Right"});
  for (const Case& c : cases) {
    game.Keys({"Return"});
    ASSERT_EQ(board.State(), GameState::DRAG_ITEM) << c.what;
    game.Keys(c.keys);
    EXPECT_EQ(board.State(), GameState::MOVE_FAILED) << c.what;
    game.Seconds(0.6);
    ASSERT_EQ(board.State(), GameState::IDLE) << c.what;
    const Item* stone = board.CellAt(3, 0)->Item;
    ASSERT_NE(stone, nullptr) << c.what;
    EXPECT_NEAR(stone->LocalPosition().x, home.x, 1e-4) << c.what;
    EXPECT_NEAR(stone->LocalPosition().y, home.y, 1e-4) << c.what;
    EXPECT_EQ(board.Moves(), 15) << c.what;
    EXPECT_EQ(GameMenu::Instance->CurrentWindow(), nullptr) << c.what << ": no pause window";
    if (std::string(c.what) == "dropped on the block: refused") game.Keys({"Right"});
  }
  game.Key("Escape");
  game.Seconds(1.0);
  ASSERT_NE(GameMenu::Instance->CurrentWindow(), nullptr) << "with nothing lifted Esc pauses, as before";
}

TEST(BoardCursorTest, BoostersAreChosenByKeysOrShouldersAndUsedWithEnter) {
  char pattern[] = "/tmp/velvoria-cursor-XXXXXX";
  const fs::path profile = mkdtemp(pattern);
  {
    engine::SettingsStore store(profile / "settings.sqlite3");
    store.SetInt("PowerHit", 2);
    store.SetInt("Replace", 1);
    store.SetInt("DestroyOneType", 0);
    store.SetInt("MergeOneType", 0);
  }
  LevelFile level({"8 4 2 X", "2 1 16 X"}, 32, 15, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--profile", profile.string()});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = *GameBoard::Instance;
  game.Key("1");
  game.Seconds(0.5);  // the button's press plays first
  ASSERT_EQ(board.State(), GameState::BOOSTER_USE);
  EXPECT_EQ(board.Boosters().BoosterInUse(), BoosterType::POWER_HIT);
  game.Key("1");
  game.Seconds(0.6);
  EXPECT_EQ(board.State(), GameState::IDLE) << "its key again puts the booster back";
  EXPECT_EQ(PlayerDataManager::PowerHit(), 2) << "unused";
  EXPECT_EQ(GameMenu::Instance->CurrentWindow(), nullptr);

  // The right shoulder goes on from the last one chosen to the next one owned, then round past the two
  // the player has none of, putting the one in use back first.
  game.PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  game.Seconds(0.5);
  ASSERT_EQ(board.State(), GameState::BOOSTER_USE);
  EXPECT_EQ(board.Boosters().BoosterInUse(), BoosterType::REPLACE);
  game.PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  game.Seconds(1.2);
  ASSERT_EQ(board.State(), GameState::BOOSTER_USE);
  EXPECT_EQ(board.Boosters().BoosterInUse(), BoosterType::POWER_HIT);
  EXPECT_EQ(GameMenu::Instance->CurrentWindow(), nullptr) << "no shop for the boosters passed over";
  game.Key("1");
  game.Seconds(0.6);
  ASSERT_EQ(board.State(), GameState::IDLE);

  // Power hit on the cursor's cell, the 2 at (0, 0), with the pad's A.
  game.Key("1");
  game.Seconds(0.5);
  ASSERT_EQ(board.State(), GameState::BOOSTER_USE);
  game.PadButton(SDL_CONTROLLER_BUTTON_A);
  game.Seconds(3.0);
  EXPECT_EQ(board.State(), GameState::IDLE);
  EXPECT_EQ(PlayerDataManager::PowerHit(), 1) << "one used on the cell";
  EXPECT_EQ(PlayerDataManager::Replace(), 1) << "chosen and put back: not paid";
  fs::remove_all(profile);
}

// Level 6 won with keys alone: the drags of a winning play (5,0>3,2 1,1>3,3 0,0>1,5 5,0>0,4 with seed
// 34219117594) walked by the cursor from (0, 0) and picked and dropped with Return.
TEST(BoardCursorTest, LevelSixIsWonWithTheKeyboardAloneThroughPlay) {
  const std::string keys =
      "key@Right key@Right key@Right key@Right key@Right key@Return key@Left key@Left key@Up key@Up "
      "key@Return "
      "key@Left key@Left key@Down key@Return key@Right key@Right key@Up key@Up key@Return key@Left key@Left "
      "key@Left key@Down key@Down key@Down key@Return key@Right key@Up key@Up key@Up key@Up key@Up "
      "key@Return "
      "key@Right key@Right key@Right key@Right key@Down key@Down key@Down key@Down key@Down key@Return "
      "key@Left key@Left key@Left key@Left key@Left key@Up key@Up key@Up key@Up key@Return";
  GameHarness game({"--level", "6", "--seed", "34219117594", "--play", keys});
  ASSERT_TRUE(game.RunUntilQuit());
  const nlohmann::json json = BoardOf(game);
  EXPECT_EQ(json["state"], "LEVEL_COMPLETE");
  EXPECT_EQ(json["missionComplete"], true);
  EXPECT_EQ(json["cursor"], (nlohmann::json{{"x", 0}, {"y", 4}})) << "on the last drop's cell";
  EXPECT_GE(json["stars"].get<int>(), 1);
}

}  // namespace
}  // namespace velvoria::testing
