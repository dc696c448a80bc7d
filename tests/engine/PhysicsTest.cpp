#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace velvoria::engine {
namespace {

struct PhysicsTest : ::testing::Test {
  PhysicsWorld physics;
  World world;
  ManualClock clock;
  PhysicsTest() {
    world.GetServices().physics = &physics;
    world.AddFixedStepHook([this] { physics.FixedStep(Time::kFixedDeltaTime); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(clock.NextFrameTicks());
  }
};

TEST_F(PhysicsTest, AMovingAreaRaisesOneEnterPerCellItCrosses) {
  std::vector<int> hits;
  for (int i = 0; i < 3; ++i) {
    auto& cell = world.SceneRoot().AddChild<TriggerCircle>(0.4f, true);
    cell.SetLocalPosition({float(i) * 2.0f, 0});
    cell.onTriggerEnter = [&hits, i](TriggerCircle&) { hits.push_back(i); };
  }
  auto& shot = world.SceneRoot().AddChild<TriggerCircle>(0.1f, false);
  shot.SetLocalPosition({-1, 0});
  shot.velocity = {15, 0};
  Frames(30);
  EXPECT_EQ(hits, (std::vector<int>{0, 1, 2}));
}

TEST_F(PhysicsTest, StaticAreasDoNotMeetAndThePointQueryFindsTheFirstEnabledArea) {
  int enters = 0;
  auto& a = world.SceneRoot().AddChild<TriggerCircle>(1.0f, true);
  auto& b = world.SceneRoot().AddChild<TriggerCircle>(1.0f, true);
  a.onTriggerEnter = [&](TriggerCircle&) { ++enters; };
  Frames(5);
  EXPECT_EQ(enters, 0);
  EXPECT_EQ(physics.OverlapPoint({0.5f, 0}), &a);
  a.enabled = false;  // a dragged cell lets the touch through to the one beneath
  EXPECT_EQ(physics.OverlapPoint({0.5f, 0}), &b);
  EXPECT_EQ(physics.OverlapPoint({5, 5}), nullptr);
  b.SetActive(false);
  EXPECT_EQ(physics.OverlapPoint({0.5f, 0}), nullptr);
  EXPECT_EQ(physics.Count(), 1u);
}

}  // namespace
}  // namespace velvoria::engine
