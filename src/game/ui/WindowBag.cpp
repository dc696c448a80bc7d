/*
 * Shows nine counts in a grid of cards, built once in the constructor from one table that ties
 * each picture to its count label and its plus button. The numbers are read from
 * PlayerDataManager, whole at set-up and on enabling, and again as its events arrive. The
 * subscription lasts from OnEnable to OnDisable, guarded by a flag. The plus buttons change no
 * count themselves; they hand over to the gold or booster shop.
 */
#include "game/ui/WindowBag.h"

#include "game/progress/PlayerDataManager.h"
#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

WindowBag::WindowBag() : AnimatedWindow("WindowBag", {960, 1180}) {
  AddWindowFrame(*this, "Bag");
  // Holds the address of the window's label pointer, which the loop fills in, and the member
  // function that the plus button calls.
  struct Slot {
    const char* name;
    std::string sprite;
    engine::Label** count;
    void (WindowBag::*add)();
  };
  // The order here is the order on screen, left to right and then down.
  const Slot slots[] = {
      {"Gold", "reward_gold", &goldCount, &WindowBag::OnAddGoldButton},
      {"AddMoves", BoosterSprite(BoosterType::ADDITIONLA_MOVES), &additionalMovesCount,
       &WindowBag::OnAddAddirionalMovesButton},
      {"PowerHit", BoosterSprite(BoosterType::POWER_HIT), &powerHitCount, &WindowBag::OnAddPowerHitButton},
      {"Replace", BoosterSprite(BoosterType::REPLACE), &replaceCount, &WindowBag::OnAddReplaceButton},
      {"DestroyOneType", BoosterSprite(BoosterType::DESTROY_ONE_TYPE), &destroyOneTypeCount,
       &WindowBag::OnAddDestroyOneTypeButton},
      {"MergeOneType", BoosterSprite(BoosterType::MERGE_ONE_TYPE), &mergeOneTypeCount,
       &WindowBag::OnAddMergeOneTypeButton},
      {"BombLine", BoosterSprite(BoosterType::LINE_DESTROYERS), &bombLineCount,
       &WindowBag::OnAddBombLineButton},
      {"Cross", BoosterSprite(BoosterType::CROSSDESTROYER), &crossBombCount, &WindowBag::OnAddCrossButton},
      {"ColorBomb", BoosterSprite(BoosterType::COLOR_BOMB), &colorBombCount,
       &WindowBag::OnAddColorBombButton},
  };
  // The bound must match the number of rows in the table.
  for (int i = 0; i < 9; ++i) {
    const Slot& slot = slots[i];
    // Three columns 280 apart and rows 300 apart: i = 5 is column 2, row 1, so it lands at (280,
    // -50).
    const Vec2 at{-280.0f + 280.0f * float(i % 3), 250.0f - 300.0f * float(i / 3)};
    auto& card = AddPicture(*this, std::string(slot.name) + "Slot", "ui_row", {250, 270}, at, kRowSlice);
    AddPicture(card, "Picture", slot.sprite, {150, 150}, {0, 40});
    *slot.count = &AddNumber(card, "Count", {200, 70}, {-20, -80}, 52, engine::Color::White());
    // Copied out because the table is local to the constructor; a button holding a reference to
    // the slot would outlive it.
    const auto add = slot.add;
    AddRoundButton(card, std::string("Add") + slot.name + "Button", "ui_button_round", "ui_icon_plus", 84,
                   {95, -85}, [this, add] { (this->*add)(); });
  }
}

void WindowBag::SetUp() {
  ShowCounts();
}

void WindowBag::OnEnable() {
  AnimatedWindow::OnEnable();
  // Events raised while the bag was off were not heard, so the counts are read afresh before
  // listening again.
  ShowCounts();
  // A second enable without a disable between them must not subscribe twice.
  if (subscribed_) return;
  PlayerDataManager::GoldChanged.Subscribe(this, &WindowBag::OnGoldChanged);
  PlayerDataManager::BoosterCountChanged.Subscribe(this, &WindowBag::OnBoosterCountChanged);
  subscribed_ = true;
}

void WindowBag::OnDisable() {
  AnimatedWindow::OnDisable();
  if (!subscribed_) return;
  // The events belong to the class and not to this window, so they must be given up here, with the
  // same object and method as in OnEnable.
  PlayerDataManager::GoldChanged.Unsubscribe(this, &WindowBag::OnGoldChanged);
  PlayerDataManager::BoosterCountChanged.Unsubscribe(this, &WindowBag::OnBoosterCountChanged);
  subscribed_ = false;
}

void WindowBag::OnGoldChanged(int gold) {
  goldCount->text = std::to_string(gold);
}

// The event's count and kind are ignored; reading everything again spares a mapping from kind to
// label.
void WindowBag::OnBoosterCountChanged(int, BoosterType) {
  ShowCounts();
}

// Relies on the constructor having set all nine label pointers, since none is checked.
void WindowBag::ShowCounts() {
  goldCount->text = std::to_string(PlayerDataManager::Gold());
  bombLineCount->text = std::to_string(PlayerDataManager::LineDestroyers());
  crossBombCount->text = std::to_string(PlayerDataManager::CrossDestroyer());
  colorBombCount->text = std::to_string(PlayerDataManager::ColorBomb());
  powerHitCount->text = std::to_string(PlayerDataManager::PowerHit());
  replaceCount->text = std::to_string(PlayerDataManager::Replace());
  destroyOneTypeCount->text = std::to_string(PlayerDataManager::DestroyOneType());
  mergeOneTypeCount->text = std::to_string(PlayerDataManager::MergeOneType());
  additionalMovesCount->text = std::to_string(PlayerDataManager::AdditionalMoves());
}

void WindowBag::OnAddGoldButton() {
  ShowGoldShopOfActiveScene(*this);
}

void WindowBag::OnAddBooster(BoosterType type) {
  ShowBoosterShopOfScene(*this, type);
}

}  // namespace velvoria
