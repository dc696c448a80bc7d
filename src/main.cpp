// The game's executable: everything lives in the libraries; this only hands over the command line.
// The map's daily level is made in the background on the maker's worker thread, in this process: its
// proof plays run on the logic-only rules, which read and write no global state of the game (no store,
// lives, results or catalogue), so they share nothing with the frames beside them. Only the game's own
// executable sets that maker: test programs, which run the game without this main, make no day unless
// they set a maker of their own. `velvoria --make-daily DATE --out FILE` writes a day's level file
// (the level tool's daily command) for scripts.
#include <iostream>
#include <string>
#include <vector>

#include "BotProver.h"
#include "DailyCommand.h"
#include "app/App.h"
#include "game/daily/DailyMaker.h"
#include "game/map/DailyLevelMaker.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--make-daily")
    return velvoria::DailyCommand::Run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr,
                                       "velvoria");
  velvoria::DailyLevelMaker::Shared().make = [](const velvoria::DailyDate& date) {
    velvoria::bot::LogicProver prover;
    return std::optional<velvoria::LevelInfo>(velvoria::DailyMaker::Make(date, prover).info);
  };
  return velvoria::app::Main(argc, argv);
}
