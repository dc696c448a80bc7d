#pragma once
// The booster shop: packs of 1, 3 and 6 of one booster kind for gold (extra moves at their own prices).
// The kind is set right after the shop is opened, on the class (SetBoosterType), by whoever opened it:
// the map, the play window, the bag or the game screen. Without enough gold a pack opens the scene's
// gold shop and nothing is bought; a purchase closes the shop through the scene's window stack.

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/model/Enums.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class WindowBoosterShop : public AnimatedWindow {
 public:
  WindowBoosterShop();
  ~WindowBoosterShop() override;
  std::string_view ClassName() const override { return "WindowBoosterShop"; }

  // The kind on sale, for every booster shop there is (one per scene).
  static void SetBoosterType(BoosterType type);
  static BoosterType currentBooster;

  std::vector<engine::Image*> boosterImages;
  LocalisedLabel* boosterName = nullptr;
  LocalisedLabel* boosterDescription = nullptr;
  engine::Label* Buy1Price = nullptr;
  engine::Label* Buy3Price = nullptr;
  engine::Label* Buy6Price = nullptr;

  void OnBuyButton1Booster() { Buy(1); }
  void OnBuyButton3Booster() { Buy(3); }
  void OnBuyButton6Booster() { Buy(6); }

  // The description key of a kind ("PowerHitDescr") and its name key ("PowerHitName").
  static std::string DescriptionKey(BoosterType type);
  static std::string NameKey(BoosterType type);

 protected:
  void SetUp() override { Apply(); }

 private:
  void Apply();
  void Buy(int n);
  static std::vector<WindowBoosterShop*>& Live();
};

}  // namespace velvoria
