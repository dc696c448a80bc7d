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
// The finale's worth in points, fitted by least squares to 1204 won plays of the drawn game on the daily
// levels of 2027-01-04 to 2027-03-04 (30 plays each, seed 7777), each paired with the logic-only play of
// the same seed, which stops on the same board (bench/daily's finale_sample). The fit leaves 177 points
// root mean square of a finale worth 2678 on average (the estimate by unspent moves alone left 372), and
// no date off by more than 175 on average. A move's line or bomb hits more on a fuller board, and so
// does a line left on it; the merged specials did not occur in the sample and count as a colour bomb.
constexpr int kFinaleBase = 137;           // once, when any move is left
constexpr int kFinalePerMove = 301;        // each unspent move
constexpr int kFinalePerMoveStones = 207;  // each unspent move, per 100 stones on the board
constexpr int kFinaleLine = 164;
constexpr int kFinaleLineStones = 403;  // each line destroyer, per 100 stones on the board
constexpr int kFinaleBomb = 363;
constexpr int kFinaleCross = 827;
constexpr int kFinaleColourBomb = 867;
constexpr int kFinaleOther = kFinaleColourBomb;
constexpr int kFinaleSpread = 177;  // the fit's error, root mean square
}  // namespace

FinaleBoard FinaleBoard::Of(const BoardState& board) {
  FinaleBoard f;
  f.movesLeft = std::max(0, board.moves);
  for (const BoardState::Cell& c : board.cells) {
    if (c.number == 0 && c.itemType == ItemType::SIMPLE) continue;
    ++f.stones;
    switch (c.itemType) {
      case ItemType::SIMPLE:
      case ItemType::COLLECTABLE_1:
      case ItemType::COLLECTABLE_2:
      case ItemType::COLLECTABLE_3:
        break;
      case ItemType::LINE_DESTROYER:
        ++f.lines;
        break;
      case ItemType::BOMB:
        ++f.bombs;
        break;
      case ItemType::CROSS_DESTROYER:
        ++f.crosses;
        break;
      case ItemType::COLOR_BOMB:
        ++f.colourBombs;
        break;
      default:
        ++f.others;
        break;
    }
  }
  return f;
}

int LogicProver::FinaleEstimate(const BoardState& board) {
  const FinaleBoard f = FinaleBoard::Of(board);
  const int moves = f.movesLeft > 0
                        ? kFinaleBase + f.movesLeft * (kFinalePerMove + kFinalePerMoveStones * f.stones / 100)
                        : 0;
  const int specials = f.lines * (kFinaleLine + kFinaleLineStones * f.stones / 100) + f.bombs * kFinaleBomb +
                       f.crosses * kFinaleCross + f.colourBombs * kFinaleColourBomb + f.others * kFinaleOther;
  return std::max(0, moves + specials);
}

ProofResult LogicProver::Prove(const LevelInfo& level, int plays, std::uint64_t seed) {
  ProofResult proof;
  proof.plays.reserve(std::size_t(std::max(0, plays)));
  const bool scoreLevel = level.Mission == MissionType::NONE;
  for (int run = 0; run < plays; ++run) {
    const LogicPlayResult result =
        PlayLogicOnly(level, level.Level, PlaySeed(seed, level.Level, run), policy_, width_);
    const int finale = result.won || scoreLevel ? FinaleEstimate(result.board) : 0;
    proof.plays.push_back(ProofPlay{result.won, result.score + finale, result.won ? result.score : 0, finale,
                                    finale > 0 ? kFinaleSpread : 0});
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
      proof.plays.push_back(ProofPlay{result.won, result.score, result.winScore,
                                      result.won ? result.score - result.winScore : 0});
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return proof;
}

}  // namespace velvoria::bot
