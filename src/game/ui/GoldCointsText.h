#pragma once
// A gold counter: the player's gold as a number, kept up to date by PlayerDataManager::GoldChanged while
// it is enabled (and brought up to date when it is enabled again). Every gold count on screen is one: the
// game screen's lives-and-gold panel, the map's gold button, the bag and the shops' balance.

#include <string>

#include "engine/ui/Label.h"

namespace velvoria {

class GoldCointsText : public engine::Label {
 public:
  explicit GoldCointsText(std::string name = "GoldCointsText", engine::Vec2 size = {220.0f, 70.0f});

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnGoldChanged(int gold);
  bool subscribed_ = false;
};

}  // namespace velvoria
