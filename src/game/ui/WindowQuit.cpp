/*
 * Lays out the question with its two buttons and passes presses on as events; "No" and the frame's
 * close button invoke the same one, so declining and closing cannot come to differ.
 */
#include "game/ui/WindowQuit.h"

#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowQuit::WindowQuit() : AnimatedWindow("QuitGame", {900, 820}) {
  AddFrame(*this, "QuitGameTitle", [this] { onCloseButton.Invoke(); });
  auto& text = AddText(*this, "Text", "QuitGameText", {760, 260}, {0, 90}, 54, kBody);
  text.minFontSize = 30;
  AddPillButton(*this, "QuitYes", "ui_button_blue", "Yes", {330, 150}, {-200, -230},
                [this] { onYesButton.Invoke(); });
  AddPillButton(*this, "QuitNo", "ui_button_green", "No", {330, 150}, {200, -230},
                [this] { onCloseButton.Invoke(); });
}

}  // namespace velvoria
