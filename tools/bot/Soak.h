#pragma once
// The soak's watch on one play: after every move (the board at rest, before the next is chosen) and at
// the level's end it checks the board's invariants, and it checks every state change as it happens:
// - every cell that holds stones is filled at rest: no empty one below a generator or under a stone
//   that could fall into it (a cell no stone can reach stays empty, as the level's blockers allow);
// - numbers are powers of two up to the level's highest (or the start board's), or 0 for mission items
//   and colour bombs;
// - no stone lies in two cells, and every stone on the board lies in a cell;
// - effectsInProgress, the level-end bonuses in flight and the multiple merges are back to 0;
// - moves are never negative; the mission's counts are never negative and never rise;
// - the state machine moves only along its legal transitions;
// - at the level's end, the loose nodes of the world (outside cells, stones and drag items) and the
//   scene's routines are back to their counts at the start.
// The first violation is kept (with the move it followed); later ones are not looked for.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/model/Enums.h"

namespace velvoria {
class GameBoard;
namespace engine {
class World;
}
}  // namespace velvoria

namespace velvoria::bot {

// Whether the board may go from one state to the other.
bool LegalTransition(GameState from, GameState to);

class SoakWatch {
 public:
  // Called with the board at rest before each move is chosen; `moveNumber` moves have been played.
  void AtRest(const GameBoard& board, engine::World& world, int moveNumber);
  void OnStateChanged(GameState from, GameState to);
  // Called once the level has ended (won and its finale over, or lost and reported).
  void AtLevelEnd(const GameBoard& board, engine::World& world);

  const std::optional<std::string>& Violation() const { return violation_; }
  // The world's counts the level-end check compares: nodes active in the tree outside the cells, their
  // stones and the drag items; routines of the scene's nodes.
  static std::pair<int, int> WorldCounts(engine::World& world);
  static std::map<std::string, int> LooseNodeNames(engine::World& world);

  // Test hook: a check that always fails at this move number (a deliberately broken invariant).
  int failAtMove = -1;

 private:
  void Fail(const std::string& what);
  void CheckCells(const GameBoard& board);
  void CheckMission(const GameBoard& board);

  std::optional<std::string> violation_;
  int moveNumber_ = 0;
  bool started_ = false;
  std::pair<int, int> startCounts_;
  std::map<std::string, int> startNames_;
  int highestStart_ = 0;
  std::map<std::string, int> missionCounts_;
};

}  // namespace velvoria::bot
