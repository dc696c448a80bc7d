/*
 * Offers gold in one of two ways: for a rewarded video, or, where there are no ads, as a gift with
 * a wait between takings. SetUp picks the way at each opening and resets the visit; without ads,
 * Update then calls ShowGift to switch between button and countdown. OnWatchvideoButton gives the
 * gold and swaps the button for the reward picture. The free function at the end decides whether
 * and where the shop opens.
 */
#include "game/ui/WindowGoldShop.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/meta/Shops.h"
#include "game/meta/VideoChests.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/Localisation.h"
#include "game/ui/GameMenu.h"
#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;

WindowGoldShop::WindowGoldShop()
    : AnimatedWindow("WindowGoldShop", {900, 980}), goldReward(Shops::goldReward) {
  AddWindowFrame(*this, "Gold");
  AddPicture(*this, "GoldPicture", "reward_gold_many", {330, 330}, {0, 190});
  goldRewardText = &AddNumber(*this, "GoldRewardText", {300, 110}, {170, 60}, 84, kGold);
  text = &AddWords(*this, "Text", "GoldShopText", {740, 150}, {0, -80}, 48, kBody);
  text->minFontSize = 28;
  // The button, the countdown and the reward picture all stand at (0, -300), so only one of them
  // may be visible at a time.
  VideoButton = &AddPill(*this, "GoldVideoButton", "ui_button_gold", "", {460, 150}, {0, -300},
                         [this] { OnWatchvideoButton(); });
  videoIcon = &AddPicture(*VideoButton, "Video", "icon_video", {96, 96}, {-130, 4});
  giftWaitText = &AddNumber(*this, "GoldWaitText", {740, 150}, {0, -300}, 44, kBody);
  giftWaitText->outlineWidth = 0;
  giftWaitText->visible = false;
  goldRewardButtonText = &AddNumber(*VideoButton, "Reward", {220, 100}, {50, 4}, 64, engine::Color::White());
  AddGoldAnimation = &AddChild<engine::UiNode>("AddGoldAnimation", engine::Vec2{600, 160});
  AddGoldAnimation->SetLocalPosition({0, -300});
  AddPicture(*AddGoldAnimation, "Coin", "reward_gold", {140, 140}, {-110, 0});
  // Written once here, unlike the other two reward texts, which SetUp writes again at each
  // opening.
  AddNumber(*AddGoldAnimation, "Added", {220, 110}, {70, 0}, 80, kGold).text =
      "+" + std::to_string(goldReward);
  AddGoldAnimation->visible = false;
  AddGoldBalance(*this);
}

void WindowGoldShop::SetUp() {
  const std::string reward = "+" + std::to_string(goldReward);
  goldRewardButtonText->text = reward;
  goldRewardText->text = reward;
  VideoButton->visible = true;
  AddGoldAnimation->visible = false;
  gifted_ = false;
  const bool withoutAds = WithoutAds();
  text->SetKey(withoutAds ? "GoldGiftText" : "GoldShopText");
  videoIcon->sprite = withoutAds ? "ui_icon_coin" : "icon_video";
  giftWaitText->visible = false;
  withoutAds_ = withoutAds;
  if (withoutAds) {
    // Kept as a moment and not as a remaining time, so ShowGift only has to subtract the clock:
    // with 300 left at 1000 it holds 1300, and at 1100 that gives 200.
    giftReadyAt_ = LocalClock().Now() + Shops::GoldGiftWaitLeft(LocalClock());
    ShowGift();
  }
}

void WindowGoldShop::Update() {
  AnimatedWindow::Update();
  if (withoutAds_ && IsOpen()) ShowGift();
}

void WindowGoldShop::ShowGift() {
  // Held at zero once the moment has passed; a negative value would fail both tests below and
  // leave neither button nor countdown.
  const std::int64_t left = std::max<std::int64_t>(0, giftReadyAt_ - LocalClock().Now());
  // After the gold, its picture stays for this visit; otherwise the button or the time to the next.
  VideoButton->visible = left == 0 && !gifted_;
  giftWaitText->visible = left > 0 && !gifted_;
  if (giftWaitText->visible)
    giftWaitText->text = VideoChests::CountdownText(
        left, Localisation::GetString("NextGold"), Localisation::GetString("Hours"),
        Localisation::GetString("Minutes"), Localisation::GetString("Seconds"));
}

void WindowGoldShop::OnWatchvideoButton() {
  if (WithoutAds()) {
    // The shop logic has the last word on the wait; any result but Bought leaves the window
    // unchanged.
    if (Shops::TakeGoldGift(LocalClock()) != Purchase::Bought) return;
    // Keeps ShowGift, which runs again on the next update, from putting the new countdown over the
    // reward picture.
    gifted_ = true;
    giftReadyAt_ = LocalClock().Now() + Shops::goldGiftWait;
    PlayChestSound();
    VideoButton->visible = false;
    AddGoldAnimation->visible = true;
    return;
  }
  if (!RewardedVideoLoaded()) return;
  // The gold is added in the callback and only for a video watched to its end. The balance is read
  // there, not before the video, so a change made meanwhile is kept.
  ShowRewardedVideo(*this, [this](bool watched) {
    if (!watched) return;
    PlayerDataManager::SetGold(PlayerDataManager::Gold() + goldReward);
    PlayChestSound();
    VideoButton->visible = false;
    AddGoldAnimation->visible = true;
  });
}

namespace MetaUi {

// The game screen's menu is tried first and ends the call. Elsewhere the shop is looked up in the
// scene of the calling node, and nothing happens if there is no world or no shop.
void ShowGoldShopOfActiveScene(engine::Node& from) {
  engine::World* world = from.GetWorld();
  if (!world) return;
  // The game screen opens its own.
  if (world->Scenes().ActiveSceneIndex() == SceneIndexes::Game && GameMenu::Instance) {
    GameMenu::Instance->ShowGoldShopWindow();
    return;
  }
  WindowGoldShop* shop = FindInScene<WindowGoldShop>(from);
  if (!shop) return;
  // On the map the shop only opens when it has a video to offer, or gives its gold without one.
  if (world->Scenes().ActiveSceneIndex() == SceneIndexes::Map && !RewardedVideoLoaded() && !WithoutAds())
    return;
  OpenOnStack(from, *shop);
}

}  // namespace MetaUi

}  // namespace velvoria
