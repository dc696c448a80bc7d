// The meta-game's windows in a scene of their own (every window, the two popups, the quest button and
// the stars-reward button on one canvas with a window stack), driven through the real input path:
// quests claimed with their clips, the chest ladder with scripted videos, the stars reward, the shops
// with and without gold, the bag; and pictures of every window at 1080 x 1920 and 540 x 960 in English,
// German, Arabic, Thai and Japanese for looking at.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/SceneManager.h"
#include "engine/platform/ScriptedAdsClient.h"
#include "engine/render/ScreenFill.h"
#include "engine/ui/UiCanvas.h"
#include "game/meta/Quests.h"
#include "game/meta/Shops.h"
#include "game/model/GameStore.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/Localisation.h"
#include "game/ui/MetaWindowParts.h"
#include "game/ui/UIBackground.h"
#include "game/ui/WindowBag.h"
#include "game/ui/WindowBoosterInfo.h"
#include "game/ui/WindowBoosterShop.h"
#include "game/ui/WindowGoldShop.h"
#include "game/ui/WindowLifeShop.h"
#include "game/ui/WindowQuests.h"
#include "game/ui/WindowReward.h"
#include "game/ui/WindowStarsReward.h"
#include "game/ui/WindowVideoRewards.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

using engine::Vec2;

class MetaMenu : public SceneMenu {
 public:
  MetaMenu() : SceneMenu("MetaMenu") {}
};

// The scene: the windows over a plain backdrop, each held by the menu.
struct MetaScene {
  static constexpr int kIndex = 91;
  MetaMenu* menu = nullptr;
  WindowQuests* quests = nullptr;
  WindowVideoRewards* chests = nullptr;
  WindowVideoReward* chestPopup = nullptr;
  WindowReward* reward = nullptr;
  WindowStarsReward* stars = nullptr;
  WindowGoldShop* gold = nullptr;
  WindowBoosterShop* boosters = nullptr;
  WindowLifeShop* lives = nullptr;
  WindowBag* bag = nullptr;
  WindowBoosterInfo* info = nullptr;
  QuestButton* questButton = nullptr;
  StarsRewardButton* starsButton = nullptr;

  void Build(engine::Node& root) {
    auto& back = root.AddChild<engine::ScreenFill>("Backdrop", engine::Color::Rgb(0x1C2140));
    back.space = engine::DrawSpace::Interface;
    back.sortingLayer = -10;
    auto& canvas = root.AddChild<engine::UiCanvas>("MetaCanvas");
    menu = &canvas.AddChild<MetaMenu>();
    questButton = &canvas.AddChild<QuestButton>();
    questButton->SetLocalPosition({-400, 800});
    starsButton = &canvas.AddChild<StarsRewardButton>();
    starsButton->SetLocalPosition({250, 800});
    auto& dim = canvas.AddChild<UIBackground>();
    menu->background = dim;
    quests = &canvas.AddChild<WindowQuests>();
    chests = &canvas.AddChild<WindowVideoRewards>();
    stars = &canvas.AddChild<WindowStarsReward>();
    gold = &canvas.AddChild<WindowGoldShop>();
    boosters = &canvas.AddChild<WindowBoosterShop>();
    lives = &canvas.AddChild<WindowLifeShop>();
    bag = &canvas.AddChild<WindowBag>();
    info = &canvas.AddChild<WindowBoosterInfo>();
    chestPopup = &canvas.AddChild<WindowVideoReward>();
    reward = &canvas.AddChild<WindowReward>();
    for (AnimatedWindow* w : std::initializer_list<AnimatedWindow*>{quests, chests, stars, gold, boosters,
                                                                    lives, bag, info, chestPopup, reward})
      menu->HoldWindow(*w);
    menu->AnswerBackKeyOf(canvas);
    starsButton->Setup();
  }
};

class MetaWindowsTest : public ::testing::Test {
 protected:
  // A game on the stand-in ads (videos load in half a second and count as watched when left to run
  // 2 s), at a set moment, with the windows' scene loaded.
  // `before` prepares the player's progress before the scene is built.
  void Open(std::vector<std::string> args = {}, std::function<void()> before = {}) {
    args.insert(args.begin(), {"--ads", "demo", "--now", "2024-07-01T10:00:00"});
    game_ = std::make_unique<testing::GameHarness>(args);
    ASSERT_TRUE(game_->Started());
    if (before) before();
    game_->GetWorld().Scenes().Register(MetaScene::kIndex, "Meta",
                                        [this](engine::Node& root) { scene_.Build(root); });
    game_->GetWorld().Scenes().LoadScene(MetaScene::kIndex);
    game_->Frames(2);
  }
  void Seconds(double s) { game_->Seconds(s); }
  // Taps a widget through the real input path, then lets its press play.
  void Tap(const std::string& name) {
    auto* widget = dynamic_cast<engine::UiNode*>(game_->Find(name));
    ASSERT_NE(widget, nullptr) << name;
    game_->TapCanvas(widget->CanvasRect().Centre());
    Seconds(0.3);
  }
  void Show(AnimatedWindow& window) {
    scene_.menu->ShowWindow(window);
    Seconds(0.6);
    ASSERT_TRUE(window.IsActive()) << window.Name();
  }
  engine::RunClock& Clock() { return game_->GetGame().LocalClock(); }
  void ClockTo(const char* moment) { Clock().Set(*engine::ParseLocalMoment(moment)); }

  std::unique_ptr<testing::GameHarness> game_;
  MetaScene scene_;
};

TEST_F(MetaWindowsTest, AQuestIsShownWithItsCountThenClaimedForEveryRewardAndTheNextComesRightAfter) {
  Open({}, [] { PlayerDataManager::SetLastOpenLevel(8); });
  Quests& quests = *Quests::Instance;
  ASSERT_EQ(quests.GetQuestData().size(), 1u);
  EXPECT_TRUE(Quests::HilightQuests());
  const QuestData first = quests.GetQuestData()[0];
  Tap("QuestsButton");
  Seconds(0.6);
  ASSERT_TRUE(scene_.quests->IsActive());
  EXPECT_FALSE(Quests::HilightQuests()) << "nothing stays lit while the window is open";
  EXPECT_FALSE(Quests::ShowQuests());
  ASSERT_EQ(scene_.quests->Slots().size(), 1u);
  QuestSlot& slot = *scene_.quests->Slots()[0];
  EXPECT_EQ(slot.progressText->text, "0/" + std::to_string(first.quest.TargetCount));
  EXPECT_FALSE(slot.collectButton->visible);
  // Pressing an unfinished quest only wiggles it.
  Tap("QuestSlotButton");
  EXPECT_EQ(quests.GetQuestState(first.questNumebr), QuestState::InProgress);
  // Finished while the window is open, then shown again: the claim button is there.
  quests.AddQuestCount(first.quest.type, first.quest.TargetCount);
  scene_.menu->CloseCurrentWindow();
  Seconds(0.6);
  Show(*scene_.quests);
  QuestSlot& done = *scene_.quests->Slots()[0];
  EXPECT_TRUE(done.collectButton->visible);
  EXPECT_EQ(done.progressText->text,
            std::to_string(first.quest.TargetCount) + "/" + std::to_string(first.quest.TargetCount));
  const int gold = PlayerDataManager::Gold();
  Tap("QuestClaim");
  EXPECT_TRUE(scene_.quests->questHidenAnimation);
  EXPECT_EQ(quests.GetQuestState(first.questNumebr), QuestState::NotAvailable) << "rewards at once";
  if (first.quest.rewards[0].type == RewardType::GOLD) {
    EXPECT_GT(PlayerDataManager::Gold(), gold);
  }
  // The next day's quest arrives while the slot is leaving: it appears once the slot is gone.
  ClockTo("2024-07-02T09:00:00");
  Seconds(0.1);
  EXPECT_TRUE(scene_.quests->pendingNewQuest.has_value());
  Seconds(1.5);
  EXPECT_FALSE(scene_.quests->questHidenAnimation);
  ASSERT_EQ(scene_.quests->Slots().size(), 1u);
  EXPECT_FALSE(scene_.quests->nextQuestText->visible);
}

TEST_F(MetaWindowsTest, ThreeChestsOpenWithVideosThenTheWaitsAndANewDeal) {
  Open();
  Show(*scene_.chests);
  Seconds(1.0);  // the first video loads
  ASSERT_TRUE(MetaUi::RewardedVideoLoaded());
  ASSERT_TRUE(scene_.chests->VideoAvailable());
  EXPECT_EQ(scene_.chests->descriptionText->text, Localisation::GetString("WatchVideo"));
  EXPECT_EQ(scene_.chests->videoRewardButtons[0]->LastTrigger(), "CloseVideo");
  const auto watchChest = [this](int chest) {
    Tap("VideoRewardButton" + std::to_string(chest));
    Seconds(3.0);  // the stand-in video runs out (watched) and the popup drops in
    ASSERT_TRUE(scene_.chestPopup->IsUp()) << chest;
    ASSERT_TRUE(scene_.chestPopup->IsActive()) << chest;
    EXPECT_TRUE(scene_.chests->Chests().IsOpen(chest));
    EXPECT_EQ(scene_.chests->videoRewardButtons[static_cast<std::size_t>(chest - 1)]
                  ->animator->GetCurrentStateName(),
              "ChestOpen");
    Tap("ChestTap");
    Seconds(0.5);
    EXPECT_EQ(scene_.chestPopup->chestImage->sprite, "chest_open");
    EXPECT_TRUE(scene_.chestPopup->rewardGO->visible);
    EXPECT_TRUE(scene_.chestPopup->buttonOK->visible);
    Tap("VideoRewardOk");
    Seconds(0.6);
  };
  watchChest(5);
  EXPECT_TRUE(scene_.chests->Chests().IsOpen(5));
  EXPECT_FALSE(scene_.chests->VideoAvailable());
  EXPECT_EQ(scene_.chests->descriptionText->text.rfind(Localisation::GetString("NextTry"), 0), 0u);
  EXPECT_EQ(scene_.chests->videoRewardButtons[0]->LastTrigger(), "CloseNoVideo");
  // A locked chest ignores presses.
  Tap("VideoRewardButton1");
  Seconds(2.6);
  EXPECT_FALSE(scene_.chests->Chests().IsOpen(1));
  // 20 minutes, then the second; an hour, then the third.
  Clock().Set(Clock().Now() + 20 * engine::kTicksPerMinute);
  Seconds(0.3);
  watchChest(1);
  Clock().Set(Clock().Now() + engine::kTicksPerHour);
  Seconds(0.3);
  watchChest(9);
  EXPECT_EQ(scene_.chests->Chests().OpenCount(), 3);
  // The popup closed: half a second later the six closed chests show what they held.
  Seconds(0.6);
  for (int chest : {2, 3, 4, 6, 7, 8})
    EXPECT_EQ(scene_.chests->videoRewardButtons[static_cast<std::size_t>(chest - 1)]->LastTrigger(),
              "ShowNotOpen");
  // Three hours on, a new deal of closed chests with a video to watch.
  Clock().Set(Clock().Now() + 3 * engine::kTicksPerHour);
  Seconds(0.5);
  EXPECT_EQ(scene_.chests->Chests().OpenCount(), 0);
  EXPECT_EQ(scene_.chests->videoRewardButtons[4]->LastTrigger(), "CloseVideo");
  // The analytics log counts three watched chest videos.
  game_->GetGame().Analytics().LogEvent("end");
  std::ifstream log(game_->GetGame().Analytics().File());
  std::string line;
  int watched = 0;
  while (std::getline(log, line)) watched += line.find("ChestVideoWatched") != std::string::npos;
  EXPECT_EQ(watched, 3);
}

TEST_F(MetaWindowsTest, WithoutAVideoTheChestsAreLockedAndSaySo) {
  Open({"--ads", "desktop"});
  Show(*scene_.chests);
  Seconds(0.5);
  EXPECT_FALSE(scene_.chests->VideoAvailable());
  EXPECT_EQ(scene_.chests->descriptionText->text, Localisation::GetString("VideoNotLoaded"));
  for (VideoRewardButton* button : scene_.chests->videoRewardButtons) {
    EXPECT_EQ(button->LastTrigger(), "CloseNoVideo");
    EXPECT_EQ(button->textGray->text, Localisation::GetString("Locked"));
  }
}

TEST_F(MetaWindowsTest, BuyingThreePowerHitsWithEnoughGoldAndWithoutOpensTheGoldShop) {
  Open();
  PlayerDataManager::SetGold(5);
  PlayerDataManager::SetPowerHit(1);
  Show(*scene_.bag);
  EXPECT_EQ(scene_.bag->powerHitCount->text, "1");
  EXPECT_EQ(scene_.bag->goldCount->text, "5");
  Tap("AddPowerHitButton");
  Seconds(0.6);
  ASSERT_EQ(scene_.menu->CurrentWindow(), scene_.boosters);
  EXPECT_EQ(WindowBoosterShop::currentBooster, BoosterType::POWER_HIT);
  const int price = Shops::PackPrice(BoosterType::POWER_HIT, 3);
  EXPECT_EQ(scene_.boosters->Buy3Price->text, std::to_string(price));
  Tap("BuyBooster3");
  Seconds(0.6);
  EXPECT_EQ(PlayerDataManager::PowerHit(), 1) << "nothing bought";
  EXPECT_EQ(PlayerDataManager::Gold(), 5);
  EXPECT_EQ(scene_.menu->CurrentWindow(), scene_.gold) << "the gold shop opened instead";
  // A video in the gold shop: 5 gold, and the video button makes way for the reward.
  Tap("GoldVideoButton");
  Seconds(2.6);
  EXPECT_EQ(PlayerDataManager::Gold(), 10);
  EXPECT_FALSE(scene_.gold->VideoButton->visible);
  scene_.menu->CloseCurrentWindow();
  Seconds(0.6);
  PlayerDataManager::SetGold(price + 2);
  Tap("BuyBooster3");
  Seconds(0.6);
  EXPECT_EQ(PlayerDataManager::PowerHit(), 4);
  EXPECT_EQ(PlayerDataManager::Gold(), 2);
  EXPECT_EQ(scene_.menu->CurrentWindow(), scene_.bag) << "the shop closed back to the bag";
  // Extra moves are sold at their own prices.
  WindowBoosterShop::SetBoosterType(BoosterType::ADDITIONLA_MOVES);
  EXPECT_EQ(scene_.boosters->Buy3Price->text,
            std::to_string(Shops::PackPrice(BoosterType::ADDITIONLA_MOVES, 3)));
  EXPECT_EQ(scene_.boosters->boosterDescription->Key(), "AddMovesDescr");
}

// What the life shop shows stands inside its panel, and the panel is no taller than that needs (offers
// it cannot sell leave no empty half behind).
void ExpectLifeShopFits(WindowLifeShop& shop, const std::string& when) {
  SCOPED_TRACE(when);
  auto* panel = dynamic_cast<engine::UiNode*>(shop.Find("Panel"));
  auto* ribbon = dynamic_cast<engine::UiNode*>(shop.Find("Ribbon"));
  ASSERT_TRUE(panel && ribbon);
  const engine::Rect box = panel->CanvasRect();
  float lowest = box.max.y;
  std::vector<engine::UiNode*> shown = {shop.heart, shop.lifesTimer, shop.videoButton};
  for (engine::Button* offer : {shop.refilButtot, shop.addLiveButton, shop.unlimButtot})
    shown.push_back(dynamic_cast<engine::UiNode*>(offer->Parent()));
  for (engine::UiNode* part : shown) {
    if (!part->visible) continue;
    const engine::Rect r = part->CanvasRect();
    EXPECT_GE(r.min.y, box.min.y) << part->Name();
    EXPECT_LE(r.max.y, ribbon->CanvasRect().min.y) << part->Name() << " under the ribbon";
    lowest = std::min(lowest, r.min.y);
  }
  EXPECT_LE(lowest - box.min.y, 220.0f) << "empty space under the offers";
}

TEST_F(MetaWindowsTest, TheLifeShopOffersTheFreeDailyLifeAtNoLivesAndHidesWhatCannotBeBought) {
  Open();
  LifesManager& lives = *LifesManager::Instance;
  lives.SetLifes(0);
  lives.SetLifeSpendTime(Clock().Now());
  Seconds(1.0);  // a video loads
  Show(*scene_.lives);
  EXPECT_EQ(scene_.lives->lifesCount->text, "0/5");
  ASSERT_TRUE(scene_.lives->videoButton->visible);
  ExpectLifeShopFits(*scene_.lives, "no lives, a free life offered");
  Tap("FreeLifeButton");
  Seconds(2.6);
  EXPECT_EQ(lives.Lifes(), 1);
  EXPECT_FALSE(scene_.lives->videoButton->visible);
  // Back at 0 the same day: no offer; the next day: offered again.
  lives.SetLifes(0);
  scene_.menu->CloseCurrentWindow();
  Seconds(0.6);
  Show(*scene_.lives);
  EXPECT_FALSE(scene_.lives->videoButton->visible);
  scene_.menu->CloseCurrentWindow();
  Seconds(0.6);
  ClockTo("2024-07-02T08:00:00");
  lives.SetLifes(0);
  lives.SetLifeSpendTime(Clock().Now());
  Show(*scene_.lives);
  EXPECT_TRUE(scene_.lives->videoButton->visible);
  // Full lives: no refill, but one more life can be bought; unlimited: nothing to buy.
  lives.SetLifes(5);
  EXPECT_FALSE(dynamic_cast<engine::UiNode*>(scene_.lives->refilButtot->Parent())->visible);
  EXPECT_TRUE(dynamic_cast<engine::UiNode*>(scene_.lives->addLiveButton->Parent())->visible);
  Seconds(0.1);
  ExpectLifeShopFits(*scene_.lives, "full lives");
  PlayerDataManager::SetGold(100);
  Tap("AddLifeButton");
  EXPECT_EQ(lives.Lifes(), 6);
  Tap("UnlimitedButton");
  EXPECT_TRUE(lives.UnlimitedLifes());
  EXPECT_EQ(scene_.lives->lifesCount->text, "<size=150%>\u221E");
  EXPECT_FALSE(dynamic_cast<engine::UiNode*>(scene_.lives->addLiveButton->Parent())->visible);
  EXPECT_FALSE(dynamic_cast<engine::UiNode*>(scene_.lives->unlimButtot->Parent())->visible);
  Seconds(0.1);
  ExpectLifeShopFits(*scene_.lives, "unlimited lives");
}

// Under the count, the shop says when the next life comes, that the lives are full, or how long the
// unlimited lives last, and goes on counting while it is open; under the panel, the gold to spend.
TEST_F(MetaWindowsTest, TheLifeShopCountsDownToTheNextLifeAndTheEndOfUnlimitedLives) {
  Open();
  LifesManager& lives = *LifesManager::Instance;
  auto timer = [this] {
    auto* label = dynamic_cast<engine::Label*>(scene_.lives->lifesTimer->Find("LifesTimer"));
    return label ? label->text : std::string("(none)");
  };
  auto clock = [this] { return scene_.lives->lifesTimer->Find("Clock"); };
  PlayerDataManager::SetGold(100);
  Show(*scene_.lives);
  EXPECT_EQ(timer(), "Full");
  EXPECT_FALSE(dynamic_cast<engine::UiNode*>(clock())->visible) << "nothing to count";
  auto* gold = dynamic_cast<engine::Label*>(scene_.lives->Find("GoldBalanceCount"));
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->text, "100");
  lives.SetLifes(3);
  lives.SetLifeSpendTime(Clock().Now() - 5 * engine::kTicksPerMinute);
  Seconds(0.1);
  EXPECT_EQ(timer(), "9:59");  // 10 minutes less a tenth of a second, in whole seconds
  EXPECT_TRUE(dynamic_cast<engine::UiNode*>(clock())->visible);
  Seconds(1.0);
  EXPECT_EQ(timer(), "9:58") << "it counts on while the shop is open";
  Tap("UnlimitedButton");
  ASSERT_TRUE(lives.UnlimitedLifes());
  EXPECT_EQ(timer(), "0:59:59");  // an hour, less the press
  EXPECT_EQ(gold->text, std::to_string(PlayerDataManager::Gold()));
  ExpectLifeShopFits(*scene_.lives, "unlimited lives with their countdown");
}

TEST_F(MetaWindowsTest, TheStarsRewardIsClaimedAtItsThresholdOnceAndTheButtonFollows) {
  Open();
  PlayerDataManager::SetLastOpenLevel(11);
  for (int level = 1; level <= 10; ++level) PlayerDataManager::SetLevelStars(level, 3);
  scene_.starsButton->Setup();
  EXPECT_EQ(scene_.starsButton->starsRewardText->text, "30/30");
  EXPECT_TRUE(scene_.starsButton->light->visible);
  Tap("StarsRewardPress");
  Seconds(0.6);
  ASSERT_TRUE(scene_.stars->IsActive());
  EXPECT_TRUE(scene_.stars->claimButton->visible);
  const int gold = PlayerDataManager::Gold();
  Tap("StarsClaimButton");
  EXPECT_EQ(PlayerDataManager::GetLastClaimedReward(1), 30);
  EXPECT_GT(PlayerDataManager::Gold(), gold);
  EXPECT_TRUE(scene_.reward->IsUp());
  EXPECT_FALSE(scene_.stars->claimButton->visible) << "not twice";
  EXPECT_TRUE(scene_.stars->starsLeftTextGO->visible);
  EXPECT_EQ(scene_.starsButton->starsRewardText->text, "30/60");
  EXPECT_FALSE(scene_.starsButton->light->visible);
  // The back key closes the popup first, then the window.
  Seconds(0.5);
  game_->Back();
  Seconds(0.6);
  EXPECT_FALSE(scene_.reward->IsUp());
  EXPECT_TRUE(scene_.stars->IsActive());
  game_->Back();
  Seconds(0.6);
  EXPECT_FALSE(scene_.stars->IsOpen());
}

// ---- Pictures

std::filesystem::path Output(const std::string& file) {
  std::filesystem::create_directories(UI_TEST_OUTPUT);
  return std::filesystem::path(UI_TEST_OUTPUT) / file;
}

// The device's language for one game: the texts are loaded again for it, and again after.
struct ScopedLanguage {
  explicit ScopedLanguage(const char* locale) {
    setenv("LC_ALL", locale, 1);
    Localisation::Reset();
  }
  ~ScopedLanguage() {
    unsetenv("LC_ALL");
    Localisation::Reset();
  }
};

TEST_F(MetaWindowsTest, PicturesOfEveryWindowInFiveLanguagesAtTwoSizes) {
  struct Language {
    const char* locale;
    const char* name;
  } languages[] = {{"en_GB.UTF-8", "en"},
                   {"de_DE.UTF-8", "de"},
                   {"ar_EG.UTF-8", "ar"},
                   {"th_TH.UTF-8", "th"},
                   {"ja_JP.UTF-8", "ja"}};
  for (const Language& language : languages) {
    for (const char* size : {"1080x1920", "540x960"}) {
      if (std::string(language.name) != "en" && std::string(size) != "1080x1920" &&
          std::string(language.name) != "de")
        continue;
      ScopedLanguage scoped(language.locale);
      game_.reset();
      scene_ = {};
      Open({"--window", size});
      PlayerDataManager::SetLastOpenLevel(12);
      for (int level = 1; level <= 11; ++level) PlayerDataManager::SetLevelStars(level, level % 3 + 1);
      PlayerDataManager::SetGold(1234);
      PlayerDataManager::SetPowerHit(3);
      LifesManager::Instance->SetLifes(2);
      Seconds(1.0);
      Quests& quests = *Quests::Instance;
      ClockTo("2024-07-02T10:00:00");
      Seconds(0.1);
      ClockTo("2024-07-03T10:00:00");
      Seconds(0.1);
      quests.AddQuestCount(quests.GetQuestData()[0].quest.type, 1000000);
      scene_.starsButton->Setup();
      const std::string tag = std::string(language.name) + "_" + size;
      // Every window in English and German; the windows with the most words in the other three.
      const bool every = std::string(language.name) == "en" || std::string(language.name) == "de";
      std::vector<AnimatedWindow*> windows{scene_.quests, scene_.stars, scene_.lives, scene_.info};
      if (every) windows.insert(windows.end(), {scene_.chests, scene_.gold, scene_.boosters, scene_.bag});
      for (AnimatedWindow* w : windows) {
        Show(*w);
        EXPECT_TRUE(game_->Screenshot(Output("meta_" + std::string(w->ClassName()) + "_" + tag + ".png")));
        scene_.menu->CloseCurrentWindow();
        Seconds(0.4);
      }
      if (!every) continue;
      // The two popups over their windows.
      Show(*scene_.chests);
      scene_.chestPopup->ShowRewardMessage({RewardType::GOLD, 11});
      Seconds(0.6);
      EXPECT_TRUE(game_->Screenshot(Output("meta_WindowVideoReward_" + tag + ".png")));
      Tap("ChestTap");
      Seconds(0.6);
      EXPECT_TRUE(game_->Screenshot(Output("meta_WindowVideoRewardOpen_" + tag + ".png")));
      Tap("VideoRewardOk");
      Seconds(0.6);
      scene_.menu->CloseCurrentWindow();
      Seconds(0.6);
      Show(*scene_.stars);
      scene_.reward->ShowRewardMessage(
          {{RewardType::LIFES_UNLIM, 2}, {RewardType::GOLD, 40}, {RewardType::COLOR_BOMB, 1}});
      Seconds(0.6);
      EXPECT_TRUE(game_->Screenshot(Output("meta_WindowReward_" + tag + ".png")));
    }
  }
}

}  // namespace
}  // namespace velvoria
