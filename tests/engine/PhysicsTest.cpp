#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <random>
#include <utility>
#include <vector>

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

// A hexagonal touch area (a board cell's) answers the point query over its whole face: its corners,
// which its circle leaves out, and nothing past its edges, also when its node is scaled and turned.
TEST_F(PhysicsTest, AHexagonalTouchAreaTakesItsCornersAndNothingPastItsEdges) {
  constexpr float kR = 0.57735f;  // the corner's distance from the centre for an apothem of 0.5
  struct Case {
    const char* where;
    Vec2 point;  // relative to the centre, for an area of radius 0.5
    bool inside;
  };
  const Case cases[] = {
      {"the centre", {0, 0}, true},
      {"near the right corner", {0.95f * kR, 0}, true},
      {"near the top-left corner", {-0.5f * 0.95f * kR, 0.95f * 0.5f}, true},
      {"near the bottom-right corner", {0.5f * 0.95f * kR, -0.95f * 0.5f}, true},
      {"just inside the top edge", {0.1f, 0.49f}, true},
      {"just past the top edge", {0.1f, 0.51f}, false},
      {"just past the right corner", {1.03f * kR, 0}, false},
      {"just past the upper-right edge", {0.43f, 0.28f}, false},
  };
  for (const Case& c : cases) {
    PhysicsWorld physics;
    World world;
    world.GetServices().physics = &physics;
    auto& area = world.SceneRoot().AddChild<TriggerCircle>(0.5f, true);
    area.touchShape = TriggerCircle::TouchShape::FlatHexagon;
    area.SetLocalPosition({3, 2});
    EXPECT_EQ(physics.OverlapPoint(Vec2{3, 2} + c.point) == &area, c.inside) << c.where;
    // The same point on a parent twice the size, turned a quarter: the hexagon turns with it.
    auto& parent = world.SceneRoot().AddChild<Node>("Parent");
    parent.SetLocalScale(2.0f);
    parent.SetLocalRotation(90.0f);
    auto& big = parent.AddChild<TriggerCircle>(0.5f, true);
    big.touchShape = TriggerCircle::TouchShape::FlatHexagon;
    area.enabled = false;
    const Vec2 turned{-c.point.y * 2.0f, c.point.x * 2.0f};
    EXPECT_EQ(physics.OverlapPoint(turned) == &big, c.inside) << c.where << ", scaled and turned";
  }
  // Stretched to twice its width, its top edge stays where it was and its corners move out.
  auto& wide = world.SceneRoot().AddChild<Node>("Wide");
  wide.SetLocalScale(Vec2{2.0f, 1.0f});
  wide.SetLocalPosition({10, 0});
  auto& stretched = wide.AddChild<TriggerCircle>(0.5f, true);
  stretched.touchShape = TriggerCircle::TouchShape::FlatHexagon;
  EXPECT_EQ(physics.OverlapPoint({10.0f + 1.1f, 0}), &stretched);
  EXPECT_EQ(physics.OverlapPoint({10.0f, 0.55f}), nullptr);
  // A plain circle keeps to its circle: the corner is not in it.
  auto& circle = world.SceneRoot().AddChild<TriggerCircle>(0.5f, true);
  EXPECT_EQ(physics.OverlapPoint({0.95f * kR, 0}), nullptr);
  EXPECT_EQ(physics.OverlapPoint({0.45f, 0}), &circle);
}

// The enter events of a busy board: 300 cells of mixed sizes (some disabled, some at no finite place),
// twelve shots and stones crossing it at all speeds, two of them in the same place. After every step
// the events must be exactly what testing every pair of areas gives: each pair that overlaps now and did
// not before, in the order the areas became active, the earlier one told first.
TEST_F(PhysicsTest, TheCellGridRaisesTheEventsOfTestingEveryPairInTheSameOrder) {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<TriggerCircle*> areas;
  std::vector<std::pair<int, int>> events;
  auto add = [&](float radius, bool isStatic, Vec2 at) {
    auto& area = world.SceneRoot().AddChild<TriggerCircle>(radius, isStatic);
    area.SetLocalPosition(at);
    const int index = int(areas.size());
    area.onTriggerEnter = [&events, &areas, index](TriggerCircle& other) {
      const int o = int(std::find(areas.begin(), areas.end(), &other) - areas.begin());
      events.emplace_back(index, o);
    };
    areas.push_back(&area);
    return &area;
  };
  for (int i = 0; i < 12; ++i) {
    TriggerCircle* mover =
        add(0.05f + 0.5f * unit(random), false, {-3.0f + 12.0f * unit(random), -4.0f + 12.0f * unit(random)});
    mover->velocity = {-20.0f + 40.0f * unit(random), -20.0f + 40.0f * unit(random)};
    if (i == 5) mover->SetLocalPosition(areas[4]->LocalPosition());
    for (int k = 0; k < 25; ++k) {
      const int cell = i * 25 + k;
      TriggerCircle* c = add(cell % 7 == 0 ? 0.9f : 0.45f, true,
                             {float(cell % 20) * 0.75f - 4.0f, float(cell / 20) * 0.85f - 6.0f});
      if (cell % 13 == 0) c->enabled = false;
      if (cell == 77) c->SetLocalPosition({std::nanf(""), 0.0f});
    }
  }
  auto overlapping = [&] {
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        const TriggerCircle& a = *areas[i];
        const TriggerCircle& b = *areas[j];
        if ((a.isStatic && b.isStatic) || !a.enabled || !b.enabled) continue;
        const float r = a.WorldRadius() + b.WorldRadius();
        if (!((a.Centre() - b.Centre()).SquaredLength() > r * r)) pairs.emplace_back(int(i), int(j));
      }
    return pairs;
  };
  std::vector<std::pair<int, int>> before;
  int total = 0;
  for (int step = 0; step < 40; ++step) {
    events.clear();
    physics.FixedStep(Time::kFixedDeltaTime);
    const std::vector<std::pair<int, int>> now = overlapping();
    std::vector<std::pair<int, int>> expected;
    for (auto [i, j] : now) {
      if (std::find(before.begin(), before.end(), std::pair{i, j}) != before.end()) continue;
      expected.emplace_back(i, j);
      expected.emplace_back(j, i);
    }
    ASSERT_EQ(events, expected) << "step " << step;
    total += int(events.size());
    before = now;
    if (step == 20) areas[3]->enabled = false;  // a stone picked up stops meeting cells
  }
  EXPECT_GT(total, 100) << "the shots crossed many cells";
}

}  // namespace
}  // namespace velvoria::engine
