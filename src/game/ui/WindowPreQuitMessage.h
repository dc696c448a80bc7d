#pragma once
// The game scene's question before leaving a level, stacked over the pause window: leave, or leave and
// try again, and, once the level's first move has been made (and lives are counted), the warning that a
// life will be lost, with a heart. Its buttons are bound by the scene to the game screen's operations.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowPreQuitMessage : public AnimatedWindow {
 public:
  WindowPreQuitMessage();
  std::string_view ClassName() const override { return "WindowPreQuitMessage"; }

  // Bound by the scene: GameMenu's OnQuitCloseButton, OnQuitOkButton and OnQuitTryAgainButton.
  engine::UiEvent<> onCloseButton;
  engine::UiEvent<> onOkButton;
  engine::UiEvent<> onTryAgainButton;

  engine::Image* heart = nullptr;
  engine::Label* messageText = nullptr;

 protected:
  void SetUp() override;
};

}  // namespace velvoria
