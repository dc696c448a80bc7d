#pragma once
// The bot's command line (velvoria-bot): play levels and print their table, soak the board, tune the
// star thresholds of level sources. Run() is main() without the process, for the tests.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velvoria::bot {

// Returns the exit status: 0 done (a soak without violation), 1 a failure (a soak's violation, a level
// that cannot be played, files that cannot be written), 2 bad arguments.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string Usage();
// "1-150", "3,5,7-9": the levels, or none when malformed (levels 1 to 9999).
std::optional<std::vector<int>> ParseLevelList(const std::string& text);

}  // namespace velvoria::bot
