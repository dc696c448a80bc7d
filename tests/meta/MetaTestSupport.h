#pragma once
// The meta-game's tests: a store of their own (the progress tests' fixture), a world stepped frame by
// frame on a clock the test sets, the lives manager and the quest manager as the app makes them, and
// every static holder of the meta-game put back between cases.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "game/meta/Quests.h"
#include "progress/ProgressTestSupport.h"

namespace velvoria::testing {

class MetaFixture : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Quests::RemoveAllListeners();
    NewWorld();
  }
  void TearDown() override {
    world_.reset();
    Quests::RemoveAllListeners();
    StoreFixture::TearDown();
  }
  // A new run of the game on the same store.
  void NewWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->GetServices().store = &Store();
    PlayerDataManager::Reset();
    world_->SceneRoot().AddChild<LifesManager>(&clock_);
  }
  LifesManager& Lives() { return *LifesManager::Instance; }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world_->Step(frames_.NextFrameTicks());
  }
  // The clock moves to `now` and a frame passes.
  void At(std::int64_t now, int frames = 1) {
    clock_.Set(now);
    Frames(frames);
  }

  engine::FixedClock clock_{testing::At(2024, 6, 15, 10)};
  engine::ManualClock frames_{60};
  std::unique_ptr<engine::World> world_;
};

}  // namespace velvoria::testing
