#pragma once
// How the bot picks its moves. Four policies, each choosing among the drags the board would accept (a
// stone dropped on an equal stone that has an equal neighbour, a colour bomb on a group or on another
// colour bomb):
// - random: a legal drag picked uniformly at random;
// - greedy: the drag whose immediate merge looks biggest (stones the drop cell would take in, chain
//   steps included, times their number; specials count triple), no play-out;
// - lookahead: the best drags by that estimate (at most `width`, one source per drop cell, half of them
//   among the drops whose group touches the mission's objects: drag items, substrates, bee cages,
//   blockers, mission items) are each
//   played on a copy of the board's state with the logic-only rules (BoardRules, in this process)
//   until the board is idle again; the copy that won with the most moves left, else made the most
//   mission progress (a unit is worth kMissionWeight points, a step of a drag item or mission item
//   towards its goal kDistanceWeight), else scored most, is the move played.
// - deep: as the lookahead, and from each copy's board the best second drags are played too (two moves
//   ahead, StatePolicy.h); a first drag is worth its board and its best second one's.
// - casual: the drag that advances the mission most, else greedy's (CasualPolicy.h), no play-out.
// With boosters on, the random policy uses an owned in-level booster on one decision in ten (on a cell
// it applies to), and the lookahead policies try the owned power hits and swaps as candidates in the
// last three moves of a level they have not won yet, the meteor shower and the merge of one number too
// (the logic-only rules play all four).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/scenes/ScriptedPlayer.h"

namespace velvoria {
class GameBoard;
}

namespace velvoria::bot {

enum class PolicyKind { RANDOM, GREEDY, LOOKAHEAD, DEEP, CASUAL };
std::optional<PolicyKind> PolicyFromName(const std::string& name);
const char* PolicyName(PolicyKind kind);

struct PolicyOptions {
  PolicyKind kind = PolicyKind::LOOKAHEAD;
  bool boosters = false;
  int width = 12;  // lookahead: drags played out per move
  std::uint64_t seed = 1;
};

inline constexpr double kMissionWeight = 1000.0;
// Lookahead: what a cell's step of a mission's object towards its goal is worth, in points (a drag item
// nearer a drag target, a mission item a row lower).
inline constexpr double kDistanceWeight = 300.0;

// A move the board would accept, with its estimated immediate gain.
struct Candidate {
  ScriptedMove move;
  double estimate = 0.0;
};

// Every drag the idle board would accept, in cell order (drop cell, then source).
std::vector<Candidate> LegalDrags(const GameBoard& board);
// The booster words the player could use now: each owned booster on the cells it applies to.
std::vector<Candidate> BoosterMoves(const GameBoard& board);
// What is left of the mission: the sum of its counts (0 for a level without one).
int MissionLeft(const GameBoard& board);
// How far the mission's objects are from their goals: the drag items' cells from the nearest drag
// target, the mission items' rows above the bottom (0 for other missions).
int MissionDistance(const GameBoard& board);

class Policy {
 public:
  explicit Policy(PolicyOptions options);

  // The move to play on the idle board, or none when there is none.
  std::optional<ScriptedMove> Choose(GameBoard& board);

  // Lookahead cost, for the benchmark and the report: candidate plays on copies of the state.
  long CopiesPlayed() const { return copies_; }

 private:
  std::optional<ScriptedMove> ChooseRandom(GameBoard& board, const std::vector<Candidate>& drags);
  std::optional<ScriptedMove> ChooseLookahead(GameBoard& board, std::vector<Candidate> drags);

  PolicyOptions options_;
  engine::Random rand_;
  long copies_ = 0;
};

}  // namespace velvoria::bot
