// The shops in the game scene: the booster bar's button of a booster the player has none of opens the
// booster shop on that booster; a pack without enough gold buys nothing (the game screen's gold shop
// needs a video, which the desktop never has), and with the gold it is bought and the shop closes.

#include <gtest/gtest.h>

#include "engine/ui/UiNode.h"
#include "game/meta/Shops.h"
#include "game/progress/PlayerDataManager.h"
#include "game/ui/GameMenu.h"
#include "game/ui/WindowBoosterShop.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

void Tap(GameHarness& game, const std::string& name) {
  auto* widget = dynamic_cast<engine::UiNode*>(game.Find(name));
  ASSERT_NE(widget, nullptr) << name;
  game.TapCanvas(widget->CanvasRect().Centre());
  game.Seconds(0.6);
}

TEST(ShopsGameTest, TheBoosterBarOpensTheBoosterShopOnItsBoosterAndAPackIsBoughtWithGoldOnly) {
  GameHarness game({"--level", "6", "--seed", "3"});
  ASSERT_TRUE(game.Started());
  game.Seconds(4.0);  // the level's start banner goes
  PlayerDataManager::SetReplace(0);
  Tap(game, "ReplaceButton");
  GameMenu* menu = GameMenu::Instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->CurrentWindow(), nullptr);
  EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowBoosterShop");
  EXPECT_EQ(WindowBoosterShop::currentBooster, BoosterType::REPLACE);
  PlayerDataManager::SetGold(1);
  Tap(game, "BuyBooster3");
  EXPECT_EQ(PlayerDataManager::Replace(), 0);
  EXPECT_EQ(PlayerDataManager::Gold(), 1);
  EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowBoosterShop") << "no video: no gold shop either";
  PlayerDataManager::SetGold(Shops::PackPrice(BoosterType::REPLACE, 3));
  Tap(game, "BuyBooster3");
  EXPECT_EQ(PlayerDataManager::Replace(), 3);
  EXPECT_EQ(PlayerDataManager::Gold(), 0);
  EXPECT_EQ(menu->CurrentWindow(), nullptr) << "the shop closed";
}

}  // namespace
}  // namespace velvoria::testing
