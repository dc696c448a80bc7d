#pragma once
// The rules of a level as operations on its BoardState, without the scene: a drag (or the dead-board
// help and the refill that follow it) resolved to rest on the value alone, in the order the drawn board
// resolves it. Timing that decides an outcome (the merge steps, the fill steps, the hits of effects in
// flight) runs on a logic clock of 60 frames a second with the engine's fixed step of 0.02 s for the
// projectiles, as the drawn board's routines and trigger areas do; nothing is drawn, no node exists.
// The bot plays its candidates on copies of a state here, and the checks compare a state played here
// with the board the drawn game reaches.

#include <cstdint>
#include <vector>

#include "game/board/BoardState.h"
#include "game/model/BoardGrid.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

class GameBoard;

// What of the level the rules read and never change.
struct RulesLevel {
  std::vector<int> initialNumbers;  // the numbers new stones are drawn from
  int maxNumber = 0;
  int star1 = 0;
  int basePoints = 50;
  MissionType mission = MissionType::NONE;
  std::vector<CellPosition> dropable;  // the collection cells of COLLECT_ITEMS, one per column
  float cellWidth = 1.1547005f;        // a cell's size in world units, where projectiles fly
  float cellHeight = 1.0f;

  static RulesLevel Of(const GameBoard& board);
  static RulesLevel Of(const LevelInfo& level);
};

class BoardRules {
 public:
  // Where a play ends: at rest waiting for the next move, or the level decided (the drawn board's
  // finale is presentation and bonuses; it is not played here).
  enum class Outcome { IDLE, LEVEL_COMPLETE, LEVEL_FAILED, REFUSED };

  // A drag: the stone of `from` dropped on `to`.
  struct Drag {
    CellPosition from;
    CellPosition to;
    bool operator==(const Drag&) const = default;
  };

  explicit BoardRules(RulesLevel level) : level_(std::move(level)) {}
  const RulesLevel& Level() const { return level_; }

  // The board a level starts from, as the drawn board sets it up for `seed` and fills it (without start
  // boosters), and where that leaves the level (IDLE, or decided at once on a board with no move).
  static BoardState Start(const LevelInfo& level, int levelNumber, std::uint64_t seed,
                          Outcome* outcome = nullptr);

  // Whether the idle board accepts the drag, as the drawn board's drop does.
  bool Accepts(const BoardState& state, Drag drag) const;
  // Every drag the idle board accepts, drop cell by drop cell in cell order.
  std::vector<Drag> LegalDrags(const BoardState& state) const;
  // The drag played on `state` to rest (the merge, the line turns, the refill, the dead-board help) and
  // where that leaves the level; REFUSED leaves the state as it was.
  Outcome Play(BoardState& state, Drag drag) const;
  // Two in-level boosters on the idle board, to rest as the drawn board plays them: the power hit on a
  // cell (REFUSED where it takes nothing) and the swap of two free stones. Neither costs a move.
  Outcome PowerHit(BoardState& state, CellPosition cell) const;
  Outcome Replace(BoardState& state, CellPosition first, CellPosition second) const;
  // The meteor shower: a third of the cells that take a hit, drawn by the board's random numbers, struck
  // one after another as the drawn board times them. And the merge of one number: every group of the
  // number of the stone on `cell` merges at once, each at its best centre (REFUSED where none forms, or
  // on a colour bomb or a mission item). Neither costs a move.
  Outcome Meteors(BoardState& state) const;
  Outcome MergeOneType(BoardState& state, CellPosition cell) const;
  // Whether the score and the mission make the level won.
  bool IsMissionComplete(const BoardState& state) const;
  // What is left of the mission (the sum of its counts).
  int MissionLeft(const BoardState& state) const;

 private:
  RulesLevel level_;
};

// The drawn board's state as a value (the idle board's capture).
BoardState StateOf(const GameBoard& board);

}  // namespace velvoria
