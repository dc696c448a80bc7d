#pragma once
// A node of the 2D scene tree: a transform (local position, scale, rotation about the screen axis),
// activation, a drawing order, an owner of its children, and the hook points of the frame loop.
// Every game object derives from Node and is created by its parent through AddChild<T>(), so the tree
// owns everything. Destroy() is deferred to the end of the frame; a node may destroy itself or a
// sibling from its own Update().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Math.h"
#include "engine/core/RoutineScheduler.h"

namespace velvoria::engine {

class World;

class Node {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Lifecycle hooks, called by the tree and the frame loop; all on the main thread.
  // Awake: once, when the node has joined the world's tree (inside AddChild, or when the detached
  // subtree it was built in is attached), before OnEnable. Parents wake before their children.
  virtual void Awake() {}
  // OnEnable / OnDisable: whenever the node becomes active or inactive in the hierarchy, including
  // right after Awake (if active) and before destruction (if active). Its routines stop on disable.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Start: once, before the first Update of the node.
  virtual void Start() {}
  // Update: once per frame while active in the hierarchy, parents before children.
  virtual void Update() {}
  // FixedUpdate: on every fixed step (0.02 s of game time) while active.
  virtual void FixedUpdate() {}
  // OnDestroy: at the end of the frame in which the node (or an ancestor) was destroyed.
  virtual void OnDestroy() {}
  // Draw: adds the node's own draw commands; called for active nodes, parents before children.
  virtual void Draw(DrawList&) const {}

  // Children. AddChild creates and owns; Adopt takes a node that was made elsewhere.
  template <class T, class... Args>
  T& AddChild(Args&&... args) {
    static_assert(std::is_base_of_v<Node, T>);
    return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Node& Adopt(std::unique_ptr<Node> child);
  // Moves this node under `parent`, keeping its world position when `keepWorldPosition`.
  void SetParent(Node& parent, bool keepWorldPosition = true);
  Node* Parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Node& Child(std::size_t i) const { return *children_[i]; }
  // First descendant (depth first) with this name, or null.
  Node* Find(std::string_view name) const;
  template <class T>
  T* FindChildOfType() const {
    for (const auto& c : children_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // Destruction, deferred to the end of the frame.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  // Activation.
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;

  // Transform: local values relative to the parent; world values through the chain of parents.
  Vec2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p) { localPosition_ = p; }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }
  void SetLocalScale(float s) { localScale_ = {s, s}; }
  float LocalRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 p);
  Vec2 WorldScale() const;
  float WorldRotation() const;
  DrawTransform WorldTransform() const;
  Vec2 TransformPoint(Vec2 local) const;         // local → world
  Vec2 InverseTransformPoint(Vec2 world) const;  // world → local
  // A right-to-left interface mirrors a widget across the vertical line x = `axis` of its parent: it
  // stands at 2 x axis - x while its local position keeps the left-to-right value that code sets, reads
  // and animates. World positions (and SetWorldPosition) are where it stands. None: not mirrored.
  void SetMirrorAxis(std::optional<float> axis) { mirrorAxis_ = axis; }
  std::optional<float> MirrorAxis() const { return mirrorAxis_; }
  // Where the node stands in its parent: its local position, mirrored when it is.
  Vec2 PlacedPosition() const {
    return mirrorAxis_ ? Vec2{2.0f * *mirrorAxis_ - localPosition_.x, localPosition_.y} : localPosition_;
  }

  // Drawing order: layer first, then order within the layer; equal keys draw in tree order.
  int sortingLayer = 0;
  int sortingOrder = 0;
  // A box that clips what this node and its descendants draw (in their draw space), unless a descendant
  // sets a box of its own.
  std::optional<ClipBox> clip;
  // Drawn, with its subtree, before its parent rather than after it: a glow or a shadow behind the
  // widget that holds it, which still moves, hides and slides with that widget.
  bool drawBelowParent = false;

  // Routines belong to the node: they stop when it is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::uint64_t Id() const { return id_; }
  // The world the node lives in; null only before it is attached.
  World* GetWorld() const { return world_; }
  World& W() const { return *world_; }
  // Shared with every NodeRef to this node; cleared when the node is freed.
  std::shared_ptr<Node* const> LifeToken();

 private:
  friend class World;
  void Attach(Node& parent);
  void AttachWorld(World* world);
  void AwakeTree();
  void PropagateActivation(bool nowActive);
  void RunUpdate();
  void RunFixedUpdate();
  void CollectDraw(DrawList& list) const;
  void RunDestroy();
  std::unique_ptr<Node> Detach();

  std::string name_;
  std::uint64_t id_;
  World* world_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  Vec2 localPosition_;
  std::optional<float> mirrorAxis_;
  Vec2 localScale_{1.0f, 1.0f};
  float localRotation_ = 0.0f;
  bool activeSelf_ = true;
  bool enabledCalled_ = false;  // OnEnable was called and OnDisable not yet
  bool awake_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  std::shared_ptr<Node*> lifeToken_;  // made on the first LifeToken()
};

}  // namespace velvoria::engine
