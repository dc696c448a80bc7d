/*
 * Turns pointer and back key state into calls on widgets and canvases. Update lays out first,
 * since hit testing reads placed rectangles, then offers the back key, moves the focus, lets go of
 * unreachable widgets, and handles press, move and release in that order. Press collects the
 * targets and keeps handles to the pressed widget and its drag target; Move and Release work from
 * those handles without a new hit test. Callbacks may destroy nodes, so the handles are tested
 * again before later use.
 */
#include "engine/ui/UiInputRouter.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace velvoria::engine {

namespace {

// No clip means no limit, and points on the box's edges count as inside.
bool InsideClip(const std::optional<ClipBox>& clip, Vec2 p) {
  return !clip || (p.x >= clip->min.x && p.x <= clip->max.x && p.y >= clip->min.y && p.y <= clip->max.y);
}

// 0 for the active scene's objects, 1 for those that survive scene loads: the persistent root is drawn
// after the scene, so its canvases lie on top at equal sorting.
int RootRank(const Node& node, World& world) {
  const Node* n = &node;
  while (n->Parent()) n = n->Parent();
  return n == &world.PersistentRoot() ? 1 : 0;
}

}  // namespace

UiInputRouter::UiInputRouter() : Node("UiInputRouter") {}

UiInputRouter* UiInputRouter::Find(World& world) {
  return world.PersistentRoot().FindChildOfType<UiInputRouter>();
}

UiInputRouter& UiInputRouter::Of(World& world) {
  if (UiInputRouter* router = Find(world)) return *router;
  return world.PersistentRoot().AddChild<UiInputRouter>();
}

void UiInputRouter::Register(UiCanvas& canvas) {
  // A canvas already in the list is not added again, or its widgets would be collected and laid
  // out twice.
  for (const auto& c : canvases_)
    if (c.Get() == &canvas) return;
  canvases_.emplace_back(canvas);
}

void UiInputRouter::Unregister(UiCanvas& canvas) {
  // Handles whose canvas is gone are dropped on the same pass.
  std::erase_if(canvases_, [&](const NodeRef<UiCanvas>& c) { return !c || c.Get() == &canvas; });
}

void UiInputRouter::Awake() {
  StartRoutine(LateLayout());
}

// Routines resume after every node's Update, so this places what the frame's updates and routines
// created or resized before the frame is drawn.
Routine UiInputRouter::LateLayout() {
  for (;;) {
    co_await NextFrame();
    LayoutCanvases();
    if (const Input* input = W().GetServices().input) focus_.PlaceRing(*input);
  }
}

std::vector<UiCanvas*> UiInputRouter::LiveCanvases() {
  // Expired handles go first, because the loop below dereferences what remains. Inactive canvases
  // stay registered and are merely left out of the result.
  std::erase_if(canvases_, [](const NodeRef<UiCanvas>& c) { return !c; });
  std::vector<UiCanvas*> live;
  for (const auto& c : canvases_)
    if (c->ActiveInHierarchy()) live.push_back(c.Get());
  return live;
}

void UiInputRouter::LayoutCanvases() {
  for (UiCanvas* canvas : LiveCanvases()) canvas->Layout();
}

void UiInputRouter::CollectTargets() {
  targets_.clear();
  std::size_t sequence = 0;
  struct Entry {
    const Node* node;
    std::optional<ClipBox> clip;
    int layer, order;
  };
  for (UiCanvas* canvas : LiveCanvases()) {
    const int rank = RootRank(*canvas, W());
    // Walk the canvas in drawing order, carrying the masks and sorting down the tree.
    std::vector<Entry> stack{{canvas, canvas->clip, canvas->sortingLayer, canvas->sortingOrder}};
    while (!stack.empty()) {
      // A copy, so the clip and sorting changed below reach this node's subtree but not its
      // siblings.
      Entry e = stack.back();
      stack.pop_back();
      // Skipping a node here also skips its subtree, since its children are never pushed; the same
      // holds for hidden and input-disabled widgets below.
      if (!e.node->ActiveSelf() || e.node->IsDestroyed()) continue;
      if (e.node->clip && e.node != canvas) e.clip = IntersectClips(e.clip, e.node->clip);
      const auto* ui = dynamic_cast<const UiNode*>(e.node);
      if (ui) {
        if (!ui->visible || !ui->inputEnabled) continue;
        if (ui->overrideSorting) {
          e.layer = ui->sortingLayer;
          e.order = ui->sortingOrder;
        }
        if (ui->raycastTarget)
          targets_.push_back({const_cast<UiNode*>(ui), e.layer, e.order, rank, sequence++, e.clip});
      }
      // The mask is added after the node itself was recorded, so a masking widget limits its
      // descendants and not its own target.
      std::optional<ClipBox> childClip = e.clip;
      if (ui && ui->masksChildren) {
        const Rect r = ui->CanvasRect();
        childClip = IntersectClips(childClip, ClipBox{r.min, r.max});
      }
      // Pushed last to first so that child 0 is popped first. Parents thus get lower sequence
      // numbers than their children, and earlier siblings lower than later ones.
      for (std::size_t i = e.node->ChildCount(); i-- > 0;)
        stack.push_back({&e.node->Child(i), childClip, e.layer, e.order});
    }
  }
  // Drawing order: layer, order, then scene before persistent objects, then tree order.
  std::stable_sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) {
    // The last entry is the top-most: order 0 in layer 1 sorts after order 5 in layer 0, and so is
    // hit first.
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.sequence < b.sequence;
  });
}

UiNode* UiInputRouter::HitTest(Vec2 canvas) {
  CollectTargets();
  return TopTargetAt(canvas);
}

UiNode* UiInputRouter::TopTargetAt(Vec2 canvas) const {
  // Read backwards, so the first match is the one drawn last.
  for (auto it = targets_.rbegin(); it != targets_.rend(); ++it)
    if (InsideClip(it->clip, canvas) && it->node->ContainsCanvasPoint(canvas)) return it->node;
  return nullptr;
}

PointerEvent UiInputRouter::Event(Vec2 position) {
  // The delta counts from the previous event, and storing the position ends that step: going from
  // x 100 to 110 gives 10, and a further event at 110 gives 0.
  PointerEvent e{position, pressPosition_, position - lastPosition_};
  lastPosition_ = position;
  return e;
}

void UiInputRouter::Update() {
  LayoutCanvases();
  const Services& services = W().GetServices();
  backHandled_ = false;
  if (!services.input || !services.camera) return;
  Input& input = *services.input;

  if (input.BackPressed() && backToWorld && backToWorld()) backHandled_ = true;
  if (input.BackPressed() && !backHandled_) {
    // Top-most canvas first: the reverse of drawing order.
    std::vector<UiCanvas*> canvases = LiveCanvases();
    std::stable_sort(canvases.begin(), canvases.end(), [this](const UiCanvas* a, const UiCanvas* b) {
      if (a->sortingLayer != b->sortingLayer) return a->sortingLayer > b->sortingLayer;
      if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
      return RootRank(*a, W()) > RootRank(*b, W());
    });
    // Handles, since a handler may destroy canvases (a scene load, a closed ad card).
    const std::vector<NodeRef<UiCanvas>> order(canvases.begin(), canvases.end());
    for (const NodeRef<UiCanvas>& canvas : order) {
      if (!canvas || !canvas->visible || !canvas->onBack) continue;
      if (canvas->onBack()) {
        backHandled_ = true;
        break;
      }
    }
  }

  // Keys and the pad move the focus before any node reads what is left of them.
  focus_.Update(input);

  const Vec2 position = services.camera->ScreenToCanvas(input.PointerPosition());
  // A widget that went away (destroyed, hidden, switched off) mid-press loses the press.
  if (pressed_.Get() && !pressed_->ReachableByPointer()) {
    // A press already cancelled, by a drag for instance, is not told a second time.
    if (!cancelled_) pressed_->OnPointerCancel();
    cancelled_ = true;
    // The drag target is kept here and judged on its own below, so an ancestor that is still
    // reachable can carry on the drag.
    pressed_.Reset();
  }
  if (dragging_ && (!dragTarget_ || !dragTarget_->ReachableByPointer())) {
    if (dragTarget_) dragTarget_->OnEndDrag(Event(position));
    dragging_ = false;
    dragTarget_.Reset();
  }
  // With press and release both set in one frame, this order still delivers a whole click.
  if (input.PointerPressedThisFrame()) Press(position);
  if ((pressed_ || dragTarget_) && !(position == lastPosition_)) Move(position);
  if (input.PointerReleasedThisFrame()) Release(position);
  // The flag outlasts a press that was already released in its own frame, so game code reading it
  // later that frame still sees it.
  if (!input.PointerHeld() && !input.PointerPressedThisFrame()) onInterface_ = false;
}

void UiInputRouter::Press(Vec2 position) {
  // Ends a press that never got its release. It must run before lastPosition_ is overwritten,
  // because it closes an old drag at that position.
  DropPress();
  UiNode* target = HitTest(position);
  onInterface_ = target != nullptr;
  if (!target) return;
  pressed_ = target;
  pressPosition_ = lastPosition_ = position;
  cancelled_ = false;
  dragging_ = false;
  // The search starts at the target itself, so a draggable widget wins over its draggable
  // ancestors.
  for (Node* n = target; n; n = n->Parent()) {
    auto* ui = dynamic_cast<UiNode*>(n);
    if (ui && ui->AcceptsDrag() && ui->ReachableByPointer()) {
      dragTarget_ = ui;
      break;
    }
  }
  const PointerEvent e{position, position, {}};
  // This handle turns empty if OnPointerDown destroys the target, and then no immediate drag
  // begins.
  NodeRef<UiNode> held = pressed_;
  target->OnPointerDown(e);
  if (dragTarget_ && dragTarget_->DragsAtOnce() && held) {
    dragging_ = true;
    dragTarget_->OnBeginDrag(e);
  }
}

void UiInputRouter::Move(Vec2 position) {
  // Measured from where the press began, so slow movement adds up. Exactly 24 units is still a
  // press; 24.5 is a drag.
  if (!dragging_ && dragTarget_ && Vec2::Distance(position, pressPosition_) > kDragThreshold) {
    dragging_ = true;
    // A widget that is its own drag target gets no cancel; Release withholds its click through
    // wasDragging instead.
    if (pressed_ && pressed_.Get() != dragTarget_.Get() && !cancelled_) {
      cancelled_ = true;
      pressed_->OnPointerCancel();
    }
    // Begin carries the whole way since the press, while the OnDrag that follows carries the last
    // step: pressed at x 100, moved to 110 and then 130, they get 30 and 20.
    if (dragTarget_) dragTarget_->OnBeginDrag({position, pressPosition_, position - pressPosition_});
  }
  const PointerEvent e = Event(position);
  if (dragging_) {
    if (dragTarget_) dragTarget_->OnDrag(e);
  } else if (pressed_ && !cancelled_) {
    pressed_->OnPointerMove(e);
  }
}

void UiInputRouter::Release(Vec2 position) {
  const PointerEvent e = Event(position);
  // Saved before the flag is cleared, because the click test further down needs it.
  const bool wasDragging = dragging_;
  if (dragging_ && dragTarget_) dragTarget_->OnEndDrag(e);
  dragging_ = false;
  dragTarget_.Reset();
  // The member is cleared before OnPointerUp runs, so Pressed() is already null inside the
  // handler; the local handle shows whether the widget outlived it.
  NodeRef<UiNode> pressed = pressed_;
  pressed_.Reset();
  if (!pressed || cancelled_) return;
  pressed->OnPointerUp(e);
  if (wasDragging || !pressed || !pressed->ReachableByPointer()) return;
  // A click needs the release inside the widget and inside the masks around it.
  const UiNode::DrawState state = pressed->ComputeDrawState();
  if (!state.clippedAway && InsideClip(state.clip, position) && pressed->ContainsCanvasPoint(position))
    pressed->OnPointerClick(e);
}

void UiInputRouter::DropPress() {
  if (pressed_ && !cancelled_) pressed_->OnPointerCancel();
  // Reusing the last position gives the closing event a zero delta.
  if (dragging_ && dragTarget_) dragTarget_->OnEndDrag(Event(lastPosition_));
  pressed_.Reset();
  dragTarget_.Reset();
  dragging_ = false;
  cancelled_ = false;
}

}  // namespace velvoria::engine
