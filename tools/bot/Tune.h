#pragma once
// Star thresholds from the bot's scores, written back into the level sources: Star1 where most plays
// get (the 20th percentile of the winning plays' scores at the moment they won, so the threshold does
// not stand in a winning play's way), and no higher than the 20th percentile of a casual player's final
// scores (the greedy policy's), so the first star asks what most players reach and the level's difficulty
// lies in its mission and moves; Star3 at the top decile of the final scores, Star2 halfway between them;
// multiples of 50 (the score unit), each at least 50 above the one before.

#include <string>
#include <vector>

#include "Runner.h"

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

}  // namespace velvoria::bot
