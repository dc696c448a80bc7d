/*
 * Watches a play for broken rules and keeps the first breach as text. AtRest takes a baseline on
 * its first call (highest starting number, loose nodes, routines) and then checks the cells and
 * the mission. AtLevelEnd repeats those checks and compares the world with the baseline, so it
 * needs an earlier AtRest for that part. OnStateChanged works apart from them, judging each
 * reported change by a fixed table. All of them report through Fail, which also reads the move
 * number AtRest last stored.
 */
#include "Soak.h"

#include <set>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/DragedItem.h"
#include "game/model/MissionJson.h"

namespace velvoria::bot {

namespace {

std::string At(const HexaCell& cell) {
  return "(" + std::to_string(cell.X) + "," + std::to_string(cell.Y) + ")";
}

// n & (n - 1) clears the lowest set bit, so 8 & 7 is 0 while 12 & 11 is 8. The n > 0 test has to
// come first: 0 would otherwise pass.
bool PowerOfTwo(int n) {
  return n > 0 && (n & (n - 1)) == 0;
}

// Walks nested objects and joins their keys with dots, so {"A": {"Count": 3}} becomes "A.Count" ->
// 3. Arrays are not entered, and a leaf that is no integer is dropped.
void Flatten(const nlohmann::ordered_json& value, const std::string& path, std::map<std::string, int>& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it)
      Flatten(it.value(), path.empty() ? it.key() : path + "." + it.key(), out);
    return;
  }
  // The size test keeps the subtraction from wrapping on paths shorter than the suffix. The suffix
  // may be a whole key or the end of a longer one.
  const bool count = path.size() >= 5 && path.compare(path.size() - 5, 5, "Count") == 0;
  if (count && value.is_number_integer()) out[path] = value.get<int>();
}

// Nodes active in the tree outside the cells, the stones the cells hold and the drag items: what a
// level's moves make and must give back (trails, points, explosions, flights).
int LooseNodes(const engine::Node& node, const std::set<const engine::Node*>& held,
               std::map<std::string, int>* names = nullptr) {
  // Returning here leaves out the whole subtree, so an active child below an inactive parent is
  // not counted. The exclusions that follow cut off their children in the same way.
  if (!node.ActiveSelf()) return 0;
  if (held.count(&node) || dynamic_cast<const HexaCell*>(&node) || dynamic_cast<const DragedItem*>(&node))
    return 0;
  if (names) ++(*names)[node.Name()];
  int n = 1;
  for (std::size_t i = 0; i < node.ChildCount(); ++i) n += LooseNodes(node.Child(i), held, names);
  return n;
}

// Routines of the scene's nodes (objects kept across scenes, such as the lives manager's timer, run on
// their own clocks).
int SceneRoutines(const engine::Node& node, const engine::RoutineScheduler& routines) {
  int n = int(routines.CountFor(&node));
  for (std::size_t i = 0; i < node.ChildCount(); ++i) n += SceneRoutines(node.Child(i), routines);
  return n;
}

// The stones are stored as base Node pointers, so LooseNodes can look up a visited node by its
// address.
std::set<const engine::Node*> HeldItems(const GameBoard& board) {
  std::set<const engine::Node*> held;
  for (int y = 0; y < board.MatrixHeight(); ++y)
    for (int x = 0; x < board.MatrixWidth(); ++x)
      if (const HexaCell* cell = board.CellAt(x, y); cell && cell->Item) held.insert(cell->Item);
  return held;
}

}  // namespace

// Staying in the same state is legal for START_FILLING and IDLE alone; FILLING to FILLING, for
// one, is refused. The switch has no default, so a new state is refused as a source until it gets
// a case, and it must also be added to the states that may lead to it.
bool LegalTransition(GameState from, GameState to) {
  using S = GameState;
  switch (from) {
    case S::START_FILLING:
      return to == S::START_FILLING || to == S::IDLE || to == S::LEVEL_COMPLETE || to == S::LEVEL_FAILED;
    case S::IDLE:
      return to == S::DRAG_ITEM || to == S::BOOSTER_USE || to == S::IDLE;
    case S::DRAG_ITEM:
      return to == S::MOVE_FAILED || to == S::MERGING;
    case S::MOVE_FAILED:
      return to == S::IDLE;
    case S::MERGING:
      return to == S::FILLING;
    case S::FILLING:
      return to == S::IDLE || to == S::LEVEL_COMPLETE || to == S::LEVEL_FAILED;
    case S::BOOSTER_USE:
      return to == S::IDLE || to == S::FILLING;
    case S::LEVEL_FAILED:
      return to == S::IDLE;  // extra moves
    case S::LEVEL_COMPLETE:
      return false;
  }
  return false;
}

std::map<std::string, int> SoakWatch::LooseNodeNames(engine::World& world) {
  // Without a board the held set is empty, and the walk still runs.
  const GameBoard* board = GameBoard::Instance;
  const std::set<const engine::Node*> held = board ? HeldItems(*board) : std::set<const engine::Node*>();
  std::map<std::string, int> names;
  LooseNodes(world.SceneRoot(), held, &names);
  LooseNodes(world.PersistentRoot(), held, &names);
  return names;
}

// The pair is (loose nodes, routines), the order in which AtLevelEnd words its message. Nodes are
// counted under both roots, routines under the scene's root alone.
std::pair<int, int> SoakWatch::WorldCounts(engine::World& world) {
  const GameBoard* board = GameBoard::Instance;
  const std::set<const engine::Node*> held = board ? HeldItems(*board) : std::set<const engine::Node*>();
  return {LooseNodes(world.SceneRoot(), held) + LooseNodes(world.PersistentRoot(), held),
          SceneRoutines(world.SceneRoot(), world.Routines())};
}

// The move number is the one AtRest stored last, so a bad state change during the fourth move
// reads "after move 3". The checks carry on after a violation, but later calls change nothing.
void SoakWatch::Fail(const std::string& what) {
  if (!violation_) violation_ = "after move " + std::to_string(moveNumber_) + ": " + what;
}

void SoakWatch::OnStateChanged(GameState from, GameState to) {
  if (!LegalTransition(from, to))
    Fail("illegal state change " + std::string(EnumName(from)) + " -> " + std::string(EnumName(to)));
}

void SoakWatch::CheckCells(const GameBoard& board) {
  // A start board may hold more than the level's highest number: with MaxNumber 64 and a starting
  // 128, numbers up to 128 pass.
  const int top = std::max(board.LevelInfo().MaxNumber, highestStart_);
  std::set<const Item*> seen;
  for (int y = 0; y < board.MatrixHeight(); ++y) {
    for (int x = 0; x < board.MatrixWidth(); ++x) {
      const HexaCell* cell = board.CellAt(x, y);
      if (!cell) continue;
      if (!cell->Item) {
        if (!cell->CanDropItemToCell()) continue;
        // Row y + 1 lies above row y. Just this one neighbour decides: with no cell there, or one
        // that cannot let its stone go, the gap is accepted.
        const HexaCell* above = board.CellAt(x, y + 1);
        if (above && above->Type() == CellType::GENERATOR)
          Fail("cell " + At(*cell) + " below a generator is empty at rest");
        else if (above && above->CanMoveDownItemFromCell())
          Fail("cell " + At(*cell) + " is empty at rest under a stone that can fall");
        continue;
      }
      const Item& item = *cell->Item;
      // The set compares addresses, so two stones with equal numbers are fine and the same object
      // met twice is not.
      if (!seen.insert(&item).second) Fail("a stone lies in two cells, one of them " + At(*cell));
      if (!item.ActiveSelf()) Fail("cell " + At(*cell) + " holds a stone returned to the pool");
      const int n = item.Number();
      // These kinds may carry 0, but any other number on them must still pass the usual test. With
      // a top of 64, a colour bomb with 0 passes, while a plain stone with 0, and any stone with
      // 48 or 128, fails.
      const bool free = item.IsCollectable() || item.Type() == ItemType::COLOR_BOMB ||
                        item.Type() == ItemType::COLOR_BOMB_BOMB || item.Type() == ItemType::COLOR_BOMB_LINE;
      if (!(free && n == 0) && (!PowerOfTwo(n) || n > top))
        Fail("cell " + At(*cell) + " holds the number " + std::to_string(n) + " (highest " +
             std::to_string(top) + ")");
    }
  }
  if (board.EffectsInProgress() != 0)
    Fail("effectsInProgress is " + std::to_string(board.EffectsInProgress()) + " at rest");
  if (board.FlyBonusInProgress() != 0)
    Fail("level-end bonuses in flight at rest: " + std::to_string(board.FlyBonusInProgress()));
  if (board.MultipleMergingsCount() != 0)
    Fail("multiple merges running at rest: " + std::to_string(board.MultipleMergingsCount()));
  if (board.Moves() < 0) Fail("moves are negative: " + std::to_string(board.Moves()));
}

void SoakWatch::CheckMission(const GameBoard& board) {
  const IMissionInfo* record = board.Missions().MissionInfo();
  if (!record || board.CurrentMissionType() == MissionType::NONE) return;
  std::map<std::string, int> counts;
  Flatten(MissionJson(record), "", counts);
  for (const auto& [key, value] : counts) {
    if (value < 0) Fail("mission count " + key + " is negative: " + std::to_string(value));
    // A count seen for the first time has nothing to be compared with, so the first call tests for
    // negatives alone.
    auto before = missionCounts_.find(key);
    if (before != missionCounts_.end() && value > before->second)
      Fail("mission count " + key + " rose from " + std::to_string(before->second) + " to " +
           std::to_string(value));
  }
  // The latest counts replace the older ones, so a rise is measured from the previous check: 5, 3,
  // 4 fails at the 4 although it is below the 5.
  missionCounts_ = std::move(counts);
}

void SoakWatch::AtRest(const GameBoard& board, engine::World& world, int moveNumber) {
  moveNumber_ = moveNumber;
  // The baseline must be taken before CheckCells runs, since that check uses highestStart_.
  if (!started_) {
    started_ = true;
    for (int y = 0; y < board.MatrixHeight(); ++y)
      for (int x = 0; x < board.MatrixWidth(); ++x)
        if (const HexaCell* cell = board.CellAt(x, y); cell && cell->Item)
          highestStart_ = std::max(highestStart_, cell->Item->Number());
    startCounts_ = WorldCounts(world);
    startNames_ = LooseNodeNames(world);
  }
  if (moveNumber == failAtMove) Fail("the test's broken invariant");
  CheckCells(board);
  CheckMission(board);
}

void SoakWatch::AtLevelEnd(const GameBoard& board, engine::World& world) {
  CheckCells(board);
  CheckMission(board);
  const auto counts = WorldCounts(world);
  // Without a baseline startCounts_ is still a pair of zeros, which a live world would not match,
  // so the comparison is skipped.
  if (started_ && counts != startCounts_) {
    std::string changed;
    const std::map<std::string, int> names = LooseNodeNames(world);
    for (const auto& [name, n] : names) {
      const auto before = startNames_.find(name);
      const int was = before == startNames_.end() ? 0 : before->second;
      if (n != was) changed += " " + name + " " + std::to_string(was) + "->" + std::to_string(n);
    }
    // The loop above covers names still present; this one adds those that are gone altogether. If
    // just the routines differ, the list of names stays empty.
    for (const auto& [name, n] : startNames_)
      if (!names.count(name)) changed += " " + name + " " + std::to_string(n) + "->0";
    Fail("at the level's end the world has " + std::to_string(counts.first) + " loose nodes and " +
         std::to_string(counts.second) + " routines, against " + std::to_string(startCounts_.first) +
         " and " + std::to_string(startCounts_.second) + " at its start (nodes by name:" + changed + ")");
  }
}

}  // namespace velvoria::bot
