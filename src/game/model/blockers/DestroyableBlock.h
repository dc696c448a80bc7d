#pragma once
// A wooden block filling a DETSROYABLE_BLOCK cell: it holds no item and breaks after up to three hits,
// showing one picture per remaining hit. Created by HexaCell from its DestroyableBlockPref template.

#include <string>

#include "game/model/blockers/HealthBlocker.h"

namespace velvoria {

class DestroyableBlock : public HealthBlocker {
 public:
  DestroyableBlock() : HealthBlocker("DestroyableBlock") {}

  std::string DestroyableBlockSprite3;
  std::string DestroyableBlockSprite2;
  std::string DestroyableBlockSprite1;
  engine::Node* BlockDestroy = nullptr;  // debris shown when it breaks

 protected:
  const std::string& SpriteForHealth(int value) const override {
    return value == 3   ? DestroyableBlockSprite3
           : value == 2 ? DestroyableBlockSprite2
                        : DestroyableBlockSprite1;
  }
  engine::Node* Debris() const override { return BlockDestroy; }
};

}  // namespace velvoria
