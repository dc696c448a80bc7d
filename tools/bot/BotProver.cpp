#include "BotProver.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Runner.h"
#include "StatePolicy.h"
#include "game/model/LevelCodec.h"

namespace velvoria::bot {

namespace fs = std::filesystem;

namespace {
// The finale's worth, fitted to 107 won plays of the drawn game on three daily levels (a Monday, a
// Wednesday and a Saturday): about 225 points for the specials set off at once and 435 per move.
constexpr int kFinaleBase = 250;
constexpr int kFinalePerMove = 430;
}  // namespace

int LogicProver::FinaleEstimate(int movesLeft) {
  return movesLeft > 0 ? kFinaleBase + movesLeft * kFinalePerMove : 0;
}

ProofResult LogicProver::Prove(const LevelInfo& level, int plays, std::uint64_t seed) {
  ProofResult proof;
  proof.plays.reserve(std::size_t(std::max(0, plays)));
  for (int run = 0; run < plays; ++run) {
    const LogicPlayResult result =
        PlayLogicOnly(level, level.Level, PlaySeed(seed, level.Level, run), policy_, width_);
    const int finale = result.won ? FinaleEstimate(result.movesLeft) : 0;
    proof.plays.push_back(ProofPlay{result.won, result.score + finale, result.won ? result.score : 0});
  }
  return proof;
}

ProofResult BotProver::Prove(const LevelInfo& level, int plays, std::uint64_t seed) {
  ProofResult proof;
  problem_.clear();
  auto bytes = LevelCodec::Encode(level);
  if (!bytes) {
    problem_ = bytes.Error().Describe();
    return proof;
  }
  char pattern[] = "/tmp/velvoria-daily-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) {
    problem_ = "cannot make a temporary folder";
    return proof;
  }
  const fs::path file = fs::path(dir) / "Candidate.txt";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()), std::streamsize(bytes.Value().size()));
    if (!out) problem_ = "cannot write " + file.string();
  }
  if (problem_.empty()) {
    RunOptions options;
    options.policy.kind = policy_;
    options.policy.width = width_;
    options.levelFile = file.string();
    const std::vector<Job> jobs = MakeJobs({level.Level}, plays, seed);
    for (const PlayResult& result : PlayAll(jobs, options, parallel_)) {
      if (!result.error.empty()) {
        problem_ = result.error;
        continue;
      }
      proof.plays.push_back(ProofPlay{result.won, result.score, result.winScore});
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return proof;
}

}  // namespace velvoria::bot
