// The logic-only proof against the drawn game: a play of the same seed stops on the same board, and the
// finale it adds from that board comes near what the drawn board's finale scores; the finale's reading of
// a board counts its specials by kind.

#include "BotProver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Runner.h"
#include "game/daily/DailyGenerator.h"
#include "game/model/LevelCodec.h"

namespace velvoria::testing {
namespace {

namespace fs = std::filesystem;

TEST(LogicProver, AWonPlayScoresAboutWhatTheDrawnGameWithItsFinaleScores) {
  const DailyPlan plan = DailyGenerator::PlanOf(*DailyDate::Parse("2027-01-04"));  // an easy Monday
  const LevelInfo level = DailyGenerator::Candidate(plan, 0);
  char pattern[] = "/tmp/velvoria-prover-test-XXXXXX";
  const fs::path dir = mkdtemp(pattern);
  const fs::path file = dir / "Daily.txt";
  {
    auto bytes = LevelCodec::Encode(level);
    ASSERT_TRUE(bytes);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()), std::streamsize(bytes.Value().size()));
  }
  constexpr int kRuns = 4;
  constexpr std::uint64_t kSeed = 31;
  bot::LogicProver prover;
  const ProofResult proof = prover.Prove(level, kRuns, kSeed);
  ASSERT_EQ(proof.plays.size(), std::size_t(kRuns));
  bot::RunOptions options;
  options.levelFile = file.string();
  int finales = 0, missed = 0, compared = 0;
  for (const bot::Job& job : bot::MakeJobs({level.Level}, kRuns, kSeed)) {
    const bot::PlayResult drawn = bot::PlayOne(job, options);
    ASSERT_TRUE(drawn.error.empty()) << drawn.error;
    const ProofPlay& logic = proof.plays[std::size_t(job.run)];
    EXPECT_EQ(logic.won, drawn.won) << "run " << job.run;
    if (!drawn.won || !logic.won) continue;
    EXPECT_EQ(logic.winScore, drawn.winScore) << "run " << job.run << " stops on another board";
    EXPECT_EQ(logic.score - logic.finale, logic.winScore);
    finales += drawn.score - drawn.winScore;
    missed += std::abs(logic.score - drawn.score);
    ++compared;
  }
  fs::remove_all(dir);
  ASSERT_GT(compared, 0) << "an easy day's first candidate is won";
  ASSERT_GT(finales, 0);
  // The estimate is a fit, not the finale itself: off by a fifth of it at most on these plays.
  EXPECT_LT(missed * 5, finales) << "off by " << missed / compared << " of " << finales / compared;
}

TEST(LogicProver, TheFinaleReadsTheSpecialsAndTheMovesOffTheBoard) {
  BoardState board;
  board.width = 6;
  board.height = 1;
  board.cells.resize(6);
  const ItemType kinds[] = {ItemType::LINE_DESTROYER, ItemType::BOMB,      ItemType::CROSS_DESTROYER,
                            ItemType::COLOR_BOMB,     ItemType::MEGA_BOMB, ItemType::SIMPLE};
  for (std::size_t i = 0; i < board.cells.size(); ++i) {
    board.cells[i].type = CellType::SIMPLE;
    board.cells[i].itemType = kinds[i];
    board.cells[i].number = kinds[i] == ItemType::COLOR_BOMB ? 0 : 4;
  }
  const bot::FinaleBoard f = bot::FinaleBoard::Of(board);
  EXPECT_EQ(f.lines, 1);
  EXPECT_EQ(f.bombs, 1);
  EXPECT_EQ(f.crosses, 1);
  EXPECT_EQ(f.colourBombs, 1);
  EXPECT_EQ(f.others, 1);
  EXPECT_EQ(f.stones, 6);
  EXPECT_EQ(f.movesLeft, 0);
  // Specials are worth something with no move left; every move left adds more.
  const int none = bot::LogicProver::FinaleEstimate(board);
  EXPECT_GT(none, 0);
  board.moves = 3;
  const int three = bot::LogicProver::FinaleEstimate(board);
  board.moves = 4;
  EXPECT_GT(three, none);
  EXPECT_GT(bot::LogicProver::FinaleEstimate(board), three);
  EXPECT_EQ(bot::LogicProver::FinaleEstimate(BoardState{}), 0) << "an empty board with no move adds nothing";
}

}  // namespace
}  // namespace velvoria::testing
