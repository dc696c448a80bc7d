/*
 * Shows the moves left and animates the number. The text and the animation come from separate
 * events: MovesChanged only writes the number, while SpendMove and PlusMoves only play clips, so
 * neither of those alters the count.
 */
#include "game/ui/MovesUI.h"

#include "engine/ui/Image.h"
#include "game/model/EventManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

namespace {
constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);
}

MovesUI::MovesUI(std::string name, engine::Vec2 size) : UiNode(std::move(name), size) {
  auto& plate = AddChild<engine::Image>("Plate", "ui_counter_plate", size);
  plate.slice = engine::SpriteSlice{40, 40, 40, 40, 1.0f};
  auto& title = AddChild<LocalisedLabel>("Title", "MovesLeft", engine::Vec2{size.x - 14.0f, 50.0f});
  title.fontSize = 36;
  title.shrinkToFit = true;
  title.color = engine::Color::Rgb(0xC9D0FF);
  title.SetLocalPosition({0.0f, size.y * 0.5f - 38.0f});
  movesText = &AddChild<engine::Label>("MovesText", "", engine::Vec2{size.x - 20.0f, 110.0f});
  movesText->fontSize = 92;
  movesText->shrinkToFit = true;
  movesText->outline = kInk;
  movesText->outlineWidth = 4;
  movesText->SetLocalPosition({0.0f, -22.0f});
  // The player hangs on the label, and the second argument of AddClip is the name that Play is
  // given later, so the two must stay the same.
  anim = &movesText->AddChild<engine::ClipPlayer>();
  anim->AddClip("Animations/Moves/SpendMove", "SpendMove");
  anim->AddClip("Animations/Moves/AddMoves", "AddMoves");
}

void MovesUI::OnEnable() {
  // Guards against subscribing twice, which could play one move's sound and clip more than once.
  // OnDisable must undo the same three subscriptions.
  if (subscribed_) return;
  EventManager::MovesChanged.Subscribe(this, &MovesUI::OnMovesChanged);
  EventManager::PlusMoves.Subscribe(this, &MovesUI::OnPlusMoves);
  EventManager::SpendMove.Subscribe(this, &MovesUI::OnSpendMove);
  subscribed_ = true;
}

void MovesUI::OnDisable() {
  if (!subscribed_) return;
  EventManager::MovesChanged.Unsubscribe(this, &MovesUI::OnMovesChanged);
  EventManager::PlusMoves.Unsubscribe(this, &MovesUI::OnPlusMoves);
  EventManager::SpendMove.Unsubscribe(this, &MovesUI::OnSpendMove);
  subscribed_ = false;
}

void MovesUI::OnMovesChanged(int moves) {
  movesText->text = std::to_string(moves);
}

void MovesUI::OnSpendMove() {
  SoundManager::Play(&SoundManager::spendMove);
  anim->Play("SpendMove");
}

void MovesUI::OnPlusMoves() {
  StartRoutine(AddMovesLater());
}

engine::Routine MovesUI::AddMovesLater() {
  // The routine gives up control here and the clip starts after the wait, while OnPlusMoves has
  // long returned.
  co_await engine::Wait(0.2);
  anim->Play("AddMoves");
}

}  // namespace velvoria
