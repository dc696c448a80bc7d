/*
 * Chooses drags on a plain BoardState through BoardRules, without the running game. Each legal
 * drag first gets a cheap estimate from the cells around its drop. The greedy kind takes the best
 * estimate, while the lookahead kinds play a chosen few on copies of the state and compare what
 * score, mission and distance gained. PlayLogicOnly repeats choice and play until the level is
 * decided, no drag is left or the move limit is reached.
 */
#include "StatePolicy.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace velvoria::bot {

// Maps a recorded booster move to its rule. Only REPLACE reads the target cell, and
// DESTROY_ONE_TYPE needs no cell at all. A move of another kind or an unlisted booster is refused
// with the state untouched.
BoardRules::Outcome PlayBooster(const BoardRules& rules, BoardState& s, const ScriptedMove& move) {
  if (move.kind != ScriptedMove::Kind::BOOSTER) return BoardRules::Outcome::REFUSED;
  const CellPosition cell{move.fromX, move.fromY};
  switch (move.booster) {
    case BoosterType::POWER_HIT:
      return rules.PowerHit(s, cell);
    case BoosterType::REPLACE:
      return rules.Replace(s, cell, {move.toX, move.toY});
    case BoosterType::DESTROY_ONE_TYPE:
      return rules.Meteors(s);
    case BoosterType::MERGE_ONE_TYPE:
      return rules.MergeOneType(s, cell);
    default:
      return BoardRules::Outcome::REFUSED;
  }
}

namespace {

using Cell = BoardState::Cell;

// Number 0 alone does not mean empty: special stones can carry 0 and are told apart by their item
// type.
bool HasStone(const Cell& c) {
  return c.number != 0 || c.itemType != ItemType::SIMPLE;
}

bool IsCollectable(ItemType t) {
  return t == ItemType::COLLECTABLE_1 || t == ItemType::COLLECTABLE_2 || t == ItemType::COLLECTABLE_3;
}

bool Holds(CellType t) {
  return t == CellType::SIMPLE || t == CellType::GLASS || t == CellType::OPEN_CLOSE ||
         t == CellType::SUBSTRATE || t == CellType::CHAIN;
}

// Neighbours of `p` holding a stone that merges with a stone of `number`.
int NeighboursOfNumber(const BoardState& s, CellPosition p, int number) {
  int n = 0;
  for (const CellPosition& q : BoardGrid::GetAllNeighborsPosition(p.x, p.y)) {
    // The neighbour list can reach past the board's edge, so positions are checked before At is
    // called.
    if (q.x < 0 || q.y < 0 || q.x >= s.width || q.y >= s.height) continue;
    const Cell& c = s.At(q.x, q.y);
    if (!Holds(c.type) || !HasStone(c) || (c.type == CellType::OPEN_CLOSE && !c.open)) continue;
    if (c.itemType == ItemType::COLOR_BOMB || IsCollectable(c.itemType)) continue;
    n += c.number == number;
  }
  return n;
}

// Reads only the board before the drag and plays nothing, so it is a guess for sorting. Onto a 4
// with two neighbouring 4s, one 8 and no 16, taken is 3 and the estimate (3 + 1) * 4 = 16, or 48
// when either stone is special.
double Estimate(const BoardState& s, BoardRules::Drag d) {
  const Cell& onto = s.At(d.to.x, d.to.y);
  const Cell& from = s.At(d.from.x, d.from.y);
  int taken = NeighboursOfNumber(s, d.to, onto.number);
  // Follows the doubling chain as long as the next number also lies beside the drop, up to 128.
  // The test for a number above 0 matters, since doubling 0 would never pass the limit.
  for (int m = onto.number * 2; onto.number > 0 && m <= 128; m *= 2) {
    const int k = NeighboursOfNumber(s, d.to, m);
    if (k == 0) break;
    taken += k;
  }
  const bool special = from.itemType != ItemType::SIMPLE || onto.itemType != ItemType::SIMPLE;
  return double(taken + 1) * double(std::max(1, onto.number)) * (special ? 3.0 : 1.0);
}

// A rough test for whether a drag could help the mission. The group is the drop cell and its
// direct neighbours of the same number; it does not spread further. Drag items and substrates
// count inside the group, blockers and collectables when they lie next to it.
bool TouchesMission(const BoardRules& rules, const BoardState& s, BoardRules::Drag d) {
  const MissionType mission = rules.Level().mission;
  if (mission == MissionType::NONE) return false;
  const Cell& onto = s.At(d.to.x, d.to.y);
  std::vector<CellPosition> group{d.to};
  for (const CellPosition& q : BoardGrid::GetAllNeighborsPosition(d.to.x, d.to.y)) {
    if (q.x < 0 || q.y < 0 || q.x >= s.width || q.y >= s.height) continue;
    const Cell& c = s.At(q.x, q.y);
    if (Holds(c.type) && HasStone(c) && c.number == onto.number && c.itemType != ItemType::COLOR_BOMB)
      group.push_back(q);
  }
  for (const CellPosition& p : group) {
    const Cell& c = s.At(p.x, p.y);
    if (c.dragItem || c.type == CellType::SUBSTRATE) return true;
    for (const CellPosition& q : BoardGrid::GetAllNeighborsPosition(p.x, p.y)) {
      if (q.x < 0 || q.y < 0 || q.x >= s.width || q.y >= s.height) continue;
      const Cell& n = s.At(q.x, q.y);
      if (n.type == CellType::BLOCKED_BEE || IsCollectable(n.itemType)) return true;
      // For a number mission, breaking blocks, chains or glass is not taken as progress; for the
      // other missions it is.
      if (mission != MissionType::COLLECT_NUMBERS &&
          (n.type == CellType::DETSROYABLE_BLOCK || n.type == CellType::CHAIN || n.type == CellType::GLASS))
        return true;
    }
  }
  return false;
}

}  // namespace

// Smaller is better, and only differences between two states matter, so the result may be
// negative. Missions without a case give 0, which removes the distance term from ValueOf.
int StateMissionDistance(const BoardRules& rules, const BoardState& s) {
  // Turns column and row into axial hex coordinates, where the distance is the largest of |dq|,
  // |dr| and |dq + dr|. From (0,0) to (2,3), r is 3 - 1 = 2, so dq = 2, dr = 2 and the distance is
  // 4.
  const auto axial = [](int x, int y) { return std::pair<int, int>(x, y - x / 2); };
  int sum = 0;
  switch (rules.Level().mission) {
    case MissionType::COLLECT_DRAG_ITEMS: {
      std::vector<CellPosition> targets;
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
          if (s.At(x, y).type == CellType::DRAG_TARGET) targets.push_back({x, y});
      if (targets.empty()) return 0;
      for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
          if (!s.At(x, y).dragItem) continue;
          int nearest = 1000;
          for (const CellPosition& t : targets) {
            const auto [q1, r1] = axial(x, y);
            const auto [q2, r2] = axial(t.x, t.y);
            const int dq = q2 - q1, dr = r2 - r1;
            nearest = std::min(nearest, std::max({std::abs(dq), std::abs(dr), std::abs(dq + dr)}));
          }
          sum += nearest;
        }
      }
      break;
    }
    case MissionType::COLLECT_BOOSTERS: {
      int lines = 0, bombs = 0;
      for (const Cell& c : s.cells) {
        lines += c.itemType == ItemType::LINE_DESTROYER;
        bombs += c.itemType == ItemType::BOMB;
      }
      // Boosters lying on the board lower the value, but only up to the number still wanted. With
      // 3 line destroyers and 2 wanted, and 1 bomb with 4 wanted, the sum is -(2 + 1) = -3.
      sum -= std::min(lines, int(s.mission.values[1])) + std::min(bombs, int(s.mission.values[0]));
      break;
    }
    case MissionType::COLLECT_ITEMS:
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
          if (IsCollectable(s.At(x, y).itemType)) sum += y + 1;
      break;
    default:
      break;
  }
  return sum;
}

// Mission and distance are taken as before minus after, because a fall in them is a gain. The
// terms for a decided level are meant to outweigh the rest: a win adds 1e9, and each move left
// another 1e6, so among wins the one with more moves left usually leads.
double ValueOf(const BoardRules& rules, const BoardState& before, const BoardState& after,
               BoardRules::Outcome outcome) {
  double value =
      double(after.score - before.score) +
      kMissionWeight * double(rules.MissionLeft(before) - rules.MissionLeft(after)) +
      kDistanceWeight * double(StateMissionDistance(rules, before) - StateMissionDistance(rules, after));
  if (outcome == BoardRules::Outcome::LEVEL_COMPLETE) value += 1e9 + 1e6 * double(after.moves);
  if (outcome == BoardRules::Outcome::LEVEL_FAILED) value -= 1e9;
  return value;
}

std::vector<StateCandidate> StateCandidates(const BoardRules& rules, const BoardState& s) {
  std::vector<StateCandidate> out;
  for (const BoardRules::Drag& d : rules.LegalDrags(s))
    out.push_back({d, Estimate(s, d), TouchesMission(rules, s, d)});
  return out;
}

std::vector<StateCandidate> PickForLookahead(std::vector<StateCandidate> all, int width, bool mission) {
  // The stable sort keeps drags with equal estimates in the order LegalDrags gave them, so the
  // same state leads to the same picks.
  std::stable_sort(all.begin(), all.end(),
                   [](const StateCandidate& a, const StateCandidate& b) { return a.estimate > b.estimate; });
  std::vector<StateCandidate> tried;
  const auto take = [&](bool missionOnly, int upTo) {
    for (const StateCandidate& c : all) {
      if (int(tried.size()) >= upTo) break;
      // Only one drag is kept for each drop cell, so the width is spent on different places and
      // not on several sources for one merge.
      const bool sameDrop = std::any_of(tried.begin(), tried.end(),
                                        [&](const StateCandidate& t) { return t.drag.to == c.drag.to; });
      if (!sameDrop && (!missionOnly || c.touchesMission)) tried.push_back(c);
    }
  };
  // Mission drags may fill the first half, rounded up: 3 places of a width of 5. The second pass
  // then fills up to the full width with the best of the rest, mission drags included.
  if (mission) take(true, (width + 1) / 2);
  take(false, width);
  return tried;
}

// Returns the best value reachable in depth further drags, or minus infinity when there is none to
// try. Callers must test for that before adding it, or a good drag that leaves no follow-up would
// look worthless. The last level tries half the width, at least one drag, to limit the cost.
double StatePolicy::Search(const BoardRules& rules, const BoardState& s, int depth) {
  const std::vector<StateCandidate> tried =
      PickForLookahead(StateCandidates(rules, s), depth > 1 ? width_ : std::max(1, width_ / 2),
                       rules.Level().mission != MissionType::NONE);
  double best = -std::numeric_limits<double>::infinity();
  for (const StateCandidate& c : tried) {
    BoardState copy = s;
    const BoardRules::Outcome outcome = rules.Play(copy, c.drag);
    ++plays_;
    double value = ValueOf(rules, s, copy, outcome);
    if (depth > 1 && outcome == BoardRules::Outcome::IDLE) {
      const double next = Search(rules, copy, depth - 1);
      if (next > -std::numeric_limits<double>::infinity()) value += next;
    }
    best = std::max(best, value);
  }
  return best;
}

// A refused drag gets minus infinity, so it cannot win in Choose. Only the DEEP kind looks one
// drag further, and only while the level is undecided. With width 8 one choice costs at most 8 + 8
// * 4 = 40 plays.
double StatePolicy::Evaluate(const BoardRules& rules, const BoardState& s, BoardRules::Drag drag) {
  BoardState copy = s;
  const BoardRules::Outcome outcome = rules.Play(copy, drag);
  ++plays_;
  if (outcome == BoardRules::Outcome::REFUSED) return -std::numeric_limits<double>::infinity();
  double value = ValueOf(rules, s, copy, outcome);
  if (kind_ == PolicyKind::DEEP && outcome == BoardRules::Outcome::IDLE) {
    const double next = Search(rules, copy, 1);
    if (next > -std::numeric_limits<double>::infinity()) value += next;
  }
  return value;
}

std::optional<BoardRules::Drag> StatePolicy::Choose(const BoardRules& rules, const BoardState& s) {
  if (kind_ == PolicyKind::RANDOM) {
    const std::vector<BoardRules::Drag> drags = rules.LegalDrags(s);
    if (drags.empty()) return std::nullopt;
    return drags[std::size_t(rand_.Range(0, int(drags.size())))];
  }
  std::vector<StateCandidate> all = StateCandidates(rules, s);
  if (all.empty()) return std::nullopt;
  if (kind_ == PolicyKind::GREEDY)
    return std::max_element(
               all.begin(), all.end(),
               [](const StateCandidate& a, const StateCandidate& b) { return a.estimate < b.estimate; })
        ->drag;
  const std::vector<StateCandidate> tried =
      PickForLookahead(std::move(all), width_, rules.Level().mission != MissionType::NONE);
  double bestValue = -std::numeric_limits<double>::infinity();
  std::optional<BoardRules::Drag> best;
  for (const StateCandidate& c : tried) {
    const double value = Evaluate(rules, s, c.drag);
    // The strict comparison leaves ties with the drag tried earlier. If every value is minus
    // infinity, best stays empty and the first candidate is returned; that needs a width of at
    // least 1, so that tried is not empty.
    if (value > bestValue) {
      bestValue = value;
      best = c.drag;
    }
  }
  return best ? best : tried.front().drag;
}

LogicPlayResult PlayLogicOnly(const LevelInfo& level, int levelNumber, std::uint64_t seed, PolicyKind kind,
                              int width, int maxMoves) {
  LogicPlayResult result;
  const BoardRules rules(RulesLevel::Of(level));
  // Start can already set an outcome; if it is not IDLE, the loop below does not run and no move
  // is counted.
  BoardState s = BoardRules::Start(level, levelNumber, seed, &result.outcome);
  // The policy's seed comes from the same play seed but is altered, so its draws do not start from
  // the board's own seed and the play can still be repeated.
  StatePolicy policy(kind, seed ^ 0xB07B07B07ull, width);
  while (result.outcome == BoardRules::Outcome::IDLE && result.movesPlayed < maxMoves) {
    const std::optional<BoardRules::Drag> drag = policy.Choose(rules, s);
    if (!drag) break;
    // Any outcome but IDLE ends the loop, a refusal included, and the drag that led to it is still
    // counted.
    result.outcome = rules.Play(s, *drag);
    ++result.movesPlayed;
  }
  result.won = result.outcome == BoardRules::Outcome::LEVEL_COMPLETE;
  result.score = s.score;
  result.movesLeft = s.moves;
  result.candidatePlays = policy.Plays();
  // The state is moved out last, after its score and moves have been read.
  result.board = std::move(s);
  return result;
}

}  // namespace velvoria::bot
