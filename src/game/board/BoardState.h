#pragma once
// The board of a level as one plain value: every cell with its blocker's health, open state, drag item and
// stone (number, type, line direction), the score, the moves, the move number, the extra-moves flag, the
// mission's counts and its generator flags, the state of the board's two random generators, and where
// the next move begins in the cycle of the logic clock's fixed step. It is the board at rest: the
// effects of a move in flight live in the rules' resolution of that move. Copying one is a few flat
// vectors of small structs; two compare with one `==`. The rules run on it without the scene (BoardRules),
// and the drawn board captures one at every idle moment after the first move and can be set up from one, so a
// level goes on after a crash exactly where it stood, with the same stones to come. Kept as compact versioned
// JSON text; reading refuses anything that is not a whole, sensible capture, naming what is wrong.

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/model/Enums.h"
#include "game/model/IMissionInfo.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

// A mission record's members as plain values, in the record's own order (Members()): each count or flag
// one value, a numbers slot two (number, count); the record's type member is implied by its class. A
// record read back that fits none of the six classes is kept as its text (`unfit`), so it is written as
// it was read and refused when it is restored.
struct MissionState {
  static constexpr int kValues = 10;
  int recordClass = -1;  // index into kMissionClassNames; -1: no record
  std::array<std::int32_t, kValues> values{};
  std::string unfit;

  bool operator==(const MissionState&) const = default;
  bool HasRecord() const { return recordClass >= 0; }

  static MissionState FromRecord(const IMissionInfo* record);
  // The record these values make (null for none or an unfit one).
  std::unique_ptr<IMissionInfo> ToRecord() const;
  // Sets the values onto `record`, the live record of the same class; false when they do not fit it.
  bool ApplyTo(IMissionInfo& record) const;
  // As the record's JSON (MissionJson), and back: a JSON that is not a whole record of one of the six
  // classes is kept as unfit.
  nlohmann::ordered_json ToJson() const;
  static MissionState FromJson(const nlohmann::ordered_json& json);
};

struct BoardState {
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
  MissionState mission;  // the live mission record's members; none for a level without one
  // Where in the six-frame cycle of the fixed step (six frames at 60 a second make five steps of 0.02 s)
  // the next move begins: it decides in which frame a projectile meets a cell, and so which of two hits
  // landing in one frame comes first. A property of the moment, not of the board: not kept in the text.
  int clockPhase = 0;
  std::vector<Cell> cells;  // row 0 first, columns from 0 within a row

  bool operator==(const BoardState&) const = default;

  const Cell& At(int x, int y) const { return cells[static_cast<std::size_t>(y * width + x)]; }
  Cell& At(int x, int y) { return cells[static_cast<std::size_t>(y * width + x)]; }

  // The phase of the game clock at `gameTicks` (a frame's start on a clock of 60 frames a second).
  static int ClockPhaseOf(std::int64_t gameTicks);

  std::string ToText() const;
  // A capture read back, or none with `error` saying what is wrong (not JSON, too long or nested too
  // deep, another version, a value out of range, a missing part).
  static std::optional<BoardState> FromText(const std::string& text, std::string& error);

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
