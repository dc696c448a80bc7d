#pragma once
// Helpers of the whole-game play tests: small level files written from level-source rows, and the board
// of the running game read back as JSON.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "game/model/LevelCodec.h"
#include "game/scenes/Scenes.h"
#include "support/GameHarness.h"

namespace velvoria::testing {

namespace fs = std::filesystem;

// A level file for these rows (top row first), in a folder removed with the object. Two rows of
// generators go on top unless `generatorsOnTop` is false.
class LevelFile {
 public:
  explicit LevelFile(const std::vector<std::string>& rowsTopFirst, int maxNumber = 32, int moves = 15,
                     bool generatorsOnTop = true) {
    char pattern[] = "/tmp/velvoria-play-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::string source = "Level 9\nStar1 100\nStar2 200\nStar3 300\nMoves " + std::to_string(moves) +
                         "\nMission NONE\nMissionInfo none\nMaxNumber " + std::to_string(maxNumber) +
                         "\nBoard\n";
    std::istringstream first(rowsTopFirst.at(0));
    std::string holes, code;
    while (first >> code) holes += holes.empty() ? "-" : " -";
    if (generatorsOnTop) source += holes + "\n" + holes + "\n";
    for (const auto& row : rowsTopFirst) source += row + "\n";
    LevelInfo info;
    std::string error;
    EXPECT_TRUE(LevelSource::Parse(source, info, error)) << error;
    auto bytes = LevelCodec::Encode(info);
    EXPECT_TRUE(bytes.Ok());
    if (!bytes.Ok()) return;
    std::ofstream out(Path(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()), std::streamsize(bytes.Value().size()));
  }
  ~LevelFile() { fs::remove_all(dir_); }
  std::string Path() const { return (dir_ / "level.txt").string(); }

 private:
  fs::path dir_;
};

inline nlohmann::json BoardOf(GameHarness& game) {
  auto json = DumpActiveScene(game.GetEngine());
  EXPECT_TRUE(json);
  return json ? nlohmann::json::parse(*json) : nlohmann::json();
}

// The numbers of the stones left on the board, sorted.
inline std::vector<int> NumbersOf(const nlohmann::json& board) {
  std::vector<int> numbers;
  for (const auto& cell : board["cells"])
    if (!cell["item"].is_null()) numbers.push_back(cell["item"]["number"]);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace velvoria::testing
