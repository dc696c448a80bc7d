#pragma once
// Routes the pointer to the interface and the back key to the scenes. One lives in the world's
// persistent root, made by the first canvas; its Update is the first thing of every frame, so widgets
// hear of this frame's press before any node updates. A press goes to the top-most raycast target of
// all enabled canvases (the last drawn), moves and the release to the same widget, a drag past the
// threshold to the nearest widget that accepts drags. It lays the canvases out twice a frame: before
// routing, and after every update and routine, so what is drawn is in place.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/NodeRef.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiCanvas.h"

namespace velvoria::engine {

class World;

class UiInputRouter : public Node {
 public:
  // How far (canvas units) a press must move before it becomes a drag.
  static constexpr float kDragThreshold = 24.0f;

  UiInputRouter();

  // The world's router, made in its persistent root when there is none; Find only looks.
  static UiInputRouter& Of(World& world);
  static UiInputRouter* Find(World& world);

  void Register(UiCanvas& canvas);
  void Unregister(UiCanvas& canvas);

  // Reads, for game code that shares the pointer with the interface (the board).
  // The press being held began on an interface target (a widget, a blocker); true for the frame of a
  // press that landed on the interface, too.
  bool PointerOnInterface() const { return onInterface_; }
  // The widget holding the current press, and the one being dragged; null when none.
  UiNode* Pressed() const { return pressed_.Get(); }
  UiNode* Dragged() const { return dragging_ ? dragTarget_.Get() : nullptr; }
  // The top-most target under a canvas point, as a press there would find it.
  UiNode* HitTest(Vec2 canvas);
  // The back key went down this frame and a canvas handled it.
  bool BackHandled() const { return backHandled_; }

  // Asked first when the back key goes down, before any canvas: true when the world took it (a stone
  // lifted by the keyboard is put back). Set by the game; unset, the canvases have it.
  std::function<bool()> backToWorld;

  // The keyboard's and the pad's focus on the interface.
  FocusNavigator& Focus() { return focus_; }
  const FocusNavigator& Focus() const { return focus_; }

  // Lays out every registered canvas.
  void LayoutCanvases();

  void Awake() override;
  void Update() override;

 private:
  friend class FocusNavigator;
  struct Target {
    UiNode* node;
    int layer, order, rank;
    std::size_t sequence;
    std::optional<ClipBox> clip;
  };
  Routine LateLayout();
  std::vector<UiCanvas*> LiveCanvases();
  void CollectTargets();
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release(Vec2 position);
  void DropPress();
  PointerEvent Event(Vec2 position);
  // The top-most of the targets last collected under a canvas point.
  UiNode* TopTargetAt(Vec2 canvas) const;

  std::vector<NodeRef<UiCanvas>> canvases_;
  std::vector<Target> targets_;
  NodeRef<UiNode> pressed_;
  NodeRef<UiNode> dragTarget_;
  Vec2 pressPosition_;
  Vec2 lastPosition_;
  bool dragging_ = false;
  bool cancelled_ = false;  // the pressed widget was told its press will not click
  bool onInterface_ = false;
  bool backHandled_ = false;
  FocusNavigator focus_{*this};
};

}  // namespace velvoria::engine
