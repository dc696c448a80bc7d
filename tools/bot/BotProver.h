#pragma once
// The daily level's proof plays through the bot: each candidate is written to a level file of its own
// and played by a policy (lookahead by default, no boosters) through the runner, today one forked
// process per play, one play at a time. The level tool's `daily` command and the game's maker use it;
// a faster runner takes its place by constructing another DailyProver.

#include <string>

#include "Policy.h"
#include "game/daily/DailyProver.h"

namespace velvoria::bot {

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
