/*
 * Builds a static congratulation whose close and OK buttons both raise onCloseButton; the window
 * doesn't hide itself.
 */
#include "game/ui/WindowGameComplete.h"

#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowGameComplete::WindowGameComplete() : AnimatedWindow("GameComplete", {900, 1100}) {
  AddFrame(*this, "GameCompleteTitle", [this] { onCloseButton.Invoke(); });
  AddImage(*this, "Star1", "ui_reward_star", {220, 220}, {-240, 250});
  // The middle star is larger (280 against 220) and 50 higher; at 240 apart it overlaps each
  // neighbour by 10.
  AddImage(*this, "Star2", "ui_reward_star", {280, 280}, {0, 300});
  AddImage(*this, "Star3", "ui_reward_star", {220, 220}, {240, 250});
  auto& text = AddText(*this, "Text", "GameCompleteText", {760, 300}, {0, -40}, 52, kBody);
  text.minFontSize = 30;
  AddPillButton(*this, "GameCompleteOk", "ui_button_green", "OK", {360, 150}, {0, -390},
                [this] { onCloseButton.Invoke(); });
}

}  // namespace velvoria
