// The shops in the game scene: the booster bar's button of a booster the player has none of opens the
// booster shop on that booster; a pack without enough gold buys nothing and opens the gold shop (on the
// desktop, which never has a video, it gives its gold for a wait), and with the gold the pack is bought
// and the shop closes.

#include <gtest/gtest.h>

#include "engine/ui/UiInputRouter.h"
#include "engine/ui/UiNode.h"
#include "game/meta/Shops.h"
#include "game/progress/PlayerDataManager.h"
#include "game/ui/GameMenu.h"
#include "game/ui/WindowBoosterShop.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

TEST(ShopsGameTest, TheBoosterBarOpensTheBoosterShopOnItsBoosterAndAPackIsBoughtWithGoldOnly) {
  GameHarness game({"--level", "6", "--seed", "3"});
  ASSERT_TRUE(game.Started());
  game.Seconds(4.0);  // the level's start banner goes
  PlayerDataManager::SetReplace(0);
  game.TapWidget("ReplaceButton", 0.6);
  GameMenu* menu = GameMenu::Instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->CurrentWindow(), nullptr);
  EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowBoosterShop");
  EXPECT_EQ(WindowBoosterShop::currentBooster, BoosterType::REPLACE);
  PlayerDataManager::SetGold(1);
  game.TapWidget("BuyBooster3", 0.6);
  EXPECT_EQ(PlayerDataManager::Replace(), 0);
  EXPECT_EQ(PlayerDataManager::Gold(), 1);
  // The desktop never has a video, so its gold shop gives the gold for a wait instead: it opens.
  ASSERT_NE(menu->CurrentWindow(), nullptr);
  EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowGoldShop") << "not enough gold: the gold shop";
  menu->CloseCurrentWindow();
  game.Seconds(0.8);
  ASSERT_NE(menu->CurrentWindow(), nullptr);
  EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowBoosterShop") << "back under the gold shop";
  PlayerDataManager::SetGold(Shops::PackPrice(BoosterType::REPLACE, 3));
  game.TapWidget("BuyBooster3", 0.6);
  EXPECT_EQ(PlayerDataManager::Replace(), 3);
  EXPECT_EQ(PlayerDataManager::Gold(), 0);
  EXPECT_EQ(menu->CurrentWindow(), nullptr) << "the shop closed";
}

// The same purchase with the keyboard alone: 2 chooses the replace booster, whose shop opens for want of
// one, Tab walks the focus to the pack of three, Enter buys it.
TEST(ShopsGameTest, APackIsBoughtWithTheKeyboard) {
  GameHarness game({"--level", "6", "--seed", "3"});
  ASSERT_TRUE(game.Started());
  game.Seconds(4.0);
  PlayerDataManager::SetReplace(0);
  PlayerDataManager::SetGold(Shops::PackPrice(BoosterType::REPLACE, 3));
  game.Key("2");
  game.Seconds(0.8);
  GameMenu* menu = GameMenu::Instance;
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->CurrentWindow(), nullptr);
  ASSERT_EQ(menu->CurrentWindow()->ClassName(), "WindowBoosterShop");
  const engine::UiInputRouter* router = engine::UiInputRouter::Find(game.GetWorld());
  ASSERT_NE(router, nullptr);
  std::vector<std::string> visited;
  for (int i = 0; i < 12; ++i) {
    game.Key("Tab");
    game.Frames(1);
    const engine::UiNode* focused = router->Focus().Focused();
    ASSERT_NE(focused, nullptr) << "the shop's buttons take the focus";
    visited.push_back(focused->Name());
    ASSERT_TRUE(focused->Name() != "ReplaceButton" && focused->Name() != "PauseButton")
        << "the focus stays in the shop, over which the screen is dimmed";
    if (focused->Name() == "BuyBooster3") break;
  }
  ASSERT_EQ(visited.back(), "BuyBooster3");
  game.Key("Return");
  game.Seconds(0.8);
  EXPECT_EQ(PlayerDataManager::Replace(), 3);
  EXPECT_EQ(PlayerDataManager::Gold(), 0);
  EXPECT_EQ(menu->CurrentWindow(), nullptr) << "the shop closed";
}

}  // namespace
}  // namespace velvoria::testing
