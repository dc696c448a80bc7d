#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationLibrary.h"
#include "engine/core/World.h"

namespace velvoria::engine {

namespace {

// Callers get a reference to the name, so the empty answer has to be an object that outlives the
// call.
const std::string kNoState;

// This frame's clock ticks, scaled by a state's speed.
std::int64_t DeltaOf(const Node& node, AnimationTime mode, float speed = 1.0f) {
  const World* world = node.GetWorld();
  if (!world) return 0;
  const Time& time = world->GetTime();
  const std::int64_t ticks = mode == AnimationTime::Real ? time.RealDeltaTicks() : time.GameDeltaTicks();
  // Speed 1 skips the trip through double, keeping the clock's ticks exact. Other speeds round to
  // the nearest tick: 333 ticks at speed 0.5 give 167.
  return speed == 1.0f ? ticks : std::int64_t(std::llround(double(ticks) * speed));
}

std::int64_t LengthTicks(const AnimationClip* clip) {
  return clip ? Time::ToTicks(clip->length) : 0;
}

// The time a clip is sampled at: looping clips wrap, others stop at their end.
float ClipTime(const AnimationClip& clip, std::int64_t ticks) {
  // With a length of 1000 ticks, 2300 ticks sample a looping clip at 300 and any other at 1000.
  // The length test also keeps an empty looping clip from dividing by zero.
  const std::int64_t length = LengthTicks(&clip);
  if (clip.loop && length > 0) ticks %= length;
  return float(Time::ToSeconds(std::min(ticks, length)));
}

}  // namespace

// ---- Animator

Animator::Animator(std::string name) : Node(std::move(name)) {}

void Animator::Awake() {
  binding_.SetRoot(explicitTarget_ ? explicitTarget_ : Parent());
}

void Animator::Start() {
  // Set before ApplyPose, which writes nothing while this is false.
  started_ = true;
  binding_.SetRoot(explicitTarget_ ? explicitTarget_ : Parent());
  binding_.Rebind();
  ApplyPose();
}

void Animator::SetTarget(Node* target) {
  explicitTarget_ = target;
  binding_.SetRoot(target ? target : Parent());
}

std::int64_t Animator::Frame() const {
  return GetWorld() ? W().GetTime().FrameCount() : 0;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The state pointer and the pending triggers belong to the old graph, which may be freed by the
  // assignment above, so both are dropped before a new state is looked up. If the start name is
  // unknown, the state stays null and Update does nothing.
  triggers_.clear();
  state_ = nullptr;
  ticks_ = 0;
  binding_.SetRoot(explicitTarget_ ? explicitTarget_ : Parent());
  binding_.Rebind();
  if (!controller_) return;
  if (const AnimatorState* start = controller_->FindState(controller_->start)) Enter(*start, 0);
}

bool Animator::UseController(const std::string& resourceName) {
  auto controller = AnimationLibrary::Default().Controller(resourceName);
  if (!controller) return false;
  SetController(std::move(controller));
  return true;
}

void Animator::SetTrigger(std::string_view trigger) {
  if (!controller_ || !controller_->HasTrigger(trigger)) return;
  if (!triggers_.empty() && triggers_.back().name == trigger) return;
  triggers_.push_back({std::string(trigger), Frame()});
}

void Animator::ResetTrigger(std::string_view trigger) {
  std::erase_if(triggers_, [&](const Pending& p) { return p.name == trigger; });
}

bool Animator::IsTriggerPending(std::string_view trigger) const {
  return std::any_of(triggers_.begin(), triggers_.end(), [&](const Pending& p) { return p.name == trigger; });
}

const std::string& Animator::GetCurrentStateName(int) const {
  return state_ ? state_->name : kNoState;
}

// The share is neither wrapped nor capped: a looping clip of 1000 ticks reports 2.3 after 2300.
// Without a state, or with a clip of no length, it is 1, as if finished.
float Animator::NormalizedTime() const {
  const std::int64_t length = state_ ? LengthTicks(state_->clip.get()) : 0;
  return length > 0 ? float(double(ticks_) / double(length)) : 1.0f;
}

void Animator::Enter(const AnimatorState& state, std::int64_t ticks) {
  state_ = &state;
  ticks_ = std::max<std::int64_t>(0, ticks);
  ApplyPose();
}

// A state without a clip writes nothing, so the object keeps the pose it had.
void Animator::ApplyPose() {
  if (started_ && state_ && state_->clip) binding_.Apply(*state_->clip, ClipTime(*state_->clip, ticks_));
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_) return;
  const AnimatorState* state = controller_->FindState(stateName);
  if (!state) return;
  // A share of 0.25 in a clip of 1000 ticks enters the state at tick 250; a state without a clip
  // enters at 0. Pending triggers are left alone.
  const double share = std::clamp(normalizedTime, 0.0f, 1.0f);
  Enter(*state, std::int64_t(std::llround(share * double(LengthTicks(state->clip.get())))));
}

bool Animator::IsPassing(const AnimatorState& state) const {
  if (state.clip && state.clip->loop) return false;
  return std::any_of(controller_->transitions.begin(), controller_->transitions.end(),
                     [&](const AnimatorTransition& t) {
                       return t.trigger.empty() && (t.from == "*" || t.from == state.name);
                     });
}

void Animator::Update() {
  if (!controller_ || !state_) return;
  ticks_ += DeltaOf(*this, timeMode, state_->speed);
  const std::int64_t frame = Frame();
  // Each pass takes one transition: the first in file order that the oldest waiting trigger (set before
  // this frame) or the end of the state's clip leads along. Triggers are resolved in the order they were
  // set, so a hide and a show set in one frame both happen. The cap keeps a cycle of empty clips from
  // spinning; every other pass consumes a trigger or time.
  const std::size_t cap = triggers_.size() + controller_->states.size() + 1;
  for (std::size_t pass = 0; pass < cap; ++pass) {
    const Pending* head =
        !triggers_.empty() && triggers_.front().frame < frame ? &triggers_.front() : nullptr;
    const AnimatorState* next = nullptr;
    std::int64_t nextTicks = 0;
    bool consumed = false;
    for (const AnimatorTransition& t : controller_->transitions) {
      if (t.from != "*" && t.from != state_->name) continue;
      if (t.trigger.empty()) {
        const AnimationClip* clip = state_->clip.get();
        const std::int64_t length = LengthTicks(clip);
        if ((clip && clip->loop) || ticks_ < length) continue;
        next = controller_->FindState(t.to);
        nextTicks = ticks_ - length;  // the time past the end carries into the next state
        ApplyPose();                  // the clip's last pose, which a state without a clip keeps
      } else {
        if (!head || head->name != t.trigger) continue;
        next = controller_->FindState(t.to);
        consumed = true;
      }
      break;
    }
    if (consumed) triggers_.erase(triggers_.begin());
    if (next) {
      Enter(*next, nextTicks);
      continue;
    }
    // The oldest trigger leads nowhere from here. A passing state will lead on by itself, and the
    // trigger waits for where it arrives; from a resting state it could only lead on through a later
    // trigger, which must not overtake it, so it is dropped.
    if (head && !IsPassing(*state_)) {
      triggers_.erase(triggers_.begin());
      continue;
    }
    break;
  }
  ApplyPose();
}

// ---- ClipPlayer

ClipPlayer::ClipPlayer(std::string name) : Node(std::move(name)) {}

void ClipPlayer::SetTarget(Node* target) {
  explicitTarget_ = target;
  binding_.SetRoot(TargetNode());
}

Node* ClipPlayer::TargetNode() {
  return explicitTarget_ ? explicitTarget_ : Parent();
}

void ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
  if (!clip) return;
  if (name.empty()) name = clip->name;
  // The name is copied because the erase and push below can move or remove the entry that playing_
  // points to. If the playing clip is itself replaced, the new one carries on from the same tick.
  const std::string playing = playing_ ? playing_->name : std::string();
  std::erase_if(clips_, [&](const Named& n) { return n.name == name; });
  clips_.push_back({std::move(name), std::move(clip)});
  // The vector may have moved: find the playing clip again.
  playing_ = nullptr;
  for (const Named& n : clips_)
    if (!playing.empty() && n.name == playing) playing_ = &n;
}

bool ClipPlayer::AddClip(const std::string& resourceName, std::string name) {
  auto clip = AnimationLibrary::Default().Clip(resourceName);
  if (!clip) return false;
  AddClip(std::move(clip), std::move(name));
  return true;
}

bool ClipPlayer::HasClip(std::string_view name) const {
  return std::any_of(clips_.begin(), clips_.end(), [&](const Named& n) { return n.name == name; });
}

bool ClipPlayer::Play(std::string_view name) {
  for (const Named& n : clips_) {
    if (n.name != name) continue;
    playing_ = &n;
    ticks_ = 0;
    // The parent may have changed since the last play. With an unchanged root the remembered rest
    // poses stay, so replaying a clip does not add its offsets to its own last pose.
    binding_.SetRoot(TargetNode());
    binding_.Apply(*n.clip, 0.0f);
    return true;
  }
  return false;
}

void ClipPlayer::Stop() {
  playing_ = nullptr;
}

const std::string& ClipPlayer::Playing() const {
  return playing_ ? playing_->name : kNoState;
}

void ClipPlayer::Update() {
  if (!playing_) return;
  ticks_ += DeltaOf(*this, timeMode);
  const AnimationClip& clip = *playing_->clip;
  // The pose is written before the end test, so a clip of 1000 ticks that has reached 1016 still
  // shows its last pose before it stops.
  binding_.Apply(clip, ClipTime(clip, ticks_));
  if (!clip.loop && ticks_ >= LengthTicks(&clip)) playing_ = nullptr;
}

}  // namespace velvoria::engine
