// The game scene as the player sees it: the board of a level file, centred, framed and with its
// stones; the message shown for a level that cannot be played; and the board as JSON.

#include "game/scenes/GameScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "BoardTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/model/ItemExplosion.h"
#include "game/model/LevelOptions.h"
#include "game/model/LineDestroyer.h"
#include "game/model/SceneIndexes.h"
#include "game/scenes/UnavailableScreen.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

// Runs the whole game through GameHarness from command-line arguments, steps it frame by frame and
// judges what comes out: pixels of the render target, nodes and sprite names in the scene tree,
// and the JSON text. Levels are read from BOARD_TEST_LEVELS, while screenshots and the damaged
// level file go to BOARD_TEST_OUTPUT. Every test first lets some frames pass and only then looks
// for the board or the message screen, because the scene has to be up before either can be found.
// A board pointer belongs to its SceneRun and must not be used after that run ends.
std::string LevelFile(const std::string& name) {
  return std::string(BOARD_TEST_LEVELS) + "/" + name + ".txt";
}

// The whole game headless on the game scene, as the player starts it from the command line.
class SceneRun {
 public:
  // The arguments are taken by value and moved through WithWindow, so the harness starts with the
  // scene and window options already added. Without a size the window is 540 by 960.
  explicit SceneRun(std::vector<std::string> args, int width = 540, int height = 960)
      : harness_(WithWindow(std::move(args), width, height)) {}

  void Frames(int n) { harness_.Frames(n); }
  // Past the level-start banner and its dimmer, which cover the board at first.
  bool UntilPlayable() { return harness_.UntilPlayable(); }
  engine::Engine& GetEngine() { return harness_.GetEngine(); }
  engine::Node& Root() { return GetEngine().GetWorld().SceneRoot(); }
  // Gives null both when no such node is found and when the node is not a GameBoard. The test of
  // unplayable levels relies on that null; the others assert against it before they use the board.
  GameBoard* Board() { return dynamic_cast<GameBoard*>(harness_.Find("GameBoard")); }
  void Press(engine::Vec2 world) { harness_.Press(world); }
  void Back() { harness_.Back(); }
  // Reads one pixel, with the fractions of its screen position cut off, from what the target holds
  // now. A change to the board shows here only after Frames has drawn it.
  engine::Color Pixel(engine::Vec2 world) {
    const engine::Vec2 p = GetEngine().GetCamera().WorldToScreen(world);
    return GetEngine().Target()->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // Creating a directory that already exists is no error, so each call may do it. A failed
  // screenshot fails the test but lets it go on.
  void Save(const std::string& name) {
    std::filesystem::create_directories(BOARD_TEST_OUTPUT);
    EXPECT_TRUE(harness_.Screenshot(std::string(BOARD_TEST_OUTPUT) + "/" + name + ".png"));
  }

 private:
  static std::vector<std::string> WithWindow(std::vector<std::string> args, int width, int height) {
    // The size becomes one argument: 1080 and 1920 give "1080x1920".
    args.insert(args.end(),
                {"--scene", "game", "--window", std::to_string(width) + "x" + std::to_string(height)});
    return args;
  }

  GameHarness harness_;
};

// The seed is fixed at 3 unless a test asks for another, so that random choices do not differ from
// run to run.
std::vector<std::string> FromFile(const std::string& name, int seed = 3) {
  return {"--level-file", LevelFile(name), "--seed", std::to_string(seed)};
}

class BoardGameSceneTest : public BoardTest {};

TEST_F(BoardGameSceneTest, SmallLevelShowsCellsBordersAndStones) {
  SceneRun run(FromFile("board_small"));
  ASSERT_TRUE(run.UntilPlayable());  // the start fill settles, the level-start banner goes
  GameBoard* board = run.Board();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsBuilt());
  EXPECT_EQ(board->State(), GameState::IDLE);
  run.Save("board_small");
  // The offset is in world units from the centre of the cell, with y pointing up and row 0 at the
  // bottom. Straight up or down, 0.46 is still inside the cell, 0.55 lies on the frame and 0.75 is
  // beyond it.
  auto at = [&](int x, int y, engine::Vec2 offset) {
    return run.Pixel(board->GetCellGlobalPosition(x, y) + offset);
  };
  // std::to_string prints each channel as a number; a byte-wide channel sent to the stream as it
  // is would appear as a character.
  auto text = [](engine::Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
  };
  // The hole shows the backdrop; an empty plain cell its muted blue face.
  const engine::Color hole = at(2, 1, {0, 0});
  EXPECT_TRUE(hole.r < 50 && hole.g < 50 && hole.b > 55 && hole.b < 90) << text(hole);
  const engine::Color cell = at(2, 2, {0, 0});
  // The checks are ranges that must hold together. A cell with red 100 needs a blue from 141 to
  // 189: more than 40 above the red, and below 190.
  EXPECT_TRUE(cell.b > cell.r + 40 && cell.b > 110 && cell.b < 190 && cell.r > 60 && cell.r < 120)
      << text(cell);
  // The frame below the bottom row, beside the hole and under the generators.
  for (auto [x, y, offset] :
       {std::tuple{0, 0, engine::Vec2{0, -0.55f}}, std::tuple{2, 2, engine::Vec2{0, -0.55f}},
        std::tuple{4, 2, engine::Vec2{0, 0.55f}}}) {
    const engine::Color frame = at(x, y, offset);
    EXPECT_TRUE(frame.r > 150 && frame.g > 150 && frame.b > 200) << x << "," << y << ": " << text(frame);
  }
  // Outside the frame the backdrop shows again.
  const engine::Color outside = at(0, 0, {0, -0.75f});
  EXPECT_TRUE(outside.r < 50 && outside.b < 90) << text(outside);
  // Stones in their colours: the blue 1, the yellow 4, the red 16.
  const engine::Color one = at(0, 2, {-0.3f, 0});
  EXPECT_TRUE(one.b > 200 && one.r < 130) << text(one);
  const engine::Color four = at(1, 0, {-0.3f, -0.2f});
  EXPECT_TRUE(four.r > 190 && four.g > 140 && four.b < 100) << text(four);
  const engine::Color sixteen = at(4, 2, {0, 0.3f});
  // Red is compared with green as well as with a fixed floor, since the yellow stone also passes
  // the floor on red alone.
  EXPECT_TRUE(sixteen.r > sixteen.g + 50 && sixteen.r > 180) << text(sixteen);
}

TEST_F(BoardGameSceneTest, TheBoardIsCentredAndTheCameraSizedForTheScreen) {
  {
    // The braces end this run before the taller one starts, so the two games never exist side by
    // side.
    SceneRun run(FromFile("board_small"), 1080, 1920);
    run.Frames(2);
    ASSERT_NE(run.Board(), nullptr);
    // The camera size follows the shape of the window: 1080 by 1920 gives 7.2, and the same width
    // with a height of 2160 gives 8.3.
    EXPECT_FLOAT_EQ(run.GetEngine().GetCamera().orthographicSize, 7.2f);
    const GameBoard& board = *run.Board();
    // Columns 0 and 4 are the outer ones of a board five cells wide. Their x positions cancel out
    // only if the board lies evenly around x = 0, whatever the cell width is.
    EXPECT_NEAR(board.GetCellGlobalPosition(0, 0).x + board.GetCellGlobalPosition(4, 0).x, 0.0f, 1e-4f);
  }
  SceneRun tall(FromFile("board_small"), 1080, 2160);
  tall.Frames(2);
  EXPECT_FLOAT_EQ(tall.GetEngine().GetCamera().orthographicSize, 8.3f);
}

TEST_F(BoardGameSceneTest, TheJsonDescribesTheBoardAsSetUp) {
  SceneRun run(FromFile("board_small"));
  run.Frames(30);
  const auto json = GameSceneJson(run.Root());
  ASSERT_TRUE(json);
  // Searching backwards from position 0 can match only at the very start, so this checks how the
  // text begins and ignores the rest. Any other beginning gives npos.
  EXPECT_EQ(
      json->rfind(R"({"level": 901, "state": "IDLE", "score": 0, "moves": 12, "width": 5, "height": 4, )", 0),
      0u)
      << *json;
  EXPECT_NE(json->find(R"({"x": 2, "y": 1, "type": "EMPTY", "health": 0, "open": true, "dragItem": false, )"
                       R"("item": null})"),
            std::string::npos);
  // The JSON calls this SIMPLE cell open, although HexaCell::IsOpen reads false for a cell without
  // an iris. The two must not be taken for the same value.
  EXPECT_NE(json->find(R"({"x": 3, "y": 1, "type": "SIMPLE", "health": 0, "open": true, "dragItem": false, )"
                       R"("item": {"number": 128, "type": "SIMPLE", "orientation": "DEGREES_0"}})"),
            std::string::npos);
  // Only the start of the generator's entry is compared, so its other fields may change without
  // touching this test. With a height of 4, y = 3 is the top row.
  EXPECT_NE(json->find(R"({"x": 4, "y": 3, "type": "GENERATOR")"), std::string::npos);
}

// A level that cannot be played shows why and leads back; there is no board and no JSON.
TEST_F(BoardGameSceneTest, UnplayableLevelsShowAMessageAndAWayBack) {
  const std::filesystem::path damaged = std::filesystem::path(BOARD_TEST_OUTPUT) / "damaged.txt";
  std::filesystem::create_directories(BOARD_TEST_OUTPUT);
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the game opens it.
  std::ofstream(damaged, std::ios::binary) << "this is not a level file";
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Each case fails at a different point: a level number without a file, a path that does not
  // exist, a file that cannot be read as a level, and a readable level with a stone number that is
  // not allowed. The text has to occur somewhere in the reason, not match all of it.
  const Case cases[] = {
      {{"--level", "99999"}, "Level 99999 has no level file."},
      {{"--level-file", std::string(BOARD_TEST_OUTPUT) + "/no-such-level.txt"}, "cannot be opened"},
      {{"--level-file", damaged.string()}, "is damaged"},
      {FromFile("board_maxnumber"), "its highest stone number is 12, not 8, 16, 32, 64 or 128"},
  };
  for (const Case& c : cases) {
    SceneRun run(c.args);
    run.Frames(3);
    EXPECT_EQ(run.Board(), nullptr) << c.says;
    EXPECT_FALSE(GameSceneJson(run.Root())) << c.says;
    auto* screen = dynamic_cast<UnavailableScreen*>(run.Root().Find("LevelUnavailable"));
    // A failed assertion leaves the whole test, so the cases after it are not run.
    ASSERT_NE(screen, nullptr) << c.says;
    EXPECT_NE(screen->Reason().find(c.says), std::string::npos) << screen->Reason();
    ASSERT_NE(run.Root().Find("Back"), nullptr);
    run.Save("unavailable");

    // A tap leads back to the map.
    run.Press({0.0f, -3.0f});
    // The tap needs frames to take effect. The screen pointer is not used from here on, because
    // the scene it belongs to is being left.
    run.Frames(2);
    EXPECT_EQ(run.GetEngine().GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Map) << c.says;
  }
}

TEST_F(BoardGameSceneTest, TheBackKeyLeadsBackToo) {
  SceneRun run({"--level", "99998"});
  run.Frames(2);
  // This is read before going back, while the message for level 99998 is still up.
  EXPECT_EQ(LevelOptions::Level(), 1) << "a level that cannot be played is not kept as the level to play";
  run.Back();
  run.Frames(2);
  EXPECT_EQ(run.GetEngine().GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Map);
}

TEST_F(BoardGameSceneTest, LevelOneIsBuiltFromItsLevelFile) {
  SceneRun run({"--level", "1", "--seed", "3"});
  run.Frames(60);
  GameBoard* board = run.Board();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->IsBuilt());
  EXPECT_EQ(board->LevelNumber(), 1);
  EXPECT_EQ(board->State(), GameState::IDLE);
  // The moves are compared with the level's own information instead of a fixed number, so the test
  // still holds when the level file gets another count.
  EXPECT_EQ(board->Moves(), board->LevelInfo().Moves);
  EXPECT_EQ(LevelOptions::Level(), 1);
  int stones = 0;
  // The comparison adds 1 for a cell with an item and 0 for one without. One stone is enough to
  // pass, as the exact number depends on the level.
  for (const HexaCell* cell : board->Grid().Cells()) stones += cell->Item != nullptr;
  EXPECT_GT(stones, 0);
  run.Save("level1");
}

// Every cell kind and every special item of the showcase level gets its own look.
TEST_F(BoardGameSceneTest, EveryCellKindAndSpecialItemHasItsLook) {
  {
    SceneRun run(FromFile("board_showcase"), 1080, 1920);
    run.Frames(30);
    GameBoard* board = run.Board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsBuilt());
    run.Save("board_showcase");
    // The return type has to be spelled out: without it the lambda would return a copy of the cell
    // and not the cell on the board.
    auto cell = [&](int x, int y) -> const HexaCell& { return *board->CellAt(x, y); };
    // Names what marks an item, in a fixed order: the arrows of a line destroyer, then the first
    // decoration that is set, then the item's own sprite. So (0,5) gives "line line_arrow_1",
    // while the mission item at (5,4) has no decoration and gives "collectable_1".
    auto decoration = [&](int x, int y) -> std::string {
      const Item* item = cell(x, y).Item;
      if (!item) return "no item";
      if (item->lineDestroyer) return "line " + item->lineDestroyer->arrowsSprRnd->sprite;
      for (const engine::SpriteRenderer* d : {item->bomb, item->cross, item->color, item->superDecoration})
        if (d) return d->sprite;
      return item->sprRenderer->sprite;
    };
    // Row 5: line, line, super line, cross, bomb, super bomb, super cross.
    EXPECT_EQ(decoration(0, 5), "line line_arrow_1");
    // The missing "line " in front shows that the super line is a decoration and has no line
    // destroyer of its own.
    EXPECT_EQ(decoration(2, 5), "super_line");
    EXPECT_EQ(decoration(3, 5), "cross");
    EXPECT_EQ(decoration(4, 5), "bomb");
    EXPECT_EQ(decoration(5, 5), "super_bomb");
    EXPECT_EQ(decoration(6, 5), "super_cross");
    // Row 4: colour bomb and its two combinations, mega bomb, mission items.
    EXPECT_EQ(cell(1, 4).Item->sprRenderer->sprite, "color_bomb");
    EXPECT_EQ(decoration(2, 4), "color_bomb_bomb");
    EXPECT_EQ(decoration(3, 4), "color_bomb_line");
    EXPECT_EQ(decoration(4, 4), "mega_bomb");
    EXPECT_EQ(decoration(5, 4), "collectable_1");
    EXPECT_EQ(decoration(6, 4), "collectable_2");
    EXPECT_EQ(decoration(0, 3), "collectable_3");
    // Blockers in their start state.
    EXPECT_EQ(cell(1, 3).GlassCell->SprRenderer->sprite, "glass");
    // The blockers with several health steps stand side by side in falling health, so a mix-up of
    // pictures shows up as a wrong name at one position.
    EXPECT_EQ(cell(2, 3).Chain->SprRenderer->sprite, "chain_hp3");
    EXPECT_EQ(cell(3, 3).Chain->SprRenderer->sprite, "chain_hp2");
    EXPECT_EQ(cell(4, 3).Chain->SprRenderer->sprite, "chain_hp1");
    EXPECT_EQ(cell(5, 3).Substrate->SprRenderer->sprite, "substrate_hp2");
    EXPECT_EQ(cell(6, 3).Substrate->SprRenderer->sprite, "substrate_hp1");
    EXPECT_EQ(cell(0, 2).OpenCloseCell->sprRenderer->sprite, "open_close_open");
    EXPECT_EQ(cell(1, 2).OpenCloseCell->sprRenderer->sprite, "open_close_closed");
    EXPECT_EQ(cell(2, 2).DestroyableBlock->SprRenderer->sprite, "block_hp3");
    EXPECT_EQ(cell(3, 2).DestroyableBlock->SprRenderer->sprite, "block_hp2");
    EXPECT_EQ(cell(4, 2).DestroyableBlock->SprRenderer->sprite, "block_hp1");
    EXPECT_EQ(cell(5, 2).BeeBlocker->SprRenderer->sprite, "bee_cage_hp3");
    EXPECT_EQ(cell(6, 2).BeeBlocker->SprRenderer->sprite, "bee_cage_hp2");
    EXPECT_EQ(cell(0, 1).BeeBlocker->SprRenderer->sprite, "bee_cage_hp1");
    EXPECT_NE(cell(0, 1).CatchedBee, nullptr);
    EXPECT_NE(cell(1, 1).Block, nullptr);
    EXPECT_NE(cell(2, 1).Find("DragTarget"), nullptr);
    EXPECT_NE(cell(3, 1).DragedItem, nullptr);
    EXPECT_NE(cell(4, 1).DragedItem, nullptr);
    EXPECT_FALSE(cell(5, 1).SprRenderer->enabled);
    EXPECT_EQ(board->DropableCells().size(), 7u);
  }
  // The smallest window still draws the whole board.
  SceneRun small(FromFile("board_showcase"), 360, 640);
  // The only check in this run is in Save, which expects the screenshot to be written.
  small.Frames(30);
  small.Save("board_showcase_small");
}

// The highlight, a lifted stone with its shadow, a merge trail and an explosion flash draw over the board.
TEST_F(BoardGameSceneTest, HighlightsLiftedStonesAndEffectsDrawOverTheBoard) {
  SceneRun run(FromFile("board_small"), 1080, 1920);
  ASSERT_TRUE(run.UntilPlayable());
  GameBoard* board = run.Board();
  ASSERT_NE(board, nullptr);
  const engine::Vec2 rim{0.0f, 0.46f};  // just inside the top edge of a cell
  // Has to be read before the highlight is switched on, as it is the value that the last line
  // compares with.
  const engine::Color before = run.Pixel(board->GetCellGlobalPosition(1, 0) + rim);
  board->CellAt(1, 0)->SetIsHighlighted(true);
  board->CellAt(1, 2)->SetIsHighlighted(true);
  board->CellAt(3, 1)->StartDragHexagone();
  // The lifted stone is placed relative to its cell's local position, up and to the right, so that
  // it overlaps its neighbours.
  board->CellAt(3, 1)->Item->SetLocalPosition(board->CellAt(3, 1)->LocalPosition() +
                                              engine::Vec2{0.3f, 0.55f});
  // The pointer is kept before the link is cleared, or the stone could no longer be reached. The
  // cell must let go of it because the stone now flies to (4,2) on its own.
  Item* flying = board->CellAt(4, 0)->Item;
  board->CellAt(4, 0)->Item = nullptr;
  flying->Merge(board->TransformToGameBoardPosition(4, 2), 0.5f);
  board->pool->Take(ItemExplosion::kPoolName, board->GetCellGlobalPosition(0, 0), board);
  run.Frames(2);
  // The flash is read after two frames, while it is still bright; the highlight is read ten frames
  // later at its own cell.
  const engine::Color flash = run.Pixel(board->GetCellGlobalPosition(0, 0));
  EXPECT_TRUE(flash.r > 220 && flash.g > 220 && flash.b > 180)
      << int(flash.r) << "," << int(flash.g) << "," << int(flash.b);
  run.Frames(10);
  run.Save("board_effects");
  const engine::Color after = run.Pixel(board->GetCellGlobalPosition(1, 0) + rim);
  EXPECT_NE(before, after);
}

}  // namespace
}  // namespace velvoria::testing
