/*
 * Reads animation clips and animator controllers from JSON and works out a track's value at a
 * given time. The readers walk the parsed document from the top down, carrying the place they have
 * reached as text, and throw a Refusal at the first thing wrong. ParseClip and ParseController are
 * where those throws end, as an AnimationError and an empty result. A document is taken whole or
 * not at all, and what passes has known keys, ordered key times and names that resolve.
 */
#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace velvoria::engine {

namespace {

using Json = nlohmann::json;

// Read in both directions, by PropertyFromName and PropertyName. A new property needs a row here
// and a case in ReadKey; without a row, its name cannot be read from a file and PropertyName
// answers "position" for it.
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 6> kProperties = {{
    {AnimatedProperty::Position, "position"},
    {AnimatedProperty::Scale, "scale"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::Alpha, "alpha"},
    {AnimatedProperty::Visible, "visible"},
    {AnimatedProperty::Sprite, "sprite"},
}};

// A refusal, carried out of the reading code to the public function that reports it.
struct Refusal {
  std::string where;
  // Worded to follow the place in one sentence, as ToString joins them: "tracks[0].path" and "must
  // be a text".
  std::string message;
};

// Being noreturn lets callers go on as if the check had held, and lets Parse end in its catch
// block without returning a value.
[[noreturn]] void Refuse(std::string where, std::string message) {
  throw Refusal{std::move(where), std::move(message)};
}

// The reference points into the parsed document, so it is good for as long as the root object
// lives.
const Json& Member(const Json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) Refuse(where, std::string("needs \"") + key + "\"");
  return *it;
}

float Number(const Json& value, const std::string& where) {
  if (!value.is_number()) Refuse(where, "must be a number");
  const double v = value.get<double>();
  // Checked as a double, before the narrowing to float, so that a value such as 1e300 is refused
  // and never reaches the conversion.
  if (!std::isfinite(v) || std::fabs(v) > 1e7) Refuse(where, "is out of range");
  return float(v);
}

std::string Text(const Json& value, const std::string& where) {
  if (!value.is_string()) Refuse(where, "must be a text");
  return value.get<std::string>();
}

// Refuses a misspelt key such as "lenght", which would otherwise go unnoticed when the key is an
// optional one. Callers check that the value is an object first, since key() throws on the
// elements of an array.
void OnlyKeys(const Json& object, std::initializer_list<const char*> allowed, const std::string& where) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
      Refuse(where + "." + it.key(), "is not a known key");
}

Json Parse(std::string_view text) {
  try {
    // Only syntax errors are given a byte position here. Other errors of the library, such as a
    // number too large for a double, pass on to the public function's second catch.
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    Refuse("byte " + std::to_string(e.byte), "is not valid JSON");
  }
}

// The track's property decides what form "value" must have and where it goes: sprite names into
// k.sprite, everything else into k.value.
Keyframe ReadKey(const Json& key, AnimatedProperty property, const std::string& where) {
  if (!key.is_object()) Refuse(where, "must be an object");
  OnlyKeys(key, {"time", "value", "ease"}, where);
  Keyframe k;
  k.time = Number(Member(key, "time", where), where + ".time");
  const Json& value = Member(key, "value", where);
  const std::string at = where + ".value";
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale:
      // A scale may be one number for both axes: 1.5 becomes (1.5, 1.5). A position given as one
      // number falls to the else branch and is refused.
      if (value.is_number() && property == AnimatedProperty::Scale) {
        k.value.x = k.value.y = Number(value, at);
      } else {
        // The size is checked before the elements are read, as indexing a const array past its end
        // is undefined.
        if (!value.is_array() || value.size() != 2) Refuse(at, "must be [x, y]");
        k.value = {Number(value[0], at + "[0]"), Number(value[1], at + "[1]")};
      }
      break;
    case AnimatedProperty::Rotation:
      k.value.x = Number(value, at);
      break;
    case AnimatedProperty::Alpha:
      k.value.x = Number(value, at);
      if (k.value.x < 0 || k.value.x > 1) Refuse(at, "must be from 0 to 1");
      break;
    case AnimatedProperty::Visible:
      if (!value.is_boolean()) Refuse(at, "must be true or false");
      // Stored as 1 or 0 in x, so that a visible key fits the same Keyframe as the numeric
      // properties.
      k.value.x = value.get<bool>() ? 1.0f : 0.0f;
      break;
    case AnimatedProperty::Sprite:
      k.sprite = Text(value, at);
      break;
  }
  // Without "ease" the key keeps the Linear default. An unknown curve name is an error and does
  // not fall back to it.
  if (auto ease = key.find("ease"); ease != key.end()) {
    const std::string name = Text(*ease, where + ".ease");
    auto e = EaseFromName(name);
    if (!e) Refuse(where + ".ease", "\"" + name + "\" is not an easing curve");
    k.ease = *e;
  }
  return k;
}

AnimationClip ReadClip(const Json& root) {
  if (!root.is_object()) Refuse("the top", "must be an object");
  OnlyKeys(root, {"length", "loop", "tracks"}, "the top");
  AnimationClip clip;
  // Read ahead of the tracks, because each key's time is checked against it.
  clip.length = Number(Member(root, "length", "the top"), "length");
  if (clip.length < 0) Refuse("length", "must not be negative");
  if (auto loop = root.find("loop"); loop != root.end()) {
    if (!loop->is_boolean()) Refuse("loop", "must be true or false");
    clip.loop = loop->get<bool>();
    // A length of 0 is accepted for a clip that plays once, with its keys at time 0. A loop needs
    // a length above 0 to repeat over.
    if (clip.loop && clip.length <= 0) Refuse("length", "must be above 0 for a looping clip");
  }
  const Json& tracks = Member(root, "tracks", "the top");
  if (!tracks.is_array()) Refuse("tracks", "must be a list");
  // The pairs of path and property met so far. "Panel" may have one alpha track and one scale
  // track, but a second alpha track for "Panel" is refused, since two tracks would set the same
  // value.
  std::set<std::pair<std::string, AnimatedProperty>> seen;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::string where = "tracks[" + std::to_string(i) + "]";
    const Json& t = tracks[i];
    if (!t.is_object()) Refuse(where, "must be an object");
    OnlyKeys(t, {"path", "property", "keys"}, where);
    AnimationTrack track;
    // Without "path" it stays empty, which means the animated object itself.
    if (auto path = t.find("path"); path != t.end()) track.path = Text(*path, where + ".path");
    const std::string name = Text(Member(t, "property", where), where + ".property");
    auto property = PropertyFromName(name);
    if (!property) Refuse(where + ".property", "\"" + name + "\" is not an animated property");
    track.property = *property;
    if (!seen.insert({track.path, track.property}).second)
      Refuse(where, "animates \"" + name + "\" of the same object twice");
    const Json& keys = Member(t, "keys", where);
    if (!keys.is_array() || keys.empty()) Refuse(where + ".keys", "must be a list of at least one key");
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string at = where + ".keys[" + std::to_string(k) + "]";
      Keyframe key = ReadKey(keys[k], track.property, at);
      // The small allowance lets a key meant for the very end pass despite float rounding. In a
      // clip of length 1 a key at 1.5 is refused.
      if (key.time < 0 || key.time > clip.length + 1e-6f) Refuse(at + ".time", "lies outside the clip");
      // Equal times are allowed: two keys at 0.5 make the value jump there, and Sample goes on
      // from the second.
      if (!track.keys.empty() && key.time < track.keys.back().time)
        Refuse(at + ".time", "comes before the key ahead of it");
      track.keys.push_back(std::move(key));
    }
    clip.tracks.push_back(std::move(track));
  }
  return clip;
}

}  // namespace

std::optional<AnimatedProperty> PropertyFromName(std::string_view name) {
  for (const auto& [p, n] : kProperties)
    if (n == name) return p;
  return std::nullopt;
}

std::string_view PropertyName(AnimatedProperty property) {
  for (const auto& [p, n] : kProperties)
    if (p == property) return n;
  return "position";
}

// Clamps outside the keys and eases between the two around the time. With a linear ease, keys of x
// 0 at time 0 and x 10 at time 2 give a share of 0.25 and an x of 2.5 at time 0.5. A track without
// keys gives a default Keyframe.
Keyframe AnimationTrack::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front();
  if (time >= keys.back().time) return keys.back();
  // The two returns above leave a time strictly between the first and last key, so the scan can
  // start at 1 and stops before the end. It passes every key at or before the time, leaving a as
  // the last of those.
  std::size_t i = 1;
  while (i < keys.size() && keys[i].time <= time) ++i;
  const Keyframe& a = keys[i - 1];
  const Keyframe& b = keys[i];
  // The key comes back as it stands, with its own time, as in the clamped cases above. Only the
  // eased result below carries the time asked for.
  if (property == AnimatedProperty::Sprite || property == AnimatedProperty::Visible) return a;
  const float span = b.time - a.time;
  // The curve belongs to the key at the segment's start; the ease of b shapes the segment after
  // it.
  const float share = Evaluate(a.ease, span > 0 ? (time - a.time) / span : 1.0f);
  Keyframe k = a;
  k.time = time;
  k.value = a.value + (b.value - a.value) * share;
  return k;
}

// The pointer goes into the states vector, so adding a state may leave it dangling.
// ParseController uses it just as a test while it is still adding.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
  for (const AnimatorState& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

bool AnimatorController::HasTrigger(std::string_view trigger) const {
  return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

std::string AnimationError::ToString() const {
  return file + ": " + where + " " + message;
}

// On success error is left untouched and the clip's name is empty, for the caller to fill in.
// error may be null.
std::optional<AnimationClip> ParseClip(std::string_view text, std::string_view file, AnimationError* error) {
  try {
    return ReadClip(Parse(text));
  } catch (const Refusal& r) {
    if (error) *error = {std::string(file), r.where, r.message};
  } catch (const Json::exception& e) {
    if (error) *error = {std::string(file), "the file", e.what()};
  }
  return std::nullopt;
}

// Triggers and states are read first, because start and the transitions are checked against them.
// Their order in the file does not matter, since members are looked up by key.
std::optional<AnimatorController> ParseController(std::string_view text, std::string_view file,
                                                  const ClipSource& clipOf, AnimationError* error) {
  try {
    const Json root = Parse(text);
    if (!root.is_object()) Refuse("the top", "must be an object");
    OnlyKeys(root, {"start", "triggers", "states", "transitions"}, "the top");
    AnimatorController c;
    const Json& triggers = Member(root, "triggers", "the top");
    if (!triggers.is_array()) Refuse("triggers", "must be a list");
    for (std::size_t i = 0; i < triggers.size(); ++i)
      c.triggers.push_back(Text(triggers[i], "triggers[" + std::to_string(i) + "]"));
    const Json& states = Member(root, "states", "the top");
    if (!states.is_array() || states.empty()) Refuse("states", "must be a list of at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string where = "states[" + std::to_string(i) + "]";
      const Json& s = states[i];
      if (!s.is_object()) Refuse(where, "must be an object");
      OnlyKeys(s, {"name", "clip", "speed"}, where);
      AnimatorState state;
      state.name = Text(Member(s, "name", where), where + ".name");
      // "*" stands for any state in a transition's "from", so no state may bear that name.
      if (state.name.empty() || state.name == "*") Refuse(where + ".name", "must name the state");
      if (c.FindState(state.name)) Refuse(where + ".name", "\"" + state.name + "\" is there twice");
      if (auto speed = s.find("speed"); speed != s.end()) {
        state.speed = Number(*speed, where + ".speed");
        if (state.speed < 0) Refuse(where + ".speed", "must not be negative");
      }
      // A state without "clip" is accepted and keeps a null clip. One that names a clip must get
      // it, or the whole controller is refused.
      if (auto clip = s.find("clip"); clip != s.end()) {
        const std::string clipName = Text(*clip, where + ".clip");
        AnimationError clipError;
        // An empty clipOf counts as a failed load. clipError then has no message, and the refusal
        // leaves out the part in brackets.
        state.clip = clipOf ? clipOf(clipName, &clipError) : nullptr;
        if (!state.clip)
          Refuse(where + ".clip", "\"" + clipName + "\" cannot be loaded" +
                                      (clipError.message.empty() ? "" : " (" + clipError.ToString() + ")"));
      }
      c.states.push_back(std::move(state));
    }
    c.start = Text(Member(root, "start", "the top"), "start");
    if (!c.FindState(c.start)) Refuse("start", "\"" + c.start + "\" is not a state");
    const Json& transitions = Member(root, "transitions", "the top");
    if (!transitions.is_array()) Refuse("transitions", "must be a list");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
      const std::string where = "transitions[" + std::to_string(i) + "]";
      const Json& t = transitions[i];
      if (!t.is_object()) Refuse(where, "must be an object");
      OnlyKeys(t, {"from", "to", "trigger"}, where);
      AnimatorTransition tr;
      tr.from = Text(Member(t, "from", where), where + ".from");
      tr.to = Text(Member(t, "to", where), where + ".to");
      if (tr.from != "*" && !c.FindState(tr.from))
        Refuse(where + ".from", "\"" + tr.from + "\" is not a state");
      // "*" is refused here without a test of its own, as no state can have that name.
      if (!c.FindState(tr.to)) Refuse(where + ".to", "\"" + tr.to + "\" is not a state");
      // Without "trigger" the text stays empty, the mark of a transition taken at the clip's end.
      // A trigger that is given must be in the list read above.
      if (auto trigger = t.find("trigger"); trigger != t.end()) {
        tr.trigger = Text(*trigger, where + ".trigger");
        if (!c.HasTrigger(tr.trigger))
          Refuse(where + ".trigger", "\"" + tr.trigger + "\" is not in the triggers list");
      }
      c.transitions.push_back(std::move(tr));
    }
    return c;
  } catch (const Refusal& r) {
    if (error) *error = {std::string(file), r.where, r.message};
  } catch (const Json::exception& e) {
    if (error) *error = {std::string(file), "the file", e.what()};
  }
  return std::nullopt;
}

}  // namespace velvoria::engine
