// The map's corner buttons as the player sees them: the lives with their countdown in each state, from
// the map's first frame; the stars-reward plate inside the window with its bar filled from the first
// star; the glows of the video chests and of the newest level behind their buttons; and the gold to
// spend shown in the shops while the corner buttons are away; every gold and booster count shown follows
// a gift or a purchase through its event alone, before another frame runs.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/DrawList.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/meta/Rewards.h"
#include "game/meta/Shops.h"
#include "game/model/GameStore.h"
#include "game/progress/LifesManager.h"
#include "game/ui/WindowBag.h"
#include "game/ui/WindowStarsReward.h"
#include "map/MapTestSupport.h"

namespace velvoria {
namespace {

using testing::MapRun;

const std::vector<std::string> kAt = {"--now", "2024-06-15T10:00:00"};

// The part of the canvas the window shows.
engine::Rect Seen(MapRun& run) {
  const engine::Vec2 half = run.game.GetEngine().GetCamera().VisibleCanvasHalfExtent();
  return {{-half.x, -half.y}, {half.x, half.y}};
}

engine::Label* LabelOf(MapRun& run, const std::string& name) {
  return dynamic_cast<engine::Label*>(run.game.Find(name));
}

// The interface sprites of the frame, in the order they are drawn.
std::vector<engine::DrawCommand> FrameSprites(MapRun& run) {
  engine::DrawList list;
  run.game.GetWorld().CollectDraw(list);
  list.Sort();
  std::vector<engine::DrawCommand> sprites;
  for (const engine::DrawCommand& c : list.Commands())
    if (std::holds_alternative<engine::SpriteDraw>(c.shape)) sprites.push_back(c);
  return sprites;
}

// Where in the frame the sprite `sprite` is drawn nearest the canvas point `at` (-1: nowhere near).
int DrawnAt(const std::vector<engine::DrawCommand>& sprites, const std::string& sprite, engine::Vec2 at) {
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const auto& s = std::get<engine::SpriteDraw>(sprites[i].shape);
    if (s.sprite == sprite && (sprites[i].transform.position - at).Length() < 20.0f) return int(i);
  }
  return -1;
}

TEST(MapCornerButtonsTest, TheLivesShowTheirCountdownFromTheFirstFrameAndOpenTheShopUnlessUnlimited) {
  struct Case {
    const char* state;
    std::function<void(LifesManager&)> arrange;
    const char* count;
    const char* timer;
    bool opensShop;
  };
  const Case cases[] = {
      {"full", [](LifesManager&) {}, "5", "Full", true},
      {"waiting for a life",
       [](LifesManager& m) {
         m.SetLifes(3);
         m.SetLifeSpendTime(m.GetClock().Now() - 5 * engine::kTicksPerMinute - 12 * engine::kTicksPerSecond);
       },
       "3", "9:4", true},
      {"unlimited",
       [](LifesManager& m) { m.SetUnlimLifes(2 * engine::kTicksPerHour + 34 * engine::kTicksPerMinute); },
       "<size=150%>\u221E", "2:33:5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    MapRun run(kAt);
    run.game.GetEngine().SetFramesDrawn(false);  // the checks read the layout and draw list
    PlayerDataManager::SetLastOpenLevel(3);
    ASSERT_NE(LifesManager::Instance, nullptr);
    c.arrange(*LifesManager::Instance);
    run.game.GetWorld().Scenes().LoadScene(SceneIndexes::Map);
    run.game.Frames(1);
    ASSERT_NE(run.Menu(), nullptr);
    for (int frame = 0; frame < 3; ++frame, run.game.Frames(1)) {
      SCOPED_TRACE(frame);
      ASSERT_NE(LabelOf(run, "LifesCount"), nullptr);
      EXPECT_EQ(LabelOf(run, "LifesCount")->text, c.count);
      EXPECT_EQ(LabelOf(run, "LifesTimer")->text.rfind(c.timer, 0), 0u) << LabelOf(run, "LifesTimer")->text;
    }
    run.Tap("LifesButton");
    run.game.Seconds(0.6);
    AnimatedWindow* open = run.Menu()->CurrentWindow();
    EXPECT_EQ(open && open->Name() == "WindowLifeShop", c.opensShop);
  }
}

// The plate stays inside the window at every size and its bar shows any progress at all.
TEST(MapCornerButtonsTest, TheStarsRewardPlateStaysInsideTheWindowAndFillsFromTheFirstStar) {
  for (const char* window : {"540x960", "1080x1920", "720x1280", "600x1200"}) {
    std::vector<std::string> args = kAt;
    args.insert(args.end(), {"--window", window});
    MapRun run(args);
    run.game.GetEngine().SetFramesDrawn(false);  // the checks read the layout and draw list
    PlayerDataManager::SetLastOpenLevel(21);
    GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);
    run.OpenMap();
    auto* plate = dynamic_cast<StarsRewardButton*>(run.game.Find("StarsRewardProgress"));
    ASSERT_NE(plate, nullptr);
    const engine::Rect seen = Seen(run);
    EXPECT_LE(plate->CanvasRect().max.x, seen.max.x - 8.0f)
        << window << ": the plate's right end is on screen";
    // The stars earned, set up on the plate as the map does each time it shows it.
    int earned = 0;
    for (int stars : {0, 1, 2, 5, 20}) {
      SCOPED_TRACE(std::string(window) + ", " + std::to_string(stars) + " stars");
      for (; earned < stars; ++earned) PlayerDataManager::SetLevelStars(earned + 1, 1);
      plate->Setup();
      run.game.Frames(1);
      const float share = float(stars) / 30.0f;  // the first step needs 30 stars
      EXPECT_NEAR(plate->starsFillMask->size.x, share * plate->startWidth, 0.5f);
      const auto sprites = FrameSprites(run);
      bool filled = false;
      for (const engine::DrawCommand& c : sprites)
        if (std::get<engine::SpriteDraw>(c.shape).sprite == "ui_slider_fill" && c.clip &&
            c.clip->max.x - c.clip->min.x > 0.5f && c.clip->min.x < plate->CanvasRect().max.x &&
            c.clip->max.x > plate->CanvasRect().min.x)
          filled = true;
      EXPECT_EQ(filled, stars > 0) << "a fill as wide as the progress is drawn";
    }
  }
}

// A glow shines behind its button: drawn before the button's face and icon, so they keep their colours.
TEST(MapCornerButtonsTest, TheVideoChestsAndTheNewestLevelGlowBehindTheirButtons) {
  std::vector<std::string> args = kAt;
  args.insert(args.end(), {"--ads", "demo"});
  MapRun run(args);
  run.game.GetEngine().SetFramesDrawn(false);  // the checks read the layout and draw list
  PlayerDataManager::SetLastOpenLevel(6);
  GameStore::Active().WriteFlag(StoreKeys::VideoPanelShown, true);
  run.OpenMap();
  run.game.Seconds(1.5);  // a video loads and the chests' button lights up
  auto* video = dynamic_cast<engine::UiNode*>(run.game.Find("VideoRewardsButton"));
  ASSERT_NE(video, nullptr);
  auto* videoGlow = dynamic_cast<engine::UiNode*>(video->Find("Highlight"));
  ASSERT_NE(videoGlow, nullptr);
  ASSERT_TRUE(videoGlow->ActiveInHierarchy()) << "a video can be watched";
  LevelButton* newest = run.Button(6);
  ASSERT_NE(newest, nullptr);
  run.TheMap()->CentreOn(*newest);
  run.game.Frames(1);
  const auto sprites = FrameSprites(run);
  const engine::Vec2 chest = video->CanvasRect().Centre();
  const engine::Vec2 level = newest->CanvasRect().Centre();
  const int chestGlow = DrawnAt(sprites, "map_level_current", chest);
  const int levelGlow = DrawnAt(sprites, "map_level_current", level);
  ASSERT_GE(chestGlow, 0);
  ASSERT_GE(levelGlow, 0);
  EXPECT_LT(chestGlow, DrawnAt(sprites, "ui_button_round_gold", chest));
  EXPECT_LT(chestGlow, DrawnAt(sprites, "ui_icon_chest", chest));
  EXPECT_LT(levelGlow, DrawnAt(sprites, newest->sprite, level));
}

// With the corner buttons slid away, each shop shows the gold there is to spend, and follows a purchase.
TEST(MapCornerButtonsTest, TheShopsShowTheGoldToSpend) {
  MapRun run(kAt);
  run.game.GetEngine().SetFramesDrawn(false);  // the checks read the layout and draw list
  PlayerDataManager::SetLastOpenLevel(3);
  PlayerDataManager::SetGold(137);
  ASSERT_NE(LifesManager::Instance, nullptr);
  LifesManager::Instance->SetLifes(4);
  LifesManager::Instance->SetLifeSpendTime(LifesManager::Instance->GetClock().Now());
  run.OpenMap();
  run.Tap("LifesButton");
  run.game.Seconds(0.6);
  AnimatedWindow* shop = run.Menu()->CurrentWindow();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->Name(), "WindowLifeShop");
  auto* gold = dynamic_cast<engine::Label*>(shop->Find("GoldBalanceCount"));
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->text, "137");
  EXPECT_TRUE(gold->ActiveInHierarchy());
  const engine::Rect seen = Seen(run);
  const engine::Rect at = gold->CanvasRect();
  EXPECT_TRUE(at.min.y > seen.min.y && at.max.y < seen.max.y) << "on screen";
  auto* buy = dynamic_cast<engine::UiNode*>(shop->Find("AddLifeButton"));
  ASSERT_NE(buy, nullptr);
  run.Tap(*buy);
  EXPECT_EQ(gold->text, std::to_string(PlayerDataManager::Gold()));
  EXPECT_LT(PlayerDataManager::Gold(), 137);
  // The booster shop, from the bag.
  run.Tap("WindowLifeShopClose");
  run.game.Seconds(0.6);
  run.Tap("BagButton");
  run.game.Seconds(0.6);
  run.Tap("AddCrossButton");
  run.game.Seconds(0.6);
  shop = run.Menu()->CurrentWindow();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->Name(), "WindowBoosterShop");
  gold = dynamic_cast<engine::Label*>(shop->Find("GoldBalanceCount"));
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->text, std::to_string(PlayerDataManager::Gold()));
}

// The counts on screen hear the change itself: each check runs before any frame could have polled it.
TEST(MapCornerButtonsTest, EveryShownCountFollowsAGiftOrPurchaseThroughItsEventAlone) {
  MapRun run(kAt);
  run.game.GetEngine().SetFramesDrawn(false);
  PlayerDataManager::SetLastOpenLevel(3);
  PlayerDataManager::SetGold(100);
  run.OpenMap();
  auto* mapGold = LabelOf(run, "GoldCount");
  ASSERT_NE(mapGold, nullptr);
  EXPECT_EQ(mapGold->text, "100");
  GrantReward({RewardType::GOLD, 25}, kUnlimHour);  // a gift
  EXPECT_EQ(mapGold->text, "125");
  auto* lives = LabelOf(run, "LifesCount");
  ASSERT_NE(lives, nullptr);
  ASSERT_NE(LifesManager::Instance, nullptr);
  LifesManager::Instance->SetLifes(2);
  EXPECT_EQ(lives->text, "2");
  LifesManager::Instance->SetUnlimitedLifes(true);
  EXPECT_EQ(lives->text, LifesManager::Instance->LifesCountText()) << "the infinity sign";
  LifesManager::Instance->SetUnlimitedLifes(false);
  EXPECT_EQ(lives->text, "2");

  run.Tap("BagButton");
  run.game.Seconds(0.6);
  auto* bag = dynamic_cast<WindowBag*>(run.Menu()->CurrentWindow());
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->goldCount->text, "125");
  Shops::OnGoldVideoWatched();  // the gold shop's video, bought while the bag is open
  const std::string gold = std::to_string(125 + Shops::goldReward);
  EXPECT_EQ(bag->goldCount->text, gold);
  EXPECT_EQ(mapGold->text, gold);
  PlayerDataManager::SetBoosterCount(BoosterType::CROSSDESTROYER, 7);
  EXPECT_EQ(bag->crossBombCount->text, "7");
  // Closed, the bag no longer listens; opened again it shows what changed meanwhile.
  run.Tap("WindowBagClose");
  run.game.Seconds(0.6);
  PlayerDataManager::SetGold(3);
  EXPECT_EQ(mapGold->text, "3");
  run.Tap("BagButton");
  run.game.Seconds(0.6);
  EXPECT_EQ(bag->goldCount->text, "3");
}

}  // namespace
}  // namespace velvoria
