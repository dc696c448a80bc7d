#pragma once
// `velvoria-levels daily YYYY-MM-DD --out FILE` (and the game's `velvoria --make-daily`, the same
// words): makes the date's level (DailyMaker, proven by the bot's LogicProver, or with `--drawn` by
// the drawn game's BotProver) and writes its level file, then reports the proof on the error stream.
// The other commands live in LevelsTool; main() hands "daily" here so the level library itself needs
// no bot.

#include <ostream>
#include <string>
#include <vector>

namespace velvoria {

class DailyCommand {
 public:
  // `args` excludes the program name and the word "daily". Exit status as LevelsTool's. Error lines
  // begin with `program` (the game says "velvoria"), and a wrong command line shows that program's usage.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::string& program = "velvoria-levels");
  // The usage of the daily words under `program`.
  static std::string Usage(const std::string& program);
};

}  // namespace velvoria
