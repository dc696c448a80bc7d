/*
 * Builds the daily card and moves it between two states, preparing and ready. Update compares the
 * clock's date with the one shown; on a change it looks for a kept level and, without one, asks
 * the shared DailyLevelMaker. It then polls the maker each frame until a level arrives and has
 * been stored, which makes the button ready. Refresh redraws the card from the profile and runs
 * only when the date changes or a made level is taken.
 */
#include "game/map/DailyLevelButton.h"

#include <memory>

#include "game/daily/DailyResults.h"
#include "game/map/DailyLevelMaker.h"
#include "game/map/MapButton.h"
#include "game/map/MapMenu.h"
#include "game/progress/LifesManager.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 kCardSize{200, 300};

}  // namespace

DailyDate MapToday() {
  // Without a lives manager the system clock gives the date.
  const engine::Clock& clock =
      LifesManager::Instance ? LifesManager::Instance->GetClock() : engine::Clock::System();
  return DailyDate::FromTicks(clock.Now());
}

DailyLevelButton::DailyLevelButton() : UiNode("DailyLevelDisplay", kCardSize) {
  using namespace ui;
  AddImage(*this, "Card", "ui_row", kCardSize, {0, 0}, kRowSlice);
  auto& title = AddText(*this, "Title", "DailyLevel", {184, 54}, {0, 116}, 34, kTitle);
  title.outline = kInk;
  title.outlineWidth = 3;
  title.minFontSize = 18;
  AddImage(*this, "Calendar", "ui_icon_calendar", {104, 104}, {0, 40});
  dayText = &AddPlainText(*this, "Day", {70, 48}, {0, 25}, 40, kInk);
  dateText = &AddPlainText(*this, "Date", {184, 44}, {0, -28}, 28, kBody);
  for (int i = 0; i < 3; ++i) {
    // The three stars stand at x -54, 0 and 54, the middle one 6 units higher. Each won star lies
    // exactly over its empty slot, so showing it hides the slot.
    const Vec2 at{-54.0f + 54.0f * i, i == 1 ? -70.0f : -76.0f};
    AddImage(*this, "StarSlot" + std::to_string(i + 1), "map_star_empty", {52, 52}, at);
    stars[std::size_t(i)] = &AddImage(*this, "Star" + std::to_string(i + 1), "map_star", {52, 52}, at);
  }
  auto& streak = AddChild<engine::UiNode>("Streak", Vec2{184, 56});
  streak.SetLocalPosition({0, -122});
  AddImage(streak, "Flame", "ui_icon_streak", {50, 50}, {-30, 0});
  streakText = &AddPlainText(streak, "Count", {80, 50}, {26, 0}, 40, kGold);
  streakText->outline = kInk;
  streakText->outlineWidth = 3;
  streakHolder = &streak;
  // Shares the space of the stars and the streak, so Refresh shows either this text or those.
  preparingText = &AddText(*this, "Preparing", "DailyPreparing", {184, 110}, {0, -96}, 28, kBody);
  preparingText->minFontSize = 18;
}

engine::Button& DailyLevelButton::Add(engine::Node& canvas, MapMenu& menu) {
  // The press is wired before the display exists, so it reaches the display through a shared link.
  auto display = std::make_shared<engine::NodeRef<DailyLevelButton>>();
  engine::NodeRef<MapMenu> owner(menu);
  // The handler holds the link itself, not the display, which is filled in further down. Both
  // references are checked at each press, and a press before the level is ready does nothing.
  engine::Button& button = ui::AddBareButton(canvas, "DailyLevelButton", "", kCardSize, {}, [display, owner] {
    DailyLevelButton* shown = display->Get();
    MapMenu* m = owner.Get();
    if (shown && m && shown->Ready()) m->OnDailyLevelButton(shown->Date());
  });
  // The button's own image is made clear, as the display added below it draws the card.
  button.color = Color::Clear();
  button.anchor = {0, 1};
  button.SetAnchoredPosition({110, -530});
  *display = button.AddChild<DailyLevelButton>();
  menu.mapButtons.emplace_back(button.AddChild<MapButton>(/*left=*/true, /*longButton=*/false));
  return button;
}

void DailyLevelButton::Update() {
  const DailyDate today = MapToday();
  DailyLevelMaker& maker = DailyLevelMaker::Shared();
  const DailyResults results(GameStore::Active());
  // `shown_` starts empty, so the first Update always comes through here.
  if (shown_ != today) {
    // A new date (the map opening, or midnight passing while it is open).
    shown_ = today;
    date_ = today;
    ready_ = results.KeptLevel(today).has_value();
    if (!ready_) maker.Request(today);
    Refresh();
  }
  if (!ready_) {
    if (std::optional<LevelInfo> made = maker.Take(today)) {
      // Take hands a level over only once, so it is stored at once, and the button turns ready
      // only when Keep succeeded.
      ready_ = results.Keep(today, *made);
      Refresh();
    }
  }
}

void DailyLevelButton::Refresh() {
  const DailyResults results(GameStore::Active());
  dayText->text = std::to_string(date_.day);
  dateText->text = date_.Text();
  const int won = ready_ ? results.Stars(date_) : 0;
  for (int i = 0; i < 3; ++i) {
    stars[std::size_t(i)]->SetActive(i < won);
    // The slots are found by the names the constructor gave them, so both places must build the
    // name alike.
    if (auto* slot = Find("StarSlot" + std::to_string(i + 1))) slot->SetActive(ready_);
  }
  streakHolder->SetActive(ready_);
  streakText->text = std::to_string(results.Streak(date_));
  preparingText->SetActive(!ready_);
}

}  // namespace velvoria
