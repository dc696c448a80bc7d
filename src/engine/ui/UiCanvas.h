#pragma once
// The root of one interface tree: its rectangle is the whole window in canvas units (the 1080 x 1920
// reference canvas, scaled uniformly to fit and centred, plus the letterbox on the longer axis), so
// widgets anchored to its edges hug the window's edges. It draws its tree in its own sorting layer and
// order, takes part in the input router's routing, and is offered the back key. A scene usually has
// one; over-everything layers (the ad card) bring their own.

#include <functional>
#include <string>

#include "engine/ui/UiNode.h"

namespace velvoria::engine {

class UiCanvas : public UiNode {
 public:
  explicit UiCanvas(std::string name = "Canvas");

  // The back key, offered to the top-most canvas first when it goes down; true when it was handled,
  // and then no canvas below hears of it. The scene menus answer it.
  std::function<bool()> onBack;

  // The reference canvas inside the window: 1080 x 1920 around the centre.
  static Rect ReferenceRect();
  // Fits the rectangle to the window and lays out the whole tree.
  void Layout();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace velvoria::engine
