/*
 * Shows a connection state as a message and a login or logout button. The constructor builds the
 * parts once and puts them in the NOT_CONNECTED state; after that SetConnectionState is the one
 * place that rewrites them.
 */
#include "game/ui/WindowFacebook.h"

#include "game/ui/ButtonAnimation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowFacebook::WindowFacebook() : AnimatedWindow("Facebook", {900, 800}) {
  AddFrame(*this, "FriendsTitle", [this] {
    // A close press during an animation is dropped, so hiding can't start on top of a movement
    // still under way.
    if (!IsMoving()) HideWindow(WinAnimDirection::TO_TOP);
  });
  messageText = &AddPlainText(*this, "Message", {760, 240}, {0, 90}, 52, kBody);
  buttonLoginLogout = &AddAnimatedButton(*this, "FacebookLogin", "ui_button_blue", {400, 150}, [] {});
  buttonLoginLogout->slice = kButtonSlice;
  buttonLoginLogout->SetLocalPosition({0, -220});
  buttonText = &AddPlainText(*buttonLoginLogout, "Label", {340, 110}, {0, 4}, 52, engine::Color::White());
  buttonText->outline = kInk;
  buttonText->outlineWidth = 3;
  // Needs the message, button and button label to exist already, because it writes through all
  // three pointers.
  SetConnectionState(FBConnectionState::NOT_CONNECTED);
}

void WindowFacebook::SetConnectionState(FBConnectionState state) {
  const char* message = nullptr;
  const char* button = nullptr;
  // The button shows in every handled state except CONNECTING.
  bool shown = true;
  switch (state) {
    case FBConnectionState::CONNECTING:
      message = "Connecting . . .";
      shown = false;
      break;
    case FBConnectionState::CONNECTED:
      message = "You successfully connected to Facebook!";
      button = "Logout";
      break;
    case FBConnectionState::CONNECTION_FAILED:
      message = "Connection failed!";
      button = "Login";
      break;
    case FBConnectionState::NOT_CONNECTED:
      message = "Not connecte to Facebook";
      button = "Login";
      break;
    case FBConnectionState::LOGING_OUT:
      message = "You have been logged out";
      button = "Login";
      break;
    default:
      // Returns before any widget is touched; going on would assign a null message to the label.
      return;
  }
  buttonLoginLogout->SetActive(shown);
  messageText->text = message;
  // CONNECTING gives no button word, so the hidden button keeps its old one until a later state
  // replaces it.
  if (button) buttonText->text = button;
}

}  // namespace velvoria
