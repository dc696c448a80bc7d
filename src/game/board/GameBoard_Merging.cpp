// GameBoard merging: the resolution of an accepted drop, step after step every baseTime, the score each
// step earns and the floating points that show it.

#include <algorithm>
#include <cstdint>

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/board/Points.h"
#include "game/model/blockers/Chain.h"
#include "game/services/SoundManager.h"

namespace velvoria {

engine::Routine GameBoard::MoveCommit() {
  if (firstMove) FirstMoveDone();
  RefreshAfected();
  if (mergingCell) co_await Merging(*mergingCell);
  // The cell is the merge cell of this move only: the effects of a booster used later reach it.
  mergingCell = nullptr;
  SetMoves(Moves() - 1);
  ++values_.moveNumber;
  SetState(GameState::FILLING);
}

engine::Routine GameBoard::Merging(HexaCell& mergeCell) {
  mergeCell.Affected = true;
  if (mergeCell.Item && mergeCell.Item->Type() != ItemType::SIMPLE) {
    // The drop made the target special: it goes off where it stands and nothing merges.
    TriggerSpecilaItem(mergeCell, true, 0, true);
    co_await engine::WaitUntil([this] { return specials_.EffectsInProgress() <= 0; });
    co_await engine::Wait(baseTime);
    co_return;
  }
  hits_.HitCell(mergeCell, false);
  std::vector<HexaCell*> group = FindAllMergebleCells(mergeCell);
  // The hit on the merge cell may have taken its stone, so the stone is checked again before the
  // neighbours are hit.
  if (group.empty() || !mergeCell.Item) co_return;

  hits_.HitDestroyableNeighbors(mergeCell);
  int combo = 1;
  MergeOneItemsGroup(mergeCell, group, combo);
  co_await engine::Wait(baseTime);

  // Each pass doubles the stone and looks for a group of the new number. With maxNumber 32, two
  // 16s make a 32 at combo 2, and if nothing merges with it the stone stays. Two 32s make 64; with
  // no group the stone goes back to 32 and, if it is SIMPLE, bursts for basePoints * 3.
  for (;;) {
    Item* item = mergeCell.Item;
    if (!item) break;
    specials_.DetectSpecialItem(mergeCell, combo, int(group.size()));
    // DetectSpecialItem works on the cell, so its stone is read again in case the call changed or
    // removed it.
    item = mergeCell.Item;
    if (!item) break;
    if (item->Number() < maxNumber) {
      missions_.OnNumberCollected(item->Number(), mergeCell.WorldPosition());
      if (item->Number() <= 32) AddDestroyStonesQuest(item->Number());
    }
    item->SetNumber(item->Number() * 2);
    missions_.TryCollectDragItems();
    group = FindAllMergebleCells(mergeCell);
    ++combo;
    // A stone grown past the level's highest number with nothing to merge with bursts.
    if (item->Number() > maxNumber && group.empty()) {
      item->SetNumber(item->Number() / 2);
      if (item->Type() == ItemType::SIMPLE) {
        PlaySound(&SoundManager::ItemExplosion);
        HitItemInCell(mergeCell, true, basePoints * (combo + 1));
      }
    }
    if (group.empty()) break;
    MergeOneItemsGroup(mergeCell, group, combo);
    co_await engine::Wait(baseTime);
  }
  // Special stones drawn into a group may still be going off, and the board must not start to
  // refill under them.
  co_await engine::WaitUntil([this] { return specials_.EffectsInProgress() <= 0; });
  co_await engine::Wait(baseTime);
}

// The count goes up before the first wait and comes down on each way out of Merging, so
// MergeAllWithNumber can wait for it to reach zero.
engine::Routine GameBoard::MultipleMerging(HexaCell& cell) {
  ++multipleMergingsCount;
  co_await Merging(cell);
  --multipleMergingsCount;
}

void GameBoard::MergeOneItemsGroup(HexaCell& mergCell, const std::vector<HexaCell*>& mergebleCells,
                                   int combo) {
  PlaySound(&SoundManager::Merge);
  if (mergebleCells.size() > 1) PlaySound(&SoundManager::Merge);
  for (HexaCell* cell : mergebleCells) cell->Affected = true;

  const engine::Vec2 mergePoint = TransformToGameBoardPosition(mergCell.X, mergCell.Y);
  for (HexaCell* cell : mergebleCells) {
    Item* item = cell->Item;
    if (!item) break;
    // The health is read before the hit at the end of the pass, so the chain's state before this
    // merge decides. At combo 1 a chain of health 2 keeps its stone and earns basePoints, while
    // one of health 1 gives it up for basePoints * 3.
    const int chainHealth = cell->Type() == CellType::CHAIN && cell->Chain ? cell->Chain->Health() : 0;
    if (chainHealth > 1) {
      // The chain holds the stone: it stays, and only its effect flies to the merge cell.
      AddScore(combo * basePoints, cell->WorldPosition(), item->Number());
      item->MergeInChain(mergePoint, baseTime);
    } else {
      item->Merge(mergePoint, baseTime);
      if (item->Type() != ItemType::SIMPLE) {
        TriggerSpecilaItem(*cell, false, combo * basePoints, false);
      } else if (chainHealth == 1) {
        AddScore(basePoints * (combo + 2), cell->WorldPosition(), item->Number());
      } else {
        AddScore(combo * basePoints, cell->WorldPosition(), item->Number());
      }
      // A cell links to one drag item, so it travels along only when the merge cell has none.
      if (cell->DragedItem && !mergCell.DragedItem) {
        mergCell.DragedItem = cell->DragedItem;
        cell->DragedItem = nullptr;
        mergCell.DragedItem->MoveToPoint(mergePoint, baseTime);
      }
      hits_.HitDestroyableNeighbors(*cell);
      cell->Item = nullptr;
    }
    hits_.HitCell(*cell, false);
  }
}

void GameBoard::AddScore(int points, engine::Vec2 showPosition, int itemNumber) {
  // Summed wide and held to the score's range, so no number of points can overflow it.
  const std::int64_t sum = std::int64_t(Score()) + points;
  SetScore(static_cast<int>(std::clamp<std::int64_t>(sum, 0, BoardState::kMaxScore)));
  ShowPoints(points, itemNumber, showPosition);
}

// The score has already been counted by AddScore, so a missing pool or label costs only the
// display.
void GameBoard::ShowPoints(int points, int itemNumber, engine::Vec2 position) {
  if (!pool) return;
  if (auto* label = pool->Take<Points>(Points::kPoolName, position, this))
    label->ShowPoints(points, itemNumber);
}

}  // namespace velvoria
