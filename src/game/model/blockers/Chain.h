#pragma once
// The chain of a CHAIN cell: it holds the cell's item in place until up to three hits break it, and
// shows one picture per remaining hit. Created by HexaCell from its ChainPref template.

#include <string>

#include "game/model/blockers/HealthBlocker.h"

namespace velvoria {

class Chain : public HealthBlocker {
 public:
  Chain() : HealthBlocker("Chain") {}

  std::string ChainSprite3;
  std::string ChainSprite2;
  std::string ChainSprite1;
  engine::Node* DestroyGO = nullptr;  // debris shown when it breaks

 protected:
  const std::string& SpriteForHealth(int value) const override {
    return value == 3 ? ChainSprite3 : value == 2 ? ChainSprite2 : ChainSprite1;
  }
  engine::Node* Debris() const override { return DestroyGO; }
};

}  // namespace velvoria
