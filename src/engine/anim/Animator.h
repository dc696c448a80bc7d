#pragma once
// The animation state machine of one object: the states and transitions of an AnimatorController on
// layer 0 (the only layer), each state playing its clip on the object. Game code sets named triggers
// and asks for the current state's name; a trigger takes effect at the animator's next update (never in
// the frame it was set), so right after a trigger the object still reports its old state. Triggers queue
// and are resolved in the order they were set, each from the state the one before led to: a hide and a
// show set in one frame end in the show. A state whose clip has played to its end follows its end
// transition. The animator is a child of the object it
// animates (or is given a target); it runs on game time or, for interfaces that move while the game is
// paused, on real time. ClipPlayer, below, plays single clips by name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace velvoria::engine {

enum class AnimationTime { Game, Real };

class Animator : public Node {
 public:
  explicit Animator(std::string name = "Animator");

  AnimationTime timeMode = AnimationTime::Game;

  // The graph to run; the animator enters its start state. Its pose is written at the animator's first
  // frame (Start), when the scene has placed the object and its rest pose is taken, or at once on an
  // animator that has already started. Null stops all animation.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  // The same by resource name, through the default library; false when it cannot be loaded.
  bool UseController(const std::string& resourceName);
  const AnimatorController* Controller() const { return controller_.get(); }
  // The object animated: the animator's parent unless set.
  void SetTarget(Node* target);

  // Triggers, queued in the order they are set; setting the trigger already last in the queue again
  // adds nothing. A trigger the controller does not know is ignored. One that leads nowhere from the
  // state it is resolved in waits while that state is passing (it follows an end transition of its own),
  // so a show set during a hide is taken once the hide has ended; from a resting state it is dropped,
  // never kept for a later state.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger);
  bool IsTriggerPending(std::string_view trigger) const;

  // The current state of layer 0 (the only one); empty without a controller.
  const std::string& GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state) const { return GetCurrentStateName() == state; }
  // Seconds spent in the current state, and that as a share of its clip's length.
  float StateTime() const { return float(Time::ToSeconds(ticks_)); }
  float NormalizedTime() const;

  // Jumps to a state now, at a share of its clip, and writes its pose (tests, benchmarks, a scene's set-up).
  void Play(std::string_view state, float normalizedTime = 0.0f);

  // Once per frame: advance the state's clip, take the transitions the queued triggers and the clip's
  // end lead along, write the pose.
  void Update() override;
  void Awake() override;
  void Start() override;

 private:
  struct Pending {
    std::string name;
    std::int64_t frame;  // the frame it was set in
  };
  void Enter(const AnimatorState& state, std::int64_t ticks);
  // A state that leads on by itself: its clip does not loop and an end transition leaves it.
  bool IsPassing(const AnimatorState& state) const;
  void ApplyPose();
  std::int64_t Frame() const;

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  std::int64_t ticks_ = 0;  // time in the state, kept in clock ticks so that clips end on the right frame
  std::vector<Pending> triggers_;
  ClipBinding binding_;
  Node* explicitTarget_ = nullptr;
  bool started_ = false;
};

// Plays clips by name on an object (its parent unless given a target), one at a time: the moves
// counter's "SpendMove" and "AddMoves", a title's pop. A clip that does not loop stops on its last pose.
class ClipPlayer : public Node {
 public:
  explicit ClipPlayer(std::string name = "ClipPlayer");

  AnimationTime timeMode = AnimationTime::Game;

  // Adds a clip under `name` (its resource name when empty); a second clip of a name replaces the first.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  // Loads a clip through the default library and adds it under `name`; false when it cannot be loaded.
  bool AddClip(const std::string& resourceName, std::string name);
  bool HasClip(std::string_view name) const;
  // Plays a clip from its start, writing its first pose at once; false (and nothing changes) when there
  // is no clip of that name.
  bool Play(std::string_view name);
  void Stop();
  bool IsPlaying() const { return playing_ != nullptr; }
  // The clip being played, or empty.
  const std::string& Playing() const;
  void SetTarget(Node* target);

  void Update() override;

 private:
  struct Named {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };
  Node* TargetNode();

  std::vector<Named> clips_;
  const Named* playing_ = nullptr;
  std::int64_t ticks_ = 0;
  ClipBinding binding_;
  Node* explicitTarget_ = nullptr;
};

}  // namespace velvoria::engine
