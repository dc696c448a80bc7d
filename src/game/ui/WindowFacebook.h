#pragma once
// The connection status window of a social login. The game has no social connection: the scene menus
// hold this window but never open it and nothing sets its state; it shows the status texts of the
// connection as they stand, untranslated, should one ever be made.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

enum class FBConnectionState { CONNECTING, CONNECTED, CONNECTION_FAILED, NOT_CONNECTED, LOGING_OUT };

class WindowFacebook : public AnimatedWindow {
 public:
  WindowFacebook();
  std::string_view ClassName() const override { return "WindowFacebook"; }

  engine::Label* messageText = nullptr;
  engine::Label* buttonText = nullptr;
  engine::Button* buttonLoginLogout = nullptr;

  // The message, the login button's word and whether it shows, by state; any other value changes nothing.
  void SetConnectionState(FBConnectionState state);
};

}  // namespace velvoria
