#pragma once
// The bag: what the player owns (gold and the eight boosters), counted when the bag opens and kept up to
// date by the gold and booster events while it is shown (a purchase from a shop opened over it), each with
// a plus button that opens the gold shop or the booster shop on that kind.

#include "engine/ui/Label.h"
#include "game/model/Enums.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowBag : public AnimatedWindow {
 public:
  WindowBag();
  std::string_view ClassName() const override { return "WindowBag"; }

  engine::Label* goldCount = nullptr;
  engine::Label* bombLineCount = nullptr;
  engine::Label* crossBombCount = nullptr;
  engine::Label* colorBombCount = nullptr;
  engine::Label* powerHitCount = nullptr;
  engine::Label* replaceCount = nullptr;
  engine::Label* destroyOneTypeCount = nullptr;
  engine::Label* mergeOneTypeCount = nullptr;
  engine::Label* additionalMovesCount = nullptr;

  void OnAddGoldButton();
  void OnAddBombLineButton() { OnAddBooster(BoosterType::LINE_DESTROYERS); }
  void OnAddCrossButton() { OnAddBooster(BoosterType::CROSSDESTROYER); }
  void OnAddColorBombButton() { OnAddBooster(BoosterType::COLOR_BOMB); }
  void OnAddPowerHitButton() { OnAddBooster(BoosterType::POWER_HIT); }
  void OnAddReplaceButton() { OnAddBooster(BoosterType::REPLACE); }
  void OnAddDestroyOneTypeButton() { OnAddBooster(BoosterType::DESTROY_ONE_TYPE); }
  void OnAddMergeOneTypeButton() { OnAddBooster(BoosterType::MERGE_ONE_TYPE); }
  void OnAddAddirionalMovesButton() { OnAddBooster(BoosterType::ADDITIONLA_MOVES); }

 protected:
  void SetUp() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAddBooster(BoosterType type);
  void ShowCounts();
  void OnGoldChanged(int gold);
  void OnBoosterCountChanged(int count, BoosterType type);
  bool subscribed_ = false;
};

}  // namespace velvoria
