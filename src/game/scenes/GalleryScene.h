#pragma once
// The widget gallery (--scene gallery): every interface widget on one screen, for screenshots and for
// trying them by hand. A top bar hugging the window's top edge opens a window through the scene menu's
// stack (gear) and stacks a second over it (inside the first); buttons in their three looks, a switch,
// a slider and a scrolling list of levels with its scrollbar fill the middle; a bar along the bottom
// edge shows and hides the window from every direction without the stack. The back key closes the
// stacked windows in order.

#include <string_view>

#include "engine/core/Node.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/SceneMenu.h"

namespace velvoria {

// The gallery's first window: a title, a sound switch and a music slider, a button that stacks the
// help window over it, and OK and close buttons.
class GalleryWindow : public AnimatedWindow {
 public:
  GalleryWindow();
  std::string_view ClassName() const override { return "GalleryWindow"; }
};

// The second window, stacked over the first from the right: a title, a help text and a picture of a
// merge, with OK and close buttons.
class GalleryHelpWindow : public AnimatedWindow {
 public:
  GalleryHelpWindow();
  std::string_view ClassName() const override { return "GalleryHelpWindow"; }
};

// The gallery's scene menu: the window stack, the close buttons' rule (a window open outside the stack
// is hidden to the top) and the back key.
class GalleryMenu : public SceneMenu {
 public:
  GalleryMenu() : SceneMenu("GalleryMenu") {}

  GalleryWindow* window = nullptr;
  GalleryHelpWindow* helpWindow = nullptr;

  // Closes `w`: the stack's top window through the stack, any other by hiding it to the top.
  void Close(AnimatedWindow& w);
};

void BuildGalleryScene(engine::Node& sceneRoot);

}  // namespace velvoria
