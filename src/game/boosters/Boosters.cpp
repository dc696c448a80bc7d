/*
 * Turns touches into booster actions and swaps plain stones for the picked start items. A button
 * press records the kind in boosterInUse_ and moves the board to BOOSTER_USE, after which
 * BoosterUseUpdate passes each touch to that kind's handler. A handler that accepts the touch
 * starts a routine, which lets the action play out before it sets the next state. Each kind has a
 * flag that makes its handler ignore touches while the action runs, so one use is not started or
 * paid for twice.
 */
#include "game/boosters/Boosters.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/model/EventManager.h"
#include "game/model/LevelOptions.h"
#include "game/services/SoundManager.h"

namespace velvoria {

namespace {

// Looks for the cell as the circle's parent. A null collider and a circle under another kind of
// node both give null, so callers need one test.
HexaCell* CellOf(engine::TriggerCircle* collider) {
  return collider ? dynamic_cast<HexaCell*>(collider->Parent()) : nullptr;
}

bool HoldsPlayableItem(const HexaCell& cell) {
  return cell.Item && !cell.Item->IsCollectable();
}

}  // namespace

// Presses outside IDLE are dropped, so a booster cannot start in the middle of a move or replace
// one already in use.
void Boosters::OnBoosterButtonPressed(BoosterType type) {
  if (board_.State() != GameState::IDLE) return;
  switch (type) {
    case BoosterType::POWER_HIT:
    case BoosterType::REPLACE:
    case BoosterType::DESTROY_ONE_TYPE:
    case BoosterType::MERGE_ONE_TYPE:
      break;
    default:
      return;
  }
  boosterInUse_ = type;
  board_.SetState(GameState::BOOSTER_USE);
}

void Boosters::BoosterUseUpdate() {
  engine::TriggerCircle* collider = nullptr;
  if (!board_.TouchThisFrame(collider)) return;
  board_.NoteActionStart();
  switch (boosterInUse_) {
    case BoosterType::POWER_HIT:
      PowerHitUpdate(collider);
      break;
    case BoosterType::REPLACE:
      ReplaceUpdate(collider);
      break;
    case BoosterType::DESTROY_ONE_TYPE:
      DesteoyOneTypeUpdate(collider);
      break;
    case BoosterType::MERGE_ONE_TYPE:
      MergeOneTypeUpdate(collider);
      break;
    default:
      break;
  }
}

void Boosters::Cancel() {
  EventManager::OnBoosterUseEnd();
  board_.SetState(GameState::IDLE);
}

// ---- Power hit

void Boosters::PowerHitUpdate(engine::TriggerCircle* collider) {
  // Stays set while the routine waits to begin the filling, and OnBoosterUseStart clears it for
  // the next use. Without it a second touch during that wait would hit and spend again.
  if (powerHitUsed_) return;
  if (!collider) {
    Cancel();
    return;
  }
  HexaCell* cell = CellOf(collider);
  // A cell that takes nothing leaves the booster armed for another try; a touch that meets no
  // trigger area cancels it.
  if (!cell || !TryPowerCellHit(*cell, 2 * board_.BasePoints())) return;
  SoundManager::Play(&SoundManager::PowerHit);
  if (templates.LightningPref) templates.LightningPref(node_).SetWorldPosition(cell->WorldPosition());
  board_.SpendBooster(BoosterType::POWER_HIT);
  EventManager::OnBoosterUseEnd();
  powerHitUsed_ = true;
  node_.StartRoutine(StartFillingAfterPoawerHit());
}

bool Boosters::TryPowerCellHit(HexaCell& cell, int points) {
  // A special item is set off, so its own effect runs, while a simple stone is just hit. False
  // means there was nothing to take, which in a plain cell leaves the booster unspent.
  const auto takeItem = [&](int p) {
    if (!HoldsPlayableItem(cell)) return false;
    if (cell.Item->Type() != ItemType::SIMPLE) {
      board_.TriggerSpecilaItem(cell, true, p, true);
    } else {
      board_.HitItemInCell(cell, true, p);
    }
    return true;
  };
  switch (cell.Type()) {
    case CellType::GLASS:
    case CellType::CHAIN:
      board_.HitCell(cell, true);
      // With the 2 * BasePoints that PowerHitUpdate passes, the item here gets 4 * BasePoints. The
      // result is ignored, because striking the layer is enough for the hit to count.
      takeItem(points + 2 * board_.BasePoints());
      return true;
    case CellType::DETSROYABLE_BLOCK:
    case CellType::BLOCKED_BEE:
      board_.HitCell(cell, true);
      board_.AddScore(2 * board_.BasePoints(), cell.WorldPosition(), 0);
      return true;
    case CellType::SUBSTRATE: {
      // The stone is taken before the layer goes, so the hit on the stone does not strike the layer twice.
      Item* item = HoldsPlayableItem(cell) ? cell.Item : nullptr;
      if (item && item->Type() == ItemType::SIMPLE) {
        board_.AddScore(points, cell.WorldPosition(), item->Number());
        board_.ShowItemExplosion(cell.WorldPosition());
        item->DestroyItem(board_.BaseTime());
        cell.Item = nullptr;
      }
      board_.HitCell(cell, true);
      if (item && item->Type() != ItemType::SIMPLE) board_.TriggerSpecilaItem(cell, true, points, true);
      return true;
    }
    case CellType::SIMPLE:
    case CellType::DRAG_TARGET:
      return takeItem(points);
    case CellType::OPEN_CLOSE:
      // A closed cell refuses the hit, so the touch costs nothing.
      return cell.IsOpen() && takeItem(points);
    default:
      return false;
  }
}

engine::Routine Boosters::StartFillingAfterPoawerHit() {
  // The hit may set off a special item, so the filling waits for running effects to end and then
  // one BaseTime more.
  co_await engine::WaitUntil([this] { return board_.EffectsInProgress() <= 0; });
  co_await engine::Wait(board_.BaseTime());
  board_.SetState(GameState::FILLING);
}

// ---- Replace

void Boosters::ReplaceUpdate(engine::TriggerCircle* collider) {
  if (replaceInProgress_) return;
  HexaCell* cell = CellOf(collider);
  if (!cell) {
    EndReplace();
    return;
  }
  if (!cell->IsItemInteractable()) return;
  if (!replaceCell1_) {
    replaceCell1_ = cell;
    cell->SetIsHighlighted(true);
    return;
  }
  // Touching the first cell again neither deselects it nor counts as the second choice.
  if (replaceCell2_ || cell == replaceCell1_) return;
  replaceCell2_ = cell;
  cell->SetIsHighlighted(true);
  node_.StartRoutine(ReplaceItems());
}

engine::Routine Boosters::ReplaceItems() {
  replaceInProgress_ = true;
  SoundManager::Play(&SoundManager::Replace);
  HexaCell& first = *replaceCell1_;
  HexaCell& second = *replaceCell2_;
  first.Item->MoveToPoint(grid_.TransformToGameBoardPosition(second.X, second.Y), board_.BaseTime(), true);
  second.Item->MoveToPoint(grid_.TransformToGameBoardPosition(first.X, first.Y), board_.BaseTime(), true);
  // The grid holds the new order at once, while the items are still moving. The swap has to follow
  // both MoveToPoint calls, or each item would be sent to the place it already occupies.
  std::swap(first.Item, second.Item);
  co_await engine::Wait(board_.BaseTime());
  replaceInProgress_ = false;
  board_.SpendBooster(BoosterType::REPLACE);
  EndReplace();
}

// Shared by a finished swap and by a touch off the cells, so either pointer may be null here.
// Clearing both lets the next use begin with a new first choice.
void Boosters::EndReplace() {
  for (HexaCell* cell : {replaceCell1_, replaceCell2_})
    if (cell) cell->SetIsHighlighted(false);
  replaceCell1_ = replaceCell2_ = nullptr;
  EventManager::OnBoosterUseEnd();
  board_.SetState(GameState::FILLING);
}

// ---- Meteor shower

void Boosters::DesteoyOneTypeUpdate(engine::TriggerCircle* collider) {
  if (meteorsInProgress_) return;
  // The touched cell only confirms the use; it has no bearing on where the meteors fall.
  if (!CellOf(collider)) {
    Cancel();
    return;
  }
  node_.StartRoutine(DropMeteors());
}

std::vector<HexaCell*> Boosters::GetMeteorCells() {
  std::vector<HexaCell*> eligible;
  for (HexaCell* cell : grid_.Cells()) {
    if (!cell) continue;
    switch (cell->Type()) {
      case CellType::SIMPLE:
      case CellType::BLOCKED_BEE:
      case CellType::CHAIN:
      case CellType::DETSROYABLE_BLOCK:
      case CellType::GLASS:
      case CellType::OPEN_CLOSE:
      case CellType::SUBSTRATE:
        eligible.push_back(cell);
        break;
      default:
        break;
    }
  }
  std::vector<HexaCell*> targets;
  // The third is rounded down: 3 to 5 eligible cells give one target, 20 give 6, and two or fewer
  // give none.
  if (eligible.size() <= 2) return targets;
  const std::size_t count = eligible.size() / 3;
  engine::Random& rand = board_.BoardRandom();
  while (targets.size() < count) {
    const auto i = static_cast<std::size_t>(rand.Range(0, static_cast<int>(eligible.size())));
    targets.push_back(eligible[i]);
    // A drawn cell leaves the pool, so no cell is targeted twice.
    eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return targets;
}

engine::Routine Boosters::DropMeteors() {
  meteorsInProgress_ = true;
  std::vector<HexaCell*> targets = GetMeteorCells();
  engine::Random& rand = board_.BoardRandom();
  while (!targets.empty()) {
    const auto i = static_cast<std::size_t>(rand.Range(0, static_cast<int>(targets.size())));
    HexaCell* cell = targets[i];
    targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(i));
    node_.StartRoutine(MeteorStrike(*cell));
    co_await engine::Wait(rand.Range(0.05f, 0.15f));
  }
  // MeteorStrike hits one second after it starts, so this covers the last one. Without it the
  // effects count could read zero before that hit has landed.
  co_await engine::Wait(1.0f);
  co_await engine::WaitUntil([this] { return board_.EffectsInProgress() <= 0; });
  meteorsInProgress_ = false;
  board_.SpendBooster(BoosterType::DESTROY_ONE_TYPE);
  EventManager::OnBoosterUseEnd();
  board_.SetState(GameState::FILLING);
}

engine::Routine Boosters::MeteorStrike(HexaCell& cell) {
  if (templates.MeteorPref) {
    Meteor& meteor = templates.MeteorPref(node_);
    meteor.SetWorldPosition(cell.WorldPosition());
    meteor.onFly = [] { SoundManager::Play(&SoundManager::MeteorFly); };
    meteor.onExplode = [] { SoundManager::Play(&SoundManager::MeteorExplosion); };
  }
  // With the default movingTime of 0.9 s the meteor arrives shortly before the hit. The hit does
  // not depend on the visual and lands without a MeteorPref too.
  co_await engine::Wait(1.0f);
  MeteorHit(cell);
}

void Boosters::MeteorHit(HexaCell& cell) {
  if (cell.Affected) return;
  const int points = 2 * board_.BasePoints();
  const auto takeItem = [&](bool hitsLayer) {
    if (!cell.Item) return;
    if (cell.Item->Type() != ItemType::SIMPLE) {
      // Adds no extra points and returns before hitsLayer is looked at, so a substrate gets no
      // direct hit from here.
      board_.TriggerSpecilaItem(cell, true, 0, true);
      return;
    }
    board_.AddScore(points, cell.WorldPosition(), cell.Item->Number());
    board_.ShowItemExplosion(cell.WorldPosition());
    cell.Item->DestroyItem(board_.BaseTime());
    cell.Item = nullptr;
    if (hitsLayer) board_.HitCell(cell, false);
  };
  switch (cell.Type()) {
    case CellType::SIMPLE:
      takeItem(false);
      break;
    case CellType::OPEN_CLOSE:
      if (cell.IsOpen()) takeItem(false);
      break;
    case CellType::SUBSTRATE:
      takeItem(true);
      break;
    case CellType::GLASS:
      board_.HitCell(cell, false);
      board_.AddScore(points, cell.WorldPosition(), 0);
      break;
    case CellType::DETSROYABLE_BLOCK:
    case CellType::BLOCKED_BEE:
    case CellType::CHAIN:
      board_.HitCell(cell, false);
      // The type is read again because HitCell can change it: points come only when the cell is
      // SIMPLE after the hit, not when a layer is left.
      if (cell.Type() == CellType::SIMPLE) board_.AddScore(points, cell.WorldPosition(), 0);
      break;
    default:
      break;
  }
}

// ---- Merge one type

void Boosters::MergeOneTypeUpdate(engine::TriggerCircle* collider) {
  if (mergeOneTypeInProgress_) return;
  HexaCell* cell = CellOf(collider);
  if (!cell) {
    Cancel();
    return;
  }
  if (!cell->Item || cell->Item->IsCollectable() || cell->Item->Type() == ItemType::COLOR_BOMB) return;
  node_.StartRoutine(MergeAllWithNumber(*cell));
}

engine::Routine Boosters::MergeAllWithNumber(HexaCell& starCell) {
  mergeOneTypeInProgress_ = true;
  board_.RefreshAfected();
  board_.SetMergingCells({});
  const int number = starCell.Item->Number();

  std::vector<HexaCell*> candidates;
  for (int y = 0; y < grid_.Height(); ++y) {
    for (int x = 0; x < grid_.Width(); ++x) {
      HexaCell* cell = grid_.CellAt(x, y);
      if (!cell || !cell->IsItemInteractable() || cell->Affected || cell->Item->Number() != number) continue;
      if (!board_.FindAllMergebleCells(*cell).empty()) candidates.push_back(cell);
    }
  }
  // The largest groups come first, and the stable sort keeps equal ones in row order, so ties are
  // settled the same way each time.
  std::stable_sort(candidates.begin(), candidates.end(), [this](const HexaCell* a, const HexaCell* b) {
    return board_.FindMergebleCellsCount(*a) > board_.FindMergebleCellsCount(*b);
  });
  // Moves the touched cell to the front and keeps the order of the rest: A, B, star, C becomes
  // star, A, B, C. It is not in the list when it has nothing to merge with, and the other groups
  // then merge without it.
  if (auto star = std::find(candidates.begin(), candidates.end(), &starCell); star != candidates.end())
    std::rotate(candidates.begin(), star, star + 1);
  // Centres greedily: each claims itself and its mergeable neighbours.
  std::vector<HexaCell*> centres;
  for (HexaCell* cell : candidates) {
    if (cell->Affected) continue;
    const std::vector<HexaCell*> group = board_.FindAllMergebleCells(*cell);
    cell->Affected = true;
    for (HexaCell* neighbor : group) neighbor->Affected = true;
    centres.push_back(cell);
  }
  // No stone of this number had a partner, so the booster is not spent and the board returns to
  // IDLE.
  if (centres.empty()) {
    EventManager::OnBoosterUseEnd();
    board_.SetState(GameState::IDLE);
    mergeOneTypeInProgress_ = false;
    SoundManager::Play(&SoundManager::WrongMatch);
    co_return;
  }
  SoundManager::Play(&SoundManager::MergeOneType);
  board_.RefreshAfected();
  for (HexaCell* centre : centres) {
    centre->Affected = true;
    node_.StartRoutine(Pulse(engine::NodeRef<Item>(centre->Item)));
  }
  board_.SetMergingCells(centres);
  // The pulse takes about 0.32 s (0.4 of scale at 2.5 per second, up and down again), so it
  // normally ends before the merges begin.
  co_await engine::Wait(0.6f);
  for (HexaCell* centre : centres) node_.StartRoutine(board_.MultipleMerging(*centre));
  co_await engine::WaitUntil([this] { return board_.MultipleMergingsCount() <= 0; });
  board_.SpendBooster(BoosterType::MERGE_ONE_TYPE);
  EventManager::OnBoosterUseEnd();
  mergeOneTypeInProgress_ = false;
  board_.SetMergingCells({});
  board_.SetState(GameState::FILLING);
}

engine::Routine Boosters::Pulse(engine::NodeRef<Item> item) {
  constexpr float kSpeed = 2.5f;  // scale per second
  float scale = 1.0f;
  for (int direction : {1, -1}) {
    // The reference is tested again after each frame, since the item can be gone by then. The
    // clamp stops exactly at 1.4 or 1.0, so a long frame cannot overshoot.
    while (item && (direction > 0 ? scale < 1.4f : scale > 1.0f)) {
      scale = std::clamp(scale + direction * kSpeed * item->W().GetTime().DeltaTime(), 1.0f, 1.4f);
      item->SetLocalScale(scale);
      co_await engine::NextFrame();
    }
  }
  if (item) item->SetLocalScale(1.0f);
}

// ---- Start boosters

void Boosters::PlaceStartBoosters(const LevelInfo& level) {
  std::vector<HexaCell*> candidates;
  for (HexaCell* cell : grid_.Cells())
    if (cell && cell->IsItemInteractable() && cell->Item->Type() == ItemType::SIMPLE)
      candidates.push_back(cell);
  engine::Random& rand = board_.BoardRandom();
  // A board with too few plain stones gets as many of the picked items as it has stones for.
  const auto place = [&](ItemType type) {
    if (candidates.empty()) return;
    const auto i = static_cast<std::size_t>(rand.Range(0, static_cast<int>(candidates.size())));
    candidates[i]->Item->SetType(type);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
  };
  // One pick gives two items under one lock. With a single plain stone the line destroyer takes it
  // and the bomb is left out.
  if (LevelOptions::LineDestroyerBooster && !level.BombLineLocked) {
    place(ItemType::LINE_DESTROYER);
    place(ItemType::BOMB);
  }
  if (LevelOptions::CrossDestroyerBooster && !level.CrossLocked) place(ItemType::CROSS_DESTROYER);
  if (LevelOptions::ColorBombBooster && !level.ColorBombLocked) place(ItemType::COLOR_BOMB);
}

}  // namespace velvoria
