#include "game/ui/WindowQuit.h"

#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowQuit::WindowQuit() : AnimatedWindow("QuitGame", {900, 820}) {
  AddFrame(*this, "QuitGameTitle", [this] { onCloseButton.Invoke(); });
  auto& text = AddText(*this, "Text", "QuitGameText", {760, 260}, {0, 90}, 54, kBody);
  text.minFontSize = 30;
  AddPillButton(*this, "QuitYes", "ui_button_blue", "Yes", {330, 150}, {-200, -230},
                [this] { OnQuitButton(); });
  AddPillButton(*this, "QuitNo", "ui_button_green", "No", {330, 150}, {200, -230},
                [this] { onCloseButton.Invoke(); });
}

void WindowQuit::OnQuitButton() {
  onQuitConfirmed.Invoke();
  if (engine::DeviceServices* device = GetWorld() ? W().GetServices().device : nullptr)
    device->QuitApplication();
}

}  // namespace velvoria
