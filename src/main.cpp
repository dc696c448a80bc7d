// The game's executable: everything lives in the libraries; this only hands over the command line.
// The map's daily level is made in the background by a second copy of this executable started as
// `--make-daily DATE --out FILE` (the level tool's daily command), so its proof plays share nothing with
// the game that asked. Only the game's own executable is set as that maker: test programs, which run
// the game without this main, never start copies of themselves.
#include <iostream>
#include <string>
#include <vector>

#include "DailyCommand.h"
#include "app/App.h"
#include "engine/platform/ChildProcess.h"
#include "game/map/DailyLevelMaker.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--make-daily")
    return velvoria::DailyCommand::Run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  const std::string self = velvoria::engine::ChildProcess::OwnExecutable();
  if (!self.empty()) velvoria::DailyLevelMaker::Shared().command = {self, "--make-daily"};
  return velvoria::app::Main(argc, argv);
}
