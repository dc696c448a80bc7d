/*
 * Connects four booster buttons to the board, the player's stock and the shop. Counts reach the
 * badges once at Start and then through BoosterCountChanged. A press passes the checks in Press,
 * shuts the bar and raises an event for the board; BoosterUseStart and BoosterUseEnd then drive
 * the looks and the reopening of the bar.
 */
#include "game/ui/BoostersUI.h"

#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GameMenu.h"

namespace velvoria {

namespace {
// The types that Start and OnBoosterUseEnd walk through. Each needs a case in ButtonOf, because
// OnBoosterUseEnd uses the returned button without a null check.
constexpr BoosterType kBar[] = {BoosterType::POWER_HIT, BoosterType::REPLACE, BoosterType::DESTROY_ONE_TYPE,
                                BoosterType::MERGE_ONE_TYPE};
}

BoostersUI::BoostersUI(std::string name) : UiNode(std::move(name), {1080.0f, 250.0f}) {
  anchor = pivot = {0.5f, 0.0f};
  stretchX = true;
  auto& bar = AddChild<engine::Image>("Bar", "ui_bar_bottom", size);
  bar.slice = engine::SpriteSlice{70, 30, 70, 70, 1.0f};
  bar.stretchX = true;
  bar.raycastTarget = true;  // a press on the bar is not a press on the board
  struct Slot {
    const char* name;
    const char* icon;
    void (BoostersUI::*handler)();
    BoosterButton** button;
    engine::Label** count;
    engine::Image** badge;
  };
  // Each row names a button's node, icon and handler and the three members that the loop below
  // fills, so the order of the rows is the order on the screen.
  const Slot slots[] = {
      {"PowerHitButton", "booster_power_hit", &BoostersUI::OnButtonPowerHit, &powerHitButton, &powerHitCount,
       &powerCountImage},
      {"ReplaceButton", "booster_replace", &BoostersUI::OnButtonReplace, &replaceButton, &replaceCount,
       &replaceCountImage},
      {"DestroyOneTypeButton", "booster_meteor", &BoostersUI::OnButtonDestroyOneType, &destroyOneTypeButton,
       &destroyOneTypeCount, &destroyOneTypeCountImage},
      {"MergeOneTypeButton", "booster_merge_one_type", &BoostersUI::OnButtonMergeOneType, &mergeOneTypeButton,
       &mergeOneTypeCount, &mergeOneCountImage},
  };
  for (int i = 0; i < 4; ++i) {
    const Slot& slot = slots[i];
    // Copied out of the row because the lambda outlives this constructor, while the slot table
    // does not.
    auto handler = slot.handler;
    auto& button = AddChild<BoosterButton>(slot.name, slot.icon, [this, handler] { (this->*handler)(); });
    // The four centres come out at x = -345, -130, 85 and 300.
    button.SetLocalPosition({-345.0f + 215.0f * float(i), 0.0f});
    *slot.button = &button;
    *slot.count = button.countText;
    *slot.badge = button.countImage;
  }
}

// Gives null for a booster that has no button here, such as ADDITIONLA_MOVES; ShowCount and
// OnBoosterUseStart then do nothing.
BoosterButton* BoostersUI::ButtonOf(BoosterType type) const {
  switch (type) {
    case BoosterType::POWER_HIT:
      return powerHitButton;
    case BoosterType::REPLACE:
      return replaceButton;
    case BoosterType::DESTROY_ONE_TYPE:
      return destroyOneTypeButton;
    case BoosterType::MERGE_ONE_TYPE:
      return mergeOneTypeButton;
    default:
      return nullptr;
  }
}

void BoostersUI::Start() {
  for (BoosterType type : kBar) ShowCount(type, PlayerDataManager::GetBoosterCount(type));
}

void BoostersUI::OnEnable() {
  // The flag pairs each subscription with one removal, so a repeated enable does not make a
  // handler run twice per event.
  if (subscribed_) return;
  PlayerDataManager::BoosterCountChanged.Subscribe(this, &BoostersUI::OnBoosterCountChanged);
  EventManager::BoosterUseStart.Subscribe(this, &BoostersUI::OnBoosterUseStart);
  EventManager::BoosterUseEnd.Subscribe(this, &BoostersUI::OnBoosterUseEnd);
  subscribed_ = true;
}

void BoostersUI::OnDisable() {
  if (!subscribed_) return;
  PlayerDataManager::BoosterCountChanged.Unsubscribe(this, &BoostersUI::OnBoosterCountChanged);
  EventManager::BoosterUseStart.Unsubscribe(this, &BoostersUI::OnBoosterUseStart);
  EventManager::BoosterUseEnd.Unsubscribe(this, &BoostersUI::OnBoosterUseEnd);
  subscribed_ = false;
}

void BoostersUI::ShowCount(BoosterType type, int count) {
  BoosterButton* button = ButtonOf(type);
  if (!button) return;
  // A count of zero or less shows the plus sign with no number; a count of 3 shows the count badge
  // with "3".
  if (count <= 0) {
    button->countImage->sprite = plusBoosterSpr;
    button->countText->text.clear();
  } else {
    button->countImage->sprite = countBoosterSpr;
    button->countText->text = std::to_string(count);
  }
}

void BoostersUI::OnBoosterCountChanged(int count, BoosterType type) {
  ShowCount(type, count);
}

void BoostersUI::Press(BoosterType type) {
  const GameBoard* board = GameBoard::Instance;
  if (!boostersInteractable || !board || board->State() != GameState::IDLE) return;
  if (TutorialManager::IsMessageActive()) return;
  // The stock is read at the moment of the press, not from the badge. This path returns before the
  // bar is shut, so the buttons still work once the shop has closed.
  if (PlayerDataManager::GetBoosterCount(type) <= 0) {
    if (GameMenu* menu = GameMenu::Instance) menu->ShowBoosterShop(type);
    return;
  }
  // Shut before the event goes out, so a press caused by one of its listeners is refused.
  boostersInteractable = false;
  EventManager::OnBoosterButtonPressed(type);
  // A press the board did not take must not leave the bar shut for good.
  if (GameBoard::Instance && GameBoard::Instance->State() != GameState::BOOSTER_USE)
    boostersInteractable = true;
}

void BoostersUI::OnBoosterUseStart(BoosterType type) {
  if (BoosterButton* button = ButtonOf(type)) button->SetActiveState();
}

void BoostersUI::OnBoosterUseEnd() {
  // The event does not say which booster ended, so all the buttons are reset.
  for (BoosterType type : kBar) ButtonOf(type)->SetNormalState();
  StartRoutine(InteractableLater());
}

engine::Routine BoostersUI::InteractableLater() {
  co_await engine::Wait(0.4);
  boostersInteractable = true;
}

}  // namespace velvoria
