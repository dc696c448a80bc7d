#pragma once
// Star thresholds from the bot's scores, written back into the level sources: Star1 where most plays
// get (the 20th percentile of the winning plays' scores at the moment they won, so the threshold does
// not stand in a winning play's way), and no higher than the 20th percentile of a casual player's final
// scores (the greedy policy's), so the first star asks what most players reach and the level's difficulty
// lies in its mission and moves; Star3 at the top decile of the final scores, Star2 halfway between them;
// multiples of 50 (the score unit), each at least 50 above the one before.
//
// The designer's levers, which tune moves before the stars: the move budget first, then the mission's
// counts, each within the bounds of the source's `Tune` line (moves=10-60 counts=0.5-2 by default: the
// counts between half and double of the draft's, which the line keeps as draft=...), so that the
// lookahead policy wins the level in its label's band.

#include <optional>
#include <string>
#include <vector>

#include "Runner.h"
#include "game/model/Enums.h"

namespace velvoria::bot {

struct Thresholds {
  int star1 = 0, star2 = 0, star3 = 0;
};

// The thresholds for one level's plays; none without a winning play.
// `casual`: the same level played by the greedy policy (may be empty).
std::optional<Thresholds> ThresholdsFrom(const std::vector<PlayResult>& plays,
                                         const std::vector<PlayResult>& casual = {});
// The source text with its Star1, Star2 and Star3 lines set (other lines kept as they are); false when
// the text has no such lines.
bool WriteThresholds(std::string& source, const Thresholds& t);

// The share of lookahead plays (no boosters) each label asks for, and the share tuning aims at.
struct Band {
  double low = 0.0, high = 1.0, aim = 0.5;
  bool Holds(double rate) const { return rate >= low && rate <= high; }
};
Band WinBand(LevelHardness hardness);
// The shares of won plays that reach the second and the third star.
inline constexpr Band kStar2Band{0.25, 0.75, 0.50};
inline constexpr Band kStar3Band{0.05, 0.35, 0.20};

// Thresholds that reward skill: Star1 as ThresholdsFrom sets it (casual: the casual policy's plays), and
// Star2 and Star3 at the winning plays' final scores that half and a fifth of them reach.
std::optional<Thresholds> SkillThresholdsFrom(const std::vector<PlayResult>& plays,
                                              const std::vector<PlayResult>& casual);

struct TuneBounds {
  int movesLow = 10, movesHigh = 60;
  double countsLow = 0.5, countsHigh = 2.0;
  std::vector<int> draft;  // the draft's mission counts, in the order of the MissionInfo line
};
// The bounds of the source's `Tune` line (defaults for a source without one; the draft then is the
// counts it has now); none with `error` for a line that does not read.
std::optional<TuneBounds> ReadBounds(const std::string& source, std::string& error);
// The source with its `Tune` line set to `bounds` (added after the Hardness line when it has none).
void WriteBounds(std::string& source, const TuneBounds& bounds);

// The mission counts of the source's MissionInfo line in order (every member named ...Count and the
// count of each number:count slot); empty without one.
std::vector<int> MissionCounts(const std::string& source);
// The source with its counts set to the draft's times `factor` (rounded, a count of the draft above 0
// stays at least 1); false when the counts do not match the draft's.
bool ScaleCounts(std::string& source, const std::vector<int>& draft, double factor);
// The source with its `key value` header line set (false when it has none).
bool SetHeader(std::string& source, const std::string& key, int value);

// The smallest budget within [low, high] at which at least `aim` of the plays were won, from plays made
// with `probeMoves` (a play won with k moves left needed probeMoves - k; the policy plays the same moves
// whatever its budget until the last one); `high` when none reaches it. `rate` gets the share won there.
int MovesForAim(const std::vector<PlayResult>& plays, int probeMoves, int low, int high, double aim,
                double& rate);
// The share of `plays` won within `moves` of a probe made with `probeMoves`.
double WonWithin(const std::vector<PlayResult>& plays, int probeMoves, int moves);

}  // namespace velvoria::bot
