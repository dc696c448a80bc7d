#pragma once
// The `velvoria-levels` command line: dump, encode, compile and validate level files. main() only hands
// its arguments over, so tests run the very same commands in-process.
//
// Exit status: 0 on success, 1 when a file cannot be read, decoded or written or a level has problems,
// 2 for bad arguments.

#include <ostream>
#include <string>
#include <vector>

namespace velvoria {

class LevelsTool {
 public:
  // `args` excludes the program name.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static const char* Usage();
};

}  // namespace velvoria
