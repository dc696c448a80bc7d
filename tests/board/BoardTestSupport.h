#pragma once
// Helpers shared by the board tests: a world on a manual clock with trigger areas, a camera and input;
// level records written as level sources; a board built from a record the way the game scene builds it;
// and a stand-in for the board that records what items report.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LevelSource.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"

namespace velvoria::testing {

// The services are declared before the world so that they outlive the nodes that use them.
class BoardWorld {
 public:
  BoardWorld() {
    auto& services = world.GetServices();
    services.physics = &physics;
    services.camera = &camera;
    services.input = &input;
    world.AddFixedStepHook([this] { physics.FixedStep(engine::Time::kFixedDeltaTime); });
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      world.Step(clock.NextFrameTicks());
      input.BeginFrame();
    }
  }
  // Whole frames covering `seconds` at 60 frames per second.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.999)); }
  double Now() const { return world.GetTime().GameTime(); }
  engine::Node& Root() { return world.SceneRoot(); }

  engine::PhysicsWorld physics;
  engine::Camera camera;
  engine::Input input;
  engine::ManualClock clock;
  engine::World world;
};

// A level record from a level source: the header lines, then "Board" and the rows, top row first.
inline LevelInfo ParseLevel(const std::string& source) {
  LevelInfo info;
  std::string error;
  EXPECT_TRUE(LevelSource::Parse(source, info, error)) << error;
  return info;
}

// A level record with the usual header and these rows (top row first).
inline LevelInfo MakeLevel(const std::vector<std::string>& rowsTopFirst, int maxNumber = 32,
                           const std::string& extraHeader = "") {
  std::string source = "Level 7\nStar1 100\nStar2 200\nStar3 300\nMoves 15\nMaxNumber " +
                       std::to_string(maxNumber) + "\n" + extraHeader + "Board\n";
  for (const auto& row : rowsTopFirst) source += row + "\n";
  return ParseLevel(source);
}

// The rows with a spare move on their right, for boards that must not be reshuffled: a permanent block
// column, then three 1s in the bottom row (blocks above them), four more columns in all.
inline std::vector<std::string> WithSpareMove(std::vector<std::string> rowsTopFirst) {
  for (std::size_t i = 0; i < rowsTopFirst.size(); ++i)
    rowsTopFirst[i] += i + 1 == rowsTopFirst.size() ? " X 1 1 1" : " X X X X";
  return rowsTopFirst;
}

// The pools and the board of the game scene under the world's scene root, not yet started.
struct BoardParts {
  engine::ObjectPool* pool = nullptr;
  GameBoard* board = nullptr;
};

inline BoardParts AddBoard(BoardWorld& w) {
  BoardParts parts;
  parts.pool = &w.Root().AddChild<engine::ObjectPool>();
  RegisterBoardPools(*parts.pool);
  parts.board = &w.Root().AddChild<GameBoard>();
  SetUpBoardTemplates(*parts.board);
  parts.board->pool = parts.pool;
  parts.board->SetSeed(7);
  return parts;
}

// A board of `info`, set up by running its first frame.
inline GameBoard& BuildBoard(BoardWorld& w, LevelInfo info) {
  BoardParts parts = AddBoard(w);
  parts.board->UseLevel(std::move(info), 7);
  w.Frames(1);
  return *parts.board;
}

// Records what items tell the board.
class RecordingItemBoard : public ItemBoard {
 public:
  void OnNumberCollected(int number, engine::Vec2 worldPosition) override {
    collected.emplace_back(number, worldPosition);
  }
  void AddDestroyStonesQuest(int number) override { quests.push_back(number); }
  engine::Vec2 GetCollectItemsPosition(ItemType type) const override {
    (void)type;
    return target;
  }
  engine::Random& LineRandom() override { return random; }

  std::vector<std::pair<int, engine::Vec2>> collected;
  std::vector<int> quests;
  engine::Vec2 target{0.0f, 5.0f};
  engine::Random random{7};
};

// Every case starts from an empty event bus and no live board.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override { EventManager::RemoveAllListeners(); }
  void TearDown() override { EventManager::RemoveAllListeners(); }
};

}  // namespace velvoria::testing
