#include "game/ui/BoostersUI.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiInputRouter.h"
#include "game/board/BoardCursor.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/GameMenu.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

namespace {
constexpr BoosterType kBar[] = {BoosterType::POWER_HIT, BoosterType::REPLACE, BoosterType::DESTROY_ONE_TYPE,
                                BoosterType::MERGE_ONE_TYPE};

// The cancel hint's plate, in the bar's units (origin at the bar's centre): its lower edge clear of the
// active slot (which stands 110 units above the centre line), kept left of the info button and inside
// the screen's left edge; the tail reaches down towards the slot.
constexpr engine::Vec2 kHintSize{440.0f, 76.0f};
constexpr engine::Vec2 kHintTailSize{60.0f, 44.0f};
constexpr float kHintBottom = 142.0f;
constexpr float kHintLeft = -522.0f;
constexpr float kHintRight = 412.0f;
// The tail's top 18 units lie on the plate, over its rim (how the two pictures are drawn).
constexpr float kHintTailOnPlate = 18.0f;
}  // namespace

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
    auto handler = slot.handler;
    auto& button = AddChild<BoosterButton>(slot.name, slot.icon, [this, handler] { (this->*handler)(); });
    button.SetLocalPosition({-345.0f + 215.0f * float(i), 0.0f});
    *slot.button = &button;
    *slot.count = button.countText;
    *slot.badge = button.countImage;
  }

  // A picture only: presses go through it to the board beneath.
  cancelHint = &AddChild<engine::UiNode>("CancelHint", kHintSize);
  auto& plate = cancelHint->AddChild<engine::Image>("Plate", "ui_tooltip", kHintSize);
  plate.slice = engine::SpriteSlice{30, 30, 30, 30, 1.0f};
  cancelHintTail_ = &cancelHint->AddChild<engine::Image>("Tail", "ui_tooltip_tail", kHintTailSize);
  auto& text = cancelHint->AddChild<LocalisedLabel>("Text", "BoosterCancelHint",
                                                    engine::Vec2{kHintSize.x - 44.0f, kHintSize.y - 20.0f});
  text.fontSize = 36;
  text.minFontSize = 22;
  text.shrinkToFit = true;
  text.color = engine::Color::Rgb(0xFFF4D6);
  text.SetLocalPosition({0.0f, 1.0f});
  cancelHintText = &text;
  cancelHint->SetActive(false);
}

void BoostersUI::ShowCancelHint(const BoosterButton& button) {
  const float x = button.AnchoredPosition().x;
  const float centre = std::clamp(x, kHintLeft + kHintSize.x * 0.5f, kHintRight - kHintSize.x * 0.5f);
  cancelHint->SetAnchoredPosition({centre, kHintBottom + kHintSize.y * 0.5f});
  cancelHintTail_->SetAnchoredPosition(
      {x - centre, -kHintSize.y * 0.5f + kHintTailOnPlate - kHintTailSize.y * 0.5f});
  cancelHint->SetActive(true);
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

void BoostersUI::ReadBoosterKeys() {
  engine::Input* input = W().GetServices().input;
  GameBoard* board = GameBoard::Instance;
  if (!input || !board) return;
  using engine::Navigation;
  constexpr int kSlots = static_cast<int>(std::size(kBar));
  int chosen = -1;
  const Navigation keys[] = {Navigation::BOOSTER_1, Navigation::BOOSTER_2, Navigation::BOOSTER_3,
                             Navigation::BOOSTER_4};
  for (int i = 0; i < kSlots; ++i)
    if (input->Navigated(keys[i])) chosen = i;
  // The shoulders go round the boosters the player owns from the last one chosen (with none owned, to
  // the next one, whose button offers its shop).
  const int turn = input->Navigated(Navigation::BOOSTER_NEXT)       ? 1
                   : input->Navigated(Navigation::BOOSTER_PREVIOUS) ? -1
                                                                    : 0;
  if (turn != 0) {
    const int from = keyBooster_ < 0 ? (turn > 0 ? -1 : 0) : keyBooster_;
    int owned = -1;
    for (int step = 1; step <= kSlots && owned < 0; ++step) {
      const int slot = ((from + turn * step) % kSlots + kSlots) % kSlots;
      if (PlayerDataManager::GetBoosterCount(kBar[slot]) > 0) owned = slot;
    }
    chosen = owned >= 0 ? owned : ((from + turn) % kSlots + kSlots) % kSlots;
  }
  for (Navigation n : keys) input->TakeNavigation(n);
  input->TakeNavigation(Navigation::BOOSTER_NEXT);
  input->TakeNavigation(Navigation::BOOSTER_PREVIOUS);
  // The keys reach the bar as they reach the board: not under a window.
  if (chosen >= 0 && board->Cursor() && board->Cursor()->KeysReachBoard()) {
    keyBooster_ = chosen;
    if (board->State() == GameState::BOOSTER_USE) {
      // The booster in use goes back; another one chosen is pressed after it.
      const bool same = ButtonOf(kBar[chosen])->IsActiveState();
      board->Cursor()->CancelBooster();
      pendingBooster_ = same ? -1 : chosen;
      return;
    }
    pendingBooster_ = chosen;
  }
  if (pendingBooster_ < 0 || !boostersInteractable || board->State() != GameState::IDLE) return;
  BoosterButton* button = ButtonOf(kBar[pendingBooster_]);
  pendingBooster_ = -1;
  button->OnFocusPress();
}

void BoostersUI::Update() {
  ReadBoosterKeys();
  if (!pressEndedBooster_) return;
  // The press is over once the finger is up and no button's press animation (whose end runs its
  // handler) still plays.
  const engine::Input* input = W().GetServices().input;
  if (input && input->PointerHeld()) return;
  for (BoosterType type : kBar)
    if (ButtonOf(type)->Pressing()) return;
  pressEndedBooster_ = false;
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
  if (pressEndedBooster_) {
    pressEndedBooster_ = false;
    return;
  }
  const GameBoard* board = GameBoard::Instance;
  if (!boostersInteractable || !board || board->State() != GameState::IDLE) return;
  if (TutorialManager::IsMessageActive()) return;
  if (PlayerDataManager::GetBoosterCount(type) <= 0) {
    if (GameMenu* menu = GameMenu::Instance) menu->ShowBoosterShop(type);
    return;
  }
  boostersInteractable = false;
  EventManager::OnBoosterButtonPressed(type);
  // A press the board did not take must not leave the bar shut for good.
  if (GameBoard::Instance && GameBoard::Instance->State() != GameState::BOOSTER_USE)
    boostersInteractable = true;
}

void BoostersUI::OnBoosterUseStart(BoosterType type) {
  BoosterButton* button = ButtonOf(type);
  if (!button) return;
  button->SetActiveState();
  ShowCancelHint(*button);
}

void BoostersUI::OnBoosterUseEnd() {
  for (BoosterType type : kBar) ButtonOf(type)->SetNormalState();
  cancelHint->SetActive(false);
  // A press on the bar that ended the booster (its own button again, another one) is not also the press
  // of the button it landed on, whose click comes when the finger lifts.
  if (const engine::UiInputRouter* router = GetWorld() ? engine::UiInputRouter::Find(W()) : nullptr) {
    for (const engine::Node* n = router->Pressed(); n; n = n->Parent())
      if (n == this) pressEndedBooster_ = true;
  }
  StartRoutine(InteractableLater());
}

engine::Routine BoostersUI::InteractableLater() {
  co_await engine::Wait(0.4);
  boostersInteractable = true;
}

}  // namespace velvoria
