#pragma once
// The one set of rules for level records, in two parts. A record problem (board and mask sizes,
// MaxNumber, stone numbers and kinds, the mission record, rising thresholds, at least one move) means the
// record cannot be played as written: the game refuses such a level when it loads it (the game scene and
// GameBoard::LevelProblem). A design problem (no generator and no sure move on the start board, a
// mission already won or whose targets are not on the board) leaves a level the game can play but that
// is not fit to ship. `velvoria-levels validate` and the build report both; all of them read the same
// sentences.

#include <string>
#include <vector>

#include "game/model/LevelInfo.h"

namespace velvoria {

class LevelValidation {
 public:
  // One sentence per problem, in the order checked; empty when there is none.
  static std::vector<std::string> RecordProblems(const LevelInfo& info);
  static std::vector<std::string> DesignProblems(const LevelInfo& info);
  // Both, the record's first: what the level tool reports.
  static std::vector<std::string> Problems(const LevelInfo& info);

  // Why the game refuses the level, on one line: the first record problem and how many more there are.
  // Empty when the game can play it.
  static std::string RefusalReason(const LevelInfo& info);
};

}  // namespace velvoria
