// finale_sample LEVEL_FILE RUNS SEED: plays a level file RUNS times on the logic-only rules with the seeds
// the drawn bot's runs get (`velvoria-bot play --level-file LEVEL_FILE --runs RUNS --seed SEED`) and
// prints, one CSV line per run, what the finale estimate reads off the board each play stopped on. Paired
// with the drawn runs' scores (their `--plays` lines) it is what LogicProver's finale weights are fitted on.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "BotProver.h"
#include "Runner.h"
#include "StatePolicy.h"
#include "game/model/LevelCodec.h"

int main(int argc, char** argv) {
  using namespace velvoria;
  if (argc != 4) {
    std::fprintf(stderr, "usage: finale_sample LEVEL_FILE RUNS SEED\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  auto level = LevelCodec::Decode(bytes);
  if (!level) {
    std::fprintf(stderr, "finale_sample: %s\n", level.Error().Describe().c_str());
    return 1;
  }
  const LevelInfo& info = level.Value();
  const int runs = std::atoi(argv[2]);
  const std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
  std::printf("run,won,score,movesLeft,lines,bombs,crosses,colourBombs,others,stones,estimate\n");
  for (int run = 0; run < runs; ++run) {
    const bot::LogicPlayResult r = bot::PlayLogicOnly(info, info.Level, bot::PlaySeed(seed, info.Level, run),
                                                      bot::PolicyKind::LOOKAHEAD);
    const bot::FinaleBoard f = bot::FinaleBoard::Of(r.board);
    std::printf("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", run, r.won ? 1 : 0, r.score, r.movesLeft, f.lines,
                f.bombs, f.crosses, f.colourBombs, f.others, f.stones,
                bot::LogicProver::FinaleEstimate(r.board));
  }
  return 0;
}
