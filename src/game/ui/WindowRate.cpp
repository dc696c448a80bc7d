/*
 * Five see-through buttons each carry a star picture, and a press hands its number to
 * OnStarButton, which repaints the whole row. SetUp passes 0, so each showing starts with the
 * stars unlit. The rate button ends the exchange through onCloseButton, the same event the frame's
 * close button uses.
 */
#include "game/ui/WindowRate.h"

#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/GameLinks.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using namespace ui;

WindowRate::WindowRate() : AnimatedWindow("Rate", {920, 980}) {
  gamePage = std::string(GameLinks::kGamePageUrl);
  AddFrame(*this, "RateTitle", [this] { onCloseButton.Invoke(); });
  auto& text = AddText(*this, "Text", "RateText", {760, 200}, {0, 220}, 54, kBody);
  text.minFontSize = 30;
  for (int i = 0; i < 5; ++i) {
    const int star = i + 1;
    auto& button = AddAnimatedButton(*this, "RateStar" + std::to_string(star), "", {150, 150},
                                     [this, star] { OnStarButton(star); });
    button.color = engine::Color::Clear();  // the button is the star's picture alone
    // Steps of 160 from -320 put the stars at -320, -160, 0, 160 and 320, centred on the window.
    button.SetLocalPosition({-320.0f + 160.0f * i, 10});
    starImages[i] = &AddImage(button, "Star", notActiveStar, {140, 140}, {0, 0});
  }
  AddPillButton(*this, "RateButton", "ui_button_gold", "Rate", {420, 150}, {0, -290},
                [this] { OnRateButton(); });
}

void WindowRate::OnStarButton(int star) {
  stars = star;
  if (star < 0 || star > 5) return;
  // Pictures count from 0 and stars from 1: for 3, pictures 0, 1 and 2 are lit.
  for (int i = 0; i < 5; ++i) starImages[i]->sprite = i < star ? activeStar : notActiveStar;
}

void WindowRate::OnRateButton() {
  PlayerDataManager::SetGameRated(true);
  // Without a world or device services no page opens, but the game still counts as rated and the
  // window closes.
  if (engine::DeviceServices* device = GetWorld() ? W().GetServices().device : nullptr)
    device->OpenUrl(gamePage);
  onCloseButton.Invoke();
}

}  // namespace velvoria
