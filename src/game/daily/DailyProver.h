#pragma once
// The one door through which the daily level's proof plays go: a level record and a number of plays
// in, what the plays did out. The bot's policies implement it (tools/bot's BotProver); tests give
// their own. DailyMaker decides from the answer whether a candidate lies in the day's band.

#include <cstdint>
#include <vector>

#include "game/model/LevelInfo.h"

namespace velvoria {

// One proof play: whether it won, its final score (finale included) and, when won, the score at the
// moment the level was won. `finale` is what the finale adds to `score` when the play is won; on a level
// without mission, won by the score before the finale, every play carries it, so the score that decides
// is `score - finale` whatever Star1 is set to.
struct ProofPlay {
  bool won = false;
  int score = 0;
  int winScore = 0;
  int finale = 0;
  int spread = 0;  // how far `score` may lie from the drawn game's: its finale estimate's error (rms)
  int Decisive() const { return score - finale; }
};

struct ProofResult {
  std::vector<ProofPlay> plays;  // in the order played
  int Wins() const;
  // Share of plays won, in whole percent rounded down (0 with no plays).
  int WinPercent() const;
};

class DailyProver {
 public:
  virtual ~DailyProver() = default;
  // Plays `level` `plays` times with seeds derived from `seed`, no boosters. The answer depends only on
  // the arguments, so every machine proves a date the same way.
  virtual ProofResult Prove(const LevelInfo& level, int plays, std::uint64_t seed) = 0;
};

}  // namespace velvoria
