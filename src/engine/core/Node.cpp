/*
 * Runs a tree of nodes in which each parent owns its children and `parent_` and `world_` are plain
 * back pointers. Joining a world sets `world_` through the subtree, then calls Awake, then
 * OnEnable on active nodes; Start waits for the first RunUpdate, and FixedUpdate waits for Start.
 * Destroy marks and queues a node and stops its subtree's routines, while RunDestroy later
 * delivers OnDisable and OnDestroy. Transforms are computed on demand by walking the parent chain.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <atomic>

#include "engine/core/World.h"

namespace velvoria::engine {

namespace {
// Atomic, so nodes built on different threads still get distinct ids.
std::atomic<std::uint64_t> nextNodeId{1};
}

Node::Node(std::string name) : name_(std::move(name)), id_(nextNodeId++) {}

Node::~Node() {
  // Children go first, newest first, so later siblings may rely on earlier ones while they die.
  while (!children_.empty()) children_.pop_back();
  if (world_) world_->Routines().StopAll(this);
  if (lifeToken_) *lifeToken_ = nullptr;
}

// The shared cell is made on first request and can outlive the node; the destructor nulls it, so
// holders can tell that the node is gone.
std::shared_ptr<Node* const> Node::LifeToken() {
  if (!lifeToken_) lifeToken_ = std::make_shared<Node*>(this);
  return lifeToken_;
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
  Node& ref = *child;
  children_.push_back(std::move(child));
  ref.Attach(*this);
  return ref;
}

void Node::Attach(Node& parent) {
  parent_ = &parent;
  AttachWorld(parent.world_);
  // A node built away from the world (children made in a constructor) wakes when it joins one.
  if (!world_) return;
  AwakeTree();
  if (ActiveInHierarchy() && !destroyed_) PropagateActivation(true);
}

// Parents wake before their children. The flag is set before the call, so a child adopted during
// Awake, which Attach has already woken, is not woken twice. The index loop survives `children_`
// growing meanwhile.
void Node::AwakeTree() {
  if (!awake_) {
    awake_ = true;
    Awake();
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->AwakeTree();
}

void Node::AttachWorld(World* world) {
  world_ = world;
  for (auto& c : children_) c->AttachWorld(world);
}

std::unique_ptr<Node> Node::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  if (it == siblings.end()) return nullptr;
  // Ownership moves out before the erase, which would otherwise delete this node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node& parent, bool keepWorldPosition) {
  if (&parent == parent_) return;
  for (Node* p = &parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Position and activity depend on the old parent chain, so both are taken before detaching. Only
  // position can be kept; local scale and rotation stay as they are, so their world values may
  // change.
  Vec2 world = WorldPosition();
  bool wasActive = ActiveInHierarchy();
  std::unique_ptr<Node> self = Detach();
  if (!self) return;
  parent.children_.push_back(std::move(self));
  parent_ = &parent;
  AttachWorld(parent.world_);
  if (world_) AwakeTree();
  if (keepWorldPosition) SetWorldPosition(world);
  bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive && !destroyed_) PropagateActivation(nowActive);
}

// Depth-first, not counting this node itself: a match inside the first child wins over a second
// child of the same name.
Node* Node::Find(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (Node* n = c->Find(name)) return n;
  }
  return nullptr;
}

void Node::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (!world_) return;
  world_->QueueDestroy(*this);
  // A dying node acts no more: its routines and its children's stop now, not at the end of the frame.
  std::vector<Node*> stack{this};
  // Descendants are not marked destroyed here, but the update and draw walks stop at this node and
  // so never reach them.
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    world_->Routines().StopAll(n);
    for (auto& c : n->children_) stack.push_back(c.get());
  }
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->activeSelf_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive ancestor the two values are equal and no handler runs; the flag takes effect
  // when that ancestor is activated.
  bool was = ActiveInHierarchy();
  activeSelf_ = active;
  bool now = ActiveInHierarchy();
  if (was != now && !destroyed_) PropagateActivation(now);
}

// `enabledCalled_` pairs the handlers: OnDisable runs only after an OnEnable. It changes before
// each call, so a handler that toggles activity cannot trigger the same call again.
void Node::PropagateActivation(bool nowActive) {
  if (nowActive) {
    if (!activeSelf_ || !world_) return;
    if (!enabledCalled_) {
      enabledCalled_ = true;
      OnEnable();
    }
  } else if (enabledCalled_) {
    enabledCalled_ = false;
    if (world_) world_->Routines().StopAll(this);
    OnDisable();
  }
  // Index loop: handlers may add children while we walk.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Node& c = *children_[i];
    if (nowActive && !c.activeSelf_) continue;
    c.PropagateActivation(nowActive);
  }
}

Vec2 Node::WorldScale() const {
  Vec2 s = localScale_;
  for (const Node* p = parent_; p; p = p->parent_) s = s.Scaled(p->localScale_);
  return s;
}

// A plain sum in degrees, not wrapped: 270 under 180 gives 450.
float Node::WorldRotation() const {
  float r = localRotation_;
  for (const Node* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

// Each level scales, then rotates, then offsets. For a root placed at (10, 0) with scale 2 and
// rotation 90, (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec2 Node::TransformPoint(Vec2 local) const {
  Vec2 p = local;
  for (const Node* n = this; n; n = n->parent_)
    p = n->PlacedPosition() + p.Scaled(n->localScale_).Rotated(n->localRotation_);
  return p;
}

Vec2 Node::InverseTransformPoint(Vec2 world) const {
  // Undo the chain from the root down to this node.
  std::vector<const Node*> chain;
  for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
  Vec2 p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Node* n = *it;
    p = (p - n->PlacedPosition()).Rotated(-n->localRotation_);
    // An axis scaled to zero has no inverse, so it yields 0 instead of dividing by zero.
    p = {n->localScale_.x != 0 ? p.x / n->localScale_.x : 0.0f,
         n->localScale_.y != 0 ? p.y / n->localScale_.y : 0.0f};
  }
  return p;
}

Vec2 Node::WorldPosition() const {
  return parent_ ? parent_->TransformPoint(PlacedPosition()) : PlacedPosition();
}

void Node::SetWorldPosition(Vec2 p) {
  const Vec2 placed = parent_ ? parent_->InverseTransformPoint(p) : p;
  // Stores the reflection across the axis: with the axis at 5, a placed x of 8 is stored as 2 * 5
  // - 8 = 2.
  localPosition_ = mirrorAxis_ ? Vec2{2.0f * *mirrorAxis_ - placed.x, placed.y} : placed;
}

DrawTransform Node::WorldTransform() const {
  return {WorldPosition(), WorldScale(), WorldRotation()};
}

RoutineHandle Node::StartRoutine(Routine routine) {
  // Like a disabled object, an inactive or dying node runs no routines.
  if (!world_ || destroyed_ || !ActiveInHierarchy()) return {};
  return world_->Routines().Start(this, std::move(routine));
}

void Node::StopRoutine(RoutineHandle handle) {
  if (world_) world_->Routines().Stop(handle);
}

void Node::StopAllRoutines() {
  if (world_) world_->Routines().StopAll(this);
}

bool Node::IsRoutineRunning(RoutineHandle handle) const {
  return world_ && world_->Routines().IsRunning(handle);
}

void Node::RunUpdate() {
  if (!activeSelf_ || destroyed_) return;
  if (!started_) {
    started_ = true;
    Start();
    // Start may have deactivated or destroyed this node, so both flags are tested again before
    // Update.
    if (!activeSelf_ || destroyed_) return;
  }
  Update();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunUpdate();
}

void Node::RunFixedUpdate() {
  if (!activeSelf_ || destroyed_) return;
  if (started_) FixedUpdate();
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunFixedUpdate();
}

void Node::CollectDraw(DrawList& list) const {
  if (!activeSelf_ || destroyed_) return;
  // Commands from here on belong to this subtree, which lets the clip below cover the children's
  // drawing too.
  const std::size_t first = list.Size();
  for (const auto& c : children_)
    if (c->drawBelowParent) c->CollectDraw(list);
  Draw(list);
  for (const auto& c : children_)
    if (!c->drawBelowParent) c->CollectDraw(list);
  if (!clip) return;
  // A command that already has a clip keeps it, so the innermost clip wins and boxes are not
  // intersected.
  for (std::size_t i = first; i < list.Size(); ++i)
    if (!list.At(i).clip) list.At(i).clip = clip;
}

// OnDisable reaches the enabled subtree first, then OnDestroy runs from parent to children.
// Marking each child makes a later Destroy on it do nothing.
void Node::RunDestroy() {
  if (enabledCalled_) PropagateActivation(false);
  OnDestroy();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    children_[i]->destroyed_ = true;
    children_[i]->RunDestroy();
  }
}

}  // namespace velvoria::engine
