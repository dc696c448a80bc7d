#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiInputRouter.h"

namespace velvoria::engine {

namespace {

// Draws over every canvas, the stand-in ad card's included.
constexpr int kRingLayer = 1000;
// Two widgets whose centres lie this close in height share a row for Tab's reading order.
constexpr float kRowTolerance = 40.0f;

bool Within(const Node& node, const Node& ancestor) {
  for (const Node* n = &node; n; n = n->Parent())
    if (n == &ancestor) return true;
  return false;
}

}  // namespace

bool FocusNavigator::RingShown() const {
  return ring_ && ring_->visible;
}

// Reads the targets as the router last collected them: callers collect first.
bool FocusNavigator::Reachable(UiNode& node) {
  if (!node.Focusable() || !node.ReachableByPointer() || node.IsDestroyed()) return false;
  const UiNode::DrawState state = node.ComputeDrawState();
  if (!state.visible || state.clippedAway || state.alpha < 0.05f) return false;
  const Vec2 centre = node.CanvasRect().Centre();
  // On screen: inside the window's part of the canvas, and inside the masks around it.
  if (const Camera* camera = router_.GetWorld() ? router_.W().GetServices().camera : nullptr) {
    const Vec2 half = camera->VisibleCanvasHalfExtent();
    if (!Rect{half * -1.0f, half}.Contains(centre)) return false;
  }
  if (state.clip && !(centre.x >= state.clip->min.x && centre.x <= state.clip->max.x &&
                      centre.y >= state.clip->min.y && centre.y <= state.clip->max.y))
    return false;
  const UiNode* top = router_.TopTargetAt(centre);
  return top && Within(*top, node);
}

std::vector<UiNode*> FocusNavigator::Candidates() {
  router_.CollectTargets();
  std::vector<UiNode*> nodes;
  for (const UiInputRouter::Target& t : router_.targets_)
    if (Reachable(*t.node)) nodes.push_back(t.node);
  return nodes;
}

void FocusNavigator::Focus(UiNode* node) {
  focused_ = node ? NodeRef<UiNode>(*node) : NodeRef<UiNode>();
  if (node) lastCentre_ = node->CanvasRect().Centre();
}

// The widget nearest to where the focus last stood (one scrolled away on the map), else the first.
UiNode* FocusNavigator::Nearest(const std::vector<UiNode*>& candidates) const {
  if (!lastCentre_) return Step(candidates, 1);
  UiNode* best = nullptr;
  float bestDistance = 0.0f;
  for (UiNode* node : candidates) {
    const Vec2 d = node->CanvasRect().Centre() - *lastCentre_;
    const float distance = d.x * d.x + d.y * d.y;
    if (!best || distance < bestDistance) {
      best = node;
      bestDistance = distance;
    }
  }
  return best;
}

// The next (+1) or previous (-1) widget in reading order: rows from the top, left to right in a row.
UiNode* FocusNavigator::Step(const std::vector<UiNode*>& candidates, int direction) const {
  if (candidates.empty()) return nullptr;
  std::vector<UiNode*> order = candidates;
  std::stable_sort(order.begin(), order.end(), [](const UiNode* a, const UiNode* b) {
    const Vec2 ca = a->CanvasRect().Centre(), cb = b->CanvasRect().Centre();
    if (std::abs(ca.y - cb.y) > kRowTolerance) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  const auto at = std::find(order.begin(), order.end(), focused_.Get());
  if (at == order.end()) return direction > 0 ? order.front() : order.back();
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const std::ptrdiff_t i = ((at - order.begin()) + direction + n) % n;
  return order[static_cast<std::size_t>(i)];
}

// The nearest widget whose centre lies that way from the focused one's, favouring those straight ahead.
UiNode* FocusNavigator::Towards(const std::vector<UiNode*>& candidates, Vec2 direction) const {
  const UiNode* from = focused_.Get();
  if (!from) return nullptr;
  const Vec2 origin = from->CanvasRect().Centre();
  UiNode* best = nullptr;
  float bestScore = 0.0f;
  for (UiNode* node : candidates) {
    if (node == from) continue;
    const Vec2 d = node->CanvasRect().Centre() - origin;
    const float ahead = d.x * direction.x + d.y * direction.y;
    if (ahead <= 1.0f) continue;
    const float aside = std::abs(d.x * direction.y - d.y * direction.x);
    const float score = ahead + 2.0f * aside;
    if (!best || score < bestScore) {
      best = node;
      bestScore = score;
    }
  }
  return best;
}

void FocusNavigator::Update(Input& input) {
  const bool tab = input.Navigated(Navigation::NEXT) || input.Navigated(Navigation::PREVIOUS);
  const Navigation arrows[] = {Navigation::UP, Navigation::DOWN, Navigation::LEFT, Navigation::RIGHT};
  bool arrow = false;
  for (Navigation a : arrows) arrow = arrow || input.Navigated(a);
  const bool confirm = input.Navigated(Navigation::CONFIRM);
  if (!tab && !arrow && !confirm) return;
  const bool worldKeys = worldTakesKeys && worldTakesKeys();
  if (!worldKeys) fromTab_ = false;
  // A focus that went out of reach (its window closed, the button disabled) is dropped.
  router_.CollectTargets();
  if (focused_ && !Reachable(*focused_.Get())) Focus(nullptr);

  if (tab) {
    const std::vector<UiNode*> candidates = Candidates();
    Focus(Step(candidates, input.Navigated(Navigation::NEXT) ? 1 : -1));
    input.TakeNavigation(Navigation::NEXT);
    input.TakeNavigation(Navigation::PREVIOUS);
    fromTab_ = worldKeys && focused_;
    return;
  }
  // The world's keys: an arrow after a Tab hands them back, Enter presses only what Tab chose.
  if (worldKeys && !fromTab_) return;
  if (worldKeys && arrow) {
    Focus(nullptr);
    fromTab_ = false;
    return;
  }
  if (confirm) {
    if (UiNode* node = focused_.Get()) {
      input.TakeNavigation(Navigation::CONFIRM);
      node->OnFocusPress();
      return;
    }
  }
  if (!arrow) return;
  // Left and Right belong to a focused widget that takes steps (a slider) before they move the focus.
  if (UiNode* node = focused_.Get()) {
    for (const auto& [way, direction] : {std::pair{Navigation::LEFT, -1}, std::pair{Navigation::RIGHT, 1}}) {
      if (input.Navigated(way) && node->OnFocusStep(direction)) {
        input.TakeNavigation(way);
        return;
      }
    }
  }
  const std::vector<UiNode*> candidates = Candidates();
  // No focus yet: the first arrow only shows it, on the first button in reading order (or the one
  // nearest to where a focus that went out of reach stood).
  if (!focused_) {
    if (candidates.empty()) return;
    Focus(Nearest(candidates));
    for (Navigation a : arrows) input.TakeNavigation(a);
    return;
  }
  const std::pair<Navigation, Vec2> ways[] = {{Navigation::UP, {0.0f, 1.0f}},
                                              {Navigation::DOWN, {0.0f, -1.0f}},
                                              {Navigation::LEFT, {-1.0f, 0.0f}},
                                              {Navigation::RIGHT, {1.0f, 0.0f}}};
  for (const auto& [way, direction] : ways) {
    if (!input.Navigated(way)) continue;
    // Nothing that way: the arrow is left to others (the map scrolls on).
    if (UiNode* next = Towards(candidates, direction)) {
      Focus(next);
      input.TakeNavigation(way);
    }
  }
}

void FocusNavigator::MakeRing() {
  if (ring_) return;
  World* world = router_.GetWorld();
  if (!world) return;
  auto& canvas = world->PersistentRoot().AddChild<UiCanvas>("FocusCanvas");
  canvas.sortingLayer = kRingLayer;
  canvas.inputEnabled = false;
  auto& ring = canvas.AddChild<Image>("FocusRing", kRingSprite);
  ring.slice = SpriteSlice{28.0f, 28.0f, 28.0f, 28.0f, 1.4f};
  ring.visible = false;
  ringCanvas_ = canvas;
  ring_ = ring;
}

void FocusNavigator::PlaceRing(const Input& input) {
  UiNode* node = focused_.Get();
  bool show = node && input.NavigationShown();
  if (show) {
    router_.CollectTargets();
    show = Reachable(*node);
  }
  if (!show) {
    if (ring_) ring_->visible = false;
    return;
  }
  MakeRing();
  if (!ring_) return;
  const Rect r = node->CanvasRect();
  ring_->size = r.Size() + Vec2{2.0f * kRingMargin, 2.0f * kRingMargin};
  // The ring canvas spans the window around the canvas's centre, so the centre is its position.
  ring_->SetAnchoredPosition(r.Centre());
  ring_->visible = true;
  ring_->ApplyLayout();
}

}  // namespace velvoria::engine
