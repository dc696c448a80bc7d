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
#include "game/daily/DailyProver.h"

namespace velvoria::bot {

class LogicProver final : public DailyProver {
 public:
  explicit LogicProver(PolicyKind policy = PolicyKind::LOOKAHEAD, int width = PolicyOptions{}.width)
      : policy_(policy), width_(width) {}

  // Play `i` of a proof plays with PlaySeed(seed, level number, i), as the drawn bot's run `i` would.
  // A play's score is its score at the decision plus FinaleEstimate, since the logic-only rules stop
  // where the drawn board's finale begins.
  ProofResult Prove(const LevelInfo& level, int plays, std::uint64_t seed) override;

  // What the drawn board's finale adds to a won play's score: every unspent move turns a stone into a
  // line destroyer or a bomb worth three base points and set off, and whatever specials remain go off.
  // Fitted to the drawn game's won plays of daily levels; none without unspent moves (a level without
  // mission is decided when its moves run out).
  static int FinaleEstimate(int movesLeft);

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
