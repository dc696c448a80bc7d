#pragma once
// The bot's thinking on the board's state alone: candidates are played on copies of a BoardState with the
// logic-only rules (BoardRules), in this process, so a move costs microseconds instead of a copy of the
// game. It serves the drawn game's lookahead (the move it plays is then played by the real board) and
// whole plays without the scene:
// - random: a legal drag picked uniformly at random;
// - lookahead: the best drags by estimate (at most `width`, one source per drop cell, half of them among
//   the drops whose group touches the mission's objects), each played to rest on a copy; the copy that
//   won with the most moves left, else made the most mission progress, else scored most, wins;
// - deep: as the lookahead, then from each copy's board the best few second drags by estimate too, a
//   first drag worth what its best second one reaches.

#include <cstdint>
#include <optional>
#include <vector>

#include "Policy.h"
#include "engine/core/Random.h"
#include "game/board/BoardRules.h"

namespace velvoria::bot {

// What a board is worth to the lookahead after a move from `before` (see Policy.h's weights).
double ValueOf(const BoardRules& rules, const BoardState& before, const BoardState& after,
               BoardRules::Outcome outcome);
// How far the mission's objects are from their goals on a state (as MissionDistance on the board).
int StateMissionDistance(const BoardRules& rules, const BoardState& s);

// A booster word (power, replace, meteor, mergeone) played on `s` with the rules, to rest; REFUSED for a
// move of another kind.
BoardRules::Outcome PlayBooster(const BoardRules& rules, BoardState& s, const ScriptedMove& move);

struct StateCandidate {
  BoardRules::Drag drag;
  double estimate = 0.0;
  bool touchesMission = false;
};
// Every drag the rules accept, with its estimate.
std::vector<StateCandidate> StateCandidates(const BoardRules& rules, const BoardState& s);
// The lookahead's pick among candidates: the best by estimate, one per drop cell, half touching the
// mission when there is one.
std::vector<StateCandidate> PickForLookahead(std::vector<StateCandidate> all, int width, bool mission);

class StatePolicy {
 public:
  StatePolicy(PolicyKind kind, std::uint64_t seed, int width = 12)
      : kind_(kind), width_(width), rand_(seed) {}
  std::optional<BoardRules::Drag> Choose(const BoardRules& rules, const BoardState& s);
  // What `drag` on `s` is worth: its board's value, and for the deep policy the best second drag's too.
  double Evaluate(const BoardRules& rules, const BoardState& s, BoardRules::Drag drag);
  long Plays() const { return plays_; }  // candidate plays on copies so far

 private:
  double Search(const BoardRules& rules, const BoardState& s, int depth);

  PolicyKind kind_;
  int width_;
  engine::Random rand_;
  long plays_ = 0;
};

// One whole play without the scene: the level set up by the rules for `seed`, then the policy's drags
// until the level is decided, the policy has none, or `maxMoves` drags were played.
struct LogicPlayResult {
  BoardRules::Outcome outcome = BoardRules::Outcome::IDLE;
  bool won = false;
  int score = 0;
  int movesLeft = 0;
  int movesPlayed = 0;
  long candidatePlays = 0;
  BoardState board;  // where the play stopped: what the drawn board's finale would start from
};
LogicPlayResult PlayLogicOnly(const LevelInfo& level, int levelNumber, std::uint64_t seed, PolicyKind kind,
                              int width = 12, int maxMoves = 500);

}  // namespace velvoria::bot
