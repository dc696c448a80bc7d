/*
 * Keeps two lists of node references: the stack, whose last entry is the window on top, and the
 * held windows, which may be open outside it. ShowWindow and CloseCurrentWindow first refuse if a
 * window moves, then prune, and only then use the stack's last entry, which they do not test for
 * null. The const queries cannot prune, so they skip dead references instead.
 */
#include "game/ui/SceneMenu.h"

#include <algorithm>

#include "game/ui/ButtonAnimation.h"

namespace velvoria {

SceneMenu::SceneMenu(std::string name) : Node(std::move(name)) {}

// Holding a window twice changes nothing: the first call's countsAsMoving stays.
void SceneMenu::HoldWindow(AnimatedWindow& window, bool countsAsMoving) {
  for (const Held& h : windows_)
    if (h.window.Get() == &window) return;
  windows_.push_back({engine::NodeRef<AnimatedWindow>(window), countsAsMoving});
}

void SceneMenu::AnswerBackKeyOf(engine::UiCanvas& canvas) {
  // The hook keeps a node reference, not a bare pointer, because the canvas may still call it
  // after the menu is gone.
  canvas.onBack = [self = engine::NodeRef<SceneMenu>(this)] {
    SceneMenu* menu = self.Get();
    if (!menu || !menu->ActiveInHierarchy() || menu->IsWindowsMoving() || ButtonAnimation::AnimationOn)
      return false;
    return menu->OnBack();
  };
}

void SceneMenu::Prune() {
  std::erase_if(activeWindows_, [](const auto& w) { return !w; });
  std::erase_if(windows_, [](const Held& h) { return !h.window; });
}

bool SceneMenu::IsWindowsMoving() const {
  for (const Held& h : windows_)
    if (h.countsAsMoving && h.window && h.window->IsMoving()) return true;
  // A stacked window the scene did not hold counts too: it moves on the menu's own stack.
  for (const auto& w : activeWindows_)
    if (w && w->IsMoving()) return true;
  return false;
}

void SceneMenu::ShowWindow(AnimatedWindow& window) {
  if (IsWindowsMoving()) return;
  Prune();
  // The dimming and the hook come after the refusal test, so a refused request leaves no trace.
  if (UIBackground* dim = background.Get()) dim->Show();
  OnWindowRequestAccepted();
  if (!activeWindows_.empty()) {
    activeWindows_.back()->HideWindow(WinAnimDirection::TO_LEFT);
    activeWindows_.emplace_back(window);
    window.ShowWindow(WinAnimDirection::FROM_RIGHT);
  } else {
    OnFirstWindowOpening();
    activeWindows_.emplace_back(window);
    window.ShowWindow(WinAnimDirection::FROM_TOP);
  }
}

void SceneMenu::CloseCurrentWindow() {
  if (IsWindowsMoving()) return;
  Prune();
  if (activeWindows_.empty()) return;
  // Taken before the pop, which drops only the stack's reference and not the window itself.
  AnimatedWindow& top = *activeWindows_.back();
  activeWindows_.pop_back();
  if (activeWindows_.empty()) {
    top.HideWindow(WinAnimDirection::TO_TOP);
    if (UIBackground* dim = background.Get()) dim->Hide();
    OnLastWindowClosed();
  } else {
    top.HideWindow(WinAnimDirection::TO_RIGHT);
    activeWindows_.back()->ShowWindow(WinAnimDirection::FROM_LEFT);
  }
}

void SceneMenu::CloseAllWindows() {
  Prune();
  if (activeWindows_.size() > 1) {
    // Copied out, since clear() destroys the entry. With A, B and C stacked, only C is left, so
    // its closing counts as the last: it leaves by the top and A and B do not come back.
    engine::NodeRef<AnimatedWindow> top = activeWindows_.back();
    activeWindows_.clear();
    activeWindows_.push_back(top);
  }
  CloseCurrentWindow();
}

AnimatedWindow* SceneMenu::CurrentWindow() const {
  for (auto it = activeWindows_.rbegin(); it != activeWindows_.rend(); ++it)
    if (*it) return it->Get();
  return nullptr;
}

std::vector<AnimatedWindow*> SceneMenu::Stack() const {
  std::vector<AnimatedWindow*> stack;
  for (const auto& w : activeWindows_)
    if (w) stack.push_back(w.Get());
  return stack;
}

std::vector<AnimatedWindow*> SceneMenu::HeldWindows() const {
  std::vector<AnimatedWindow*> held;
  for (const Held& h : windows_)
    if (AnimatedWindow* window = h.window.Get()) held.push_back(window);
  return held;
}

std::vector<AnimatedWindow*> SceneMenu::OpenWindows() const {
  std::vector<AnimatedWindow*> open = Stack();
  for (const Held& h : windows_) {
    AnimatedWindow* w = h.window.Get();
    // A held window that is also stacked is already listed, so it is not added twice.
    if (w && w->IsOpen() && std::find(open.begin(), open.end(), w) == open.end()) open.push_back(w);
  }
  return open;
}

bool SceneMenu::OnBack() {
  if (!CurrentWindow()) return false;
  CloseCurrentWindow();
  return true;
}

SceneMenu* SceneMenu::FindIn(engine::Node& root) {
  std::vector<engine::Node*> stack{&root};
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    if (auto* menu = dynamic_cast<SceneMenu*>(n)) return menu;
    // Children are pushed last to first, so the first child is popped next and its whole subtree
    // is searched before its siblings.
    for (std::size_t i = n->ChildCount(); i-- > 0;) stack.push_back(&n->Child(i));
  }
  return nullptr;
}

}  // namespace velvoria
