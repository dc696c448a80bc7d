/*
 * Builds a static friends notice whose frame close button and OK button both raise onCloseButton,
 * leaving the actual closing to whatever is bound to it.
 */
#include "game/ui/WindowFacebookInfo.h"

#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowFacebookInfo::WindowFacebookInfo() : AnimatedWindow("FacebookInfo", {900, 900}) {
  AddFrame(*this, "FriendsTitle", [this] { onCloseButton.Invoke(); });
  // Two hearts side by side: playing together.
  AddImage(*this, "Heart1", "ui_heart", {190, 190}, {-80, 190});
  // The hearts are 190 wide but 160 apart, so this one overlaps the first by 30, and it sits 20
  // lower.
  AddImage(*this, "Heart2", "ui_heart", {190, 190}, {80, 170});
  auto& text = AddText(*this, "Text", "FriendsInfo", {760, 220}, {0, -60}, 54, kBody);
  text.minFontSize = 30;
  AddPillButton(*this, "FacebookInfoOk", "ui_button_green", "OK", {360, 150}, {0, -300},
                [this] { onCloseButton.Invoke(); });
}

}  // namespace velvoria
