/*
 * The constructor lays out the frame, heart, message and two buttons, and each press only invokes
 * one of three events, so what leaving does is up to whoever binds them. SetUp then picks the
 * heart and the wording from the board and the lives.
 */
#include "game/ui/WindowPreQuitMessage.h"

#include "game/board/GameBoard.h"
#include "game/progress/LifesManager.h"
#include "game/services/Localisation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowPreQuitMessage::WindowPreQuitMessage() : AnimatedWindow("PreQuitMessage", {900, 1000}) {
  AddFrame(*this, "QuitLevelTitle", [this] { onCloseButton.Invoke(); });
  heart = &AddImage(*this, "Heart", "ui_heart", {200, 200}, {0, 250});
  messageText = &AddPlainText(*this, "Message", {760, 280}, {0, -10}, 52, kBody);
  messageText->minFontSize = 28;
  AddPillButton(*this, "QuitOk", "ui_button_blue", "Quit", {360, 150}, {-210, -330},
                [this] { onOkButton.Invoke(); });
  AddPillButton(*this, "QuitTryAgain", "ui_button_green", "TryAgain", {360, 150}, {210, -330},
                [this] { onTryAgainButton.Invoke(); });
}

void WindowPreQuitMessage::SetUp() {
  const GameBoard* board = GameBoard::Instance;
  // A missing board counts as one with no move made, so no life is mentioned. A missing
  // LifesManager counts as limited lives.
  const bool firstMove = !board || board->FirstMove();
  const bool unlimited = LifesManager::Instance && LifesManager::Instance->UnlimitedLifes();
  if (firstMove || unlimited) {
    heart->SetActive(false);
    messageText->text = Localisation::GetString("LevelQuit");
  } else {
    heart->SetActive(true);
    messageText->text = Localisation::GetString("LevelQuit") + " " + Localisation::GetString("LoseOneLife");
  }
}

}  // namespace velvoria
