#pragma once
// The board of a level in progress at one idle moment, as plain data: every cell with its blocker's
// health, open state, drag item and stone (number, type, line direction), the score, the moves, the move
// number, the extra-moves flag, the mission's counts and the state of the board's two random generators.
// The board captures one at every idle moment after the first move and can be set up from one, so a level
// goes on after a crash exactly where it stood, with the same stones to come. Kept as compact versioned
// JSON text; reading refuses anything that is not a whole, sensible capture, naming what is wrong.

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/model/Enums.h"
#include "game/model/IMissionInfo.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

struct BoardSnapshot {
  static constexpr int kVersion = 1;
  // The highest score a board keeps: far beyond any level's, and low enough that adding a move's points
  // to it never overflows. Points past it are not counted.
  static constexpr int kMaxScore = 999'999'999;
  // What a capture's text may reach before it is parsed: it nests three deep (a cell's values in the
  // list in the record) and a board of 100 by 100 cells writes under 300 kB.
  static constexpr int kMaxDepth = 16;
  static constexpr std::size_t kMaxTextSize = std::size_t(2) << 20;

  struct Cell {
    CellType type = CellType::EMPTY;
    int health = 0;    // the blocker's health; 0 where the kind has none
    bool open = true;  // the open/close state (true for other kinds)
    bool dragItem = false;
    int number = 0;  // the stone's number; 0: no stone
    ItemType itemType = ItemType::SIMPLE;
    LineDestroyerOrientation orientation = LineDestroyerOrientation::DEGREES_0;
    bool operator==(const Cell&) const = default;
  };

  int level = 0;
  std::string levelFingerprint;  // of the level record the board was set up from (Fingerprint)
  int width = 0;
  int height = 0;
  int score = 0;
  int moves = 0;
  int moveNumber = 1;
  bool additionalMovesUsed = false;
  engine::Random::State rand{};
  engine::Random::State itemsRand{};
  nlohmann::ordered_json mission;  // the mission record's members (MissionJson), null for a level without one
  std::vector<Cell> cells;         // row 0 first, columns from 0 within a row

  const Cell& At(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }

  std::string ToText() const;
  // A capture read back, or none with `error` saying what is wrong (not JSON, too long or nested too
  // deep, another version, a value out of range, a missing part).
  static std::optional<BoardSnapshot> FromText(const std::string& text, std::string& error);

  // Sixteen hex digits that change whenever the level record does (its encoded bytes), so a capture is
  // never laid over another version of its level.
  static std::string Fingerprint(const LevelInfo& level);
  // Whether the capture's grid fits `level`: the same size, and every cell of the level's kind or of the
  // plain kind a broken blocker leaves; empty when it does, else what does not fit.
  std::string MismatchWith(const LevelInfo& level) const;
  // Sets the capture's mission counts on `record` (the live record of the same class); false, with
  // nothing changed, when they do not fit it.
  bool RestoreMission(IMissionInfo& record) const;
};

}  // namespace velvoria
