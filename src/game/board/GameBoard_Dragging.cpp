// GameBoard dragging and dropping: picking a stone up in IDLE, following the finger in DRAG_ITEM and
// the drop that either starts a merge or sends the stone back.

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/board/GameBoard.h"

namespace velvoria {

// Picking a stone up comes with the drag rules; until then a touch starts nothing.
void GameBoard::DetectStartDragItem() {}

void GameBoard::DragItemUpdate() {
  UnHighlightAllCells();
  const engine::Input* input = W().GetServices().input;
  if (input && input->PointerHeld() && IsDragItemInFiled()) {
    HandleItemDrag();
  } else {
    HandleItemDrop();
  }
}

// The band the dragged stone must stay in comes with the drag rules; until then it is never left.
bool GameBoard::IsDragItemInFiled() const {
  return true;
}

void GameBoard::UnHighlightAllCells() {
  for (HexaCell* cell : matrix.Cells())
    if (cell && cell->IsHighlighted()) cell->SetIsHighlighted(false);
}

// Following the finger and previewing the merge group come with the drag rules.
void GameBoard::HandleItemDrag() {}

// Accepting a drop comes with the drag rules; until then every drop is refused and the stone flies back.
void GameBoard::HandleItemDrop() {
  SetState(GameState::MOVE_FAILED);
}

}  // namespace velvoria
