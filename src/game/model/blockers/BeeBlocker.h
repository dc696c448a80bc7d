#pragma once
// The cage of a BLOCKED_BEE cell: it keeps the cell's bee (CatchedBee) trapped until up to three hits
// break it, showing one picture per remaining hit. Created by HexaCell from its BeeBlockerPref template.

#include <string>

#include "game/model/blockers/HealthBlocker.h"

namespace velvoria {

class BeeBlocker : public HealthBlocker {
 public:
  BeeBlocker() : HealthBlocker("BeeBlocker") {}

  std::string BeeBlockerSprite3;
  std::string BeeBlockerSprite2;
  std::string BeeBlockerSprite1;
  engine::Node* DestroyGO = nullptr;  // debris shown when it breaks

 protected:
  const std::string& SpriteForHealth(int value) const override {
    return value == 3 ? BeeBlockerSprite3 : value == 2 ? BeeBlockerSprite2 : BeeBlockerSprite1;
  }
  engine::Node* Debris() const override { return DestroyGO; }
};

}  // namespace velvoria
