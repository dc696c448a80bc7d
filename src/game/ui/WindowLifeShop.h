#pragma once
// The life shop: a refill of lives, one more life and an hour of unlimited lives for gold, and the free
// life of the day for a rewarded video when the player has none left. It follows the lives while it is
// open, with the time to the next life (or of unlimited lives left) under the count and the gold to
// spend under the panel; without enough gold a purchase opens the scene's gold shop and buys nothing.

#include <cstdint>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowLifeShop : public AnimatedWindow {
 public:
  WindowLifeShop();
  std::string_view ClassName() const override { return "WindowLifeShop"; }

  engine::Button* videoButton = nullptr;
  engine::Button* addLiveButton = nullptr;
  engine::Button* refilButtot = nullptr;
  engine::Button* unlimButtot = nullptr;
  engine::Label* lifesCount = nullptr;
  engine::UiNode* heart = nullptr;
  engine::UiNode* lifesTimer = nullptr;  // under the heart: the time to the next life, or "Full"
  engine::Label* refilPriceText = nullptr;
  engine::Label* addOnePriceText = nullptr;
  engine::Label* unlimPriceText = nullptr;
  std::int64_t lifesVideoDate = 0;

  void OnRefilLifesButton();
  void OnAdd1LifeButton();
  void OnUnlimitedLifesButton();
  void OnVideoButton();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void SetUp() override;

 private:
  void OnLifesCountChanged(int lifes);
  void OnUnlimChanged(bool unlimited);
  void Refresh();
  void LayOut();
  void After(int purchase);
};

}  // namespace velvoria
