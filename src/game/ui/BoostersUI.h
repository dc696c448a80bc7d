#pragma once
// The booster bar along the bottom of the game screen: four buttons for the in-level boosters (power
// hit, replace, destroy one type, merge one type), each with the count owned or a plus sign. A press
// starts the booster on the board, or, with none owned, asks the game menu for the booster shop. The
// button of the booster in use shows its active look, with a cancel mark and a hint over it that a tap
// there again puts the booster back (the board leaves a booster on any press on the bars); after a
// booster ends the bar waits 0.4 s before it takes the next press, and the press that ended it never
// also counts as a press of the button it landed on. Presses count only while the board waits for a
// move and no tutorial message shows.

#include <array>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"
#include "game/model/Enums.h"
#include "game/ui/BoosterButton.h"

namespace velvoria {

class BoostersUI : public engine::UiNode {
 public:
  explicit BoostersUI(std::string name = "BoostersUI");

  BoosterButton* powerHitButton;
  BoosterButton* replaceButton;
  BoosterButton* destroyOneTypeButton;
  BoosterButton* mergeOneTypeButton;
  engine::Label* powerHitCount;
  engine::Label* replaceCount;
  engine::Label* destroyOneTypeCount;
  engine::Label* mergeOneTypeCount;
  engine::Image* powerCountImage;
  engine::Image* replaceCountImage;
  engine::Image* destroyOneTypeCountImage;
  engine::Image* mergeOneCountImage;
  std::string countBoosterSpr = "ui_badge_count";
  std::string plusBoosterSpr = "ui_badge_plus";
  bool boostersInteractable = true;
  // The hint over the button of the booster in use ("Tap again to cancel"), and its text.
  engine::UiNode* cancelHint;
  engine::Label* cancelHintText;

  // Press handlers of the four buttons.
  void OnButtonPowerHit() { Press(BoosterType::POWER_HIT); }
  void OnButtonReplace() { Press(BoosterType::REPLACE); }
  void OnButtonDestroyOneType() { Press(BoosterType::DESTROY_ONE_TYPE); }
  void OnButtonMergeOneType() { Press(BoosterType::MERGE_ONE_TYPE); }

  void OnBoosterCountChanged(int count, BoosterType type);
  void OnBoosterUseStart(BoosterType type);
  void OnBoosterUseEnd();

  BoosterButton* ButtonOf(BoosterType type) const;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Press(BoosterType type);
  // Keys 1-4 and the pad's shoulders choose a booster as a tap on its button would; with another one in
  // use, that one is put back first and the chosen one pressed once the bar takes presses again.
  void ReadBoosterKeys();
  void ShowCancelHint(const BoosterButton& button);
  void ShowCount(BoosterType type, int count);
  engine::Routine InteractableLater();
  bool subscribed_ = false;
  // A press on the bar ended the booster in use: the click it makes when the finger lifts is not a
  // press of a booster button.
  bool pressEndedBooster_ = false;
  engine::Image* cancelHintTail_ = nullptr;
  int keyBooster_ = -1;      // the bar's slot the keys chose last, -1 before any
  int pendingBooster_ = -1;  // the slot to press once the booster in use is back
};

}  // namespace velvoria
