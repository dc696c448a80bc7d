/*
 * Picks the drag that brings the level's mission furthest, as a player would who looks only one
 * move ahead. ChooseCasual scores each candidate with MissionAdvance, which reads the board
 * without playing the move, and falls back on the candidate's estimate between equals. The scores
 * use a different unit per mission type, so they compare drags on one board only.
 */
#include "CasualPolicy.h"

#include <algorithm>
#include <cstdlib>

#include "game/board/GameBoard.h"

namespace velvoria::bot {

namespace {

// Cells apart on the hex grid (odd columns half a cell higher).
int Apart(int x1, int y1, int x2, int y2) {
  // Shifts every second column to get straight axes, then takes the hex distance. From (0,0) to
  // (2,0): dq = 2, dr = -1, sum 1, so 2 steps. Coordinates must not be negative, as the halving
  // rounds towards zero.
  const int q1 = x1, r1 = y1 - x1 / 2, q2 = x2, r2 = y2 - x2 / 2;
  const int dq = q2 - q1, dr = r2 - r1;
  return std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)});
}

bool Asked(const CollectNumbersInfo& slot, int number) {
  return slot.Count > 0 && slot.Number == number;
}

}  // namespace

// Gives 0 when either cell is missing or the drop cell is empty. The group is the drop cell plus
// all it can merge with; the const_cast only fits the list's type, and nothing here writes through
// it.
double MissionAdvance(const GameBoard& board, const ScriptedMove& move) {
  const HexaCell* onto = board.CellAt(move.toX, move.toY);
  const HexaCell* from = board.CellAt(move.fromX, move.fromY);
  if (!onto || !from || !onto->Item) return 0.0;
  std::vector<HexaCell*> group = board.FindAllMergebleCells(*onto);
  group.push_back(const_cast<HexaCell*>(onto));
  const Missions& missions = board.Missions();
  double advance = 0.0;
  switch (board.CurrentMissionType()) {
    case MissionType::DESTROY_SUBSTRATE:
      for (const HexaCell* cell : group) advance += cell->Type() == CellType::SUBSTRATE;
      break;
    case MissionType::FREE_BEES:
      // Counts pairs, so a bee touching two cells of the group adds 2.
      for (const HexaCell* cell : group)
        for (const HexaCell* side : board.GetAllNeighbors(*cell))
          advance += side->Type() == CellType::BLOCKED_BEE;
      break;
    case MissionType::COLLECT_DRAG_ITEMS: {
      // A drag item in the group moves to the drop cell: worth the steps it comes nearer a target.
      std::vector<const HexaCell*> targets;
      for (int y = 0; y < board.MatrixHeight(); ++y)
        for (int x = 0; x < board.MatrixWidth(); ++x)
          if (const HexaCell* cell = board.CellAt(x, y); cell && cell->Type() == CellType::DRAG_TARGET)
            targets.push_back(cell);
      // Without a target both distances are 1000 and cancel out to no advance.
      const auto nearest = [&](int x, int y) {
        int best = 1000;
        for (const HexaCell* t : targets) best = std::min(best, Apart(x, y, t->X, t->Y));
        return best;
      };
      for (const HexaCell* cell : group)
        if (cell->DragedItem) advance += std::max(0, nearest(cell->X, cell->Y) - nearest(onto->X, onto->Y));
      break;
    }
    case MissionType::COLLECT_ITEMS:
      // Stones cleared under a mission item (row 0 is the bottom) let it fall; beside it, they free it.
      for (int y = 0; y < board.MatrixHeight(); ++y)
        for (int x = 0; x < board.MatrixWidth(); ++x) {
          const HexaCell* item = board.CellAt(x, y);
          if (!item || !item->Item || !item->Item->IsCollectable()) continue;
          // An item at height 4 with group cells at heights 1 and 2 of its column adds 2.
          for (const HexaCell* cell : group)
            if (cell->X == item->X && cell->Y < item->Y) advance += 1.0;
        }
      break;
    case MissionType::COLLECT_BOOSTERS: {
      // Four stones and more make a special; a wanted special in the group is set off and counts.
      if (board.FindMergebleCellsCount(*onto) + 1 >= 4) advance += 1.0;
      const MissionInfoCollectBoosters* wanted = missions.MissionInfoCollectBoosters();
      for (const HexaCell* cell : {from, onto}) {
        if (!cell->Item || !wanted) continue;
        if (cell->Item->Type() == ItemType::LINE_DESTROYER && wanted->LineDestroyerCount() > 0)
          advance += 2.0;
        if (cell->Item->Type() == ItemType::BOMB && wanted->BombsCount() > 0) advance += 2.0;
      }
      break;
    }
    case MissionType::COLLECT_NUMBERS:
      if (const MissionInfoCollectNumbers* numbers = missions.MissionInfoNumbers()) {
        // A merge doubles the number: dropping on an 8 makes 16. Several slots asking for it still
        // add 1.
        const int made = 2 * onto->Item->Number();
        if (Asked(numbers->CollectNumbers1(), made) || Asked(numbers->CollectNumbers2(), made) ||
            Asked(numbers->CollectNumbers3(), made))
          advance += 1.0;
      }
      break;
    default:
      break;
  }
  return advance;
}

std::optional<ScriptedMove> ChooseCasual(const GameBoard& board, const std::vector<Candidate>& drags) {
  if (drags.empty()) return std::nullopt;
  const Candidate* best = nullptr;
  double bestAdvance = 0.0;
  for (const Candidate& c : drags) {
    const double advance = MissionAdvance(board, c.move);
    // Advances are whole numbers, so testing them for equality is exact. On a full tie the earlier
    // candidate stays.
    if (!best || advance > bestAdvance || (advance == bestAdvance && c.estimate > best->estimate)) {
      best = &c;
      bestAdvance = advance;
    }
  }
  return best->move;
}

}  // namespace velvoria::bot
