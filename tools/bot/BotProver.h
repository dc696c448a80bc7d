#pragma once
// The daily level's proof plays through the bot, two ways:
// - LogicProver (the default everywhere): whole plays without the scene on the logic-only rules
//   (PlayLogicOnly), in this process and on the calling thread; it reads and writes no global state, so
//   the game runs it on a worker thread beside its frames;
// - BotProver: each candidate written to a level file of its own and played by the drawn game through
//   the runner, one forked process per play (slow; kept to compare the two).
// Neither uses boosters.

#include <string>

#include "Policy.h"
#include "game/board/BoardState.h"
#include "game/daily/DailyProver.h"

namespace velvoria::bot {

// What the finale estimate reads off a board: its unspent moves and its specials by kind.
struct FinaleBoard {
  int movesLeft = 0;
  int lines = 0;        // line destroyers
  int bombs = 0;        // bombs
  int crosses = 0;      // cross destroyers
  int colourBombs = 0;  // colour bombs
  int others = 0;       // the merged specials (super lines, bombs and crosses, colour bomb pairs, mega bombs)
  int stones = 0;       // cells holding a stone: what a line or a bomb of the finale has to hit
  static FinaleBoard Of(const BoardState& board);
};

class LogicProver final : public DailyProver {
 public:
  explicit LogicProver(PolicyKind policy = PolicyKind::LOOKAHEAD, int width = PolicyOptions{}.width)
      : policy_(policy), width_(width) {}

  // Play `i` of a proof plays with PlaySeed(seed, level number, i), as the drawn bot's run `i` would.
  // The logic-only rules stop where the drawn board's finale begins, so every play that would be won
  // carries FinaleEstimate of the board it stopped on (a level without mission is won by its score, so
  // each of its plays carries one).
  ProofResult Prove(const LevelInfo& level, int plays, std::uint64_t seed) override;

  // What the drawn board's finale adds to a won play's score, from the board the play stopped on: the
  // specials left on it go off, then every unspent move turns a plain stone into a line destroyer or a
  // bomb that goes off, and whatever the refills bring goes off too. A linear fit to the drawn game's
  // won plays of daily levels (see FinaleBoard).
  static int FinaleEstimate(const BoardState& board);

 private:
  PolicyKind policy_;
  int width_;
};

class BotProver final : public DailyProver {
 public:
  // The lookahead plays as wide as the bot's own tables (PolicyOptions' default), so a day proven here
  // and played again by `velvoria-bot play --level-file` are measured alike.
  explicit BotProver(PolicyKind policy = PolicyKind::LOOKAHEAD, int width = PolicyOptions{}.width,
                     int parallel = 1)
      : policy_(policy), width_(width), parallel_(parallel) {}

  ProofResult Prove(const LevelInfo& level, int plays, std::uint64_t seed) override;
  // Why the last proof could not play the level (a file that could not be written, a refused level);
  // empty when it played.
  const std::string& Problem() const { return problem_; }

 private:
  PolicyKind policy_;
  int width_;
  int parallel_;
  std::string problem_;
};

}  // namespace velvoria::bot
