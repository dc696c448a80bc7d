#pragma once
// Keyframed animation data: a clip is a set of tracks, each moving one property of one object (the
// animated object itself, or a descendant by path) over keyframes with an easing per segment; an
// animator controller is the graph of named states (each playing a clip) and the transitions between
// them, taken on a trigger or when a state's clip ends. Both are read from readable JSON data files
// (data/Animations), which a loader checks and, when they are wrong, names the file and the place.
//
// Track values are relative to the object's rest pose where that makes a clip reusable: "position" keys
// are offsets from where the scene placed the object, "scale" keys multiply its scale, "rotation" keys
// add degrees. "alpha" (0..1), "visible" and "sprite" keys set the value itself.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"

namespace velvoria::engine {

enum class AnimatedProperty { Position, Scale, Rotation, Alpha, Visible, Sprite };

std::optional<AnimatedProperty> PropertyFromName(std::string_view name);
std::string_view PropertyName(AnimatedProperty property);

struct Keyframe {
  float time = 0.0f;         // seconds from the clip's start
  Vec2 value;                // position and scale use both; rotation, alpha and visible use x
  std::string sprite;        // sprite keys only
  Ease ease = Ease::Linear;  // the curve to the next key
};

struct AnimationTrack {
  std::string path;  // "" the animated object, "Panel/Title" a descendant by child names
  AnimatedProperty property = AnimatedProperty::Position;
  std::vector<Keyframe> keys;  // at least one, in time order

  // The value at `time`: the first key's before it, the last key's after it, eased between; sprite and
  // visible tracks hold each key's value until the next.
  Keyframe Sample(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: the state changes nothing
  float speed = 1.0f;
};

struct AnimatorTransition {
  std::string from;  // a state, or "*" for any state
  std::string to;
  std::string trigger;  // empty: taken when the state's clip has played to its end
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // tried in this order
  std::vector<std::string> triggers;            // the trigger names the controller knows
  std::string start;                            // the state the animator begins in

  const AnimatorState* FindState(std::string_view stateName) const;
  bool HasTrigger(std::string_view trigger) const;
};

// A refused data file: which file, where in it ("tracks[1].keys[0].time", or a byte offset for bad
// JSON), and what is wrong.
struct AnimationError {
  std::string file;
  std::string where;
  std::string message;
  std::string ToString() const;
};

// Reads a clip from its JSON text; none with `error` set when the text is not a valid clip.
std::optional<AnimationClip> ParseClip(std::string_view text, std::string_view file, AnimationError* error);

// Reads a controller's graph; its states name clips, which `clipOf` loads (none refuses the controller).
using ClipSource =
    std::function<std::shared_ptr<const AnimationClip>(const std::string& name, AnimationError* error)>;
std::optional<AnimatorController> ParseController(std::string_view text, std::string_view file,
                                                  const ClipSource& clipOf, AnimationError* error);

}  // namespace velvoria::engine
