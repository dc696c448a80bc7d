/*
 * Adjusts a parent widget from a child node: the components look for their target by a
 * dynamic_cast of Parent(), and leave the widget alone when it is of another type. ResizableImage
 * takes sprite sizes from the UiMetrics service, WindowAnimation runs one coroutine at a time
 * through Begin and Move, and PopupWindow works out its height from the clock in Update.
 */
#include "engine/ui/Components.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiMetrics.h"

namespace velvoria::engine {

// ---- ResizableImage

ResizableImage::ResizableImage(std::string name) : Node(std::move(name)) {}

void ResizableImage::Awake() {
  image_ = dynamic_cast<Image*>(Parent());
}

void ResizableImage::Resize(const std::string& sprite) {
  UiMetrics* metrics = GetWorld() ? W().GetServices().uiMetrics : nullptr;
  const std::optional<Vec2> bounds = metrics ? metrics->SpriteSize(sprite) : std::nullopt;
  // The negated test also turns away NaN sizes; in all these cases the image keeps the size it
  // had.
  if (!image_ || !bounds || !(bounds->x > 0 && bounds->y > 0)) return;
  // A 64 x 32 sprite at height 100 makes the image 200 x 100.
  image_->size = {imageHeight * bounds->x / bounds->y, imageHeight};
}

void ResizableImage::SetSprite(const std::string& sprite) {
  if (!image_) return;
  if (!sprite.empty()) Resize(sprite);
  image_->sprite = sprite;
}

void ResizableImage::SetImageHeight(float height) {
  imageHeight = height;
  if (image_ && !image_->sprite.empty()) Resize(image_->sprite);
}

// ---- WindowAnimation

WindowAnimation::WindowAnimation(std::string name) : Node(std::move(name)) {}

void WindowAnimation::Start() {
  Panel();
}

UiNode* WindowAnimation::Panel() {
  // Looked up when first needed, so a move asked for before Start still finds the panel.
  if (!rectTransform) rectTransform = dynamic_cast<UiNode*>(Parent());
  return rectTransform;
}

bool WindowAnimation::Moving() const {
  return IsRoutineRunning(move_);
}

void WindowAnimation::Begin(Vec2 from, Vec2 to, bool raiseHide) {
  if (!Panel()) return;
  // A hide stopped here never reaches its Invoke, so Hide is not raised for a move that was
  // replaced.
  StopRoutine(move_);
  move_ = StartRoutine(Move(from, to, raiseHide));
}

Routine WindowAnimation::Move(Vec2 from, Vec2 to, bool raiseHide) {
  UiNode& panel = *rectTransform;
  panel.SetAnchoredPosition(from);
  // A straight move that never overshoots, a step a frame from the next frame on; it ends in the first
  // frame that finds the panel there (the frame after its last step).
  co_await NextFrame();
  while (!(panel.AnchoredPosition() == to)) {
    const float step = moveSpeed * W().GetTime().DeltaTime();
    panel.SetAnchoredPosition(Vec2::MoveTowards(panel.AnchoredPosition(), to, step));
    co_await NextFrame();
  }
  if (raiseHide) Hide.Invoke();
}

void WindowAnimation::AppearFroTop() {
  Appear.Invoke();
  Begin(topPosition, centerPosition, false);
}

void WindowAnimation::AppearFromRight() {
  Appear.Invoke();
  Begin(rightPosition, centerPosition, false);
}

void WindowAnimation::AppearFromLeft() {
  Appear.Invoke();
  Begin(leftPosition, centerPosition, false);
}

void WindowAnimation::HideToTop() {
  Begin(centerPosition, topPosition, true);
}

void WindowAnimation::HideToRight() {
  Begin(centerPosition, rightPosition, true);
}

void WindowAnimation::HideToLelft() {
  Begin(centerPosition, leftPosition, true);
}

// ---- PopupWindow

PopupWindow::PopupWindow(std::string name) : Node(std::move(name)) {}

UiNode* PopupWindow::Panel() {
  return dynamic_cast<UiNode*>(Parent());
}

double PopupWindow::Now() const {
  return GetWorld() ? W().GetTime().RealtimeSinceStartup() : 0.0;
}

void PopupWindow::Awake() {
  if (UiNode* panel = Panel()) {
    // Read once, before OnEnable moves the panel; read at each drop, it could take a place in
    // mid-fall as the target.
    targetPosition = panel->AnchoredPosition();
    startPosition = {targetPosition.x, 1500.0f};
  }
}

void PopupWindow::OnEnable() {
  UiNode* panel = Panel();
  if (!panel) return;
  animateDown = true;
  reaTime = Now();
  panel->SetAnchoredPosition(startPosition);
}

void PopupWindow::Update() {
  UiNode* panel = Panel();
  if (!animateDown || !panel) return;
  // Subtracted as doubles before narrowing, so a long uptime does not coarsen the elapsed time.
  const float t = float(Now() - reaTime);
  // With moveSpeed 10 and a target at y 0 this is 1500 - 300 t², which lands after about 2.24 s.
  const float y = startPosition.y - 30.0f * moveSpeed * t * t;
  if (targetPosition.y >= y) {
    panel->SetAnchoredPosition(targetPosition);
    animateDown = false;
  } else {
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, y});
  }
}

// ---- FakeScrollBar

FakeScrollBar::FakeScrollBar(std::string name) : Node(std::move(name)) {}

void FakeScrollBar::Awake() {
  // Size 0 still leaves the handle the least length that Scrollbar::HandleLength allows.
  if (auto* bar = dynamic_cast<Scrollbar*>(Parent())) bar->SetSize(0.0f);
}

}  // namespace velvoria::engine
