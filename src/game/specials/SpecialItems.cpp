/*
 * Turns stones into special items and plays out what happens when those items go off.
 * DefineMergingItemType and DetectSpecialItem only rewrite an item's type, while
 * TriggerSpecilaItem later switches on that type and starts the matching effect. An effect claims
 * its target cells at once through the shared Affected flag and hits them later from a routine, so
 * effects that overlap in time do not take the same cell twice. The longer routines raise
 * effectsInProgress_ before they wait and lower it on their way out, so every new exit has to keep
 * that count balanced. Visual templates may be unset: the picture is then skipped, but the waits,
 * hits and scores still run.
 */
#include "game/specials/SpecialItems.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "game/services/SoundManager.h"

namespace velvoria {

namespace {

// An empty cell passes a null item, which matches no type, so callers need no null test of their
// own.
bool Is(const Item* item, ItemType type) {
  return item && item->Type() == type;
}

}  // namespace

// ---- Creation and combination

void SpecialItems::DetectSpecialItem(HexaCell& mergeCell, int combo, int mergebleCellsCount) {
  Item* item = mergeCell.Item;
  if (!item) return;
  // The count rule first, then the combo rule, whose type stays when both fire.
  if (mergebleCellsCount == 4) {
    item->SetType(ItemType::LINE_DESTROYER);
    SoundManager::Play(&SoundManager::CreateBonus);
  } else if (mergebleCellsCount >= 5) {
    item->SetType(ItemType::COLOR_BOMB);
    // Zero marks a colour bomb that has no number yet; ColorBomb replaces it with the most common
    // number when the bomb goes off.
    item->SetNumber(0);
    SoundManager::Play(&SoundManager::CreateColorBomb);
  }
  if (combo == 4) {
    item->SetType(ItemType::BOMB);
    SoundManager::Play(&SoundManager::CreateBonus);
  } else if (combo >= 5) {
    item->SetType(ItemType::CROSS_DESTROYER);
  }
}

// Only the target is rewritten; the dragged item is read but keeps its type. The chain also does
// the counting for items that vanish into a combination, because TriggerSpecilaItem adds no quest
// count for the combined super and mega types.
void SpecialItems::DefineMergingItemType(HexaCell& dragged, HexaCell& target) {
  Item* d = dragged.Item;
  Item* m = target.Item;
  if (!d || !m) return;
  // Both types are copied before any SetType, so the tests and the orientation choice see the
  // state before the drop.
  const ItemType dt = d->Type();
  const ItemType mt = m->Type();
  // Matches the two types in either drop order. The branches that compare dt and mt directly with
  // different types need the colour bomb to be the dragged item; the reverse drop matches no
  // branch and leaves the target's type alone.
  const auto pair = [&](ItemType a, ItemType b) { return (dt == a && mt == b) || (dt == b && mt == a); };
  const auto quest = [this](QuestType type, int count = 1) { board_.AddQuestCount(type, count); };
  using T = ItemType;
  using Q = QuestType;

  if (dt == T::COLOR_BOMB && mt == T::COLOR_BOMB) {  // 1
    m->SetType(T::MEGA_BOMB);
    quest(Q::TriggerColorBomb, 2);
    quest(Q::CombineColorVsColor);
  } else if (dt == T::CROSS_DESTROYER && mt == T::CROSS_DESTROYER) {  // 2
    m->SetType(T::MEGA_BOMB);
    quest(Q::TriggerCrossBomb, 2);
    quest(Q::CombineCrossVsCross);
  } else if (pair(T::COLOR_BOMB, T::CROSS_DESTROYER)) {  // 3
    m->SetType(T::MEGA_BOMB);
    quest(Q::TriggerColorBomb);
    quest(Q::TriggerCrossBomb);
    quest(Q::CombineColorVsCross);
  } else if (dt == T::COLOR_BOMB && mt == T::BOMB) {  // 4
    // The bomb half is not counted here. ColorBombExplosion finally turns this item into a BOMB
    // and triggers it, and that step reports the booster and the quest. The colour bomb half is
    // counted now, since the COLOR_BOMB_BOMB case in TriggerSpecilaItem adds nothing for it.
    m->SetType(T::COLOR_BOMB_BOMB);
    quest(Q::TriggerColorBomb);
    quest(Q::CombineColorVsBomb);
  } else if (dt == T::COLOR_BOMB && mt == T::LINE_DESTROYER) {  // 5
    // As with the bomb, the line half is reported later, when the item ends as a LINE_DESTROYER.
    m->SetType(T::COLOR_BOMB_LINE);
    quest(Q::TriggerColorBomb);
    quest(Q::CombineColorVsLine);
  } else if (pair(T::LINE_DESTROYER, T::CROSS_DESTROYER)) {  // 6
    m->SetType(T::SUPER_CROSS_BOMB);
    board_.OnBoosterCollected(T::LINE_DESTROYER);
    quest(Q::TriggerLineBomb);
    quest(Q::CombineCorssVsLine);
  } else if (pair(T::BOMB, T::CROSS_DESTROYER)) {  // 7
    m->SetType(T::SUPER_CROSS_BOMB);
    board_.OnBoosterCollected(T::BOMB);
    quest(Q::TriggerBomb);
    quest(Q::CombineCorssVsBomb);
  } else if (pair(T::BOMB, T::LINE_DESTROYER)) {  // 8
    // The super line runs along the dragged line destroyer's direction, or the target's own.
    const LineDestroyerOrientation orientation =
        dt == T::LINE_DESTROYER ? d->LineOrientation() : m->LineOrientation();
    m->SetType(T::SUPER_LINE_DESTROYER);
    m->SetLineOrientation(orientation);
    board_.OnBoosterCollected(T::BOMB);
    board_.OnBoosterCollected(T::LINE_DESTROYER);
    quest(Q::TriggerBomb);
    quest(Q::TriggerLineBomb);
    quest(Q::CombineBombVsLine);
  } else if (dt == T::BOMB && mt == T::BOMB) {  // 9
    m->SetType(T::SUPER_BOMB);
    board_.OnBoosterCollected(T::BOMB);
    board_.OnBoosterCollected(T::BOMB);
    quest(Q::TriggerBomb, 2);
    quest(Q::CombineBombVsBomb);
  } else if (dt == T::LINE_DESTROYER && mt == T::LINE_DESTROYER) {  // 10
    // Two lines make an ordinary cross, so both lost line destroyers are reported here, once for
    // each.
    m->SetType(T::CROSS_DESTROYER);
    board_.OnBoosterCollected(T::LINE_DESTROYER);
    board_.OnBoosterCollected(T::LINE_DESTROYER);
    quest(Q::TriggerLineBomb, 2);
    quest(Q::CombineLineVsLine);
  } else if (pair(T::CROSS_DESTROYER, T::SIMPLE)) {  // 11
    m->SetType(T::CROSS_DESTROYER);
  } else if (dt == T::COLOR_BOMB && mt == T::SIMPLE) {  // 12: setting the type clears the number
    // The target's number is what the bomb will look for, so it is saved and put back. Left at
    // zero, ColorBomb would pick the board's most common number instead of the one the player
    // aimed at.
    const int number = m->Number();
    m->SetType(T::COLOR_BOMB);
    m->SetNumber(number);
  } else if (pair(T::LINE_DESTROYER, T::SIMPLE)) {  // 13: setting the type draws a direction
    const LineDestroyerOrientation orientation =
        dt == T::LINE_DESTROYER ? d->LineOrientation() : m->LineOrientation();
    m->SetType(T::LINE_DESTROYER);
    m->SetLineOrientation(orientation);
  } else if (pair(T::BOMB, T::SIMPLE)) {  // 14
    m->SetType(T::BOMB);
  }
  // 15: two plain stones leave the target as it is.
}

// The interactable test comes before the item is read, and the type check relies on it to rule out
// cells without an item.
std::vector<HexaCell*> SpecialItems::GetCellsForSpecialItems() const {
  std::vector<HexaCell*> cells;
  for (HexaCell* cell : grid_.Cells())
    if (cell && cell->IsItemInteractable() && cell->Item->Type() == ItemType::SIMPLE) cells.push_back(cell);
  return cells;
}

// The flight time grows with distance at 0.08 seconds per world unit, so a target 10 units away is
// reached after 0.8 seconds.
engine::Routine SpecialItems::CreateFlyBonus(HexaCell& targetCell) {
  ++flyBonusInProgress_;
  const engine::Vec2 start = board_.FlyBonusStartPosition();
  const engine::Vec2 end = targetCell.WorldPosition();
  const float movingTime = (end - start).Length() * 0.1f * 0.8f;
  if (templates.FlyBonusPref) templates.FlyBonusPref(node_).FlyFromTo(start, end, movingTime);
  co_await engine::Wait(movingTime);
  // The item is looked up after the flight, because the cell can change during the wait. An empty
  // cell gets no bonus and no score, and takes no draw from the board's generator, but the flight
  // still counts as finished.
  if (Item* item = targetCell.Item) {
    item->SetType(board_.BoardRandom().Range(0, 2) == 1 ? ItemType::LINE_DESTROYER : ItemType::BOMB);
    board_.AddScore(board_.BasePoints() * 3, targetCell.WorldPosition(), item->Number());
  }
  --flyBonusInProgress_;
}

// ---- Effects

void SpecialItems::TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem) {
  Item* item = cell.Item;
  if (!item || item->Type() == ItemType::SIMPLE) return;
  // The cell is claimed before the effect starts, so the cell lists built by the effect leave out
  // their own centre.
  cell.Affected = true;
  switch (item->Type()) {
    case ItemType::LINE_DESTROYER:
      board_.OnBoosterCollected(ItemType::LINE_DESTROYER);
      board_.AddQuestCount(QuestType::TriggerLineBomb, 1);
      LineDestroyer(cell, plusPoints, destroyItem);
      break;
    case ItemType::SUPER_LINE_DESTROYER:
      SuperLineDestroyer(cell);
      break;
    case ItemType::CROSS_DESTROYER:
      CrossDestroyer(cell, plusPoints, destroyItem);
      break;
    case ItemType::BOMB:
      board_.OnBoosterCollected(ItemType::BOMB);
      board_.AddQuestCount(QuestType::TriggerBomb, 1);
      Bomb(cell, plusPoints, destroyItem);
      break;
    case ItemType::SUPER_BOMB:
      SuperBomb(cell);
      break;
    case ItemType::SUPER_CROSS_BOMB:
      node_.StartRoutine(SuperCrossDestroyerEexplosion(cell));
      break;
    case ItemType::COLOR_BOMB:
      board_.AddQuestCount(QuestType::TriggerColorBomb, 1);
      ColorBomb(cell, plusPoints);
      break;
    case ItemType::COLOR_BOMB_BOMB:
    case ItemType::COLOR_BOMB_LINE:
      // The step's points are dropped for these two types, and their trigger quest was already
      // counted when the items were combined.
      ColorBomb(cell, 0);
      break;
    case ItemType::MEGA_BOMB:
      MegaBomb(cell);
      break;
    default:  // mission items stay where they are
      break;
  }
  if (explode) board_.ShowItemExplosion(cell.WorldPosition());
}

// Pays nothing unless the step brings points. With 10 base points and plusPoints of 30 the score
// is 50, the same sum that the hit path passes to HitItemInCell.
void SpecialItems::ScoreWithoutHit(HexaCell& cell, int plusPoints) {
  if (plusPoints <= 0 || !cell.Item) return;
  board_.AddScore(plusPoints + 2 * board_.BasePoints(), cell.WorldPosition(), cell.Item->Number());
}

void SpecialItems::LineDestroyer(HexaCell& cell, int plusPoints, bool destroyItem) {
  SoundManager::Play(&SoundManager::LineExplosion);
  const CellPosition at{cell.X, cell.Y};
  // Direction and number are read from the item before its own cell is hit, since the hit may
  // remove it. Both projectiles start in this cell and fly opposite ways.
  LaunchPair(at, at, cell.Item->LineOrientation(), cell.Item->Number());
  if (destroyItem) {
    board_.HitItemInCell(cell, false, plusPoints + 2 * board_.BasePoints());
  } else {
    ScoreWithoutHit(cell, plusPoints);
  }
}

void SpecialItems::SuperLineDestroyer(HexaCell& cell) {
  SoundManager::Play(&SoundManager::LineExplosion);
  SoundManager::Play(&SoundManager::LineExplosion);
  const int number = cell.Item ? cell.Item->Number() : 0;
  LaunchParallelLines(cell, cell.Item->LineOrientation(), number, true);
  board_.HitItemInCell(cell, false, 2 * board_.BasePoints());
}

// Launches three pairs from one cell, which gives six projectiles, one towards each side of the
// hexagon.
void SpecialItems::CrossDestroyer(HexaCell& cell, int plusPoints, bool destroyItem) {
  SoundManager::Play(&SoundManager::LineExplosion);
  SoundManager::Play(&SoundManager::LineExplosion);
  const CellPosition at{cell.X, cell.Y};
  for (auto orientation : {LineDestroyerOrientation::DEGREES_0, LineDestroyerOrientation::DEGREES_60,
                           LineDestroyerOrientation::DEGREES_120})
    LaunchPair(at, at, orientation, cell.Item->Number());
  if (destroyItem) {
    board_.HitItemInCell(cell, false, plusPoints + 2 * board_.BasePoints());
  } else {
    ScoreWithoutHit(cell, plusPoints);
  }
}

void SpecialItems::Bomb(HexaCell& cell, int plusPoints, bool destroyItem) {
  SoundManager::Play(&SoundManager::BombExplosion);
  // GetBombCells runs right here, as an argument, so the neighbours are claimed immediately
  // although their hits come 0.1 seconds later. The bomb's own cell is hit without that delay.
  node_.StartRoutine(DestroyCellsWithDelay(GetBombCells(cell), 0.1f));
  if (templates.BombExplosion) templates.BombExplosion(node_).SetWorldPosition(cell.WorldPosition());
  if (destroyItem) {
    board_.HitItemInCell(cell, false, plusPoints + 2 * board_.BasePoints());
  } else {
    ScoreWithoutHit(cell, plusPoints);
  }
}

void SpecialItems::SuperBomb(HexaCell& cell) {
  SoundManager::Play(&SoundManager::BombExplosion);
  SoundManager::Play(&SoundManager::BombExplosion);
  // The order of these two calls matters: the second list relies on the first ring being claimed.
  // Built the other way round, it would take first-ring cells too and hit them with the later
  // delay.
  std::vector<HexaCell*> ring1 = GetBombCells(cell);
  std::vector<HexaCell*> ring2 = GetSuperBombCells(cell);
  node_.StartRoutine(DestroyCellsWithDelay(std::move(ring1), 0.1f));
  // The outer ring waits twice as long as the inner one, so the blast spreads outwards.
  node_.StartRoutine(DestroyCellsWithDelay(std::move(ring2), 0.2f));
  if (templates.SuperBombExplosion)
    templates.SuperBombExplosion(node_).SetWorldPosition(cell.WorldPosition());
  board_.HitItemInCell(cell, false, 2 * board_.BasePoints());
}

void SpecialItems::ColorBomb(HexaCell& cell, int plusPoints) {
  // The number has to be settled before the routine starts, because GetColorBombCells selects its
  // targets by it. A bomb that got its number from a merge keeps it.
  if (cell.Item->Number() == 0) cell.Item->SetNumber(GetNumberForColorBomb());
  node_.StartRoutine(ColorBombExplosion(cell, plusPoints));
}

void SpecialItems::MegaBomb(HexaCell& cell) {
  // The routine gets a copied position instead of the cell, so it does not depend on the item that
  // the next line hits.
  node_.StartRoutine(MegaBombExplosion(cell.WorldPosition()));
  board_.HitItemInCell(cell, true, 2 * board_.BasePoints());
}

// Claims as it collects, so a second call before the flags are cleared returns no cell twice.
// Cells that another effect has claimed are left to that effect.
std::vector<HexaCell*> SpecialItems::GetBombCells(HexaCell& cell) const {
  std::vector<HexaCell*> cells;
  for (HexaCell* neighbor : grid_.GetAllNeighbors(cell)) {
    if (neighbor->Affected) continue;
    neighbor->Affected = true;
    cells.push_back(neighbor);
  }
  return cells;
}

std::vector<HexaCell*> SpecialItems::GetSuperBombCells(HexaCell& cell) const {
  // The centre and the first ring are claimed already, so what is left is the ring at distance two.
  std::vector<HexaCell*> cells;
  // The walk goes through every neighbour, including those claimed by another effect, so the
  // second ring does not lose cells behind them. Outer cells reachable through two neighbours are
  // added once, thanks to the flag.
  for (HexaCell* neighbor : grid_.GetAllNeighbors(cell)) {
    for (HexaCell* outer : grid_.GetAllNeighbors(*neighbor)) {
      if (outer->Affected) continue;
      outer->Affected = true;
      cells.push_back(outer);
    }
  }
  return cells;
}

// Selects by number alone, whatever the item's type, from the top row down and left to right. The
// beams fire in that same order. The bomb shares the number but is skipped, because its own cell
// is already claimed.
std::vector<HexaCell*> SpecialItems::GetColorBombCells(HexaCell& colorBombCell) const {
  std::vector<HexaCell*> cells;
  if (!colorBombCell.Item) return cells;
  const int number = colorBombCell.Item->Number();
  for (int y = grid_.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < grid_.Width(); ++x) {
      HexaCell* cell = grid_.CellAt(x, y);
      if (!cell || !cell->Item || cell->Affected || cell->Item->Number() != number) continue;
      cell->Affected = true;
      cells.push_back(cell);
    }
  }
  return cells;
}

// Claimed cells and closed OPEN_CLOSE cells do not vote.
int SpecialItems::GetNumberForColorBomb() const {
  constexpr std::array<int, 6> kNumbers = {1, 2, 4, 8, 16, 32};
  std::array<int, 6> counts{};
  for (const HexaCell* cell : grid_.Cells()) {
    if (!cell || cell->Affected || !cell->Item) continue;
    if (cell->Type() == CellType::OPEN_CLOSE && !cell->IsOpen()) continue;
    for (std::size_t i = 0; i < kNumbers.size(); ++i)
      if (cell->Item->Number() == kNumbers[i]) ++counts[i];
  }
  // The most common number; on a tie the smaller; 1 when nothing counts.
  std::size_t best = 0;
  // The strict comparison and the ascending order of kNumbers together settle ties. If 1 occurs
  // three times and 2 and 4 five times each, best moves to 2 and stays there, because 5 is not
  // greater than 5.
  for (std::size_t i = 1; i < kNumbers.size(); ++i)
    if (counts[i] > counts[best]) best = i;
  return kNumbers[best];
}

// Takes the list by value because the routine outlives the caller's local vector. The cells were
// claimed when the list was built, so the hit must be the one that ignores Affected; the cell of a
// running merge is spared.
engine::Routine SpecialItems::DestroyCellsWithDelay(std::vector<HexaCell*> cells, float time) {
  ++effectsInProgress_;
  co_await engine::Wait(time);
  for (HexaCell* cell : cells)
    if (!board_.IsMergeCell(*cell)) board_.HitCellByExplosion(*cell);
  --effectsInProgress_;
}

engine::Routine SpecialItems::SuperCrossDestroyerEexplosion(HexaCell& cell) {
  ++effectsInProgress_;
  // Read before the hit below, which may empty the cell. A number of 0 falls through to the
  // default projectile in ProjectileFor.
  const int number = cell.Item ? cell.Item->Number() : 0;
  board_.HitItemInCell(cell, false, 2 * board_.BasePoints());
  for (auto orientation : {LineDestroyerOrientation::DEGREES_0, LineDestroyerOrientation::DEGREES_60,
                           LineDestroyerOrientation::DEGREES_120}) {
    // The wait precedes each direction but the first, so the three sets of lines start at 0, 0.3
    // and 0.6 seconds.
    if (orientation != LineDestroyerOrientation::DEGREES_0) co_await engine::Wait(0.3f);
    SoundManager::Play(&SoundManager::LineExplosion);
    SoundManager::Play(&SoundManager::LineExplosion);
    LaunchParallelLines(cell, orientation, number, false);
  }
  --effectsInProgress_;
}

engine::Routine SpecialItems::ColorBombExplosion(HexaCell& colorBombCell, int plusPoints) {
  // Leaves before the counter is raised, so nothing has to be undone here.
  if (!colorBombCell.Item) co_return;
  ++effectsInProgress_;
  // The type is kept from the start, as it decides how the beams and the ending behave even if the
  // item changes in the meantime.
  const ItemType type = colorBombCell.Item->Type();
  const std::vector<HexaCell*> targets = GetColorBombCells(colorBombCell);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const engine::RoutineHandle beam = node_.StartRoutine(ColorBombBeamHit(colorBombCell, *targets[i], type));
    if (i + 1 < targets.size()) {
      co_await engine::Wait(0.1f);
    } else {
      // Beams of one kind take equally long, so when the last has finished, the earlier ones have
      // too. With three targets of a plain colour bomb, beams start at 0, 0.1 and 0.2 seconds, the
      // last hit lands at about 0.4, and the bomb's own turn comes at about 0.5. Without targets
      // the loop is skipped and the bomb goes on at once.
      co_await engine::WaitUntil([this, beam] { return !node_.IsRoutineRunning(beam); });
      co_await engine::Wait(0.1f);
    }
  }
  // Looked up again because the waits above give other effects time to remove the item.
  Item* item = colorBombCell.Item;
  if (!item) {
    --effectsInProgress_;
    co_return;
  }
  const int ownPoints = plusPoints + 2 * board_.BasePoints();
  if (type != ItemType::COLOR_BOMB_BOMB && type != ItemType::COLOR_BOMB_LINE) {
    board_.HitItemInCell(colorBombCell, true, ownPoints);
    --effectsInProgress_;
    co_return;
  }
  // The converted stones go off one after another, then the colour bomb itself as a bomb or a line.
  for (HexaCell* target : targets) {
    board_.HitCellByColorBomb(*target);
    co_await engine::Wait(0.07f);
  }
  // The chain of hits may have reached this cell as well, so the item is checked once more before
  // it is retyped.
  if ((item = colorBombCell.Item)) {
    item->SetType(type == ItemType::COLOR_BOMB_BOMB ? ItemType::BOMB : ItemType::LINE_DESTROYER);
    // Running through TriggerSpecilaItem again gives the booster and quest counts that the
    // combination left out, and passes on the points of this step.
    TriggerSpecilaItem(colorBombCell, false, ownPoints, true);
  }
  --effectsInProgress_;
}

// Keeps no count of its own: ColorBombExplosion holds effectsInProgress_ while it waits for the
// last beam.
engine::Routine SpecialItems::ColorBombBeamHit(HexaCell& colorBombCell, HexaCell& cell,
                                               ItemType colorBombType) {
  if (templates.ColorBeamPref) {
    // The beam's jitter draws from a generator of its own: a picture (and whether reduced motion keeps
    // it still) must not change which stones the board's generator makes next.
    ColorBombBeam& beam = templates.ColorBeamPref(node_);
    beam.SetupBeam(colorBombCell.WorldPosition(), cell.WorldPosition(), 0.4f);
  }
  SoundManager::Play(&SoundManager::ColorLightning);
  if (colorBombType == ItemType::COLOR_BOMB_BOMB || colorBombType == ItemType::COLOR_BOMB_LINE) {
    // Only simple stones are converted. Items that are already special keep their type and are
    // struck as they are when ColorBombExplosion walks the list.
    if (Is(cell.Item, ItemType::SIMPLE))
      cell.Item->SetType(colorBombType == ItemType::COLOR_BOMB_BOMB ? ItemType::BOMB
                                                                    : ItemType::LINE_DESTROYER);
    co_return;
  }
  co_await engine::Wait(0.2f);
  board_.HitCellByColorBomb(cell);
}

engine::Routine SpecialItems::MegaBombExplosion(engine::Vec2 position) {
  ++effectsInProgress_;
  SoundManager::Play(&SoundManager::PreMegaExplosion);
  if (templates.MegaExplosionPref) {
    MegaExplosion& blast = templates.MegaExplosionPref(node_);
    blast.SetWorldPosition(position);
    // The blast sound hangs on the explosion object, so without a template only the opening sound
    // plays. The callback captures nothing and can outlive the routine.
    blast.onBlast = [] { SoundManager::Play(&SoundManager::MegaExplosion); };
  }
  // Keeps the effect counted for a fixed 2.3 seconds, with or without the picture.
  co_await engine::Wait(2.3f);
  --effectsInProgress_;
}

bool SpecialItems::QualifiesForSetOff(const HexaCell& cell) const {
  return cell.IsItemInteractable() && !cell.Affected && cell.Item->Type() != ItemType::SIMPLE;
}

// Starts everything in one pass without waiting. An item whose cell was claimed by an effect
// started earlier in the pass no longer qualifies and is skipped.
bool SpecialItems::TriggerAllSpecialItems() {
  bool any = false;
  for (int y = 0; y < grid_.Height(); ++y) {
    for (int x = 0; x < grid_.Width(); ++x) {
      HexaCell* cell = grid_.CellAt(x, y);
      if (!cell || !QualifiesForSetOff(*cell)) continue;
      cell->Affected = true;
      TriggerSpecilaItem(*cell, true, 0, true);
      any = true;
    }
  }
  return any;
}

// Each cell is tested when its turn comes, after the preceding waits, so items already claimed or
// destroyed by earlier blasts are passed over without a pause.
engine::Routine SpecialItems::TriggerAllSpecialItemsInSequence() {
  for (int y = grid_.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < grid_.Width(); ++x) {
      HexaCell* cell = grid_.CellAt(x, y);
      if (!cell || !QualifiesForSetOff(*cell)) continue;
      cell->Affected = true;
      TriggerSpecilaItem(*cell, true, 0, true);
      co_await engine::Wait(0.15f);
    }
  }
}

void SpecialItems::UpdateLinesRotation() {
  for (HexaCell* cell : grid_.Cells())
    if (cell && Is(cell->Item, ItemType::LINE_DESTROYER)) cell->Item->RoatateLineDestroyer();
}

// ---- Projectiles

CellPosition SpecialItems::Neighbour(CellPosition cell, Side side) {
  // Odd columns sit half a cell higher, so their diagonal neighbours have a y one larger than
  // those of even columns. UPPER_LEFT of (2,3) is (1,3), while that of (3,3) is (2,4). Comparing
  // with zero also works for negative x, where the remainder is -1. Results are not limited to the
  // grid.
  const bool odd = cell.x % 2 != 0;
  const int x = cell.x;
  const int y = cell.y;
  switch (side) {
    case Side::UP:
      return {x, y + 1};
    case Side::DOWN:
      return {x, y - 1};
    case Side::UPPER_LEFT:
      return odd ? CellPosition{x - 1, y + 1} : CellPosition{x - 1, y};
    case Side::LOWER_LEFT:
      return odd ? CellPosition{x - 1, y} : CellPosition{x - 1, y - 1};
    case Side::UPPER_RIGHT:
      return odd ? CellPosition{x + 1, y + 1} : CellPosition{x + 1, y};
    case Side::LOWER_RIGHT:
      return odd ? CellPosition{x + 1, y} : CellPosition{x + 1, y - 1};
  }
  return cell;
}

// Angles are measured from straight up. DEGREES_60 gives about (0.87, 0.5), up and to the right;
// DEGREES_120 gives about (-0.87, 0.5), up and to the left. As projectiles fly in opposite pairs,
// the sign of a direction does not change the line they cover.
engine::Vec2 SpecialItems::Direction(LineDestroyerOrientation orientation) {
  constexpr float kSqrt3 = 1.7320508f;
  switch (orientation) {
    case LineDestroyerOrientation::DEGREES_60:
      return engine::Vec2{kSqrt3, 1.0f}.Normalized();
    case LineDestroyerOrientation::DEGREES_120:
      return engine::Vec2{-kSqrt3, 1.0f}.Normalized();
    default:
      return {0.0f, 1.0f};
  }
}

const Prefab<LineProjectile>& SpecialItems::ProjectileFor(int number) const {
  switch (number) {
    case 1:
      return templates.LineProjectilePref1;
    case 4:
      return templates.LineProjectilePref4;
    case 8:
      return templates.LineProjectilePref8;
    case 16:
      return templates.LineProjectilePref16;
    case 32:
      return templates.LineProjectilePref32;
    // Serves 2 as well as any number without a template of its own, including 0.
    default:
      return templates.LineProjectilePref2;
  }
}

void SpecialItems::LaunchPair(CellPosition from1, CellPosition from2, LineDestroyerOrientation orientation,
                              int number) {
  node_.StartRoutine(LauncLineProjectiles(from1, from2, orientation, number));
}

engine::Routine SpecialItems::LauncLineProjectiles(CellPosition position1, CellPosition position2,
                                                   LineDestroyerOrientation orientation, int itemNumber) {
  ++effectsInProgress_;
  // The reference points into the templates member, so it stays valid for as long as this object
  // does.
  const Prefab<LineProjectile>& prefab = ProjectileFor(itemNumber);
  const engine::Vec2 direction = Direction(orientation);
  if (prefab) {
    // Positions are board-local and may lie outside the grid: such a projectile flies in from outside.
    LineProjectile& forward = prefab(node_);
    forward.SetLocalPosition(grid_.TransformToGameBoardPosition(position1.x, position1.y));
    forward.LaunchProjectile(direction);
    LineProjectile& backward = prefab(node_);
    backward.SetLocalPosition(grid_.TransformToGameBoardPosition(position2.x, position2.y));
    backward.LaunchProjectile(direction * -1.0f);
  }
  // A fixed time that is not tied to the projectiles, so the effect counts as running for 0.85
  // seconds even without a template.
  co_await engine::Wait(0.85f);
  --effectsInProgress_;
}

void SpecialItems::LaunchParallelLines(const HexaCell& cell, LineDestroyerOrientation orientation, int number,
                                       bool centreFirst) {
  const CellPosition c{cell.X, cell.Y};
  // Entries 0 and 2 fly forward and entries 1 and 3 backward, and each couple must be adjacent on
  // one line so that together they cover it without a gap. For DEGREES_60 at (2,3), UP is (2,4)
  // and UPPER_LEFT is (1,3), and (2,4) is the upper right neighbour of (1,3).
  std::array<Side, 4> sides{};
  switch (orientation) {
    case LineDestroyerOrientation::DEGREES_0:
      sides = {Side::UPPER_LEFT, Side::LOWER_LEFT, Side::UPPER_RIGHT, Side::LOWER_RIGHT};
      break;
    case LineDestroyerOrientation::DEGREES_60:
      sides = {Side::UP, Side::UPPER_LEFT, Side::LOWER_RIGHT, Side::DOWN};
      break;
    case LineDestroyerOrientation::DEGREES_120:
      sides = {Side::UP, Side::UPPER_RIGHT, Side::LOWER_LEFT, Side::DOWN};
      break;
  }
  if (centreFirst) LaunchPair(c, c, orientation, number);
  LaunchPair(Neighbour(c, sides[0]), Neighbour(c, sides[1]), orientation, number);
  LaunchPair(Neighbour(c, sides[2]), Neighbour(c, sides[3]), orientation, number);
  if (!centreFirst) LaunchPair(c, c, orientation, number);
}

}  // namespace velvoria
