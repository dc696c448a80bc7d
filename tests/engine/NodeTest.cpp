/*
 * Drives a real World with a hand-stepped clock, so frames pass only when a test calls Frame(),
 * and checks the node tree, pooling and scene loads on it; the random numbers are tested without a
 * world. Some effects come at once and others in the next frame, so many checks sit just before or
 * after a Frame() to tell them apart. Probe nodes write to the fixture's log, which stays readable
 * after they are freed, while the drawing tests join the collected commands into a string.
 * References to destroyed nodes dangle after the Frame() that frees them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace velvoria::engine {
namespace {

// A node that writes its lifecycle into a shared log and can run a custom update.
struct Probe : Node {
  // Not owned: the vector must outlive the node, since OnDestroy() still writes to it.
  std::vector<std::string>* log;
  // Runs after the update is logged, so a node that destroys itself here has already left its
  // "update" entry. When empty, the update only logs.
  std::function<void(Probe&)> onUpdate;
  Probe(std::string name, std::vector<std::string>* l) : Node(std::move(name)), log(l) {}
  void Awake() override { log->push_back(Name() + ":awake"); }
  void OnEnable() override { log->push_back(Name() + ":enable"); }
  void OnDisable() override { log->push_back(Name() + ":disable"); }
  void Start() override { log->push_back(Name() + ":start"); }
  void Update() override {
    log->push_back(Name() + ":update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override { log->push_back(Name() + ":destroy"); }
};

// Members die in reverse order of declaration, so `log` has to stay above `world`.
struct NodeTest : ::testing::Test {
  std::vector<std::string> log;  // outlives the world, whose nodes write to it while dying
  World world;
  ManualClock clock;
  void Frame() { world.Step(clock.NextFrameTicks()); }
};

// Awake and enable are logged parent first as the nodes join. Start waits for the first frame,
// where each node starts right before its own first update: a starts and updates before b starts.
TEST_F(NodeTest, LifecycleOrder) {
  auto& a = world.SceneRoot().AddChild<Probe>("a", &log);
  a.AddChild<Probe>("b", &log);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "a:start",
                                           "a:update", "b:start", "b:update"}));
  log.clear();
  a.SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "b:disable"}));
  log.clear();
  // `a` is already inactive, so destroying it logs no second disable. The destroy entries come
  // with the next frame, the parent's before the child's.
  a.Destroy();
  EXPECT_TRUE(log.empty());  // deferred
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a:destroy", "b:destroy"}));
  EXPECT_EQ(world.SceneRoot().ChildCount(), 0u);
}

TEST_F(NodeTest, ChildrenMadeInAConstructorWakeWhenTheirParentJoinsTheWorld) {
  // The child reads the world in OnEnable, as a touch area registering with the physics does.
  struct NeedsWorld : Node {
    bool sawWorld = false;
    void OnEnable() override { sawWorld = GetWorld() != nullptr; }
  };
  struct Composite : Node {
    NeedsWorld* part;
    // The child is added while the composite is still being constructed and has no world yet. Its
    // OnEnable() must wait until the composite joins the tree; run here, it would find GetWorld()
    // null. No Frame() follows in the test, so the waking happens inside the outer AddChild().
    Composite() : part(&AddChild<NeedsWorld>()) {}
  };
  auto& composite = world.SceneRoot().AddChild<Composite>();
  EXPECT_TRUE(composite.part->sawWorld);
}

TEST_F(NodeTest, DestroyingSelfAndSiblingsDuringUpdate) {
  auto& a = world.SceneRoot().AddChild<Probe>("a", &log);
  auto& b = world.SceneRoot().AddChild<Probe>("b", &log);
  auto& c = world.SceneRoot().AddChild<Probe>("c", &log);
  c.AddChild<Probe>("c1", &log);
  // `a` updates first and changes the tree while it is being walked: it destroys itself, a later
  // sibling and that sibling's child, then gives itself a new child although it is already going.
  // "late" must be freed with `a`, once, instead of leaking or keeping it alive.
  a.onUpdate = [&](Probe& self) {
    self.Destroy();
    c.Destroy();
    c.Find("c1")->Destroy();  // a child of a node already going: freed once, with its parent
    self.AddChild<Probe>("late", &log);
  };
  Frame();
  // b still updates, c (destroyed earlier in the frame) does not.
  EXPECT_NE(std::find(log.begin(), log.end(), "b:update"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "c:update"), log.end());
  ASSERT_EQ(world.SceneRoot().ChildCount(), 1u);
  EXPECT_EQ(&world.SceneRoot().Child(0), &b);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c1:destroy"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "late:destroy"), 1);
}

// Both `k` and `other` are marked before the frame, and `child` goes with `other`. Killer then
// asks for the destruction of `child` from inside the batch that is already freeing its parent.
TEST_F(NodeTest, DestroyFromOnDestroyOfAnotherNodeInTheSameBatch) {
  struct Killer : Node {
    Node* victim = nullptr;
    void OnDestroy() override { victim->Destroy(); }
  };
  auto& k = world.SceneRoot().AddChild<Killer>();
  auto& other = world.SceneRoot().AddChild<Node>("other");
  auto& child = other.AddChild<Node>("child");
  k.victim = &child;
  k.Destroy();
  other.Destroy();
  Frame();  // must neither crash nor free `child` twice (AddressSanitizer watches)
  EXPECT_EQ(world.SceneRoot().ChildCount(), 0u);
}

TEST_F(NodeTest, WorldTransformThroughParents) {
  auto& parent = world.SceneRoot().AddChild<Node>();
  parent.SetLocalPosition({2, 1});
  parent.SetLocalScale(2.0f);
  parent.SetLocalRotation(90.0f);
  auto& child = parent.AddChild<Node>();
  child.SetLocalPosition({1, 0});
  // Scale, then rotation, then position: (1, 0) doubled is (2, 0), turned 90 degrees is (0, 2),
  // and moved by (2, 1) is (2, 3).
  Vec2 w = child.WorldPosition();
  EXPECT_NEAR(w.x, 2.0f, 1e-5);
  EXPECT_NEAR(w.y, 3.0f, 1e-5);
  EXPECT_FLOAT_EQ(child.WorldRotation(), 90.0f);
  child.SetWorldPosition({0, 0});
  EXPECT_NEAR(child.WorldPosition().x, 0.0f, 1e-5);
  EXPECT_NEAR(child.WorldPosition().y, 0.0f, 1e-5);

  auto& other = world.SceneRoot().AddChild<Node>();
  other.SetLocalPosition({-5, 0});
  // The local position is worked out anew for the new parent: world x 0 under a parent at x -5
  // gives local x 5.
  child.SetParent(other);  // keeps its world position
  EXPECT_NEAR(child.WorldPosition().x, 0.0f, 1e-5);
  EXPECT_NEAR(child.LocalPosition().x, 5.0f, 1e-5);
}

TEST_F(NodeTest, DrawOrderByLayerThenOrderThenTree) {
  struct Dot : Node {
    int tag;
    explicit Dot(int t) : tag(t) {}
    void Draw(DrawList& l) const override {
      DrawCommand c;
      // Sorting works on the collected commands, so a node's layer and order count only if its
      // Draw() copies them over.
      c.layer = sortingLayer;
      c.order = sortingOrder;
      c.shape = SpriteDraw{std::to_string(tag)};
      l.Add(c);
    }
  };
  auto& a = world.SceneRoot().AddChild<Dot>(1);
  a.sortingOrder = 5;
  world.SceneRoot().AddChild<Dot>(2);
  auto& c = world.SceneRoot().AddChild<Dot>(3);
  c.sortingLayer = -1;
  world.SceneRoot().AddChild<Dot>(4).SetActive(false);
  DrawList list;
  world.CollectDraw(list);
  std::string order;
  for (auto& cmd : list.Commands()) order += std::get<SpriteDraw>(cmd.shape).sprite;
  // 3 comes first for its lower layer; 2 comes before 1, though added later, because 1 has the
  // higher order; 4 is inactive and adds nothing.
  EXPECT_EQ(order, "321");
}

// A glow held by a button draws behind it; the button's other children still draw over it, and a
// child of the glow goes with the glow.
TEST_F(NodeTest, AChildDrawnBelowItsParentComesBeforeItWithItsSubtree) {
  // Layer and order stay at their defaults here, so the place in the tree alone decides. The names
  // end in a space to keep the joined string readable.
  struct Dot : Node {
    void Draw(DrawList& l) const override {
      DrawCommand c;
      c.shape = SpriteDraw{Name()};
      l.Add(c);
    }
  };
  world.SceneRoot().AddChild<Dot>().SetName("map ");
  auto& button = world.SceneRoot().AddChild<Dot>();
  button.SetName("button ");
  button.AddChild<Dot>().SetName("icon ");
  auto& glow = button.AddChild<Dot>();
  glow.SetName("glow ");
  // Moves the glow and its sparkle in front of the button in the list, though the glow was added
  // after the icon. Within the glow the usual order holds, parent before child.
  glow.drawBelowParent = true;
  glow.AddChild<Dot>().SetName("sparkle ");
  button.AddChild<Dot>().SetName("count ");
  auto& hidden = button.AddChild<Dot>();
  hidden.SetName("hidden ");
  hidden.drawBelowParent = true;
  hidden.SetActive(false);
  DrawList list;
  world.CollectDraw(list);
  std::string order;
  for (auto& cmd : list.Commands()) order += std::get<SpriteDraw>(cmd.shape).sprite;
  EXPECT_EQ(order, "map glow sparkle button icon count ");
}

TEST_F(NodeTest, AClipBoxReachesTheDescendantsThatHaveNoneOfTheirOwn) {
  struct Dot : Node {
    // Draw() sets no clip, so a box found on a command was put there while collecting, from the
    // node or its nearest ancestor that has one. The string shows each box by its min.x: 0 for the
    // outer box, 2 for the node's own, "-" for none.
    void Draw(DrawList& l) const override {
      DrawCommand c;
      c.shape = SpriteDraw{Name()};
      l.Add(c);
    }
  };
  auto& outer = world.SceneRoot().AddChild<Dot>();
  outer.SetName("outer");
  outer.clip = ClipBox{{0, 0}, {1, 1}};
  auto& plain = outer.AddChild<Dot>();
  plain.SetName("plain");
  auto& own = outer.AddChild<Dot>();
  own.SetName("own");
  own.clip = ClipBox{{2, 2}, {3, 3}};
  world.SceneRoot().AddChild<Dot>().SetName("free");
  DrawList list;
  world.CollectDraw(list);
  ASSERT_EQ(list.Size(), 4u);
  std::string seen;
  for (auto& cmd : list.Commands())
    seen += std::get<SpriteDraw>(cmd.shape).sprite + ":" +
            (cmd.clip ? std::to_string(int(cmd.clip->min.x)) : "-") + " ";
  EXPECT_EQ(seen, "outer:0 plain:0 own:2 free:- ");
}

TEST_F(NodeTest, ALinkToANodeReadsNullOnceItIsDestroyed) {
  Node& node = world.SceneRoot().AddChild<Node>();
  NodeRef<Node> link(node);
  // Copied before the node is destroyed, to show that a copy follows the node's end as well as the
  // first link does.
  NodeRef<Node> copy = link;
  EXPECT_EQ(link.Get(), &node);
  node.Destroy();
  // Gone from the moment it is destroyed, before the end of the frame frees it, and after.
  EXPECT_FALSE(link);
  Frame();
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(NodeRef<Node>().Get(), nullptr);
}

// `uses` is never reset and so counts the takes, while `state` stands for data that must not pass
// from one use to the next. The reset happens on taking, not on returning.
struct Pooled : Node, Poolable {
  int uses = 0;
  int state = 0;
  void OnTakenFromPool() override {
    ++uses;
    state = 0;
  }
};

TEST_F(NodeTest, PoolReuseResetsTransformAndState) {
  auto& pool = world.SceneRoot().AddChild<ObjectPool>();
  pool.Register(
      "Item", [] { return std::make_unique<Pooled>(); }, 2);
  EXPECT_EQ(pool.Available("Item"), 2u);
  auto& holder = world.SceneRoot().AddChild<Node>();
  auto* item = pool.Take<Pooled>("Item", {3, 4}, &holder);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->ActiveInHierarchy());
  EXPECT_EQ(item->Parent(), &holder);
  item->state = 7;
  item->SetLocalScale(0.2f);
  item->SetLocalRotation(45);
  pool.Return(*item);
  EXPECT_FALSE(item->ActiveSelf());
  // The item just returned is handed out again although another is still waiting. Its scale of 0.2
  // and rotation of 45 must be back at 1 and 0, and `uses` is 2 after two takes.
  auto* again = pool.Take<Pooled>("Item", {1, 1});
  EXPECT_EQ(again, item);
  EXPECT_EQ(again->state, 0);
  EXPECT_EQ(again->uses, 2);
  EXPECT_EQ(again->LocalScale(), Vec2(1, 1));
  EXPECT_EQ(again->LocalRotation(), 0.0f);
  EXPECT_EQ(again->WorldPosition(), Vec2(1, 1));
  EXPECT_EQ(pool.Take("Unknown", {}), nullptr);

  // A pooled object destroyed while out is not handed out again.
  again->Destroy();
  Frame();
  auto* fresh = pool.Take<Pooled>("Item", {});
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyed());
}

// Two generators with the same seed are drawn in step, so each value of `a` must equal that of
// `b`. Range(3, 8) gives 3 to 7; 5000 draws over five values average 1000 each, and the bound of
// 800 leaves room for chance. An empty range such as (4, 4) gives its lower bound.
TEST(RandomTest, RangesAreHalfOpenAndSeedsRepeat) {
  Random a(7), b(7);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 5000; ++i) {
    int v = a.Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    ++seen[v - 3];
    EXPECT_EQ(v, b.Range(3, 8));
  }
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(a.Range(4, 4), 4);
  EXPECT_EQ(a.Range(-3, -2), -3);
  float f = a.Value();
  EXPECT_GE(f, 0.0f);
  EXPECT_LT(f, 1.0f);
}

TEST_F(NodeTest, SceneLoadKeepsPersistentObjectsAndNotifies) {
  auto& scenes = world.Scenes();
  int built = 0;
  scenes.Register(0, "Start", [&](Node& root) {
    root.AddChild<Node>("startThing");
    ++built;
  });
  scenes.Register(1, "Map", [&](Node& root) {
    root.AddChild<Node>("mapThing");
    ++built;
  });
  std::vector<int> loaded;
  scenes.AddLoadedListener([&](int i) { loaded.push_back(i); });
  scenes.LoadScene(0);
  Frame();
  ASSERT_EQ(loaded, std::vector<int>{0});
  auto& keeper = world.SceneRoot().AddChild<Probe>("keeper", &log);
  // Moves the keeper from the scene's root to the persistent root, where the next load does not
  // clear it away.
  scenes.DontDestroyOnLoad(keeper);
  auto op = scenes.LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  float last = -1;
  int frames = 0;
  // Progress may stand still but never fall; starting `last` at -1 lets a first progress of 0
  // pass. The limit of 20 frames turns a stuck load into a failed check instead of an endless
  // test.
  while (!op->isDone && frames < 20) {
    EXPECT_GE(op->progress, last);
    last = op->progress;
    Frame();
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(scenes.ActiveSceneIndex(), 1);
  EXPECT_EQ(loaded, (std::vector<int>{0, 1}));
  EXPECT_EQ(world.SceneRoot().Find("startThing"), nullptr);
  EXPECT_NE(world.SceneRoot().Find("mapThing"), nullptr);
  EXPECT_EQ(world.PersistentRoot().Find("keeper"), &keeper);
  EXPECT_EQ(std::count(log.begin(), log.end(), "keeper:destroy"), 0);
  // An index that was never registered gives no operation and builds nothing, so `built` stays at
  // 2.
  EXPECT_EQ(scenes.LoadSceneAsync(9), nullptr);
  EXPECT_EQ(built, 2);
}

// A scene with work to do first: the load's progress follows the work, piece by piece, and the scene is
// built only once the work is done; a preparation that never finishes does not hold the load for ever.
TEST_F(NodeTest, ASceneLoadFollowsTheScenesPreparation) {
  auto& scenes = world.Scenes();
  int pieces = 0;
  bool built = false;
  // The last argument reports how much of the preparation is done, from 0 to 1, and does one piece
  // per call. It reaches 1 on the tenth call and must not be called again, which the check of
  // `pieces` confirms.
  scenes.Register(
      3, "Prepared", [&](Node&) { built = true; },
      [&] {
        ++pieces;
        return float(pieces) / 10.0f;
      });
  scenes.Register(
      4, "Endless", [](Node&) {}, [] { return 0.5f; });
  auto op = scenes.LoadSceneAsync(3);
  std::vector<float> progress;
  for (int frame = 0; frame < 30 && !op->isDone; ++frame) {
    Frame();
    progress.push_back(op->progress);
    // The scene must be built in the very frame that reports the load done, neither earlier nor
    // later.
    EXPECT_EQ(built, op->isDone);
  }
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(pieces, 10);
  ASSERT_GE(progress.size(), 10u);
  // progress[4] follows the fifth frame: five of ten pieces are 0.5, and preparation fills the
  // first 0.9 of the bar, so 0.5 * 0.9 = 0.45.
  EXPECT_NEAR(progress[4], 0.45f, 1e-5) << "9/10 of the way after half the work";
  EXPECT_EQ(progress.back(), 1.0f);
  auto endless = scenes.LoadSceneAsync(4);
  // The preparation stays at 0.5, so only the frame limit can end this load. The `<=` allows one
  // frame beyond kMaxPrepareFrames, and the scene then becomes active all the same.
  for (int frame = 0; frame <= SceneManager::kMaxPrepareFrames && !endless->isDone; ++frame) Frame();
  EXPECT_TRUE(endless->isDone);
  EXPECT_EQ(scenes.ActiveSceneIndex(), 4);
}

}  // namespace
}  // namespace velvoria::engine
