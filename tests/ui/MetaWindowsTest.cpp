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
#include "game/services/AdsManager.h"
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
  Tap("QuestSlotButton1");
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
  Tap("QuestClaim1");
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

// A quest's first steps show on its bar however small a share they are (a fill under 40 units wide
// used to be left out): the slot shows its quest at 1 of 120.
TEST_F(MetaWindowsTest, AQuestsBarShowsItsFirstStep) {
  Open({}, [] { PlayerDataManager::SetLastOpenLevel(8); });
  Tap("QuestsButton");
  Seconds(0.6);
  ASSERT_EQ(scene_.quests->Slots().size(), 1u);
  QuestSlot& slot = *scene_.quests->Slots()[0];
  QuestData data = slot.Data();
  data.quest.TargetCount = 120;
  data.progressCount = 1;
  slot.Enable(data);
  Seconds(0.1);
  EXPECT_EQ(slot.progressText->text, "1/120");
  auto* mask = dynamic_cast<engine::UiNode*>(slot.progressBar->Find("FillMask"));
  ASSERT_NE(mask, nullptr);
  EXPECT_NEAR(mask->size.x, slot.progressBar->size.x / 120.0f, 0.5f);
  auto* fill = dynamic_cast<engine::UiNode*>(mask->Find("Fill"));
  EXPECT_TRUE(fill && fill->visible && fill->size.x > 40.0f) << "the fill is whole, shown through the mask";
}

// Three quests, the middle one claimed, and the next day's quest arriving while its slot leaves: the
// new quest takes the freed row once the slot is gone, not the third card's place.
TEST_F(MetaWindowsTest, AQuestArrivingDuringAClaimTakesTheFreedRow) {
  Open({}, [] { PlayerDataManager::SetLastOpenLevel(8); });
  Quests& quests = *Quests::Instance;
  ClockTo("2024-07-02T10:00:00");
  Seconds(0.1);
  ClockTo("2024-07-03T10:00:00");
  Seconds(0.1);
  ASSERT_EQ(quests.GetQuestData().size(), 3u);
  const QuestData middle = quests.GetQuestData()[1];
  quests.AddQuestCount(middle.quest.type, middle.quest.TargetCount);
  Show(*scene_.quests);
  ASSERT_EQ(scene_.quests->Slots().size(), 3u);
  for (engine::UiNode* waiting : scene_.quests->waitingRows) EXPECT_FALSE(waiting->visible);
  ASSERT_EQ(scene_.quests->Slots()[1]->Data().questNumebr, middle.questNumebr);
  Tap("QuestClaim2");
  EXPECT_EQ(quests.GetQuestState(middle.questNumebr), QuestState::NotAvailable);
  ClockTo("2024-07-04T09:00:00");
  Seconds(0.1);
  ASSERT_TRUE(scene_.quests->pendingNewQuest.has_value());
  Seconds(1.5);
  ASSERT_FALSE(scene_.quests->questHidenAnimation);
  const std::vector<QuestSlot*> slots = scene_.quests->Slots();
  ASSERT_EQ(slots.size(), 3u);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(slots[static_cast<std::size_t>(row - 1)]->Row(), row);
  EXPECT_EQ(slots[1]->Data().questNumebr, middle.questNumebr) << "the new quest fills the freed slot";
  EXPECT_FALSE(slots[1]->Data().questShowed);
  // No two cards overlap, and the new one is pressable by its row's name.
  for (std::size_t a = 0; a < slots.size(); ++a)
    for (std::size_t b = a + 1; b < slots.size(); ++b)
      EXPECT_TRUE(slots[a]->CanvasRect().min.y >= slots[b]->CanvasRect().max.y) << a << " over " << b;
  EXPECT_EQ(game_->Find("QuestSlotButton2"), slots[1]->button);
  for (engine::UiNode* waiting : scene_.quests->waitingRows) EXPECT_FALSE(waiting->visible);
}

// Rows without a quest wait for theirs: the first says tomorrow, the next in 2 and 3 days; with no quest
// at all the window's own note is the first row's words.
TEST_F(MetaWindowsTest, RowsWithoutAQuestSayWhenTheirQuestComes) {
  Open({}, [] { PlayerDataManager::SetLastOpenLevel(8); });
  Quests& quests = *Quests::Instance;
  const auto inDays = [](int n) {
    std::string text = Localisation::GetString("QuestInDays");
    text.replace(text.find('#'), 1, std::to_string(n));
    return text;
  };
  const auto expectRows = [this](std::vector<std::string> words, const char* when) {
    SCOPED_TRACE(when);
    for (std::size_t row = 0; row < words.size(); ++row) {
      EXPECT_EQ(scene_.quests->waitingRows[row]->visible, !words[row].empty()) << row + 1;
      if (!words[row].empty() && scene_.quests->waitingTexts[row]->visible) {
        EXPECT_EQ(scene_.quests->waitingTexts[row]->text, words[row]) << row + 1;
      }
    }
  };
  Show(*scene_.quests);
  expectRows({"", Localisation::GetString("NextQuest"), inDays(2)}, "one quest");
  scene_.menu->CloseCurrentWindow();
  Seconds(0.6);
  ClockTo("2024-07-02T10:00:00");
  Seconds(0.1);
  Show(*scene_.quests);
  expectRows({"", "", Localisation::GetString("NextQuest")}, "two quests");
  // Both claimed: the note and the waiting rows fill the window.
  for (const QuestData& data : quests.GetQuestData()) quests.AddQuestCount(data.quest.type, 1000000);
  scene_.menu->CloseCurrentWindow();
  Seconds(0.6);
  Show(*scene_.quests);
  Tap("QuestClaim1");
  Seconds(1.5);
  Tap("QuestClaim2");
  Seconds(1.5);
  EXPECT_TRUE(quests.GetQuestData().empty());
  EXPECT_TRUE(scene_.quests->nextQuestText->visible);
  EXPECT_FALSE(scene_.quests->waitingTexts[0]->visible) << "said once, by the note";
  expectRows({Localisation::GetString("NextQuest"), inDays(2), inDays(3)}, "none");
  EXPECT_FALSE(scene_.quests->playButton->visible) << "nothing to play here: no map listens";
}

// Unlimited lives of a quest count minutes, and the slot says the time, as the stars rewards do.
TEST_F(MetaWindowsTest, AQuestsUnlimitedLivesRewardSaysItsTime) {
  Open();
  const std::string h = Localisation::GetString("Hours"), m = Localisation::GetString("Minutes");
  struct Case {
    PlayerReward reward;
    std::string listed, added;
  } cases[] = {
      {{RewardType::LIFES_UNLIM, 30}, "30" + m, "+30" + m},
      {{RewardType::LIFES_UNLIM, 120}, "2" + h, "+2" + h},
      {{RewardType::LIFES_UNLIM, 90}, "1" + h + " 30" + m, "+1" + h + " 30" + m},
      {{RewardType::GOLD, 25}, "x25", "+25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listed);
    EXPECT_EQ(MetaUi::QuestRewardText(c.reward), c.listed);
    EXPECT_EQ(MetaUi::QuestRewardText(c.reward, "+"), c.added);
    QuestData data;
    data.questNumebr = 1;
    data.quest = {QuestType::CompleteLevels, 2, false, {c.reward}};
    data.progressCount = 2;
    auto& slot = game_->Find("MetaCanvas")->AddChild<QuestSlot>();
    slot.Enable(data);
    EXPECT_EQ(slot.rewardText->text, c.listed);
    // Its "Click" has played, its "Hide" plays with the reward added.
    engine::NodeRef<QuestSlot> leaving(&slot);
    slot.StartHide();
    Seconds(0.6);
    ASSERT_TRUE(leaving.Get());
    EXPECT_TRUE(leaving->addedReward->visible);
    EXPECT_EQ(leaving->addedRewardText->text, c.added);
    Seconds(1.0);
  }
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

// An ad service that has no video to show, as a phone may be: the mediator's second provider beside the
// desktop's, which has none at all.
class NoVideoYet : public AdsMediator::IAdsProvider {
 public:
  bool IsInitialized() const override { return true; }
  int TopBannerPriority() const override { return 0; }
  void SetTopBannerPriority(int) override {}
  int BottomBannerPriority() const override { return 0; }
  void SetBottomBannerPriority(int) override {}
  int VideoPriority() const override { return 0; }
  void SetVideoPriority(int) override {}
  int RewardedVideoPriority() const override { return 0; }
  void SetRewardedVideoPriority(int) override {}
  void Initialize() override {}
  bool IsTopBannerLoaded() override { return false; }
  bool IsBottomBannerLoaded() override { return false; }
  bool IsTopBannerActive() override { return false; }
  bool IsBottomBannerActive() override { return false; }
  bool IsVideoLoaded() override { return false; }
  bool IsRewardedVideoLoaded() override { return false; }
  void ShowTopBanner() override {}
  void ShowBottomBanner() override {}
  void CloseTopBanner() override {}
  void CloseBottomBanner() override {}
  void ShowVideo(std::function<void()>) override {}
  void ShowRewardedVideo(std::function<void(bool)>) override {}
};

TEST_F(MetaWindowsTest, WithoutAVideoTheChestsAreLockedAndSaySo) {
  Open({"--ads", "desktop"});
  NoVideoYet service;
  ASSERT_NE(AdsMediator::AdsManager::Instance, nullptr);
  AdsMediator::AdsManager::Instance->AddProvider(service);
  struct Remove {
    NoVideoYet& provider;
    ~Remove() {
      if (AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance) ads->RemoveProvider(provider);
    }
  } remove{service};
  ASSERT_FALSE(MetaUi::WithoutAds());
  Show(*scene_.chests);
  Seconds(0.5);
  EXPECT_FALSE(scene_.chests->VideoAvailable());
  EXPECT_EQ(scene_.chests->descriptionText->text, Localisation::GetString("VideoNotLoaded"));
  for (VideoRewardButton* button : scene_.chests->videoRewardButtons) {
    EXPECT_EQ(button->LastTrigger(), "CloseNoVideo");
    EXPECT_EQ(button->textGray->text, Localisation::GetString("Locked"));
  }
}

// The desktop can never show an ad: a chest opens on a tap once its wait is over, as a watched video
// would open it, and the waits between chests are the same.
TEST_F(MetaWindowsTest, WithoutAnyAdsAChestOpensOnATapOnceItsWaitIsOver) {
  Open({"--ads", "desktop"});
  ASSERT_TRUE(MetaUi::WithoutAds());
  Show(*scene_.chests);
  Seconds(0.5);
  ASSERT_TRUE(scene_.chests->VideoAvailable());
  EXPECT_EQ(scene_.chests->descriptionText->text, Localisation::GetString("TapChest"));
  for (VideoRewardButton* button : scene_.chests->videoRewardButtons) {
    EXPECT_EQ(button->LastTrigger(), "CloseVideo");
    EXPECT_EQ(button->videoBadge->alpha, 0.0f) << "no video to promise";
  }
  const PlayerReward reward = scene_.chests->Chests().Reward(4);
  const int gold = PlayerDataManager::Gold();
  Tap("VideoRewardButton4");
  Seconds(0.6);
  ASSERT_TRUE(scene_.chestPopup->IsUp());
  EXPECT_TRUE(scene_.chests->Chests().IsOpen(4));
  if (reward.type == RewardType::GOLD) {
    EXPECT_EQ(PlayerDataManager::Gold(), gold + reward.count);
  }
  Tap("ChestTap");
  Seconds(0.5);
  Tap("VideoRewardOk");
  Seconds(0.6);
  // Locked for 20 minutes, then the next opens on a tap again.
  EXPECT_EQ(scene_.chests->descriptionText->text.rfind(Localisation::GetString("NextTry"), 0), 0u);
  Tap("VideoRewardButton1");
  Seconds(0.6);
  EXPECT_FALSE(scene_.chests->Chests().IsOpen(1));
  EXPECT_FALSE(scene_.chestPopup->IsUp());
  Clock().Set(Clock().Now() + 20 * engine::kTicksPerMinute);
  Seconds(0.3);
  EXPECT_EQ(scene_.chests->videoRewardButtons[0]->LastTrigger(), "CloseVideo");
  Tap("VideoRewardButton1");
  Seconds(0.6);
  EXPECT_TRUE(scene_.chests->Chests().IsOpen(1));
  EXPECT_EQ(scene_.chests->Chests().OpenCount(), 2);
  // No video was watched, so none is reported.
  game_->GetGame().Analytics().LogEvent("end");
  std::ifstream log(game_->GetGame().Analytics().File());
  std::string line;
  while (std::getline(log, line)) EXPECT_EQ(line.find("ChestVideoWatched"), std::string::npos) << line;
}

// The desktop's gold shop gives its 5 gold without a video, once per wait: the bag's gold plus opens it,
// it gives the gold, and until the wait is over it counts down to the next instead of offering it.
TEST_F(MetaWindowsTest, WithoutAnyAdsTheGoldShopGivesItsGoldOncePerWait) {
  Open({"--ads", "desktop"});
  PlayerDataManager::SetGold(3);
  Show(*scene_.bag);
  Tap("AddGoldButton");
  Seconds(0.6);
  ASSERT_EQ(scene_.menu->CurrentWindow(), scene_.gold) << "the bag's gold plus opens the shop";
  EXPECT_EQ(scene_.gold->text->Key(), "GoldGiftText");
  EXPECT_EQ(scene_.gold->videoIcon->sprite, "ui_icon_coin");
  ASSERT_TRUE(scene_.gold->VideoButton->visible);
  Tap("GoldVideoButton");
  EXPECT_EQ(PlayerDataManager::Gold(), 3 + Shops::goldReward);
  EXPECT_FALSE(scene_.gold->VideoButton->visible);
  EXPECT_TRUE(scene_.gold->AddGoldAnimation->visible);
  // Opened again within the wait: the time to the next gold, and a press where the button was gives none.
  scene_.menu->CloseCurrentWindow();
  Seconds(0.6);
  Clock().Set(Clock().Now() + 5 * engine::kTicksPerMinute);
  Show(*scene_.gold);
  EXPECT_FALSE(scene_.gold->VideoButton->visible);
  ASSERT_TRUE(scene_.gold->giftWaitText->visible);
  EXPECT_EQ(scene_.gold->giftWaitText->text.rfind(Localisation::GetString("NextGold"), 0), 0u);
  EXPECT_NE(scene_.gold->giftWaitText->text.find("14" + Localisation::GetString("Minutes")),
            std::string::npos)
      << scene_.gold->giftWaitText->text;
  game_->TapCanvas(scene_.gold->VideoButton->CanvasRect().Centre());
  Seconds(0.3);
  EXPECT_EQ(PlayerDataManager::Gold(), 3 + Shops::goldReward);
  // The wait runs out while the shop is open: the gold is offered again.
  Clock().Set(Clock().Now() + 15 * engine::kTicksPerMinute);
  Seconds(0.1);
  EXPECT_FALSE(scene_.gold->giftWaitText->visible);
  ASSERT_TRUE(scene_.gold->VideoButton->visible);
  Tap("GoldVideoButton");
  EXPECT_EQ(PlayerDataManager::Gold(), 3 + 2 * Shops::goldReward);
  // The clock set back a day does not stretch the wait beyond its length.
  Clock().Set(Clock().Now() - engine::kTicksPerDay);
  EXPECT_LE(Shops::GoldGiftWaitLeft(Clock()), Shops::goldGiftWait);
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

// Distinct colours a drawn window shows at least in a grid of samples over its rectangle (its panel,
// ribbon, buttons and texts); an area nothing was drawn on shows one.
constexpr int kDrawnColours = 12;

// A picture of the game for looking at, checked: it shows `window` drawn over its whole rectangle and
// all of that rectangle on the screen.
void Picture(testing::GameHarness& game, const engine::UiNode& window, const std::string& file) {
  SCOPED_TRACE(file);
  const std::filesystem::path path = Output(file);
  ASSERT_TRUE(game.Screenshot(path));
  const testing::GameHarness::PictureArea picture = game.ReadPicture(path, window.CanvasRect());
  EXPECT_TRUE(picture.read);
  EXPECT_TRUE(picture.inside) << window.Name() << " reaches off the screen";
  EXPECT_GE(picture.colours, kDrawnColours) << window.Name() << " is not drawn";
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
      // Only the pictures are painted: the frames between lay out and animate as drawn ones do.
      game_->GetEngine().SetFramesDrawn(false);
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
        Picture(*game_, *w, "meta_" + std::string(w->ClassName()) + "_" + tag + ".png");
        scene_.menu->CloseCurrentWindow();
        Seconds(0.4);
      }
      if (!every) continue;
      // The two popups over their windows.
      Show(*scene_.chests);
      scene_.chestPopup->ShowRewardMessage({RewardType::GOLD, 11});
      Seconds(0.6);
      Picture(*game_, *scene_.chestPopup, "meta_WindowVideoReward_" + tag + ".png");
      Tap("ChestTap");
      Seconds(0.6);
      Picture(*game_, *scene_.chestPopup, "meta_WindowVideoRewardOpen_" + tag + ".png");
      Tap("VideoRewardOk");
      Seconds(0.6);
      scene_.menu->CloseCurrentWindow();
      Seconds(0.6);
      Show(*scene_.stars);
      scene_.reward->ShowRewardMessage(
          {{RewardType::LIFES_UNLIM, 2}, {RewardType::GOLD, 40}, {RewardType::COLOR_BOMB, 1}});
      Seconds(0.6);
      Picture(*game_, *scene_.reward, "meta_WindowReward_" + tag + ".png");
    }
  }
}

// The quest window with one and two quests and right after a claim with the next quest arrived, and the
// desktop's chests and gold shop (no ads at all), at both sizes, in English and German.
TEST_F(MetaWindowsTest, PicturesOfTheQuestsAndTheWindowsWithoutAds) {
  for (const char* locale : {"en_GB.UTF-8", "de_DE.UTF-8"}) {
    for (const char* size : {"1080x1920", "540x960"}) {
      ScopedLanguage scoped(locale);
      game_.reset();
      scene_ = {};
      Open({"--ads", "desktop", "--window", size}, [] { PlayerDataManager::SetLastOpenLevel(8); });
      game_->GetEngine().SetFramesDrawn(false);  // only the pictures are painted
      const std::string tag = std::string(locale).substr(0, 2) + "_" + size;
      const auto shoot = [&](const std::string& what) {
        AnimatedWindow* open = scene_.menu->CurrentWindow();
        ASSERT_NE(open, nullptr) << what;
        Picture(*game_, *open, "meta_" + what + "_" + tag + ".png");
      };
      Quests& quests = *Quests::Instance;
      Show(*scene_.quests);
      shoot("QuestsOne");
      scene_.menu->CloseCurrentWindow();
      Seconds(0.6);
      ClockTo("2024-07-02T10:00:00");
      Seconds(0.1);
      Show(*scene_.quests);
      shoot("QuestsTwo");
      scene_.menu->CloseCurrentWindow();
      Seconds(0.6);
      ClockTo("2024-07-03T10:00:00");
      Seconds(0.1);
      const QuestData middle = quests.GetQuestData()[1];
      quests.AddQuestCount(middle.quest.type, middle.quest.TargetCount);
      Show(*scene_.quests);
      Tap("QuestClaim2");
      shoot("QuestsClaiming");
      ClockTo("2024-07-04T09:00:00");
      Seconds(1.6);
      shoot("QuestsClaimedAndArrived");
      scene_.menu->CloseCurrentWindow();
      Seconds(0.6);
      Show(*scene_.chests);
      Seconds(0.3);
      shoot("ChestsWithoutAds");
      Tap("VideoRewardButton2");
      Seconds(0.6);
      Tap("ChestTap");
      Seconds(0.6);
      Tap("VideoRewardOk");
      Seconds(0.8);
      shoot("ChestsWithoutAdsWaiting");
      scene_.menu->CloseCurrentWindow();
      Seconds(0.6);
      Show(*scene_.gold);
      shoot("GoldShopWithoutAds");
      Tap("GoldVideoButton");
      scene_.menu->CloseCurrentWindow();
      Seconds(0.6);
      Show(*scene_.gold);
      shoot("GoldShopWithoutAdsWaiting");
    }
  }
}

}  // namespace
}  // namespace velvoria
