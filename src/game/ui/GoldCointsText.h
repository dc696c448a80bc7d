#pragma once
// A gold counter: the player's gold as a number, kept up to date while it is enabled. Used on the game
// screen's lives-and-gold panel and wherever else the gold shows.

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
