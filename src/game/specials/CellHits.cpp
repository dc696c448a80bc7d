/*
 * Settles one hit on a cell. HitItemInCell decides by cell type whether the stone goes, the
 * blocker is damaged, or both, and pays the bonus for a break. Blocker damage runs through
 * HitCell, which lets the cell change its own state and then answers the result with a sound. The
 * explosion entry points end in HitCellByExplosion, which hands a free special item back to the
 * board to go off. The Affected flag on the cells is shared with the other effects and marks those
 * already taken.
 */
#include "game/specials/CellHits.h"

#include "game/services/SoundManager.h"

namespace velvoria {

namespace {

void Play(engine::ClipRef SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->*clip);
}

// Whether a hit that gave `result` broke the blocker and earns the blocker bonus.
bool EarnsBonus(CellHitResult result) {
  // A hit that only weakens a blocker, or that clears a substrate, earns nothing.
  return result == CellHitResult::GLASS_BROKEN || result == CellHitResult::BLOCK_DESTROYED ||
         result == CellHitResult::BEE_FREED || result == CellHitResult::CHAIN_BROKEN;
}

}  // namespace

CellHitResult CellHits::HitCell(HexaCell& cell, bool powerHit) {
  const CellHitResult result = cell.HitCell(powerHit);
  switch (result) {
    case CellHitResult::GLASS_BROKEN:
      Play(&SoundManager::GlassHit);
      break;
    case CellHitResult::BLOCK_HIT:
      Play(&SoundManager::BlockHit);
      break;
    case CellHitResult::BLOCK_DESTROYED:
      Play(&SoundManager::BlockDestroy);
      break;
    case CellHitResult::SUBSTRATE_CLEARED:
      Play(&SoundManager::Substrate);
      break;
    case CellHitResult::CAGE_HIT:
      Play(&SoundManager::ButterflyHit);
      break;
    case CellHitResult::BEE_FREED:
      Play(&SoundManager::ButterflyDestroy);
      board_.OnBeeFree();
      if (cell.CatchedBee) cell.CatchedBee->BeeGoFree(board_.GetSingleTargetPosition());
      // Dropped only after the bee has been sent off, so a later hit finds no bee here.
      cell.CatchedBee.Reset();
      break;
    case CellHitResult::CHAIN_HIT:
      Play(&SoundManager::ChainHit);
      break;
    case CellHitResult::CHAIN_BROKEN:
      Play(&SoundManager::ChainDestroy);
      break;
    default:
      break;
  }
  return result;
}

void CellHits::HitItemInCell(HexaCell& cell, bool explode, int points) {
  const auto removeItem = [&] {
    if (!cell.Item) return;
    // Scored before the removal because the number comes from the item; with zero points the stone
    // goes without a score.
    if (points > 0) board_.AddScore(points, cell.WorldPosition(), cell.Item->Number());
    DestroyItemInCell(cell, explode);
  };
  CellHitResult result = CellHitResult::NONE;
  switch (cell.Type()) {
    case CellType::SIMPLE:
      removeItem();
      break;
    case CellType::OPEN_CLOSE:
      if (cell.IsOpen()) {
        removeItem();
      } else {
        // A closed cell shields its stone, so the cell alone takes the hit.
        result = HitCell(cell, false);
      }
      break;
    case CellType::SUBSTRATE:
      // One hit does both here: the stone goes first, then the layer takes its damage.
      removeItem();
      result = HitCell(cell, false);
      break;
    case CellType::GLASS:
    case CellType::DETSROYABLE_BLOCK:
    case CellType::NOT_DETSROYABLE_BLOCK:
    case CellType::BLOCKED_BEE:
    case CellType::CHAIN:
      result = HitCell(cell, false);
      break;
    default:  // holes, generators and drag targets take nothing
      break;
  }
  if (EarnsBonus(result)) board_.AddScore(2 * board_.BasePoints(), cell.WorldPosition(), 0);
}

void CellHits::DestroyItemInCell(HexaCell& cell, bool explode) {
  if (!cell.Item) return;
  if (explode) board_.ShowItemExplosion(cell.WorldPosition());
  // The stone vanishes and reports itself at once; the cell is empty from now on.
  cell.Item->DestroyItem(board_.BaseTime());
  cell.Item = nullptr;
}

void CellHits::HitDestroyableNeighbors(HexaCell& cell) {
  for (HexaCell* neighbor : grid_.GetAllNeighbors(cell)) {
    const CellType type = neighbor->Type();
    if ((type != CellType::DETSROYABLE_BLOCK && type != CellType::BLOCKED_BEE) || neighbor->Affected)
      continue;
    HitCell(*neighbor, false);
    // HitCell pays no bonus itself, so a break is recognised by the type having turned plain; with
    // 10 base points it pays 20.
    if (neighbor->Type() == CellType::SIMPLE)
      board_.AddScore(2 * board_.BasePoints(), neighbor->WorldPosition(), 0);
    // Marked after the hit, so another merged cell bordering the same block passes it by while the
    // flag stands.
    neighbor->Affected = true;
  }
}

void CellHits::OnExplosionHitCell(HexaCell& cell) {
  if (cell.Affected || board_.IsMergeCell(cell)) return;
  HitCellByExplosion(cell);
}

void CellHits::HitCellByExplosion(HexaCell& cell) {
  const CellType type = cell.Type();
  const bool closed = type == CellType::OPEN_CLOSE && !cell.IsOpen();
  // A special item that is free goes off; one held in glass or a chain is not, the blocker takes the hit.
  if (type != CellType::CHAIN && type != CellType::GLASS && cell.Item && !closed &&
      cell.Item->Type() != ItemType::SIMPLE) {
    board_.TriggerSpecilaItem(cell, true, 0, true);
    return;
  }
  HitItemInCell(cell, true, board_.BasePoints());
}

}  // namespace velvoria
