// GameBoard dragging and dropping: picking a stone up in IDLE, following the finger in DRAG_ITEM with the
// group it would merge with highlighted, and the drop that either starts a merge or sends the stone back.
// Also the neighbour queries that decide which stones merge.

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiInputRouter.h"
#include "game/board/BoardCursor.h"
#include "game/board/GameBoard.h"
#include "game/tutorial/TutorialManager.h"

namespace velvoria {

namespace {

// The highest number a chain preview (and the merge-one-type count) follows.
constexpr int kChainPreviewLimit = 32;

bool IsColorBomb(const Item* item) {
  return item && item->Type() == ItemType::COLOR_BOMB;
}

void Highlight(const std::vector<HexaCell*>& cells) {
  for (HexaCell* cell : cells) cell->SetIsHighlighted(true);
}

}  // namespace

engine::Vec2 GameBoard::PointerWorldPosition() const {
  if (cursor_ && cursor_->CurrentTouch().engaged) return cursor_->CurrentTouch().world;
  const engine::Services& services = W().GetServices();
  if (!services.input || !services.camera) return {};
  return services.camera->ScreenToWorld(services.input->PointerPosition());
}

// The trigger circle hangs under its cell, so the cell is the circle's parent; the cast gives null
// for a circle that belongs to something else.
HexaCell* GameBoard::CellUnderPoint(engine::Vec2 worldPoint) const {
  const engine::PhysicsWorld* physics = W().GetServices().physics;
  engine::TriggerCircle* area = physics ? physics->OverlapPoint(worldPoint) : nullptr;
  return area ? dynamic_cast<HexaCell*>(area->Parent()) : nullptr;
}

bool GameBoard::TouchPressed() const {
  if (cursor_ && cursor_->CurrentTouch().pressed) return true;
  const engine::Input* input = W().GetServices().input;
  return input && input->PointerPressedThisFrame();
}

bool GameBoard::TouchHeld() const {
  if (cursor_ && cursor_->CurrentTouch().engaged) return cursor_->CurrentTouch().held;
  const engine::Input* input = W().GetServices().input;
  return input && input->PointerHeld();
}

bool GameBoard::PressOnInterface() const {
  // The cursor touches only a cell it found uncovered.
  if (cursor_ && cursor_->CurrentTouch().pressed) return false;
  const engine::UiInputRouter* router = engine::UiInputRouter::Find(W());
  return router && router->PointerOnInterface();
}

bool GameBoard::TouchThisFrame(engine::TriggerCircle*& collider) const {
  collider = nullptr;
  if (!TouchPressed()) return false;
  // A booster's touch on the bars (its own button again, another booster's, the top panel) meets no
  // cell: it leaves the booster. A press on an open window stays the window's.
  if (PressOnInterface()) return !(interfaceBusy && interfaceBusy());
  const engine::PhysicsWorld* physics = W().GetServices().physics;
  collider = physics ? physics->OverlapPoint(PointerWorldPosition()) : nullptr;
  return true;
}

void GameBoard::NoteActionStart() {
  if (GetWorld()) actionStartTicks_ = W().GetTime().GameTicks();
}

void GameBoard::DetectStartDragItem() {
  if (!TouchPressed() || PressOnInterface()) return;
  if (TutorialManager::IsMessageActive() && TutorialManager::IsCurrentMessageSkipable()) {
    TutorialManager::HideTutorialMessage();
    (void)TutorialManager::ShowNexTutorialMessage(values_.moveNumber);
    return;
  }
  HexaCell* cell = CellUnderPoint(PointerWorldPosition());
  if (!cell) return;
  draggedCell = cell;
  if (!cell->IsItemInteractable()) return;
  if (TutorialManager::IsMessageActive() && !TutorialManager::IsStartCell(cell->X, cell->Y)) return;
  hintStartTime = Now();
  blockers_.RestartSubstrateHint(hintStartTime);
  SetState(GameState::DRAG_ITEM);
}

void GameBoard::DragItemUpdate() {
  UnHighlightAllCells();
  if (TouchHeld() && IsDragItemInFiled()) {
    HandleItemDrag();
  } else {
    HandleItemDrop();
  }
}

bool GameBoard::IsDragItemInFiled() const {
  // The band runs from the board's lowest cell edge to its highest plus the drag offset, with a margin,
  // so that every cell's lifted stone starts inside it and a stone lifted above the board drops at once.
  constexpr float kMargin = 0.2f;
  // The test uses the lifted stone's height, not the finger's, and ignores x, so moving sideways
  // off the board doesn't end the drag. With a board from -3 to 3 and a shift of 0.5, the band
  // runs from -3.2 to 3.7.
  const float y = PointerWorldPosition().y + itemDragShift.y;
  return WorldMin().y - kMargin < y && y < WorldMax().y + itemDragShift.y + kMargin;
}

void GameBoard::UnHighlightAllCells() {
  for (HexaCell* cell : grid_.Cells())
    if (cell && cell->IsHighlighted()) cell->SetIsHighlighted(false);
}

// The target is looked up under the lifted stone rather than under the finger, exactly as in
// HandleItemDrop, so the highlighted group is the one a drop would use.
void GameBoard::HandleItemDrag() {
  if (!draggedCell || !draggedCell->Item) return;
  Item& dragged = *draggedCell->Item;
  const engine::Vec2 stonePosition = PointerWorldPosition() + itemDragShift;
  dragged.SetWorldPosition(stonePosition);
  HexaCell* cellBelow = CellUnderPoint(stonePosition);
  if (!cellBelow) return;

  if (draggedCell->CanMerge(*cellBelow) && cellBelow->IsItemInteractable()) {
    std::vector<HexaCell*> group = FindAllMergebleCellsBelow(*cellBelow);
    // The group leaves out the dragged stone, so two cells here mean three stones in the merge.
    if (group.size() < 2) return;
    Highlight(group);
    // Preview the chain the doubled stone would go on to take, while both stones are plain.
    if (cellBelow->Item->Type() == ItemType::SIMPLE && dragged.Type() == ItemType::SIMPLE) {
      // From a target of 4 this tries 8, 16 and 32. The first number without a match ends the
      // preview, since the chain can't skip a step.
      for (int m = cellBelow->Item->Number() * 2; m <= kChainPreviewLimit; m *= 2) {
        std::vector<HexaCell*> cells = FindMergebleCellsAnotherNumber(*cellBelow, m);
        if (cells.empty()) break;
        Highlight(cells);
      }
    }
    return;
  }
  // Two colour bombs need no third stone, so only the target is lit.
  if (cellBelow->Item && IsColorBomb(&dragged) && IsColorBomb(cellBelow->Item) &&
      cellBelow->IsItemInteractable()) {
    cellBelow->SetIsHighlighted(true);
    return;
  }
  if (IsColorBomb(&dragged) && cellBelow->IsItemInteractable()) {
    std::vector<HexaCell*> group = FindAllMergebleCellsBelow(*cellBelow);
    if (group.size() >= 2) Highlight(group);
  }
}

void GameBoard::HandleItemDrop() {
  HexaCell* cell = CellUnderPoint(PointerWorldPosition() + itemDragShift);
  if (!cell || !draggedCell || !draggedCell->Item) {
    SetState(GameState::MOVE_FAILED);
    return;
  }
  if (TutorialManager::IsMessageActive() && !TutorialManager::IsEndCell(cell->X, cell->Y)) {
    SetState(GameState::MOVE_FAILED);
    return;
  }
  bool accepted = false;
  if (cell->Item && cell->IsItemInteractable()) {
    const Item* dragged = draggedCell->Item;
    const bool groupFormed = FindAllMergebleCellsBelow(*cell).size() >= 2;
    accepted = (groupFormed && draggedCell->CanMerge(*cell)) || (groupFormed && IsColorBomb(dragged)) ||
               (IsColorBomb(dragged) && IsColorBomb(cell->Item));
  }
  if (!accepted) {
    SetState(GameState::MOVE_FAILED);
    return;
  }
  mergingCell = cell;
  // The move is made. Its writes (the quest counts of the stones it takes, the dropped one first, and of
  // the specials it sets off) commit with the board it leaves, or with the level's result: a kill
  // during the move leaves them as before it, with the board it is played again from. A first move
  // keeps the level on its own commit before that.
  if (firstMove) FirstMoveDone();
  if (!boosterAction_) boosterAction_ = std::make_unique<GameStore::Action>(GameStore::Active());
  specials_.DefineMergingItemType(*draggedCell, *cell);
  draggedCell->DestroyItem();
  TutorialManager::HideTutorialMessage();
  SetState(GameState::MERGING);
}

// Looks at direct neighbours only; matches don't spread on from neighbour to neighbour.
std::vector<HexaCell*> GameBoard::FindAllMergebleCells(const HexaCell& cell) const {
  std::vector<HexaCell*> cells;
  for (HexaCell* neighbour : GetNeighborsItemHolders(cell))
    if (neighbour->Item && !neighbour->Affected && neighbour->CanMerge(cell)) cells.push_back(neighbour);
  return cells;
}

// The target's own stone joins the group unless it is a colour bomb or a collectable. The dragged
// cell is taken out because it may be a neighbour of the target, and its stone would otherwise
// count twice.
std::vector<HexaCell*> GameBoard::FindAllMergebleCellsBelow(const HexaCell& cellBelow) const {
  std::vector<HexaCell*> cells = FindAllMergebleCells(cellBelow);
  const Item* target = cellBelow.Item;
  if (target && !IsColorBomb(target) && !target->IsCollectable())
    cells.push_back(const_cast<HexaCell*>(&cellBelow));
  std::erase(cells, draggedCell);
  return cells;
}

// Asks which neighbours would merge if the cell carried anotherNumber; the cell's stone itself
// isn't changed.
std::vector<HexaCell*> GameBoard::FindMergebleCellsAnotherNumber(const HexaCell& cell,
                                                                 int anotherNumber) const {
  std::vector<HexaCell*> cells;
  for (HexaCell* neighbour : GetNeighborsItemHolders(cell))
    if (neighbour->Item && !neighbour->Affected && neighbour->CanMergeAnotherNumber(cell, anotherNumber))
      cells.push_back(neighbour);
  return cells;
}

// Counts neighbours only, never the cell itself. With two matches for its number 2, one for 4 and
// none for 8, the result is 3, even if a neighbour would match at 16.
int GameBoard::FindMergebleCellsCount(const HexaCell& cell) const {
  int n = int(FindAllMergebleCells(cell).size());
  if (!cell.Item) return n;
  for (int m = cell.Item->Number() * 2; m <= kChainPreviewLimit; m *= 2) {
    int k = int(FindMergebleCellsAnotherNumber(cell, m).size());
    if (k == 0) break;
    n += k;
  }
  return n;
}

}  // namespace velvoria
