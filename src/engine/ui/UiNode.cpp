/*
 * Places widgets against their parents and works out how they are drawn and whether they can be
 * pressed. ApplyLayout resolves the direction, then the size, then the position, reading the
 * parent's finished rectangle, so parents must be placed before children; LayoutChildren walks in
 * that order. Nothing inherited is cached except the direction: ComputeDrawState and
 * ReachableByPointer climb the ancestors on each call, so a change above takes effect at once.
 */
#include "engine/ui/UiNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace velvoria::engine {

std::optional<ClipBox> IntersectClips(const std::optional<ClipBox>& a, const std::optional<ClipBox>& b) {
  if (!a) return b;
  if (!b) return a;
  // Boxes that do not overlap give an inverted result: x 0 to 10 with 20 to 30 yields 20 to 10.
  // ClipEmpty reports that as empty, and no point lies inside it.
  return ClipBox{{std::max(a->min.x, b->min.x), std::max(a->min.y, b->min.y)},
                 {std::min(a->max.x, b->max.x), std::min(a->max.y, b->max.y)}};
}

namespace {

bool ClipEmpty(const std::optional<ClipBox>& clip) {
  return clip && !(clip->max.x > clip->min.x && clip->max.y > clip->min.y);
}

}  // namespace

UiNode::UiNode(std::string name, Vec2 size_) : Node(std::move(name)), size(size_) {}

void UiNode::StretchOverParent(Margins m) {
  stretchX = stretchY = true;
  margins = m;
  ApplyLayout();
}

Rect UiNode::LocalRect() const {
  // Mirroring flips the pivot. With pivot x 0.2 and width 100 the logical rectangle spans -20 to
  // 80, the drawn one -80 to 20.
  const Vec2 placed = PlacedPivot();
  const Vec2 min{-placed.x * size.x, -placed.y * size.y};
  return {min, min + size};
}

Rect UiNode::LogicalRect() const {
  const Vec2 min{-pivot.x * size.x, -pivot.y * size.y};
  return {min, min + size};
}

Rect UiNode::CanvasRect() const {
  const Rect local = LocalRect();
  const Vec2 corners[4] = {TransformPoint(local.min), TransformPoint({local.max.x, local.min.y}),
                           TransformPoint(local.max), TransformPoint({local.min.x, local.max.y})};
  Rect r{corners[0], corners[0]};
  for (const Vec2& c : corners) {
    r.min = {std::min(r.min.x, c.x), std::min(r.min.y, c.y)};
    r.max = {std::max(r.max.x, c.x), std::max(r.max.y, c.y)};
  }
  return r;
}

bool UiNode::ContainsCanvasPoint(Vec2 canvas) const {
  const Vec2 scale = WorldScale();
  // A scale near zero cannot be inverted, so a collapsed widget contains no point.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  return LocalRect().Contains(InverseTransformPoint(canvas));
}

void UiNode::Awake() {
  ApplyLayout();
}

void UiNode::ResolveDirection() {
  bool inherited = GetWorld() && W().GetServices().rightToLeft;
  for (const Node* n = Parent(); n; n = n->Parent()) {
    if (const auto* ui = dynamic_cast<const UiNode*>(n)) {
      // The nearest widget's stored result is enough, provided that widget was resolved earlier.
      inherited = ui->rightToLeft_;
      break;
    }
  }
  rightToLeft_ = layoutDirection ? *layoutDirection == LayoutDirection::RightToLeft : inherited;
}

void UiNode::ApplyLayout() {
  ResolveDirection();
  const auto* parent = dynamic_cast<const UiNode*>(Parent());
  if (!parent) return;
  // In a right-to-left parent the node stands mirrored across the parent's centre. A mirrored parent's
  // own frame is mirrored about its origin, so the axis lies halfway between the centre of its logical
  // rectangle and that of the one it is drawn in (the centre itself when it is not mirrored).
  if (parent->rightToLeft_)
    SetMirrorAxis(0.5f * (parent->LogicalRect().Centre().x + parent->LocalRect().Centre().x));
  else
    SetMirrorAxis(std::nullopt);
  const Rect area = parent->LogicalRect();
  const Vec2 areaSize = area.Size();
  const Vec2 oldSize = size;
  Vec2 offset;
  if (stretchX) {
    // Margins wider than the parent give size 0, not a negative one. For a parent from -50 to 50
    // with margins 30 and 20, the width is 50 and a centred pivot lands at 5.
    size.x = std::max(0.0f, areaSize.x - margins.left - margins.right);
    offset.x = area.min.x + margins.left + pivot.x * size.x;
  } else {
    offset.x = area.min.x + anchor.x * areaSize.x;
  }
  if (stretchY) {
    size.y = std::max(0.0f, areaSize.y - margins.bottom - margins.top);
    offset.y = area.min.y + margins.bottom + pivot.y * size.y;
  } else {
    offset.y = area.min.y + anchor.y * areaSize.y;
  }
  // Only the anchor's own move is applied, so whatever moved the node (an animation, a scroll) keeps it.
  if (!(offset == anchorOffset_)) {
    // If the anchor moves from 0 to 50, a node at 10 goes to 60 and its anchored position stays
    // 10.
    SetLocalPosition(LocalPosition() + (offset - anchorOffset_));
    anchorOffset_ = offset;
  }
  // Told last, so the handler sees the new size and position together.
  if (!(size == oldSize)) OnRectChanged();
}

void UiNode::LayoutChildren() {
  // Plain nodes between widgets pass the walk on; their widget children keep their own places.
  std::vector<Node*> stack;
  for (std::size_t i = ChildCount(); i-- > 0;) stack.push_back(&Child(i));
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // Children are pushed after this call, so they read the parent's new size and direction, and
    // any that OnRectChanged adds are visited too.
    if (auto* ui = dynamic_cast<UiNode*>(n)) ui->ApplyLayout();
    for (std::size_t i = n->ChildCount(); i-- > 0;) stack.push_back(&n->Child(i));
  }
}

UiNode::DrawState UiNode::ComputeDrawState() const {
  DrawState s;
  s.visible = visible;
  s.alpha = alpha;
  s.tint = tint;
  s.clip = clip;
  bool sorted = overrideSorting;
  if (sorted) {
    s.layer = sortingLayer;
    s.order = sortingOrder;
  }
  for (const Node* n = Parent(); n; n = n->Parent()) {
    // A clip counts on any ancestor, while the look, masks and sorting below come from widgets
    // only.
    if (n->clip) s.clip = IntersectClips(s.clip, n->clip);
    const auto* ui = dynamic_cast<const UiNode*>(n);
    if (!ui) continue;
    if (!ui->visible) s.visible = false;
    s.alpha *= ui->alpha;
    s.tint = s.tint * ui->tint;
    if (ui->masksChildren) {
      const Rect r = ui->CanvasRect();
      s.clip = IntersectClips(s.clip, ClipBox{r.min, r.max});
    }
    // The nearest override wins; those further up are ignored once sorted is set.
    if (!sorted && ui->overrideSorting) {
      sorted = true;
      s.layer = ui->sortingLayer;
      s.order = ui->sortingOrder;
    }
  }
  // With no override up to the root, the node's own values apply.
  if (!sorted) {
    s.layer = sortingLayer;
    s.order = sortingOrder;
  }
  s.clippedAway = ClipEmpty(s.clip);
  return s;
}

bool UiNode::ReachableByPointer() const {
  if (!GetWorld() || IsDestroyed() || !ActiveInHierarchy()) return false;
  for (const Node* n = this; n; n = n->Parent()) {
    if (n->IsDestroyed()) return false;
    if (const auto* ui = dynamic_cast<const UiNode*>(n); ui && (!ui->visible || !ui->inputEnabled))
      return false;
  }
  return true;
}

DrawCommand UiNode::MakeUiCommand(const DrawState& state) const {
  DrawCommand command;
  command.space = DrawSpace::Interface;
  command.layer = state.layer;
  command.order = state.order;
  command.transform = WorldTransform();
  command.clip = state.clip;
  return command;
}

Color UiNode::Shade(Color c, const DrawState& state) {
  Color shaded = c * state.tint;
  // Clamped after the groups are multiplied, so an alpha of 1.2 leaves the colour's own alpha
  // unchanged.
  return shaded.WithAlpha(shaded.Alpha() * std::clamp(state.alpha, 0.0f, 1.0f));
}

InputBlocker::InputBlocker(std::string name) : UiNode(std::move(name)) {
  raycastTarget = true;
  // Sets flags only; the size follows when Awake runs ApplyLayout under a parent.
  stretchX = stretchY = true;
}

}  // namespace velvoria::engine
