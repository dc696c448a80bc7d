/*
 * Turns a board into the bot's next move. LegalDrags pairs the cells that may be dragged and
 * dropped and gives each pair a rough gain, and Policy::Choose hands that list to the chosen
 * policy, but only on an idle board. Random draws from the list, greedy takes its top estimate,
 * and the lookahead kinds cut it to a shortlist and judge each entry on copies of the board's
 * state. MissionLeft and MissionDistance put the mission's progress into plain numbers that can be
 * compared between boards. The order of the scan matters throughout: it settles ties and gives the
 * random index its meaning, so a changed order changes which moves a seed gives.
 */
#include "Policy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "CasualPolicy.h"
#include "StatePolicy.h"
#include "game/board/BoardRules.h"
#include "game/board/GameBoard.h"
#include "game/model/MissionJson.h"
#include "game/progress/PlayerDataManager.h"
#include "game/tutorial/TutorialManager.h"

namespace velvoria::bot {

namespace {

// A null item counts as no colour bomb, so an empty cell can be asked about directly.
bool IsColorBomb(const Item* item) {
  return item && item->Type() == ItemType::COLOR_BOMB;
}

// Whether the board accepts `from` dropped on `onto`: the drop cell's group without the dragged stone
// (its equal neighbours, and itself unless it is a colour bomb or a mission item) has two stones and the
// dragged stone merges with it, or the dragged stone is a colour bomb (on a group, or on another one).
bool Accepts(const GameBoard& board, const HexaCell& from, const HexaCell& onto) {
  if (&from == &onto || !from.IsItemInteractable() || !onto.Item || !onto.IsItemInteractable()) return false;
  // The search leaves the drop cell out, so it is counted separately below. With two equal
  // neighbours, one of them the dragged stone, the group is 1 + 1 = 2 and the drop can form. With
  // the dragged stone as the only neighbour it is 0 + 1 = 1 and cannot.
  std::size_t group = 0;
  for (const HexaCell* cell : board.FindAllMergebleCells(onto))
    if (cell != &from) ++group;
  // A colour bomb or mission item under the drop does not count as a stone of the group, so two
  // others are then needed.
  if (!IsColorBomb(onto.Item) && !onto.Item->IsCollectable()) ++group;
  const bool groupFormed = group >= 2;
  // Two colour bombs need no group around them, which is why the last case leaves groupFormed out.
  return (groupFormed && from.CanMerge(onto)) || (groupFormed && IsColorBomb(from.Item)) ||
         (IsColorBomb(from.Item) && IsColorBomb(onto.Item));
}

// Reads both items without a check, so it may only be called on a pair that Accepts has passed.
// With three cells found around a stone of number 4 the gain is (3 + 1) * 4 = 16, or 48 when
// either stone is special.
double Estimate(const GameBoard& board, const HexaCell& from, const HexaCell& onto) {
  const double taken = double(board.FindMergebleCellsCount(onto) + 1);
  const bool special = from.Item->Type() != ItemType::SIMPLE || onto.Item->Type() != ItemType::SIMPLE;
  // The floor of 1 keeps an item with number 0 from wiping out the size of the group.
  return taken * double(std::max(1, onto.Item->Number())) * (special ? 3.0 : 1.0);
}

// While a message shows, both ends must be the tutorial's cells, so the list of drags can shrink
// to very few or to none.
bool TutorialAllows(const HexaCell& from, const HexaCell& onto) {
  if (!TutorialManager::IsMessageActive()) return true;
  return TutorialManager::IsStartCell(from.X, from.Y) && TutorialManager::IsEndCell(onto.X, onto.Y);
}

// Goes row by row from y = 0 and skips positions without a cell, so the callback can take a
// reference.
template <typename F>
void ForEachCell(const GameBoard& board, F&& f) {
  for (int y = 0; y < board.MatrixHeight(); ++y)
    for (int x = 0; x < board.MatrixWidth(); ++x)
      if (HexaCell* cell = board.CellAt(x, y)) f(*cell);
}

// Walks nested objects and passes each member's key down, since the key decides whether a number
// counts. {"Count": 3, "Sub": {"XCount": 2, "Size": 9}} adds 3 + 2 = 5. Arrays are not entered.
void SumCounts(const nlohmann::ordered_json& value, const std::string& key, int& sum) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) SumCounts(it.value(), it.key(), sum);
    return;
  }
  // The length test comes first because size() - 5 is unsigned and would wrap round on a shorter
  // key.
  const bool count = key == "Count" || (key.size() > 5 && key.compare(key.size() - 5, 5, "Count") == 0);
  if (count && value.is_number_integer()) sum += value.get<int>();
}

// Whether a drop would touch what the mission is about: a drag item in the group, a substrate under it,
// a bee cage, a blocker or a mission item beside it.
bool TouchesMission(const GameBoard& board, const ScriptedMove& move) {
  const HexaCell* onto = board.CellAt(move.toX, move.toY);
  if (!onto) return false;
  std::vector<HexaCell*> group = board.FindAllMergebleCells(*onto);
  // The search leaves the drop cell out, yet a substrate under it or a blocker beside it counts as
  // well. The cast only fits the vector's element type; the loop reads the cells as const.
  group.push_back(const_cast<HexaCell*>(onto));
  const MissionType mission = board.CurrentMissionType();
  for (const HexaCell* cell : group) {
    if (cell->DragedItem || cell->Type() == CellType::SUBSTRATE) return true;
    for (const HexaCell* side : board.GetAllNeighbors(*cell)) {
      const CellType t = side->Type();
      if (t == CellType::BLOCKED_BEE || (side->Item && side->Item->IsCollectable())) return true;
      // For a number mission these blockers are not part of the goal, so clearing beside them
      // earns no place in the mission half of the shortlist.
      if (mission != MissionType::COLLECT_NUMBERS &&
          (t == CellType::DETSROYABLE_BLOCK || t == CellType::CHAIN || t == CellType::GLASS))
        return true;
    }
  }
  return false;
}

}  // namespace

// Names must match exactly, lower case included. A new kind needs its name here and in PolicyName,
// or it will not read back.
std::optional<PolicyKind> PolicyFromName(const std::string& name) {
  if (name == "random") return PolicyKind::RANDOM;
  if (name == "greedy") return PolicyKind::GREEDY;
  if (name == "lookahead") return PolicyKind::LOOKAHEAD;
  if (name == "deep") return PolicyKind::DEEP;
  if (name == "casual") return PolicyKind::CASUAL;
  return std::nullopt;
}

const char* PolicyName(PolicyKind kind) {
  switch (kind) {
    case PolicyKind::RANDOM:
      return "random";
    case PolicyKind::GREEDY:
      return "greedy";
    case PolicyKind::LOOKAHEAD:
      return "lookahead";
    case PolicyKind::DEEP:
      return "deep";
    case PolicyKind::CASUAL:
      return "casual";
  }
  return "";
}

// All sources of one drop cell stand together in the result. The test on the drop cell comes
// before the inner scan, which would otherwise run over the whole board for cells that can take
// nothing.
std::vector<Candidate> LegalDrags(const GameBoard& board) {
  std::vector<Candidate> drags;
  ForEachCell(board, [&](const HexaCell& onto) {
    if (!onto.Item || !onto.IsItemInteractable()) return;
    ForEachCell(board, [&](const HexaCell& from) {
      if (!Accepts(board, from, onto) || !TutorialAllows(from, onto)) return;
      ScriptedMove m;
      m.fromX = from.X;
      m.fromY = from.Y;
      m.toX = onto.X;
      m.toY = onto.Y;
      drags.push_back({m, Estimate(board, from, onto)});
    });
  });
  return drags;
}

std::vector<Candidate> BoosterMoves(const GameBoard& board) {
  std::vector<Candidate> moves;
  // The booster bar ignores its buttons while a tutorial message shows.
  if (TutorialManager::IsMessageActive()) return moves;
  // A booster on one cell has the same start and end; only a swap puts its second cell in the end.
  // The estimate stays 0, as these moves are drawn at random or played out, not ranked by it.
  const auto add = [&](BoosterType type, const HexaCell& cell, const HexaCell* second = nullptr) {
    ScriptedMove m;
    m.kind = ScriptedMove::Kind::BOOSTER;
    m.booster = type;
    m.fromX = m.toX = cell.X;
    m.fromY = m.toY = cell.Y;
    if (second) {
      m.toX = second->X;
      m.toY = second->Y;
    }
    moves.push_back({m, 0.0});
  };
  const auto owned = [](BoosterType type) { return PlayerDataManager::GetBoosterCount(type) > 0; };
  ForEachCell(board, [&](const HexaCell& cell) {
    const bool stone = cell.IsItemInteractable() && cell.Item->Type() == ItemType::SIMPLE;
    const bool blocker = cell.Type() == CellType::GLASS || cell.Type() == CellType::CHAIN ||
                         cell.Type() == CellType::DETSROYABLE_BLOCK || cell.Type() == CellType::BLOCKED_BEE;
    if (owned(BoosterType::POWER_HIT) && (stone || blocker)) add(BoosterType::POWER_HIT, cell);
    if (!stone) return;
    if (owned(BoosterType::DESTROY_ONE_TYPE)) add(BoosterType::DESTROY_ONE_TYPE, cell);
    if (owned(BoosterType::MERGE_ONE_TYPE)) add(BoosterType::MERGE_ONE_TYPE, cell);
    if (owned(BoosterType::REPLACE)) {
      // Swapping equal numbers would gain nothing, so such pairs are left out. Two stones in one
      // row or column are listed only from the one with the smaller coordinate.
      for (const HexaCell* other : board.GetNeighborsItemHolders(cell))
        if (other->IsItemInteractable() && other->Item->Type() == ItemType::SIMPLE &&
            other->Item->Number() != cell.Item->Number() && (other->Y > cell.Y || other->X > cell.X))
          add(BoosterType::REPLACE, cell, other);
    }
  });
  return moves;
}

int MissionDistance(const GameBoard& board) {
  // Columns are staggered by half a cell, so offsets are turned into axial coordinates, where the
  // hex distance is the largest of the three differences. From (0,0) to (2,1): the axial end is
  // (2, 1 - 1) = (2,0), the differences are 2, 0 and 2, so it is 2 steps.
  const auto axial = [](int x, int y) { return std::pair<int, int>(x, y - x / 2); };
  const auto apart = [&](const HexaCell& a, const HexaCell& b) {
    const auto [q1, r1] = axial(a.X, a.Y);
    const auto [q2, r2] = axial(b.X, b.Y);
    const int dq = q2 - q1, dr = r2 - r1;
    return std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)});
  };
  int sum = 0;
  if (board.CurrentMissionType() == MissionType::COLLECT_DRAG_ITEMS) {
    std::vector<const HexaCell*> targets;
    ForEachCell(board, [&](const HexaCell& cell) {
      if (cell.Type() == CellType::DRAG_TARGET) targets.push_back(&cell);
    });
    ForEachCell(board, [&](const HexaCell& cell) {
      // Without a target each item would add the starting 1000, so it adds nothing instead.
      if (!cell.DragedItem || targets.empty()) return;
      int nearest = 1000;
      for (const HexaCell* t : targets) nearest = std::min(nearest, apart(cell, *t));
      sum += nearest;
    });
  } else if (const MissionInfoCollectBoosters* wanted = board.Missions().MissionInfoCollectBoosters()) {
    // Each wanted special on the board is a step there; setting it off is the rest.
    int lines = 0, bombs = 0;
    ForEachCell(board, [&](const HexaCell& cell) {
      if (!cell.Item) return;
      lines += cell.Item->Type() == ItemType::LINE_DESTROYER;
      bombs += cell.Item->Type() == ItemType::BOMB;
    });
    // The sum goes below zero here, as lower means nearer. Specials beyond the wanted number earn
    // nothing: with 2 line destroyers and 1 bomb wanted, and 3 and 1 on the board, it is -(2 + 1)
    // = -3.
    sum -= std::min(lines, wanted->LineDestroyerCount()) + std::min(bombs, wanted->BombsCount());
  } else if (board.CurrentMissionType() == MissionType::COLLECT_ITEMS) {
    ForEachCell(board, [&](const HexaCell& cell) {
      // The + 1 makes an item in row 0 still count, so taking it off the board lowers the sum.
      // Items in rows 0 and 4 give 1 + 5 = 6, and 5 once the first is gone.
      if (cell.Item && cell.Item->IsCollectable()) sum += cell.Y + 1;
    });
  }
  return sum;
}

int MissionLeft(const GameBoard& board) {
  const IMissionInfo* record = board.Missions().MissionInfo();
  if (!record || board.CurrentMissionType() == MissionType::NONE) return 0;
  int sum = 0;
  // Summing over the record's JSON covers the different mission records without a case for each.
  SumCounts(MissionJson(record), "", sum);
  return sum;
}

// The constant sets this generator's seed apart from the plain one that StatePolicy gets. Changing
// it changes every random play of a given seed.
Policy::Policy(PolicyOptions options) : options_(options), rand_(options.seed ^ 0xB07B07B07ull) {}

std::optional<ScriptedMove> Policy::Choose(GameBoard& board) {
  if (board.State() != GameState::IDLE) return std::nullopt;  // the level has ended
  std::vector<Candidate> drags = LegalDrags(board);
  switch (options_.kind) {
    case PolicyKind::RANDOM:
      return ChooseRandom(board, drags);
    case PolicyKind::GREEDY: {
      if (drags.empty()) return std::nullopt;
      // max_element returns the first of equal estimates, so ties go to the earliest drop cell in
      // scan order.
      const auto best =
          std::max_element(drags.begin(), drags.end(),
                           [](const Candidate& a, const Candidate& b) { return a.estimate < b.estimate; });
      return best->move;
    }
    case PolicyKind::LOOKAHEAD:
    case PolicyKind::DEEP:
      return ChooseLookahead(board, std::move(drags));
    case PolicyKind::CASUAL:
      return ChooseCasual(board, drags);
  }
  return std::nullopt;
}

std::optional<ScriptedMove> Policy::ChooseRandom(GameBoard& board, const std::vector<Candidate>& drags) {
  // The flag is tested first, so no number is drawn with boosters off. When the draw hits but no
  // booster applies, the choice falls through to a drag.
  if (options_.boosters && rand_.Range(0, 10) == 0) {
    const std::vector<Candidate> boosters = BoosterMoves(board);
    if (!boosters.empty()) return boosters[std::size_t(rand_.Range(0, int(boosters.size())))].move;
  }
  if (drags.empty()) return std::nullopt;
  return drags[std::size_t(rand_.Range(0, int(drags.size())))].move;
}

std::optional<ScriptedMove> Policy::ChooseLookahead(GameBoard& board, std::vector<Candidate> drags) {
  // The best drop cells by estimate, each with the source that scores best (the first one found): half
  // of them among the drops that touch the mission's objects, the rest among all.
  std::stable_sort(drags.begin(), drags.end(),
                   [](const Candidate& a, const Candidate& b) { return a.estimate > b.estimate; });
  std::vector<Candidate> tried;
  // upTo caps the whole shortlist, not what one call adds. With a width of 12 the mission pass
  // stops at 6 and the second fills up to 12; if only two drops touch the mission, the second adds
  // ten.
  const auto take = [&](bool missionOnly, int upTo) {
    for (const Candidate& c : drags) {
      if (int(tried.size()) >= upTo) break;
      const bool sameDrop = std::any_of(tried.begin(), tried.end(), [&](const Candidate& t) {
        return t.move.toX == c.move.toX && t.move.toY == c.move.toY;
      });
      // The group search in TouchesMission is the costly test, so it runs last.
      if (!sameDrop && (!missionOnly || TouchesMission(board, c.move))) tried.push_back(c);
    }
  };
  if (board.CurrentMissionType() != MissionType::NONE) take(true, (options_.width + 1) / 2);
  take(false, options_.width);
  if (options_.boosters && board.Moves() <= 3 && !board.IsMissionComplete()) {
    // A few cells per owned booster: the first stones, and for the power hit the first blockers too;
    // the meteor shower once (where it is touched does not matter), the merge of one number on stones
    // of different numbers.
    int perKind[4] = {0, 0, 0, 0};
    std::vector<int> mergeNumbers;
    for (const Candidate& c : BoosterMoves(board)) {
      // The remainder keeps the index inside the four counters.
      int& n = perKind[int(c.move.booster) % 4];
      if (n >= (c.move.booster == BoosterType::DESTROY_ONE_TYPE ? 1 : 3)) continue;
      if (c.move.booster == BoosterType::MERGE_ONE_TYPE) {
        // This booster is only offered on a simple stone, so the cell has an item. A repeated
        // number is skipped before the counter moves: stones 2, 2, 4, 8 give tries on 2, 4 and 8.
        const int number = board.Grid().CellAt(c.move.fromX, c.move.fromY)->Item->Number();
        if (std::find(mergeNumbers.begin(), mergeNumbers.end(), number) != mergeNumbers.end()) continue;
        mergeNumbers.push_back(number);
      }
      tried.push_back(c);
      ++n;
    }
  }
  // Past this point the shortlist has a first entry, which the fallback at the end needs.
  if (tried.empty()) return std::nullopt;

  // Each candidate played on a copy of the board's state, here.
  const BoardRules rules(RulesLevel::Of(board));
  const BoardState state = StateOf(board);
  // Built anew for each decision from the same seed, so nothing it holds carries over from one
  // move to the next. The kind tells it how far to look.
  StatePolicy evaluator(options_.kind, options_.seed, options_.width);
  double bestValue = -std::numeric_limits<double>::infinity();
  std::optional<ScriptedMove> best;
  for (const Candidate& c : tried) {
    double value = 0.0;
    if (c.move.kind == ScriptedMove::Kind::DRAG) {
      value = evaluator.Evaluate(rules, state, {{c.move.fromX, c.move.fromY}, {c.move.toX, c.move.toY}});
    } else {
      // Each booster gets a fresh copy, because the untouched state is still needed as the
      // starting point for ValueOf and for the next candidate.
      BoardState copy = state;
      const BoardRules::Outcome outcome = PlayBooster(rules, copy, c.move);
      // Counted before the outcome is looked at, so a refused booster counts as a play too.
      ++copies_;
      if (outcome == BoardRules::Outcome::REFUSED) continue;
      value = ValueOf(rules, state, copy, outcome);
    }
    // Strictly greater, so a tie stays with the earlier entry: mission drops first, then other
    // drags, then boosters.
    if (value > bestValue) {
      bestValue = value;
      best = c.move;
    }
  }
  copies_ += evaluator.Plays();
  if (!best) return tried.front().move;  // every copy failed: the best guess
  return best;
}

}  // namespace velvoria::bot
