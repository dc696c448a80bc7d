/*
 * Exercises the static events of EventManager: who is called, in what order and with which
 * arguments. Tests subscribe an object with a member function, or a free function, to an event,
 * raise it through the matching On... function and compare what was recorded. Listener objects
 * write text to the shared log, while Recorder keeps the arguments themselves. Because events and
 * log outlive a single test, the fixture clears the listeners before and after each one and
 * empties the log before.
 */
#include "game/model/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/model/MissionInfo.h"

namespace velvoria {
namespace {

// Records what each listener object received, in the order it happened.
std::vector<std::string> log;

// A listener with several handlers of the same signature, so tests can tell apart two handlers of
// one object as well as two objects. The name goes into each log line to show who was called.
struct Listener {
  std::string name;
  void OnScore(int score) { log.push_back(name + ":" + std::to_string(score)); }
  void OnScoreAgain(int score) { log.push_back(name + " again:" + std::to_string(score)); }
  // Removes itself while the event is still calling its listeners, which is what the test of
  // changes during a raise needs.
  void Unsubscriber(int) {
    log.push_back(name + " leaves");
    EventManager::ScoreChanged.Unsubscribe(this, &Listener::Unsubscriber);
  }
};

// Accepts the arguments of whichever event it is made for and stores each call as one tuple, so
// one helper can check events with different signatures.
template <typename... Args>
struct Recorder {
  // Decay drops references and const, so the tuple holds values that stay valid after the raise
  // has returned.
  std::vector<std::tuple<std::decay_t<Args>...>> calls;
  void Handle(Args... args) { calls.emplace_back(args...); }
};

class EventManagerTest : public ::testing::Test {
 protected:
  // Listeners are stored by address and mostly live on a test's stack, so one left behind would be
  // called after its object is gone.
  void SetUp() override {
    EventManager::RemoveAllListeners();
    log.clear();
  }
  void TearDown() override { EventManager::RemoveAllListeners(); }

  // Subscribes a recorder to `event`, runs `raise` and expects one call with `expected`.
  template <typename... Args, typename... Values>
  void ExpectRaised(GameEvent<Args...>& event, const std::function<void()>& raise, Values... expected) {
    // Args come from the event and Values from the expected arguments, so the two lists are
    // deduced separately and need not be the same types.
    Recorder<Args...> recorder;
    event.Subscribe(&recorder, &Recorder<Args...>::Handle);
    raise();
    // The count is asserted first because reading calls[0] of an empty vector would be undefined.
    // It also catches an event raised twice.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], std::make_tuple(expected...));
    // The recorder dies at the end of this function, so it has to leave the event before that.
    event.Unsubscribe(&recorder, &Recorder<Args...>::Handle);
  }
};

TEST_F(EventManagerTest, ListenersAreCalledInSubscriptionOrder) {
  Listener a{"a"};
  Listener b{"b"};
  // b joins before a and again after it, so neither sorting by name nor grouping by object could
  // give the expected order.
  EventManager::ScoreChanged.Subscribe(&b, &Listener::OnScore);
  EventManager::ScoreChanged.Subscribe(&a, &Listener::OnScore);
  EventManager::ScoreChanged.Subscribe(&b, &Listener::OnScoreAgain);
  EventManager::OnScoreChanged(150);
  EXPECT_EQ(log, (std::vector<std::string>{"b:150", "a:150", "b again:150"}));
}

TEST_F(EventManagerTest, ListenerSubscribedTwiceIsCalledTwice) {
  Listener a{"a"};
  EventManager::ScoreChanged.Subscribe(&a, &Listener::OnScore);
  EventManager::ScoreChanged.Subscribe(&a, &Listener::OnScore);
  EventManager::OnScoreChanged(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1"}));
  // One Unsubscribe takes away one of the two equal subscriptions, so the next raise still reaches
  // the listener once.
  EventManager::ScoreChanged.Unsubscribe(&a, &Listener::OnScore);
  log.clear();
  EventManager::OnScoreChanged(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventManagerTest, UnsubscribeMatchesObjectAndHandler) {
  Listener a{"a"};
  Listener b{"b"};
  EventManager::ScoreChanged.Subscribe(&a, &Listener::OnScore);
  EventManager::ScoreChanged.Subscribe(&a, &Listener::OnScoreAgain);
  EventManager::ScoreChanged.Subscribe(&b, &Listener::OnScore);
  // A pair built afresh identifies the same listener; another object or handler does not.
  EventManager::ScoreChanged.Unsubscribe(&a, &Listener::OnScore);
  // It has the same handler as the others but a different address and was never subscribed, so
  // removing it must change nothing: a again and b remain, two listeners.
  Listener stranger{"c"};
  EventManager::ScoreChanged.Unsubscribe(&stranger, &Listener::OnScore);
  EventManager::OnScoreChanged(3);
  EXPECT_EQ(log, (std::vector<std::string>{"a again:3", "b:3"}));
  EXPECT_EQ(EventManager::ScoreChanged.ListenerCount(), 2u);
}

TEST_F(EventManagerTest, RaisingWithoutListenersDoesNothing) {
  EventManager::OnScoreChanged(10);
  EventManager::OnNoMatches();
  // A null mission is a legal argument to raise with; the raiser must not look into it.
  EventManager::OnMissionUpdate(nullptr);
  EXPECT_TRUE(log.empty());
  // An event that had a listener and lost it must behave like one that never had any.
  Listener a{"a"};
  EventManager::ScoreChanged.Subscribe(&a, &Listener::OnScore);
  EventManager::ScoreChanged.Unsubscribe(&a, &Listener::OnScore);
  EventManager::OnScoreChanged(10);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, ChangesDuringARaiseApplyToTheNextRaise) {
  Listener leaver{"x"};
  Listener after{"y"};
  EventManager::ScoreChanged.Subscribe(&leaver, &Listener::Unsubscriber);
  EventManager::ScoreChanged.Subscribe(&after, &Listener::OnScore);
  // The first raise calls x, which leaves, and still has to reach y. Removing x from the list in
  // the middle of the loop could skip y or invalidate the iteration. The second raise with 5 finds
  // y alone.
  EventManager::OnScoreChanged(4);
  EventManager::OnScoreChanged(5);
  EXPECT_EQ(log, (std::vector<std::string>{"x leaves", "y:4", "y:5"}));
}

TEST_F(EventManagerTest, FreeFunctionListeners) {
  // A lambda turned into a plain function pointer cannot capture, so the counter is static. It
  // keeps its value between runs in one process and is therefore set to 0 first.
  static int calls = 0;
  calls = 0;
  void (*handler)() = [] { ++calls; };
  EventManager::NoMatches.Subscribe(handler);
  EventManager::OnNoMatches();
  // The same pointer identifies the listener here, so the second raise leaves the counter at 1.
  EventManager::NoMatches.Unsubscribe(handler);
  EventManager::OnNoMatches();
  EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, EveryRaiserRaisesItsEventWithItsArguments) {
  MissionInfoSubstrate record(3);
  // Typed as the interface pointer that the events carry, so the recorded and expected tuples
  // compare the same address.
  IMissionInfo* mission = &record;
  ExpectRaised(
      EventManager::MissionsUpdate, [&] { EventManager::OnMissionUpdate(mission); }, mission);
  ExpectRaised(
      EventManager::MissionInit, [&] { EventManager::OnMissionInit(1, 2, 3, mission); }, 1, 2, 3, mission);
  // The cast gives the expected tuple an IMissionInfo pointer instead of the separate type of
  // nullptr. A null mission has to reach the listener unchanged.
  ExpectRaised(
      EventManager::MissionInit, [] { EventManager::OnMissionInit(4, 5, 6, nullptr); }, 4, 5, 6,
      static_cast<IMissionInfo*>(nullptr));
  // Zero is an ordinary score and must still be raised.
  ExpectRaised(
      EventManager::ScoreChanged, [] { EventManager::OnScoreChanged(0); }, 0);
  ExpectRaised(
      EventManager::MovesChanged, [] { EventManager::OnMovesChanged(17); }, 17);
  ExpectRaised(
      EventManager::LevelComplete, [] { EventManager::OnLevelComplete(900); }, 900);
  ExpectRaised(
      EventManager::LevelFailed, [&] { EventManager::OnLevelFailed(mission, 40); }, mission, 40);
  ExpectRaised(
      EventManager::BoosterButtonPressed, [] { EventManager::OnBoosterButtonPressed(BoosterType::REPLACE); },
      BoosterType::REPLACE);
  ExpectRaised(
      EventManager::BoosterUseStart, [] { EventManager::OnBoosterUseStart(BoosterType::POWER_HIT); },
      BoosterType::POWER_HIT);
  ExpectRaised(EventManager::BoosterUseEnd, [] { EventManager::OnBoosterUseEnd(); });
  ExpectRaised(EventManager::AdditionalMovesUsed, [] { EventManager::OnAdditionalMovesUsed(); });
  ExpectRaised(EventManager::AddMovesVideoShowed, [] { EventManager::OnAddMovesVideoShowed(); });
  ExpectRaised(EventManager::NoMatches, [] { EventManager::OnNoMatches(); });
  ExpectRaised(EventManager::TargetMessageHide, [] { EventManager::OnTargetMessageHide(); });
  ExpectRaised(EventManager::PlusMoves, [] { EventManager::OnPlusMoves(); });
  ExpectRaised(EventManager::SpendMove, [] { EventManager::OnSpendMove(); });
  ExpectRaised(EventManager::ButterflyReachTop, [] { EventManager::OnButterflyReachTop(); });
  ExpectRaised(EventManager::SubstrateReachTop, [] { EventManager::OnSubstrateReachTop(); });
  ExpectRaised(
      EventManager::CollectableReachTop, [] { EventManager::OnCollectableReachTop(ItemType::COLLECTABLE_2); },
      ItemType::COLLECTABLE_2);
  ExpectRaised(
      EventManager::StoneEffectReachedTop, [] { EventManager::OnStoneEffectReachedTop(16); }, 16);
  ExpectRaised(EventManager::ScreenSizeChanged, [] { EventManager::OnScreenSizeChanged(); });
}

TEST_F(EventManagerTest, RaisersOnlyReachTheirOwnEvent) {
  Listener a{"a"};
  // MovesChanged, ScoreChanged and LevelComplete all carry one int, so a raiser wired to the wrong
  // event would compile. This handler would then log an 8 too early.
  EventManager::MovesChanged.Subscribe(&a, &Listener::OnScore);
  EventManager::OnScoreChanged(8);
  EventManager::OnLevelComplete(8);
  EXPECT_TRUE(log.empty());
  EventManager::OnMovesChanged(8);
  EXPECT_EQ(log, (std::vector<std::string>{"a:8"}));
}

}  // namespace
}  // namespace velvoria
