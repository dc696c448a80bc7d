// velvoria-levels: the level tool. Everything it does lives in LevelsTool, the day's level in
// DailyCommand.
#include <iostream>
#include <string>
#include <vector>

#include "DailyCommand.h"
#include "LevelsTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "daily")
    return velvoria::DailyCommand::Run({args.begin() + 1, args.end()}, std::cout, std::cerr);
  return velvoria::LevelsTool::Run(args, std::cout, std::cerr);
}
