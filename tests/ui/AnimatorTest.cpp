// The animator: clips and controllers read from their data files (and refused with the place named),
// triggers that take effect at the next update and never in the frame they were set, and several of them
// resolved in the order they were set, end transitions,
// easing, real and game time, sprite frames and fades; the simple clip player; and the window contract
// every window shares.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiNode.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Vec2;

// Parses one clip from inline JSON. The name is used twice: the parser takes it as the file name
// for its errors, and it is then written into the clip itself. A parse failure is recorded with
// EXPECT, which does not stop the test, and a null pointer is returned, so a caller may get null.
std::shared_ptr<const engine::AnimationClip> Clip(const std::string& json, const std::string& name = "test") {
  engine::AnimationError error;
  auto clip = engine::ParseClip(json, name, &error);
  EXPECT_TRUE(clip.has_value()) << error.ToString();
  if (!clip) return nullptr;
  clip->name = name;
  return std::make_shared<const engine::AnimationClip>(std::move(*clip));
}

// A small graph: Idle --Go--> Move (0.5 s, linear from (0,0) to (100,-50)) --end--> Done.
std::shared_ptr<const engine::AnimatorController> TestController() {
  // The idle clip has length 0 and a single key at (0, 0), so it is a pose with no offset. Neither
  // clip gives a "path", so both act on the node that the animator sits under.
  std::map<std::string, std::shared_ptr<const engine::AnimationClip>> clips{
      {"idle",
       Clip(
           R"({"length": 0, "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]})")},
      {"move", Clip(R"({"length": 0.5, "tracks": [{"property": "position", "keys": [
                 {"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [100, -50]}]}]})")},
  };
  // Move's way to Done names no trigger, which makes it an end transition, followed when the clip
  // has run out. Back is a listed trigger, but only Done has a transition for it, so setting it in
  // Idle is a known trigger that leads nowhere.
  const std::string graph = R"({"start": "Idle", "triggers": ["Go", "Back"],
      "states": [{"name": "Idle", "clip": "idle"}, {"name": "Move", "clip": "move"}, {"name": "Done"}],
      "transitions": [{"from": "Idle", "trigger": "Go", "to": "Move"}, {"from": "Move", "to": "Done"},
                      {"from": "Done", "trigger": "Back", "to": "Idle"}]})";
  engine::AnimationError error;
  // The lookup uses operator[] on the map, so a clip name missing from it yields a null pointer
  // instead of an exception. The parser refuses a null clip as one that "cannot be loaded", and
  // the expectation below then prints that.
  auto controller = engine::ParseController(
      graph, "test", [&](const std::string& name, engine::AnimationError*) { return clips[name]; }, &error);
  EXPECT_TRUE(controller.has_value()) << error.ToString();
  return controller ? std::make_shared<const engine::AnimatorController>(std::move(*controller)) : nullptr;
}

// Sets a trigger on the animator from its own Update, which runs before the animator's in each frame.
class EarlyTrigger : public engine::Node {
 public:
  // Set by MakeRig and not owned here. While it is null, Update does nothing and fire stays set.
  engine::Animator* animator = nullptr;
  // One-shot: a test sets it, and the next Update clears it, so one arming gives exactly one
  // trigger.
  bool fire = false;
  std::string seenInSameFrame;
  void Update() override {
    if (!fire || !animator) return;
    fire = false;
    animator->SetTrigger("Go");
  }
};

// Plain pointers to nodes living under the scene's canvas, so a Rig is to be used only while its
// UiScene exists. MakeRig fills the fields by position, so their order has to match its return
// statement.
struct Rig {
  engine::UiNode* object;
  engine::Animator* animator;
  EarlyTrigger* early;
};

// Builds the nodes the state tests share and runs no frame itself. The callers run the first
// frame.
Rig MakeRig(testing::UiScene& scene) {
  // Added to the canvas ahead of the object that carries the animator. The same-frame test needs
  // this node to update first; if it came later, the trigger would wait a frame whatever the
  // animator did, and the test would prove nothing.
  auto& early = scene.Canvas().AddChild<EarlyTrigger>();
  auto& object = scene.Canvas().AddChild<engine::UiNode>("Object");
  // Deliberately not the origin: with a start of (10, 20), a clip that adds to the placed position
  // gives a different result from one that overwrites it.
  object.SetLocalPosition({10, 20});
  // The animator is a child node of the object it moves, not a part of it: tracks without a path
  // apply to its parent.
  auto& animator = object.AddChild<engine::Animator>();
  animator.SetController(TestController());
  early.animator = &animator;
  return {&object, &animator, &early};
}

// Checks the one-update delay from both sides: a trigger set between frames is taken by the very
// next update, while one set during a frame has to sit out the animator's update in that same
// frame.
TEST(AnimatorTest, ATriggerTakesEffectAtTheNextUpdateNeverInTheFrameItWasSet) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig = MakeRig(scene);
  scene.game.Frames(1);
  EXPECT_EQ(rig.animator->GetCurrentStateName(), "Idle");

  // Set between frames: the next frame's update takes it.
  rig.animator->SetTrigger("Go");
  EXPECT_EQ(rig.animator->GetCurrentStateName(), "Idle") << "still the old state right after the trigger";
  scene.game.Frames(1);
  EXPECT_EQ(rig.animator->GetCurrentStateName(), "Move");

  // Set inside a frame by a node that updates before the animator: not in that frame.
  rig.animator->Play("Idle");
  // Play has already put the animator back in Idle directly, without a transition, so the same Go
  // can be tried again, this time from inside the frame.
  rig.early->fire = true;
  scene.game.Frames(1);
  EXPECT_EQ(rig.animator->GetCurrentStateName(), "Idle");
  // Still being in Idle is not enough, since a dropped trigger would look the same. The trigger
  // must be waiting, and the next frame must take it.
  EXPECT_TRUE(rig.animator->IsTriggerPending("Go"));
  scene.game.Frames(1);
  EXPECT_EQ(rig.animator->GetCurrentStateName(), "Move");
}

// Follows Move frame by frame at 60 frames a second, where its 0.5 seconds are 30 frames. The
// frame that takes the trigger only enters the state at time 0 and does not count towards them.
TEST(AnimatorTest, AStatePlaysItsClipThenFollowsItsEndTransition) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig = MakeRig(scene);
  scene.game.Frames(1);
  rig.animator->SetTrigger("Go");
  scene.game.Frames(1);  // enters Move at 0
  EXPECT_EQ(rig.object->LocalPosition(), (Vec2{10, 20})) << "offsets from where the scene put it";
  scene.game.Frames(15);  // a quarter of a second
  // 15 frames are 0.25 s, half of the clip, so the linear offset is half of (100, -50), which is
  // (50, -25). Added to the start of (10, 20) this gives (60, -5).
  EXPECT_NEAR(rig.object->LocalPosition().x, 10 + 50, 0.01f);
  EXPECT_NEAR(rig.object->LocalPosition().y, 20 - 25, 0.01f);
  // 15 + 14 = 29 frames, about 0.483 s, so the clip is one frame short of its end and the state
  // must not have changed yet.
  scene.game.Frames(14);
  EXPECT_EQ(rig.animator->GetCurrentStateName(), "Move");
  scene.game.Frames(1);  // half a second in
  EXPECT_EQ(rig.animator->GetCurrentStateName(), "Done");
  // The end pose has to be applied before the state is left: 10 + 100 = 110. Leaving Move without
  // it would keep the pose of frame 29, near 106.7.
  EXPECT_NEAR(rig.object->LocalPosition().x, 110, 0.01f) << "Done has no clip: the last pose stays";
}

// Covers two ways of losing a trigger: a name the controller does not list is turned away by
// SetTrigger at once, and a listed one with no transition from the resting state goes at the next
// update.
TEST(AnimatorTest, ATriggerThatLeadsNowhereIsDroppedNotKeptForLater) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig = MakeRig(scene);
  scene.game.Frames(1);
  rig.animator->SetTrigger("Back");  // no transition from Idle takes it
  rig.animator->SetTrigger("Unknown");
  EXPECT_FALSE(rig.animator->IsTriggerPending("Unknown")) << "a trigger the controller does not know";
  scene.game.Frames(1);
  EXPECT_FALSE(rig.animator->IsTriggerPending("Back"));
  rig.animator->SetTrigger("Go");
  // A second is enough to play Move's half second and reach Done. Done is the state that accepts
  // Back, so a Back kept from earlier would show here as a return to Idle.
  scene.game.Seconds(1);
  EXPECT_EQ(rig.animator->GetCurrentStateName(), "Done") << "not sent back to Idle by the stale trigger";
}

// Triggers set together in one frame, on the shipped tutorial panel and window graphs: each is resolved
// in order from the state the one before led to, so the last request wins; one that leads nowhere from
// a passing state waits for where it arrives, and one that leads nowhere from a resting state is dropped.
struct TriggersInOneFrame {
  // The name the animation library knows the controller by: its path under the data root, without
  // the extension.
  const char* controller;
  const char* from;  // the state the animator is put in first
  float at;          // how far into its clip
  std::vector<std::string> triggers;
  // The state after a single frame, once the triggers have been worked through as far as they go.
  // A trigger waiting for a later state shows only in atRest.
  const char* afterOneUpdate;
  const char* atRest;  // a second later
  const char* why;
};

// Plays each row on the shipped controllers and checks it at three moments: right after setting
// the triggers, one frame later, and a second later.
TEST(AnimatorTest, TriggersSetInOneFrameAreResolvedInOrder) {
  // In the first row, Hide leads from Shown to Hiding and Show leads on from there to Showing, all
  // in one update. The window graph differs: ShowRight has no way out of the HideLeft state, so it
  // waits until NotActive is reached, and one update shows just HideLeft.
  const TriggersInOneFrame cases[] = {
      {"Animations/Tutorial",
       "Shown",
       0,
       {"Hide", "Show"},
       "Showing",
       "Shown",
       "the panel hidden and shown again for the next message comes back with it"},
      {"Animations/Tutorial", "Hidden", 0, {"Show", "Hide"}, "Hiding", "Hidden", "the hide came last"},
      {"Animations/Tutorial",
       "Shown",
       0,
       {"Hide", "Show", "Hide"},
       "Hiding",
       "Hidden",
       "a trigger set again after another counts again"},
      {"Animations/Tutorial", "Shown", 0, {"Hide", "Hide"}, "Hiding", "Hidden", "the same one twice is one"},
      {"Animations/Tutorial",
       "Showing",
       0.5f,
       {"Hide", "Show"},
       "Showing",
       "Shown",
       "a show during a hide that interrupted a show"},
      {"Animations/Window",
       "Active",
       0,
       {"HideLeft", "ShowRight"},
       "HideLeft",
       "Active",
       "the window on top hidden and pushed again slides out, then back in"},
      {"Animations/Window",
       "Active",
       0,
       {"HideTop", "HideLeft"},
       "HideTop",
       "NotActive",
       "a hide waiting for a hidden window leads nowhere there and is dropped"},
      {"Animations/Window",
       "NotActive",
       0,
       {"HideTop", "ShowTop"},
       "ShowTop",
       "Active",
       "a hide of a hidden window is dropped and does not hold up the show behind it"},
  };
  engine::ResourceLoader loader(engine::ResourceLoader::ShippedDataRoot());
  engine::AnimationLibrary library(loader);
  for (const TriggersInOneFrame& c : cases) {
    SCOPED_TRACE(std::string(c.controller) + " from " + c.from + ": " + c.why);
    // A fresh scene for each row, so no state, pose or waiting trigger carries over from the row
    // before. The loader and library are shared.
    testing::UiScene scene;
    ASSERT_TRUE(scene.Ready());
    auto& object = scene.Canvas().AddChild<engine::UiNode>("Panel");
    auto& animator = object.AddChild<engine::Animator>();
    animator.SetController(library.Controller(c.controller));
    // A null controller would make the remaining checks meaningless. ASSERT leaves the whole test,
    // so the rows after it are not run either.
    ASSERT_NE(animator.Controller(), nullptr);
    scene.game.Frames(1);
    // Play jumps straight to the row's state, at the given time in its clip, so a row can begin
    // halfway through Showing without playing the way there.
    animator.Play(c.from, c.at);
    for (const std::string& trigger : c.triggers) animator.SetTrigger(trigger);
    EXPECT_EQ(animator.GetCurrentStateName(), c.from) << "no trigger takes effect in the frame it was set";
    scene.game.Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), c.afterOneUpdate);
    scene.game.Seconds(1);
    EXPECT_EQ(animator.GetCurrentStateName(), c.atRest);
    // The right resting state could still hide a leftover trigger, which would act on some later
    // change of state. Each one must have been either used or dropped by now.
    for (const std::string& trigger : c.triggers)
      EXPECT_FALSE(animator.IsTriggerPending(trigger)) << trigger << " is still waiting";
  }
}

// The window on top hidden and shown in one frame never rests hidden on the way: it moves until it is
// back in place, so its scene refuses other window requests meanwhile.
TEST(AnimatorTest, AShowWaitingForAHideFollowsItWithoutARestInBetween) {
  engine::ResourceLoader loader(engine::ResourceLoader::ShippedDataRoot());
  engine::AnimationLibrary library(loader);
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& object = scene.Canvas().AddChild<engine::UiNode>("Window");
  auto& animator = object.AddChild<engine::Animator>();
  animator.timeMode = engine::AnimationTime::Real;
  animator.SetController(library.Controller("Animations/Window"));
  scene.game.Frames(1);
  animator.Play("Active");
  animator.SetTrigger("HideLeft");
  animator.SetTrigger("ShowRight");
  std::vector<std::string> states;
  // The first frame is run before anything is recorded, so the Active set by Play above does not
  // end the loop. Testing for empty first also keeps back() off an empty vector. 60 frames, one
  // second, bound the loop if Active never comes.
  for (int frame = 0; frame < 60 && (states.empty() || states.back() != "Active"); ++frame) {
    scene.game.Frames(1);
    // Records a state only when it differs from the last one, so the list holds the order of
    // states and not their lengths in frames.
    if (states.empty() || states.back() != animator.GetCurrentStateName())
      states.push_back(animator.GetCurrentStateName());
  }
  // NotActive is missing on purpose. States are sampled once a frame, so a rest there of even one
  // frame would add an entry and fail the comparison.
  EXPECT_EQ(states, (std::vector<std::string>{"HideLeft", "ShowRight", "Active"}));
}

// Stops game time and lets a second of real time pass. Triggers are still taken under both modes,
// so both enter Move; on game time the clip's clock stands still and Move never ends, while on
// real time it runs out and leads to Done.
TEST(AnimatorTest, RunsOnGameTimeOrOnRealTime) {
  for (engine::AnimationTime mode : {engine::AnimationTime::Game, engine::AnimationTime::Real}) {
    const bool real = mode == engine::AnimationTime::Real;
    SCOPED_TRACE(real ? "real time" : "game time");
    testing::UiScene scene;
    ASSERT_TRUE(scene.Ready());
    Rig rig = MakeRig(scene);
    rig.animator->timeMode = mode;
    scene.game.GetWorld().GetTime().SetTimeScale(0.0f);
    rig.animator->SetTrigger("Go");
    scene.game.Seconds(1);
    EXPECT_EQ(rig.animator->GetCurrentStateName(), real ? "Done" : "Move");
  }
}

// Uses the simple player, with no states or triggers, to check the track kinds that the state
// tests leave out: sprite, alpha, visible and scale.
TEST(AnimatorTest, ClipsSwapSpritesFadeAndHide) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& sprite = scene.Canvas().AddChild<engine::SpriteRenderer>("Flash", "explosion_1");
  auto& widget = scene.Canvas().AddChild<engine::UiNode>("Widget");
  auto& player = scene.Canvas().AddChild<engine::ClipPlayer>();
  // Track paths are looked up from this target, so "Flash" and "Widget" have to be children of the
  // canvas.
  player.SetTarget(&scene.Canvas());
  // The player files the clip under "Burst", the name given as the second argument, and Play asks
  // for that. The scale track mixes both accepted forms, a single number and an [x, y] pair.
  player.AddClip(Clip(R"({"length": 0.3, "tracks": [
      {"path": "Flash", "property": "sprite", "keys": [{"time": 0, "value": "explosion_2"},
                                                       {"time": 0.2, "value": "explosion_3"}]},
      {"path": "Flash", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.3, "value": 0}]},
      {"path": "Widget", "property": "visible", "keys": [{"time": 0, "value": true}, {"time": 0.1, "value": false}]},
      {"path": "Widget", "property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 0.3, "value": [2, 3]}]}
  ]})"),
                 "Burst");
  EXPECT_FALSE(player.Play("NoSuchClip"));
  ASSERT_TRUE(player.Play("Burst"));
  // No frame has run since Play, yet the sprite has already changed from explosion_1. Otherwise
  // the old picture would be drawn until the next update.
  EXPECT_EQ(sprite.sprite, "explosion_2") << "the first pose at once";
  scene.game.Frames(9);  // 0.15 s
  EXPECT_EQ(sprite.sprite, "explosion_2") << "a sprite key holds until the next";
  // Halfway through the 0.3 s fade from 1 to 0. By the same moment the visible key at 0.1 s has
  // passed, while the sprite key at 0.2 s has not.
  EXPECT_NEAR(sprite.color.Alpha(), 0.5f, 0.01f);
  EXPECT_FALSE(widget.visible);
  scene.game.Frames(9);  // 0.30 s: the end
  EXPECT_EQ(sprite.sprite, "explosion_3");
  EXPECT_EQ(sprite.color.a, 0);
  EXPECT_EQ(widget.LocalScale(), (Vec2{2, 3}));
  EXPECT_FALSE(player.IsPlaying()) << "a clip that does not loop stops on its last pose";
}

// Broken input together with the error it must cause. The place and the message are matched as
// parts of the reported text, so a row need not spell out the full wording.
struct BadFile {
  const char* text;
  const char* where;
  const char* message;
};

// Each text has a single mistake, so the error can be tied to one rule. The rows also fix how
// places are written: indexes count from 0, as in tracks[0].keys[1].time for the second key of the
// first track.
TEST(AnimatorTest, AWrongClipIsRefusedNamingThePlace) {
  const BadFile cases[] = {
      {R"({"length": 0.3, "tracks": [)", "byte", "is not valid JSON"},
      {R"({"tracks": []})", "the top", "needs \"length\""},
      {R"({"length": 1, "tracks": [{"property": "size", "keys": [{"time": 0, "value": 1}]}]})",
       "tracks[0].property", "\"size\" is not an animated property"},
      {R"({"length": 1, "tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 2}]}]})",
       "tracks[0].keys[0].value", "must be from 0 to 1"},
      {R"({"length": 1, "tracks": [{"property": "position", "keys": [{"time": 0.5, "value": [0, 0]},
                                                                     {"time": 0.2, "value": [1, 1]}]}]})",
       "tracks[0].keys[1].time", "comes before the key ahead of it"},
      {R"({"length": 1, "tracks": [{"property": "position", "keys": [{"time": 2, "value": [0, 0]}]}]})",
       "tracks[0].keys[0].time", "lies outside the clip"},
      {R"({"length": 1, "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 5, "ease": "wobbly"}]}]})",
       "tracks[0].keys[0].ease", "\"wobbly\" is not an easing curve"},
      {R"({"length": 1, "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1]}]}]})",
       "tracks[0].keys[0].value", "must be [x, y]"},
      {R"({"length": 1, "colour": "red", "tracks": []})", "the top.colour", "is not a known key"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.text);
    engine::AnimationError error;
    EXPECT_FALSE(engine::ParseClip(c.text, "Bad.json", &error).has_value());
    // The name handed to the parser has to come back as the error's file, since the text alone
    // does not say where it was read from.
    EXPECT_EQ(error.file, "Bad.json");
    EXPECT_NE(error.where.find(c.where), std::string::npos) << error.ToString();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
  }
}

// The controller counterpart: here the mistakes are mostly names that do not match up between
// states, transitions, triggers and clips.
TEST(AnimatorTest, AWrongControllerIsRefusedNamingThePlace) {
  const BadFile cases[] = {
      {R"({"start": "A", "triggers": [], "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})",
       "transitions[0].to", "\"B\" is not a state"},
      {R"({"start": "C", "triggers": [], "states": [{"name": "A"}], "transitions": []})", "start",
       "\"C\" is not a state"},
      {R"({"start": "A", "triggers": [], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "trigger": "Go"}]})",
       "transitions[0].trigger", "\"Go\" is not in the triggers list"},
      {R"({"start": "A", "triggers": [], "states": [{"name": "A"}, {"name": "A"}], "transitions": []})",
       "states[1].name", "is there twice"},
      {R"({"start": "A", "triggers": [], "states": [{"name": "A", "clip": "Missing"}], "transitions": []})",
       "states[0].clip", "\"Missing\" cannot be loaded"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.text);
    engine::AnimationError error;
    // A lookup that finds no clip at all. Just the last row names a clip, so the other rows are
    // refused for their own mistakes and not for a missing clip.
    const auto none = [](const std::string&, engine::AnimationError*) {
      return std::shared_ptr<const engine::AnimationClip>();
    };
    EXPECT_FALSE(engine::ParseController(c.text, "Bad.json", none, &error).has_value());
    EXPECT_NE(error.where.find(c.where), std::string::npos) << error.ToString();
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.ToString();
  }
}

// Loads the real data through the same library the game's controllers come from, so a typing
// mistake in a shipped file fails here with its place named.
TEST(AnimatorTest, EveryShippedAnimationFileLoads) {
  const std::filesystem::path root = engine::ResourceLoader::ShippedDataRoot();
  engine::ResourceLoader loader(root);
  engine::AnimationLibrary library(loader);
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Animations")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    // Turns the path into a library name: Animations/Window.json under the root becomes
    // "Animations/Window". generic_string keeps forward slashes on every platform.
    std::string name = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    engine::AnimationError error;
    // A file with "states" is a controller, any other a clip.
    const bool controller = loader.LoadText(name)->find("\"states\"") != std::string::npos;
    const bool loaded =
        controller ? library.Controller(name, &error) != nullptr : library.Clip(name, &error) != nullptr;
    EXPECT_TRUE(loaded) << error.ToString();
  }
  // Guards against passing without having checked anything, as would happen if the folder were
  // found but held few or no JSON files.
  EXPECT_GE(files, 10);
  EXPECT_TRUE(library.Errors().empty());
}

// Reads the transitions as plain data, with no scene, animator or frames, so it checks the shape
// of the graph and not its timing.
TEST(AnimatorTest, TheWindowContractLeadsEveryShowToActiveAndEveryHideToNotActive) {
  engine::ResourceLoader loader(engine::ResourceLoader::ShippedDataRoot());
  engine::AnimationLibrary library(loader);
  auto window = library.Controller("Animations/Window");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->start, "NotActive");
  // Compared as sets, so the order in the file does not matter, but a missing or an extra trigger
  // fails.
  const std::set<std::string> triggers(window->triggers.begin(), window->triggers.end());
  EXPECT_EQ(triggers, (std::set<std::string>{"ShowTop", "ShowLeft", "ShowRight", "HideTop", "HideLeft",
                                             "HideRight", "HideBottom"}));
  // Follow each trigger from its resting state through end transitions to the next resting state.
  const auto follow = [&](const std::string& from, const std::string& trigger) {
    // Stays empty when no transition matches, and that is the answer for a trigger that does
    // nothing in the given state.
    std::string state;
    for (const auto& t : window->transitions)
      if (t.from == from && t.trigger == trigger) state = t.to;
    // From NotActive, ShowTop leads to the ShowTop state, and its end transition leads to Active.
    // The limit of five steps ends the walk if end transitions form a circle. A state without an
    // end transition makes the result empty, so a dead end cannot pass for a resting state.
    for (int steps = 0; steps < 5 && state != "Active" && state != "NotActive"; ++steps) {
      std::string next;
      for (const auto& t : window->transitions)
        if (t.from == state && t.trigger.empty()) next = t.to;
      state = next;
    }
    return state;
  };
  for (const char* show : {"ShowTop", "ShowLeft", "ShowRight"})
    EXPECT_EQ(follow("NotActive", show), "Active") << show;
  for (const char* hide : {"HideTop", "HideLeft", "HideRight", "HideBottom"})
    EXPECT_EQ(follow("Active", hide), "NotActive") << hide;
  // Here the empty result is the wanted one: a hide sent to a hidden window finds no transition,
  // which is why the animator drops it instead of replaying a hide.
  for (const char* hide : {"HideTop", "HideLeft", "HideRight", "HideBottom"})
    EXPECT_EQ(follow("NotActive", hide), "") << hide << " does nothing to a hidden window";
}

}  // namespace
}  // namespace velvoria
