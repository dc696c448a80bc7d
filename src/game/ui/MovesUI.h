#pragma once
// The moves counter of the game screen's top bar: the moves left as a number, a pop when a move is
// spent ("SpendMove", with its sound) and a bigger one shortly after extra moves arrive ("AddMoves").

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"

namespace velvoria {

class MovesUI : public engine::UiNode {
 public:
  explicit MovesUI(std::string name = "MovesUI", engine::Vec2 size = {200.0f, 190.0f});

  engine::Label* movesText;
  engine::ClipPlayer* anim;  // holds "SpendMove" and "AddMoves"

  void OnMovesChanged(int moves);
  void OnSpendMove();
  void OnPlusMoves();

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine AddMovesLater();
  bool subscribed_ = false;
};

}  // namespace velvoria
