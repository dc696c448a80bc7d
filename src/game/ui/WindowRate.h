#pragma once
// The map's request to rate the game: five stars to choose from and a rate button, which records the
// game as rated (the map stops asking), opens the game's page in the browser and closes the window,
// whatever number of stars was chosen.

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowRate : public AnimatedWindow {
 public:
  WindowRate();
  std::string_view ClassName() const override { return "WindowRate"; }

  // The close button and the close after rating, bound by the scene to its menu's CloseCurrentWindow.
  engine::UiEvent<> onCloseButton;

  // Lights the first `star` of the five (0 to 5); any other value changes no picture.
  void OnStarButton(int star);
  void OnRateButton();

  std::string activeStar = "ui_reward_star";
  std::string notActiveStar = "ui_reward_star_empty";
  std::array<engine::Image*, 5> starImages{};  // starImage1 ... starImage5
  int stars = 0;
  std::string gamePage;  // where rating happens (GameLinks)

 protected:
  void SetUp() override { OnStarButton(0); }
};

}  // namespace velvoria
