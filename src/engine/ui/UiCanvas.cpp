/*
 * Keeps a tree's root rectangle equal to what the camera shows, lays out the widgets below it, and
 * joins the input router while enabled.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiInputRouter.h"

namespace velvoria::engine {

UiCanvas::UiCanvas(std::string name) : UiNode(std::move(name), Camera::kCanvasSize) {
  overrideSorting = true;
}

Rect UiCanvas::ReferenceRect() {
  return {Camera::kCanvasSize * -0.5f, Camera::kCanvasSize * 0.5f};
}

void UiCanvas::Layout() {
  // Comes before LayoutChildren because widgets below take their direction from this node, which
  // ApplyLayout never visits in that walk.
  ResolveDirection();
  if (const Camera* camera = GetWorld() ? W().GetServices().camera : nullptr) {
    const Vec2 visible = camera->VisibleCanvasHalfExtent() * 2.0f;
    if (!(visible == size)) {
      size = visible;
      OnRectChanged();
    }
  }
  LayoutChildren();
}

void UiCanvas::Awake() {
  Layout();
}

void UiCanvas::OnEnable() {
  UiInputRouter::Of(W()).Register(*this);
}

void UiCanvas::OnDisable() {
  // At shutdown the router may already be gone: never make one then.
  if (UiInputRouter* router = UiInputRouter::Find(W())) router->Unregister(*this);
}

}  // namespace velvoria::engine
