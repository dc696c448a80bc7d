#pragma once
// Helpers of the resume tests: a profile folder of the test's own, moves found on the board as a player
// finds them and played through the running game, the kept board read from a profile's store, and a
// --dump-json board held against a kept board cell by cell.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "../play/PlaySupport.h"
#include "engine/store/SettingsStore.h"
#include "game/board/BoardState.h"
#include "game/board/GameBoard.h"
#include "game/scenes/Scenes.h"
#include "support/GameHarness.h"

namespace velvoria::testing {

// A profile folder kept between the runs of one test, removed afterwards.
class Profile {
 public:
  Profile() {
    char pattern[] = "/tmp/velvoria-resume-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  ~Profile() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;
  std::string Dir() const { return dir_.string(); }
  fs::path File() const { return dir_ / "settings.sqlite3"; }

 private:
  fs::path dir_;
};

// The text of the board kept in the store at `file`, or none.
inline std::optional<std::string> KeptText(const fs::path& file) {
  engine::SettingsStore store(file);
  if (!store.HasKey("LevelInProgress")) return std::nullopt;
  return store.GetString("LevelInProgress");
}

inline std::optional<BoardState> Kept(const fs::path& file) {
  auto text = KeptText(file);
  if (!text) return std::nullopt;
  std::string error;
  auto snapshot = BoardState::FromText(*text, error);
  EXPECT_TRUE(snapshot) << error;
  return snapshot;
}

// The first move on the board a player could make: a plain stone dragged onto an equal stone that has an
// equal neighbour, "x,y>x,y" as --play takes it; none when there is no such move.
inline std::optional<std::string> FindMove(const nlohmann::json& board) {
  const int width = board["width"], height = board["height"];
  const auto cell = [&](int x, int y) -> const nlohmann::json* {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    return &board["cells"][std::size_t(y * width + x)];
  };
  // The number of a stone the player can drag or merge with, or 0.
  const auto number = [&](int x, int y) {
    const nlohmann::json* c = cell(x, y);
    if (!c || (*c)["item"].is_null() || (*c)["item"]["type"] != "SIMPLE") return 0;
    const std::string type = (*c)["type"];
    const bool free =
        type == "SIMPLE" || type == "SUBSTRATE" || (type == "OPEN_CLOSE" && (*c)["open"] == true);
    return free ? (*c)["item"]["number"].get<int>() : 0;
  };
  const auto neighbours = [](int x, int y) {
    const int d = x % 2 == 1 ? y + 1 : y - 1;
    return std::vector<std::pair<int, int>>{{x - 1, y}, {x + 1, y}, {x, y - 1},
                                            {x, y + 1}, {x + 1, d}, {x - 1, d}};
  };
  for (int ty = 0; ty < height; ++ty)
    for (int tx = 0; tx < width; ++tx) {
      const int n = number(tx, ty);
      if (!n) continue;
      const auto around = neighbours(tx, ty);
      for (int sy = 0; sy < height; ++sy)
        for (int sx = 0; sx < width; ++sx) {
          if ((sx == tx && sy == ty) || number(sx, sy) != n) continue;
          bool beside = false, pair = false;
          for (auto [x, y] : around) {
            if (x == sx && y == sy)
              beside = true;
            else if (number(x, y) == n)
              pair = true;
          }
          if (pair && !beside)
            return std::to_string(sx) + "," + std::to_string(sy) + ">" + std::to_string(tx) + "," +
                   std::to_string(ty);
        }
    }
  return std::nullopt;
}

// Runs until the board waits for the player, the level-start banner gone (or the level has ended); false
// when it never does.
inline bool RunUntilSettled(GameHarness& game) {
  return game.UntilPlayable(60.0) && GameBoard::Instance;
}

// Plays up to `count` moves found on the board, one after another as a player would, and returns them.
inline std::vector<std::string> PlayFoundMoves(GameHarness& game, int count) {
  std::vector<std::string> moves;
  for (int i = 0; i < count; ++i) {
    // The level-start banner takes no drags: wait until the board can be played.
    if (!game.UntilPlayable() || GameBoard::Instance->State() != GameState::IDLE) break;
    game.Frames(1);
    const auto move = FindMove(BoardOf(game));
    if (!move) break;
    int sx, sy, tx, ty;
    if (std::sscanf(move->c_str(), "%d,%d>%d,%d", &sx, &sy, &tx, &ty) != 4) break;
    const GameBoard& board = *GameBoard::Instance;
    game.Drag(board.GetCellGlobalPosition(sx, sy),
              board.GetCellGlobalPosition(tx, ty) - board.ItemDragShift(), 8);
    moves.push_back(*move);
  }
  RunUntilSettled(game);
  return moves;
}

inline std::string Join(const std::vector<std::string>& words, std::size_t from = 0,
                        std::size_t to = std::string::npos) {
  std::string out;
  for (std::size_t i = from; i < words.size() && i < to; ++i) out += (out.empty() ? "" : " ") + words[i];
  return out;
}

// Where a --dump-json board differs from a kept board (cells, score, moves, mission), or empty.
inline std::string DifferenceFrom(const nlohmann::json& board, const BoardState& kept) {
  if (!board.contains("cells")) return "no board";
  if (board["width"] != kept.width || board["height"] != kept.height) return "the size";
  if (board["score"] != kept.score) return "the score";
  if (board["moves"] != kept.moves) return "the moves";
  if (nlohmann::json::parse(kept.mission.ToJson().dump()) != board["mission"]) return "the mission";
  for (const auto& c : board["cells"]) {
    const BoardState::Cell& k = kept.At(c["x"], c["y"]);
    const std::string where = " of the cell " + c["x"].dump() + "," + c["y"].dump();
    if (c["type"] != EnumName(k.type)) return "the kind" + where;
    if (c["health"] != k.health) return "the health" + where;
    if (c["open"] != k.open) return "the open state" + where;
    if (c["dragItem"] != k.dragItem) return "the drag item" + where;
    if (c["item"].is_null() != (k.number == 0)) return "the stone" + where;
    if (k.number == 0) continue;
    if (c["item"]["number"] != k.number || c["item"]["type"] != EnumName(k.itemType) ||
        c["item"]["orientation"] != EnumName(k.orientation))
      return "the stone" + where;
  }
  return {};
}

// Where two --dump-json boards differ (score, moves, mission, the first cell that differs), or empty.
inline std::string DifferenceBetween(const nlohmann::json& a, const nlohmann::json& b) {
  for (const char* key : {"width", "height", "score", "moves", "mission"})
    if (a[key] != b[key])
      return std::string("the ") + key + ": " + a[key].dump() + " against " + b[key].dump();
  if (a["cells"].size() != b["cells"].size()) return "the number of cells";
  for (std::size_t i = 0; i < a["cells"].size(); ++i)
    if (a["cells"][i] != b["cells"][i]) return a["cells"][i].dump() + " against " + b["cells"][i].dump();
  return {};
}

}  // namespace velvoria::testing
