#pragma once
// The players' own rating of how hard a level is, kept on this device only: for each level the average
// of the ratings given (1 to 5 stars) and their number. Read and written by the rating panel and the
// info panel of the level windows; a static store on the running game's settings store.

#include <string>

namespace velvoria {

class LevelHardnessRating {
 public:
  // The average rating of a level (0 when it has none) and the number of ratings behind it.
  static float GetLevelHardness(int level);
  static int GetRatesCount(int level);
  // Adds one rating of `stars` (1 to 5) to the level's running average. Returns why it could not be
  // kept (a rating outside 1 to 5, or a store that keeps nothing beyond this run), or empty when it was.
  static std::string RateLevelHardness(int level, int stars);
  // Clears the level's rating: average 0 from 0 ratings.
  static void ResetLevelHardness(int level);
};

}  // namespace velvoria
