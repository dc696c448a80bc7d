/*
 * Sells lives and keeps the window in step with LifesManager. A buy button calls Shops, hands the
 * result to After, and After calls Refresh, which rereads the lives, chooses the offers to show
 * and has LayOut place them. The manager's events lead to the same Refresh while the window is
 * enabled. The free-life button is handled apart: SetUp alone decides whether to show it, and
 * later steps only hide it, so each change to it must be followed by LayOut.
 */
#include "game/ui/WindowLifeShop.h"

#include <algorithm>
#include <vector>

#include "game/meta/Shops.h"
#include "game/progress/LifesManager.h"
#include "game/services/Localisation.h"
#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

namespace {

// One offer: a row with a picture, a word and its buy button.
engine::Button& AddOffer(engine::Node& window, const std::string& name, const std::string& picture,
                         const std::string& key, float y, engine::Label** price, std::function<void()> buy) {
  // The button is a direct child of the row, which RowOf relies on, and the label is named "Word",
  // by which the constructor finds it again. The price label is handed back through price and
  // stays without a number until SetUp fills it.
  auto& row = AddPicture(window, name + "Row", "ui_row", {800, 180}, {0, y}, kRowSlice);
  AddPicture(row, "Picture", picture, {130, 130}, {-310, 0});
  auto& word = AddWords(row, "Word", key, {330, 110}, {-60, 0}, 46, kTitle);
  word.align = engine::TextAlign::Left;
  engine::Button& button = AddPill(row, name, "ui_button_gold", "", {270, 130}, {240, 0}, std::move(buy));
  AddPicture(button, "Coin", "reward_gold", {70, 70}, {-75, 4});
  *price = &AddNumber(button, "Price", {140, 84}, {35, 4}, 52, engine::Color::White());
  return button;
}

// The countdown under the heart, read again every frame: the time to the next life, the time left of
// unlimited lives (both beside a stopwatch), or the localised "Full".
class LifesCountdown : public engine::Image {
 public:
  LifesCountdown() : Image("LifesCountdown", "ui_counter_plate", {380, 84}) {
    slice = engine::SpriteSlice{40, 40, 40, 40, 1.0f};
    clock_ = &AddPicture(*this, "Clock", "ui_icon_clock", {64, 64}, {-140, 2});
    text_ = &AddNumber(*this, "LifesTimer", {250, 66}, {30, 2}, 46, engine::Color::White());
  }
  void OnEnable() override {
    Image::OnEnable();
    // Refreshed at once, so the plate does not appear with old text before its first Update.
    Refresh();
  }
  void Update() override { Refresh(); }

 private:
  void Refresh() {
    const LifesManager* lives = LifesManager::Instance;
    if (!lives) return;
    const bool counting = lives->UnlimitedLifes() || lives->Lifes() < lives->MaxLifes();
    text_->text = lives->LifesTimerText(Localisation::GetString(LifesManager::kFullKey));
    clock_->visible = counting;
    // The text makes room for the stopwatch while counting and moves to the centre when the clock
    // is hidden.
    text_->SetLocalPosition({counting ? 30.0f : 0.0f, 2});
  }
  engine::Image* clock_;
  engine::Label* text_;
};

// Only for buttons made by AddOffer, whose parent is the row image. The cast result is
// dereferenced unchecked, so another kind of parent would crash here.
engine::UiNode& RowOf(engine::Button& button) {
  return *dynamic_cast<engine::UiNode*>(button.Parent());
}

}  // namespace

// The heights given here are only starting values for the heart, the count, the timer, the offer
// rows and the free-life button: LayOut moves them all and resizes the window. To change the
// vertical arrangement, edit the constants there.
WindowLifeShop::WindowLifeShop() : AnimatedWindow("WindowLifeShop", {920, 1300}) {
  AddWindowFrame(*this, "Lives");
  heart = &AddPicture(*this, "Heart", "reward_life", {260, 260}, {0, 420});
  lifesCount = &AddNumber(*this, "LifesCount", {240, 110}, {0, 410}, 76, engine::Color::White());
  lifesCount->richText = true;
  lifesTimer = &AddChild<LifesCountdown>();
  refilButtot = &AddOffer(*this, "RefillButton", "reward_life", "Refill", 190, &refilPriceText,
                          [this] { OnRefilLifesButton(); });
  addLiveButton = &AddOffer(*this, "AddLifeButton", "reward_life", "OneLife", -10, &addOnePriceText,
                            [this] { OnAdd1LifeButton(); });
  unlimButtot = &AddOffer(*this, "UnlimitedButton", "reward_life_unlim", "UnlimitedLives", -210,
                          &unlimPriceText, [this] { OnUnlimitedLifesButton(); });
  // The unlimited row says for how long under its name.
  engine::UiNode& unlimRow = RowOf(*unlimButtot);
  // Raised and made lower to fit the second line: the name now covers heights 64 down to -20 in
  // the row, and the line below it -26 down to -74.
  if (auto* word = dynamic_cast<engine::UiNode*>(unlimRow.Find("Word"))) {
    word->size.y = 84;
    word->SetLocalPosition({-60, 22});
  }
  AddWords(unlimRow, "Hour", "OneHour", {330, 48}, {-60, -50}, 34, kGold).align = engine::TextAlign::Left;
  videoButton = &AddPill(*this, "FreeLifeButton", "ui_button_green", "FreeLife", {520, 150}, {0, -430},
                         [this] { OnVideoButton(); });
  if (auto* label = dynamic_cast<engine::UiNode*>(videoButton->Find("Label")))
    label->SetLocalPosition({50, 4});
  AddPicture(*videoButton, "Video", "icon_video", {96, 96}, {-180, 4});
  AddGoldBalance(*this);
}

// The events belong to the class, not to one manager object, so subscriptions are held only while
// the window is enabled. OnDisable must remove the same two handlers, or the events would go on
// calling a window that is closed or gone.
void WindowLifeShop::OnEnable() {
  AnimatedWindow::OnEnable();
  LifesManager::LifesCountChanged.Subscribe(this, &WindowLifeShop::OnLifesCountChanged);
  LifesManager::UnlimChanged.Subscribe(this, &WindowLifeShop::OnUnlimChanged);
  lifesVideoDate = Shops::LifesVideoDate(LocalClock());
}

void WindowLifeShop::OnDisable() {
  LifesManager::LifesCountChanged.Unsubscribe(this, &WindowLifeShop::OnLifesCountChanged);
  LifesManager::UnlimChanged.Unsubscribe(this, &WindowLifeShop::OnUnlimChanged);
  AnimatedWindow::OnDisable();
}

// Without a price table the labels are blank but the offers still show. Refresh already lays the
// window out, yet LayOut is needed again because the free-life button's visibility is settled only
// afterwards.
void WindowLifeShop::SetUp() {
  const ShopPrices* prices = ShippedPrices();
  refilPriceText->text = prices ? std::to_string(prices->refilPrice) : "";
  addOnePriceText->text = prices ? std::to_string(prices->addOnePrice) : "";
  unlimPriceText->text = prices ? std::to_string(prices->unlimPrice) : "";
  Refresh();
  videoButton->visible = Shops::FreeLifeOffered(LocalClock(), RewardedVideoLoaded());
  LayOut();
}

// Without a manager the count reads zero out of kMaxLifes. The refill shows only below the
// maximum, while one life and unlimited lives stay on offer at full lives too; during unlimited
// lives all three rows go. The free-life button is not touched.
void WindowLifeShop::Refresh() {
  const LifesManager* lives = LifesManager::Instance;
  const bool unlimited = lives && lives->UnlimitedLifes();
  const int lifes = lives ? lives->Lifes() : 0;
  const int most = lives ? lives->MaxLifes() : LifesManager::kMaxLifes;
  lifesCount->text = unlimited ? "<size=150%>\u221E" : std::to_string(lifes) + "/" + std::to_string(most);
  RowOf(*refilButtot).visible = !unlimited && lifes < most;
  RowOf(*addLiveButton).visible = !unlimited;
  RowOf(*unlimButtot).visible = !unlimited;
  LayOut();
}

// The offers shown stand one under the other below the heart, the free life under them, and the panel
// is as tall as what it shows (full or unlimited lives leave offers out).
void WindowLifeShop::LayOut() {
  // The drops are distances from the panel's top edge to an element's centre, and the halves are
  // half heights. Three offers and the free life give 550 + 400 + 90 = 1040 for the rows, 1155 for
  // the button's centre and 1230 for the bottom, so the panel is 1310 tall.
  constexpr float kHeartDrop = 230, kTimerDrop = 410, kTimerHalf = 42, kFirstRowDrop = 550, kRowStep = 200;
  constexpr float kRowHalf = 90, kVideoHalf = 75, kMargin = 80, kLeast = 700, kMost = 1400;
  std::vector<engine::UiNode*> rows;
  for (engine::Button* offer : {refilButtot, addLiveButton, unlimButtot})
    if (RowOf(*offer).visible) rows.push_back(&RowOf(*offer));
  // The empty case is kept apart because the unsigned size minus one would wrap round to a huge
  // number.
  float bottom =
      rows.empty() ? kTimerDrop + kTimerHalf : kFirstRowDrop + kRowStep * float(rows.size() - 1) + kRowHalf;
  float videoDrop = 0;
  if (videoButton->visible) {
    videoDrop = bottom + 40 + kVideoHalf;
    bottom = videoDrop + kVideoHalf;
  }
  const float height = std::clamp(bottom + kMargin, kLeast, kMost);
  // From the panel's top edge down; a panel taller than its content keeps it in the middle.
  const float top = height * 0.5f - (height - bottom - kMargin) * 0.5f;
  size.y = height;
  if (auto* panel = dynamic_cast<engine::UiNode*>(Find("Panel"))) panel->size.y = height;
  if (auto* ribbon = dynamic_cast<engine::UiNode*>(Find("Ribbon")))
    ribbon->SetLocalPosition({0, height * 0.5f - 20});
  if (auto* close = dynamic_cast<engine::UiNode*>(Find(std::string(Name()) + "Close")))
    close->SetLocalPosition({close->LocalPosition().x, height * 0.5f - 40});
  heart->SetLocalPosition({0, top - kHeartDrop});
  lifesCount->SetLocalPosition({0, top - kHeartDrop - 10});
  lifesTimer->SetLocalPosition({0, top - kTimerDrop});
  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i]->SetLocalPosition({0, top - kFirstRowDrop - kRowStep * float(i)});
  // While the button is hidden videoDrop is 0, which puts it unseen at the content's top.
  videoButton->SetLocalPosition({0, top - videoDrop});
}

// The free life is for a player with none left, so gaining a life withdraws it. Refresh laid the
// window out with the button still counted, hence the second LayOut.
void WindowLifeShop::OnLifesCountChanged(int lifes) {
  Refresh();
  if (lifes > 0) videoButton->visible = false;
  LayOut();
}

void WindowLifeShop::OnUnlimChanged(bool) {
  Refresh();
}

// Takes the Purchase value as an int, which keeps that type out of the header. Only a lack of gold
// opens the gold shop; the window is refreshed whatever the result.
void WindowLifeShop::After(int purchase) {
  if (static_cast<Purchase>(purchase) == Purchase::NotEnoughGold) ShowGoldShopOfActiveScene(*this);
  Refresh();
}

void WindowLifeShop::OnRefilLifesButton() {
  After(static_cast<int>(Shops::BuyRefill()));
}

void WindowLifeShop::OnAdd1LifeButton() {
  After(static_cast<int>(Shops::BuyOneLife()));
}

void WindowLifeShop::OnUnlimitedLifesButton() {
  After(static_cast<int>(Shops::BuyUnlimited()));
}

void WindowLifeShop::OnVideoButton() {
  // Asked again at the press, because a video that was loaded when the window opened may no longer
  // be.
  if (!RewardedVideoLoaded()) return;
  ShowRewardedVideo(*this, [this](bool watched) {
    if (watched) {
      // The watch is recorded first, so that the date read next already reflects it. The button
      // goes even when the video was not watched to the end, and comes back only if a later SetUp
      // offers it.
      Shops::OnFreeLifeWatched(LocalClock());
      lifesVideoDate = Shops::LifesVideoDate(LocalClock());
    }
    videoButton->visible = false;
    LayOut();
  });
}

}  // namespace velvoria
