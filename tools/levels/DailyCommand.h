#pragma once
// `velvoria-levels daily YYYY-MM-DD --out FILE`: makes the date's level (DailyMaker, proven by the
// bot's BotProver) and writes its level file, then reports the proof on the error stream. The other
// commands live in LevelsTool; main() hands "daily" here so the level library itself needs no bot.

#include <ostream>
#include <string>
#include <vector>

namespace velvoria {

class DailyCommand {
 public:
  // `args` excludes the program name and the word "daily". Exit status as LevelsTool's.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace velvoria
