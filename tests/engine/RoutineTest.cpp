/*
 * Checks how coroutine routines started on a node are timed, nested and stopped. A test starts
 * routines through StartRoutine, steps the world with Frames, and reads the flags, counters or
 * logs that the routines wrote through reference parameters. Time comes from a ManualClock, so the
 * expected frame counts do not depend on how fast the test runs. Several tests also check that the
 * world's routine count is back at zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace velvoria::engine {
namespace {

constexpr std::int64_t kFrame60 = 16'667;

struct Fixture : ::testing::Test {
  // world stands before node because members are initialised in this order, and node is created
  // inside world's scene.
  World world;
  ManualClock clock{60};
  Node& node = world.SceneRoot().AddChild<Node>("owner");
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(clock.NextFrameTicks());
  }
};

using RoutineTest = Fixture;

// 29 frames at 60 a second are about 0.483 s, short of the half second; the 30th reaches it.
// Rounding that adds up over the frames must not push the end to frame 31.
TEST_F(RoutineTest, WaitHalfSecondAt60FpsEndsOnFrame30) {
  std::int64_t endedOn = -1;
  auto r = [](World& w, std::int64_t& out) -> Routine {
    co_await Wait(0.5);
    out = w.GetTime().FrameCount();
  };
  node.StartRoutine(r(world, endedOn));
  Frames(29);
  EXPECT_EQ(endedOn, -1);
  Frames(1);
  EXPECT_EQ(endedOn, 30);
}

// The count is 1 before any frame has run, so StartRoutine itself runs the body up to its first
// co_await.
TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  int steps = 0;
  auto r = [](int& s) -> Routine {
    ++s;
    co_await NextFrame();
    ++s;
  };
  node.StartRoutine(r(steps));
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealtimeWaits) {
  bool game = false, real = false;
  int fixedSteps = 0;
  struct Counter : Node {
    int* n;
    explicit Counter(int* c) : n(c) {}
    void FixedUpdate() override { ++*n; }
  };
  world.SceneRoot().AddChild<Counter>(&fixedSteps);
  auto g = [](bool& done) -> Routine {
    co_await Wait(0.1);
    done = true;
  };
  auto rt = [](bool& done) -> Routine {
    co_await WaitRealtime(0.1);
    done = true;
  };
  world.GetTime().SetTimeScale(0.0f);
  node.StartRoutine(g(game));
  node.StartRoutine(rt(real));
  Frames(60);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  EXPECT_EQ(fixedSteps, 0);
  EXPECT_DOUBLE_EQ(world.GetTime().GameTime(), 0.0);
  world.GetTime().SetTimeScale(1.0f);
  // Seven frames are about 0.117 s, just past the 0.1 s wait, which starts counting only here
  // because game time stood at 0 until now.
  Frames(7);
  EXPECT_TRUE(game);
  EXPECT_GT(fixedSteps, 0);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  std::vector<int> log;
  auto child = [](std::vector<int>& l) -> Routine {
    l.push_back(2);
    co_await Wait(0.05);
    l.push_back(3);
  };
  // The copy of child lives in the closure, not in the coroutine, so parent has to outlive the
  // routine it started.
  auto parent = [child](std::vector<int>& l) -> Routine {
    l.push_back(1);
    co_await child(l);
    l.push_back(4);
    co_await child(l);
    l.push_back(5);
  };
  node.StartRoutine(parent(log));
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  // Four frames are about 0.067 s: enough for one wait of 0.05 s, too little for two.
  Frames(4);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 2}));
  Frames(4);
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 2, 3, 5}));
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameThePredicateHolds) {
  int flag = 0;
  bool done = false;
  auto r = [](int& f, bool& d) -> Routine {
    co_await WaitUntil([&f] { return f == 3; });
    d = true;
  };
  node.StartRoutine(r(flag, done));
  // flag is both the loop counter and the watched value: the loop leaves it at 3, so the next
  // frame is the first on which the predicate holds.
  for (flag = 0; flag < 3; ++flag) {
    Frames(1);
    EXPECT_FALSE(done);
  }
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopsWhenItsNodeIsDestroyedOrDeactivated) {
  int ticks = 0;
  auto r = [](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  };
  Node& other = world.SceneRoot().AddChild<Node>("other");
  node.StartRoutine(r(ticks));
  other.StartRoutine(r(ticks));
  Frames(2);
  // Each of the two routines ticks once at its start and once in each of 2 frames: 2 * 3 = 6.
  EXPECT_EQ(ticks, 6);
  node.Destroy();
  other.SetActive(false);
  Frames(3);
  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(world.Routines().Count(), 0u);
  other.SetActive(true);  // reactivation does not bring a stopped routine back
  Frames(1);
  EXPECT_EQ(ticks, 6);
}

TEST_F(RoutineTest, ARoutineMayDestroyOrDeactivateItsOwnNode) {
  bool after = false;
  auto r = [](Node& n, bool& a) -> Routine {
    co_await NextFrame();
    n.SetActive(false);
    a = true;  // the current step finishes; nothing runs after it
    co_await NextFrame();
    a = false;
  };
  node.StartRoutine(r(node, after));
  Frames(3);
  EXPECT_TRUE(after);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatEndsInItsFirstStepLeavesAHandleThatIsNotRunning) {
  auto r = []() -> Routine { co_return; };
  RoutineHandle handle = node.StartRoutine(r());
  // A true handle means that the routine was started, not that it still runs.
  EXPECT_TRUE(handle);
  EXPECT_FALSE(node.IsRoutineRunning(handle));
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveNodeStartsNothing) {
  node.SetActive(false);
  bool ran = false;
  auto r = [](bool& x) -> Routine {
    x = true;
    co_return;
  };
  // r(ran) only creates the routine; its body has not begun when StartRoutine turns the inactive
  // node down.
  EXPECT_FALSE(node.StartRoutine(r(ran)));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace velvoria::engine
