// velvoria-levels: the level tool. Everything it does lives in LevelsTool.
#include <iostream>
#include <string>
#include <vector>

#include "LevelsTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return velvoria::LevelsTool::Run(args, std::cout, std::cerr);
}
