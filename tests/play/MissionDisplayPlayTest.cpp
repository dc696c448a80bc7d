// The goal as the player sees it, through the real game: a numbers goal of the large stones shows their
// pictures in the level-start banner, the top panel and the level-end windows, its stones fly to the
// panel and lower its count; two slots asking for one number count down the slot the mission record
// lowers; a six-digit first star stays on one line; the dump's "missionSlots" says what the panel shows.

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiMetrics.h"
#include "game/board/GameBoard.h"
#include "game/missions/CollectStoneEffect.h"
#include "game/ui/GameMenu.h"
#include "game/ui/LevelStartTarget.h"
#include "game/ui/MissionsUI.h"
#include "game/ui/WindowLevelComplete.h"
#include "game/ui/WindowPreFailed.h"

namespace velvoria::testing {
namespace {

std::string NumbersHeader(const std::string& slots, int star1 = 10) {
  return "Star1 " + std::to_string(star1) + "\nStar2 " + std::to_string(star1 * 2) + "\nStar3 " +
         std::to_string(star1 * 3) + "\nMission COLLECT_NUMBERS\nMissionInfo MissionInfoCollectNumbers " +
         slots + "\n";
}

MissionsUI& Panel(GameHarness& game) {
  auto* panel = dynamic_cast<MissionsUI*>(game.Find("MissionsUI"));
  EXPECT_NE(panel, nullptr);
  return *panel;
}

// Drags the stone of (fx, fy) onto (tx, ty) as a player would.
void Drop(GameHarness& game, int fx, int fy, int tx, int ty) {
  GameBoard& board = *GameBoard::Instance;
  game.Drag(board.GetCellGlobalPosition(fx, fy), board.GetCellGlobalPosition(tx, ty) - board.ItemDragShift());
}

template <class F>
bool Until(GameHarness& game, F done, double seconds = 10) {
  for (int i = 0; i < int(seconds * 60) && !done(); ++i) game.Frames(1);
  return done();
}

// The flying stones on their way, by picture.
std::vector<std::string> FlyingStones() {
  std::vector<std::string> pictures;
  engine::Node& board = *GameBoard::Instance;
  for (std::size_t i = 0; i < board.ChildCount(); ++i)
    if (auto* stone = dynamic_cast<CollectStoneEffect*>(&board.Child(i)); stone && !stone->IsDestroyed())
      pictures.push_back(stone->sprRenderer->sprite);
  return pictures;
}

TEST(MissionDisplayPlayTest, ALargeStoneGoalIsPicturedEverywhereAndCountsDownAsItsStonesArrive) {
  // Three 64s merge into a 128: each of them counts (the 128 is the level's largest and is never asked).
  // The 1s below keep a move on the board once the moves are spent, so the level offers more.
  LevelFile level({"X X X X", "64 64 X 64", "1 1 X 1"}, 128, 2, false, true,
                  NumbersHeader("collectNumbers1=64:3 collectNumbers2=128:2 collectNumbers3=0:0"));
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.Started());
  game.Frames(3);
  // The banner states the goal with both pictures.
  auto* banner = GameMenu::Instance->levelStartTarget.Get();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->missionImages[0]->sprite, "stone_64");
  EXPECT_EQ(banner->missionImages[1]->sprite, "stone_128");
  EXPECT_EQ(banner->missionTexts[0]->text, "3");
  ASSERT_TRUE(game.UntilPlayable());
  MissionsUI& panel = Panel(game);
  EXPECT_EQ(panel.missionImages[0]->sprite, "stone_64");
  EXPECT_EQ(panel.missionImages[1]->sprite, "stone_128");
  EXPECT_EQ(BoardOf(game)["missionSlots"],
            nlohmann::json::parse(R"([{"kind": "number", "number": 64, "count": 3, "picture": "stone_64"},
                                     {"kind": "number", "number": 128, "count": 2, "picture": "stone_128"}])"));

  Drop(game, 3, 1, 1, 1);
  ASSERT_TRUE(Until(
      game, [&] { return !FlyingStones().empty(); }, 3))
      << "the 64s fly to the panel";
  for (const std::string& picture : FlyingStones()) EXPECT_EQ(picture, "collect_stone_64");
  EXPECT_EQ(panel.MissonCount1(), 3) << "the count drops as they arrive, not before";
  ASSERT_TRUE(Until(
      game, [&] { return panel.MissonCount1() == 0; }, 5));
  EXPECT_TRUE(panel.SlotChecked(0));
  EXPECT_EQ(panel.missionTexts[0]->text, "");
  EXPECT_EQ(panel.MissonCount2(), 2);
  const nlohmann::json slots = BoardOf(game)["missionSlots"];
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]["count"], 0);
  EXPECT_EQ(slots[1]["count"], 2);

  // Out of moves with the 128s still wanted: the offer's rows picture both, the 64s done.
  ASSERT_TRUE(Until(game, [] { return GameBoard::Instance->IsSettled(); }));
  Drop(game, 5, 0, 7, 0);  // the last move, on the spare 1s
  auto& offer = *static_cast<WindowPreFailed*>(GameMenu::Instance->windowPreFailed.Get());
  ASSERT_TRUE(Until(game, [&] { return offer.IsActive() && !offer.IsMoving(); }));
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < offer.missions->ChildCount(); ++i) {
    engine::Node& card = offer.missions->Child(i);
    auto* icon = dynamic_cast<engine::Image*>(card.Find("Icon"));
    auto* count = dynamic_cast<engine::Label*>(card.Find("Count"));
    if (!card.IsDestroyed() && icon && count) rows.push_back(icon->sprite + " " + count->text);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"stone_64 3/3", "stone_128 0/2"}));
}

TEST(MissionDisplayPlayTest, AWonLargeStoneGoalShowsItsPictureInTheCompleteWindow) {
  LevelFile level({"X X X X", "64 64 X 64", "X X X X"}, 128, 5, false, true,
                  NumbersHeader("collectNumbers1=64:3 collectNumbers2=0:0 collectNumbers3=0:0"));
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  Drop(game, 3, 1, 1, 1);
  ASSERT_TRUE(Until(
      game, [] { return GameMenu::Instance->CurrentWindow() != nullptr; }, 20));
  auto* window = dynamic_cast<WindowLevelComplete*>(GameMenu::Instance->CurrentWindow());
  ASSERT_NE(window, nullptr);
  game.Seconds(1.0);
  auto* icon = dynamic_cast<engine::Image*>(window->missionImage[0]->Parent());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->sprite, "stone_64");
  EXPECT_EQ(window->missionCount[0]->text, "3/3");
  EXPECT_TRUE(Panel(game).SlotChecked(0)) << "the panel behind the window is ticked";
}

// Two slots of one number: the stones go to the first slot that still wants them, as in the record,
// whether the first slot is done from the start (and never shown) or runs out on the way.
TEST(MissionDisplayPlayTest, TwoSlotsOfOneNumberCountDownTheSlotTheRecordLowers) {
  struct Case {
    const char* what;
    const char* slots;
    int shown1, shown2;  // the panel's counts once the three 4s have arrived
  };
  const Case cases[] = {
      {"the first slot asks for none", "collectNumbers1=4:0 collectNumbers2=4:5 collectNumbers3=0:0", 0, 2},
      {"the first slot runs out", "collectNumbers1=4:1 collectNumbers2=4:5 collectNumbers3=0:0", 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFile level({"X X X X", "4 4 X 4", "X X X X"}, 32, 5, false, true, NumbersHeader(c.slots, 100000));
    GameHarness game({"--level-file", level.Path(), "--seed", "1"});
    ASSERT_TRUE(game.UntilPlayable());
    Drop(game, 3, 1, 1, 1);
    ASSERT_TRUE(Until(game, [] { return GameBoard::Instance->IsSettled(); }));
    game.Seconds(2.0);  // the last flights land
    const nlohmann::json board = BoardOf(game);
    const nlohmann::json& record = board["mission"];
    MissionsUI& panel = Panel(game);
    EXPECT_EQ(panel.MissonCount1(), record["collectNumbers1"]["Count"]);
    EXPECT_EQ(panel.MissonCount2(), record["collectNumbers2"]["Count"]);
    EXPECT_EQ(panel.MissonCount1(), c.shown1);
    EXPECT_EQ(panel.MissonCount2(), c.shown2);
    EXPECT_EQ(board["missionSlots"].back()["count"], c.shown2) << "the visible slot shows it";
  }
}

// Whether the text a label draws is one line that fits its box: laid out unbroken (the renderer breaks a
// text with a width at that width, finer than the layout measures it) and narrow enough at its size.
bool OnOneLine(GameHarness& game, const engine::Label& label) {
  engine::UiMetrics* metrics = game.GetWorld().GetServices().uiMetrics;
  EXPECT_NE(metrics, nullptr);
  if (!metrics) return false;
  engine::DrawList list;
  label.Draw(list);
  EXPECT_EQ(list.Size(), 1u);
  if (list.Size() != 1) return false;
  const auto* text = std::get_if<engine::TextDraw>(&list.At(0).shape);
  if (!text) return false;
  const engine::Vec2 box = metrics->MeasureText(*text);
  return text->maxWidth == 0.0f && box.x <= label.size.x + 1.0f && box.y <= label.size.y + 1.0f;
}

TEST(MissionDisplayPlayTest, ASixDigitFirstStarStaysOnOneLine) {
  LevelFile level({"1 2 1 2", "2 1 2 1"}, 8, 5, false, true,
                  "Star1 123456\nStar2 234567\nStar3 345678\nMission NONE\nMissionInfo none\n");
  for (const char* window : {"540x960", "1080x1920"}) {
    SCOPED_TRACE(window);
    GameHarness game({"--level-file", level.Path(), "--seed", "1", "--window", window});
    game.Frames(3);
    auto* banner = GameMenu::Instance->levelStartTarget.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->missionScoreText->text, "123456");
    EXPECT_TRUE(OnOneLine(game, *banner->missionScoreText));
    ASSERT_TRUE(game.UntilPlayable());
    MissionsUI& panel = Panel(game);
    EXPECT_EQ(panel.missionTexts[0]->text, "123456");
    EXPECT_TRUE(OnOneLine(game, *panel.missionTexts[0]));
    EXPECT_EQ(BoardOf(game)["missionSlots"],
              nlohmann::json::parse(
                  R"([{"kind": "score", "number": 0, "count": 123456, "picture": "ui_star_goal"}])"));
  }
}

}  // namespace
}  // namespace velvoria::testing
