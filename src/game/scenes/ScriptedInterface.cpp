/*
 * Finds widgets and open windows by walking the world's node tree and casting each node, and keeps
 * nothing between calls, so an answer holds only for the moment it is asked. Both queries about a
 * pointer first require a settled interface, then ask the input router, in canvas coordinates,
 * what a touch would hit. The two window listings share one JSON writer and differ in which open
 * windows they take and how they order them.
 */
#include "game/scenes/ScriptedInterface.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiInputRouter.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/SceneMenu.h"

namespace velvoria {

namespace {

// Every node below the world's two roots (scene first), in tree order.
template <class F>
void Walk(engine::World& world, F&& visit) {
  for (engine::Node* root : {&world.SceneRoot(), &world.PersistentRoot()}) {
    std::vector<engine::Node*> stack{root};
    while (!stack.empty()) {
      engine::Node* n = stack.back();
      stack.pop_back();
      visit(*n);
      // Pushed last to first so that the first child is popped next: with children A and B, A and
      // its whole subtree are visited before B. WindowsJson and WindowsDrawnJson depend on this
      // order.
      for (std::size_t i = n->ChildCount(); i-- > 0;) stack.push_back(&n->Child(i));
    }
  }
}

bool IsPressable(const engine::Node& n) {
  return dynamic_cast<const engine::Button*>(&n) || dynamic_cast<const engine::Toggle*>(&n);
}

// A node counts as within itself, so PressPoint accepts a hit on the widget as well as on
// something nested in it.
bool Within(const engine::Node& node, const engine::Node& ancestor) {
  for (const engine::Node* n = &node; n; n = n->Parent())
    if (n == &ancestor) return true;
  return false;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A JSON list of the windows' class names.
std::string NamesJson(const std::vector<AnimatedWindow*>& windows) {
  std::string out = "[";
  for (std::size_t i = 0; i < windows.size(); ++i) out += (i ? ", " : "") + Quoted(windows[i]->ClassName());
  return out + "]";
}

}  // namespace

// The two flags are tested first because they spare the walk. Windows inactive in the hierarchy
// are passed over, so one hidden in mid-move cannot keep the interface unsettled.
bool InterfaceSettled(engine::World& world) {
  if (ButtonAnimation::AnimationOn || world.Scenes().Loading()) return false;
  bool moving = false;
  Walk(world, [&](engine::Node& n) {
    if (auto* window = dynamic_cast<AnimatedWindow*>(&n); window && window->ActiveInHierarchy())
      moving = moving || window->IsMoving();
  });
  return !moving;
}

bool TouchReachesBoard(engine::World& world, engine::Vec2 at) {
  if (!InterfaceSettled(world)) return false;
  const engine::Camera* camera = world.GetServices().camera;
  engine::UiInputRouter* router = engine::UiInputRouter::Find(world);
  if (!camera) return false;
  // Without a router nothing of the interface can catch the touch, so the board gets it. The point
  // goes from world to screen to canvas because the router tests canvas points.
  return !router || !router->HitTest(camera->ScreenToCanvas(camera->WorldToScreen(at)));
}

std::optional<engine::Vec2> PressPoint(engine::World& world, const std::string& name) {
  engine::UiNode* widget = nullptr;
  Walk(world, [&](engine::Node& n) {
    // The first match in tree order wins; a later widget of the same name is not tried, even when
    // the first cannot be pressed. The cast to UiNode relies on IsPressable having passed.
    if (!widget && n.Name() == name && IsPressable(n)) widget = static_cast<engine::UiNode*>(&n);
  });
  if (!widget || !widget->ReachableByPointer()) return std::nullopt;
  if (auto* button = dynamic_cast<engine::Button*>(widget); button && !button->Interactable())
    return std::nullopt;
  if (auto* toggle = dynamic_cast<engine::Toggle*>(widget); toggle && !toggle->interactable)
    return std::nullopt;
  if (!InterfaceSettled(world)) return std::nullopt;
  const engine::Camera* camera = world.GetServices().camera;
  engine::UiInputRouter* router = engine::UiInputRouter::Find(world);
  if (!camera || !router) return std::nullopt;
  const engine::Vec2 centre = widget->CanvasRect().Centre();
  const engine::Vec2 half = camera->VisibleCanvasHalfExtent();
  // Canvas points are measured from the middle of the view, hence the absolute values: with a half
  // extent of 500 by 900, a centre at (-600, 0) is refused and one at (500, 0) still passes.
  if (std::fabs(centre.x) > half.x || std::fabs(centre.y) > half.y) return std::nullopt;
  // A player's press there must reach the widget itself, not a window or a dimmer over it.
  engine::UiNode* hit = router->HitTest(centre);
  if (!hit || !Within(*hit, *widget)) return std::nullopt;
  return centre;
}

std::vector<std::string> ButtonNames(engine::World& world) {
  std::vector<std::string> names;
  Walk(world, [&](engine::Node& n) {
    if (IsPressable(n)) names.push_back(n.Name());
  });
  return names;
}

std::string WindowsJson(engine::World& world) {
  // Bottom first: a window of its own made before the stack's dimmer (the out-of-moves window) is drawn
  // under the stacked windows, those made after it over them.
  std::vector<AnimatedWindow*> stack, below, above;
  const engine::Node* stackDimmer = nullptr;
  if (SceneMenu* menu = SceneMenu::FindIn(world.SceneRoot())) {
    stack = menu->Stack();
    stackDimmer = menu->background.Get();
  }
  // Without a menu or its dimmer each open window goes to `above`, in tree order. Otherwise, with
  // A and B stacked, C before the dimmer and D after it, the list reads C, A, B, D.
  bool pastDimmer = stackDimmer == nullptr;
  Walk(world, [&](engine::Node& n) {
    if (&n == stackDimmer) pastDimmer = true;
    auto* window = dynamic_cast<AnimatedWindow*>(&n);
    if (window && window->IsOpen() && std::find(stack.begin(), stack.end(), window) == stack.end())
      (pastDimmer ? above : below).push_back(window);
  });
  std::vector<AnimatedWindow*> open = below;
  open.insert(open.end(), stack.begin(), stack.end());
  open.insert(open.end(), above.begin(), above.end());
  return NamesJson(open);
}

std::string WindowsDrawnJson(engine::World& world) {
  // The open windows that are drawn, in the draw list's order: sorting layer, order, scene before
  // persistent objects, then tree order (the walk's order).
  struct Drawn {
    AnimatedWindow* window;
    int layer, order, rank;
    std::size_t sequence;
  };
  std::vector<Drawn> drawn;
  Walk(world, [&](engine::Node& n) {
    auto* window = dynamic_cast<AnimatedWindow*>(&n);
    // Stricter than WindowsJson: an open window that is inactive, invisible or fully transparent
    // is left out.
    if (!window || !window->IsOpen() || !window->ActiveInHierarchy()) return;
    const engine::UiNode::DrawState state = window->ComputeDrawState();
    if (!state.visible || state.alpha <= 0.0f) return;
    const engine::Node* root = &n;
    while (root->Parent()) root = root->Parent();
    drawn.push_back(
        {window, state.layer, state.order, root == &world.PersistentRoot() ? 1 : 0, drawn.size()});
  });
  // Later keys only break ties: layer 1 with order 0 comes after layer 0 with order 50. `sequence`
  // is the list's size before the insertion, so it numbers the windows 0, 1, 2 as the walk met
  // them.
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.sequence < b.sequence;
  });
  std::vector<AnimatedWindow*> windows;
  for (const Drawn& d : drawn) windows.push_back(d.window);
  return NamesJson(windows);
}

}  // namespace velvoria
