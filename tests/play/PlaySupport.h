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
#include "game/board/GameBoard.h"
#include "game/model/LevelCodec.h"
#include "game/scenes/Scenes.h"
#include "support/GameHarness.h"

namespace velvoria::testing {

namespace fs = std::filesystem;

// A level file for these rows (top row first), in a folder removed with the object. Two rows of holes
// go on top unless `holesOnTop` is false. Unless `spareMove` is false, four more columns go on the right
// of the rows: a permanent block and three 1s in the bottom row (blocks above them), a move the player
// never needs, so that the board is never without one and is not reshuffled; Board() leaves them out.
class LevelFile {
 public:
  static constexpr const char* kNoMission =
      "Star1 100\nStar2 200\nStar3 300\nMission NONE\nMissionInfo none\n";

  // `header` gives the thresholds and the mission (kNoMission: 100, 200, 300 and none).
  explicit LevelFile(std::vector<std::string> rowsTopFirst, int maxNumber = 32, int moves = 15,
                     bool holesOnTop = true, bool spareMove = true, const std::string& header = kNoMission) {
    char pattern[] = "/tmp/velvoria-play-XXXXXX";
    dir_ = mkdtemp(pattern);
    std::istringstream first(rowsTopFirst.at(0));
    std::string code;
    while (first >> code) ++columns_;
    if (spareMove) {
      for (std::size_t i = 0; i < rowsTopFirst.size(); ++i)
        rowsTopFirst[i] += i + 1 == rowsTopFirst.size() ? " X 1 1 1" : " X X X X";
    }
    std::string source = "Level 9\n" + header + "Moves " + std::to_string(moves) + "\nMaxNumber " +
                         std::to_string(maxNumber) + "\nBoard\n";
    std::istringstream top(rowsTopFirst.at(0));
    std::string holes;
    while (top >> code) holes += holes.empty() ? "-" : " -";
    if (holesOnTop) source += holes + "\n" + holes + "\n";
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
  // The columns the test's rows have, without the spare move.
  int Columns() const { return columns_; }
  // The running game's board as JSON, without the spare move's cells.
  nlohmann::json Board(GameHarness& game) const;

 private:
  fs::path dir_;
  int columns_ = 0;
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

inline nlohmann::json LevelFile::Board(GameHarness& game) const {
  nlohmann::json board = BoardOf(game);
  if (!board.contains("cells")) return board;
  nlohmann::json cells = nlohmann::json::array();
  for (const auto& cell : board["cells"])
    if (cell["x"].get<int>() < columns_) cells.push_back(cell);
  board["cells"] = cells;
  return board;
}

// Drags the stone of (fx, fy) onto (tx, ty) as a player would and waits until the board is still.
inline void Move(GameHarness& game, int fx, int fy, int tx, int ty) {
  GameBoard& board = *GameBoard::Instance;
  game.Drag(board.GetCellGlobalPosition(fx, fy), board.GetCellGlobalPosition(tx, ty) - board.ItemDragShift());
  for (int i = 0; i < 60 * 20 && !board.IsSettled(); ++i) game.Frames(1);
}

// Plays any move the board offers: a stone dropped onto an equal stone, not beside it, that has an
// equal neighbour. False when there is none.
inline bool PlayAnyMove(GameHarness& game) {
  GameBoard& board = *GameBoard::Instance;
  for (HexaCell* from : board.Grid().Cells()) {
    if (!from || !from->IsItemInteractable()) continue;
    for (HexaCell* to : board.Grid().Cells()) {
      if (!to || to == from || !to->IsItemInteractable() || to->Item->Number() != from->Item->Number())
        continue;
      const auto around = board.GetAllNeighbors(*to);
      if (std::find(around.begin(), around.end(), from) != around.end()) continue;
      for (HexaCell* n : around) {
        if (n == from || !n->IsItemInteractable() || n->Item->Number() != to->Item->Number()) continue;
        const int moves = board.Moves();
        Move(game, from->X, from->Y, to->X, to->Y);
        if (board.Moves() != moves || board.State() != GameState::IDLE) return true;
      }
    }
  }
  return false;
}

}  // namespace velvoria::testing
