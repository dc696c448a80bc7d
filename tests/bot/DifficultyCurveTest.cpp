// The difficulty curve as data: the level sources' labels follow the plan in data/levels-src/curve.md,
// and the committed table (difficulty.csv, the lookahead policy's plays) puts every level (each source
// has been tuned: it carries the Tune line velvoria-bot tune writes) in its label's band and its stars in
// theirs, within the sampling error of its run count. No play is made here.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "LevelSource.h"
#include "Tune.h"

namespace velvoria::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 150;
const fs::path kSources = fs::path(VELVORIA_DATA_DIR) / "levels-src";

struct Source {
  LevelHardness hardness = LevelHardness::EASY;
  bool tuned = false;  // velvoria-bot tune has set its moves, counts and stars
};

std::map<int, Source> Sources() {
  std::map<int, Source> sources;
  for (int level = 1; level <= kLevels; ++level) {
    std::ifstream in(kSources / ("Level" + std::to_string(level) + ".level"));
    std::stringstream text;
    text << in.rdbuf();
    LevelInfo info;
    std::string error;
    EXPECT_TRUE(LevelSource::Parse(text.str(), info, error)) << "level " << level << ": " << error;
    sources[level] = {info.Hardness, text.str().find("\nTune ") != std::string::npos};
  }
  return sources;
}

std::map<int, LevelHardness> Labels() {
  std::map<int, LevelHardness> labels;
  for (const auto& [level, source] : Sources()) labels[level] = source.hardness;
  return labels;
}

bool Hard(LevelHardness h) {
  return h == LevelHardness::HARD || h == LevelHardness::VERY_HARD;
}

TEST(DifficultyCurve, TheLabelsFollowThePlan) {
  const std::map<int, LevelHardness> labels = Labels();
  for (int level = 1; level <= 15; ++level)
    EXPECT_EQ(labels.at(level), LevelHardness::EASY) << "level " << level << ": the start is gentle";
  int sinceRelief = 0, longest = 0;
  for (int level = 1; level <= kLevels; ++level) {
    const LevelHardness h = labels.at(level);
    sinceRelief = h == LevelHardness::EASY ? 0 : sinceRelief + 1;
    longest = std::max(longest, sinceRelief);
    if (level > 1 && h == LevelHardness::VERY_HARD) {
      EXPECT_NE(labels.at(level - 1), LevelHardness::VERY_HARD) << "two very hard levels at " << level;
    }
  }
  EXPECT_LE(longest, 4) << "a relief (an easy level) comes at least every fifth level";
  // Each stretch of ten after the start rises to a hard level and falls back: an easy level in it, a
  // hard one, a very hard one at most, and the hardest of the stretch after its first level.
  for (int first = 11; first <= kLevels; first += 10) {
    int easy = 0, hard = 0, veryHard = 0, hardest = first;
    for (int level = first; level < first + 10; ++level) {
      const LevelHardness h = labels.at(level);
      easy += h == LevelHardness::EASY;
      hard += Hard(h);
      veryHard += h == LevelHardness::VERY_HARD;
      if (int(h) > int(labels.at(hardest))) hardest = level;
    }
    const std::string stretch = "levels " + std::to_string(first) + "-" + std::to_string(first + 9);
    EXPECT_GE(easy, 1) << stretch << " have no relief";
    EXPECT_GE(hard, 1) << stretch << " never rise to a hard level";
    EXPECT_LE(veryHard, 1) << stretch << " have more than one very hard level";
    EXPECT_GT(hardest, first) << stretch << " start on their hardest level";
  }
}

struct Row {
  int level = 0, runs = 0;
  double win = 0, stars2 = 0, stars3 = 0;
};

std::vector<Row> Table() {
  std::ifstream in(kSources / "difficulty.csv");
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line.rfind("level,runs,win_rate,", 0), 0u) << "difficulty.csv has no header";
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
    if (cells.size() < 10) {
      ADD_FAILURE() << "short line in difficulty.csv: " << line;
      continue;
    }
    rows.push_back({std::stoi(cells[0]), std::stoi(cells[1]), std::stod(cells[2]), std::stod(cells[8]),
                    std::stod(cells[9])});
  }
  return rows;
}

// Whether a share measured in `n` plays may come from within [low, high]: it lies no further outside
// than two standard errors of a binomial share at the nearer edge.
bool WithinSampling(double share, int n, const bot::Band& band) {
  if (n <= 0) return false;
  const double edge = share < band.low ? band.low : share > band.high ? band.high : share;
  const double error = 2.0 * std::sqrt(edge * (1.0 - edge) / double(n)) + 1e-9;
  return share >= band.low - error && share <= band.high + error;
}

TEST(DifficultyCurve, WithinSamplingMeansTwoStandardErrorsOfTheRunCount) {
  const bot::Band normal = bot::WinBand(LevelHardness::NORMAL);  // 55-85 %
  struct Case {
    double share;
    int runs;
    bool within;
  };
  const Case cases[] = {
      {0.70, 50, true},  {0.55, 50, true},   {0.45, 50, true},   // 2 SE at 55 % of 50: 14 points
      {0.40, 50, false}, {0.95, 50, true},   {0.97, 50, false},  // 2 SE at 85 %: 10 points
      {0.40, 10, true},  {0.40, 200, false}, {0.70, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WithinSampling(c.share, c.runs, normal), c.within) << c.share << " of " << c.runs;
}

TEST(DifficultyCurve, EveryLevelIsTunedAndLiesInItsLabelsBandAndItsStarsInTheirs) {
  const std::map<int, Source> sources = Sources();
  std::map<int, Row> byLevel;
  for (const Row& r : Table()) byLevel[r.level] = r;
  for (const auto& [level, source] : sources) {
    EXPECT_TRUE(source.tuned) << "level " << level << " has no Tune line: tune it (velvoria-bot tune)";
    ASSERT_TRUE(byLevel.count(level)) << "difficulty.csv has no level " << level;
    const Row& r = byLevel[level];
    EXPECT_GE(r.runs, 50) << "level " << level << ": the committed table takes 50 runs a level";
    const bot::Band band = bot::WinBand(source.hardness);
    EXPECT_TRUE(WithinSampling(r.win, r.runs, band))
        << "level " << level << " (" << EnumName(source.hardness) << ") is won in " << 100 * r.win << " % of "
        << r.runs << " plays, its band is " << 100 * band.low << "-" << 100 * band.high << " %";
    EXPECT_TRUE(WithinSampling(r.win, r.runs, {0.15, 1.0, 0.5})) << "level " << level << " is a wall";
    // Stars are given for wins, so their shares are of the won plays.
    const int won = int(std::lround(r.win * r.runs));
    if (won == 0) continue;
    EXPECT_TRUE(WithinSampling(r.stars2 / r.win, won, bot::kStar2Band))
        << "level " << level << ": Star2 in " << 100 * r.stars2 / r.win << " % of its won plays";
    EXPECT_TRUE(WithinSampling(r.stars3 / r.win, won, bot::kStar3Band))
        << "level " << level << ": Star3 in " << 100 * r.stars3 / r.win << " % of its won plays";
  }
}

}  // namespace
}  // namespace velvoria::testing
