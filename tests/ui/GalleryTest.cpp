// The widget gallery: every widget kind is on it under a stable name, its bottom bar shows and hides the
// window from every direction, and pictures of it are written at 1080 x 1920 and 540 x 960 (at rest,
// with the window entering, shown, and with the second window stacked) for looking at.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiCanvas.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/Scenes.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

using engine::Vec2;

// Starts a fresh game on the gallery scene for each test case, then inspects its node tree or taps
// widgets found by name. One helper collects nodes by type, another taps a named widget, and a
// third builds the paths of the pictures. The waits between a tap and a check decide which part of
// a window's animation is seen, so their lengths are part of what is tested.
template <class T>
std::vector<T*> All(engine::Node& root) {
  std::vector<T*> found;
  std::vector<engine::Node*> stack{&root};
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    // The cast also matches classes derived from T, so a count covers subclasses as well.
    if (auto* t = dynamic_cast<T*>(n)) found.push_back(t);
    // Siblings come off the stack last first, so callers may rely on counts and membership but not
    // on order. Nothing here tests for active nodes, so hidden ones are counted too.
    for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
  }
  return found;
}

// Taps the centre of a widget through the real input path.
void Tap(testing::GameHarness& game, const std::string& name) {
  auto* widget = dynamic_cast<engine::UiNode*>(game.Find(name));
  // A failed ASSERT returns from this helper only, which avoids the null dereference below; the
  // calling test carries on.
  ASSERT_NE(widget, nullptr) << name;
  game.TapCanvas(widget->CanvasRect().Centre());
}

std::filesystem::path Output(const std::string& file) {
  // An existing folder is not an error, so the tests can call this repeatedly and in any order.
  std::filesystem::create_directories(UI_TEST_OUTPUT);
  return std::filesystem::path(UI_TEST_OUTPUT) / file;
}

TEST(GalleryTest, ShowsEveryWidgetKindUnderStableNames) {
  testing::GameHarness game({"--scene", "gallery"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  ASSERT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), kGallerySceneIndex);
  engine::Node& root = game.GetWorld().SceneRoot();
  EXPECT_EQ(All<engine::UiCanvas>(root).size(), 1u);
  EXPECT_GE(All<engine::Label>(root).size(), 25u);
  EXPECT_EQ(All<engine::Slider>(root).size(), 2u);
  EXPECT_EQ(All<engine::Toggle>(root).size(), 2u);
  EXPECT_EQ(All<engine::ScrollView>(root).size(), 1u);
  EXPECT_EQ(All<engine::Scrollbar>(root).size(), 1u);
  EXPECT_EQ(All<UIBackground>(root).size(), 1u);
  EXPECT_EQ(All<AnimatedWindow>(root).size(), 2u);
  int sliced = 0;
  // has_value() adds 1 or 0, so this counts the images that have a slice set.
  for (engine::Image* image : All<engine::Image>(root)) sliced += image->slice.has_value();
  EXPECT_GT(sliced, 30);
  std::set<std::string> names;
  int disabled = 0;
  for (engine::Button* button : All<engine::Button>(root)) {
    // insert().second is false for a name already in the set, which makes a duplicate fail.
    EXPECT_TRUE(names.insert(button->Name()).second) << "two buttons named " << button->Name();
    disabled += !button->Interactable();
  }
  EXPECT_EQ(disabled, 1);
  // The set holds button names only, so a widget of another kind with one of these names would not
  // satisfy the check.
  for (const char* name : {"OptionsButton", "HelpButton", "ShowFromTop", "ShowFromLeft", "ShowFromRight",
                           "HideToTop", "HideToLeft", "HideToRight", "HideToBottom", "OptionsHelp",
                           "OptionsOk", "OptionsClose", "HelpOk", "HowToPlayClose", "LevelButton20"})
    EXPECT_TRUE(names.count(name)) << name;
}

TEST(GalleryTest, TheBottomBarShowsAndHidesTheWindowFromEveryDirection) {
  testing::GameHarness game({"--scene", "gallery"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  auto* menu = dynamic_cast<GalleryMenu*>(SceneMenu::FindIn(game.GetWorld().SceneRoot()));
  ASSERT_NE(menu, nullptr);
  const AnimatedWindow& window = *menu->window;
  struct Step {
    const char* button;
    const char* moving;  // the state the window passes through
    float x, y;          // the sign of its offset on the way
    const char* rests;
  };
  // The steps share one game, so order matters: each show needs the window at rest off screen, and
  // each hide needs it shown.
  const Step steps[] = {
      {"ShowFromTop", "ShowTop", 0, 1, "Active"},     {"HideToLeft", "HideLeft", -1, 0, "NotActive"},
      {"ShowFromLeft", "ShowLeft", -1, 0, "Active"},  {"HideToRight", "HideRight", 1, 0, "NotActive"},
      {"ShowFromRight", "ShowRight", 1, 0, "Active"}, {"HideToBottom", "HideBottom", 0, -1, "NotActive"},
      {"ShowFromTop", "ShowTop", 0, 1, "Active"},     {"HideToTop", "HideTop", 0, 1, "NotActive"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    Tap(game, s.button);
    game.Seconds(0.36);  // the press, then most of the move
    EXPECT_EQ(window.animator->GetCurrentStateName(), s.moving);
    const Vec2 at = window.LocalPosition();
    // Offsets within one unit count as 0, so -300 gives -1 while 0.4 gives 0. This also proves
    // that the other axis stays still.
    EXPECT_EQ(at.x > 1 ? 1.0f : at.x < -1 ? -1.0f : 0.0f, s.x);
    EXPECT_EQ(at.y > 1 ? 1.0f : at.y < -1 ? -1.0f : 0.0f, s.y);
    // At 0.96 s after the tap the window must have settled, ready for the next step.
    game.Seconds(0.6);
    EXPECT_EQ(window.animator->GetCurrentStateName(), s.rests);
  }
  EXPECT_TRUE(menu->Stack().empty()) << "the bottom bar works outside the stack";
}

TEST(GalleryTest, PicturesAtBothSizes) {
  for (const char* size : {"1080x1920", "540x960"}) {
    SCOPED_TRACE(size);
    testing::GameHarness game({"--scene", "gallery", "--window", size});
    ASSERT_TRUE(game.Started());
    game.Frames(3);
    // A std::string lets the file names below be joined with +, which two C strings do not allow.
    const std::string tag = size;
    EXPECT_TRUE(game.Screenshot(Output("gallery_" + tag + "_rest.png")));
    Tap(game, "OptionsButton");
    // Shorter than the 0.36 s at which the test above still finds a window moving, so the picture
    // catches it on its way in.
    game.Seconds(0.25);
    EXPECT_TRUE(game.Screenshot(Output("gallery_" + tag + "_window_entering.png")));
    game.Seconds(0.6);
    EXPECT_TRUE(game.Screenshot(Output("gallery_" + tag + "_window.png")));
    // This button belongs to the window just opened, so the tap has to wait until that window has
    // arrived.
    Tap(game, "OptionsHelp");
    game.Seconds(0.8);
    EXPECT_TRUE(game.Screenshot(Output("gallery_" + tag + "_stacked.png")));
    // The dimmer covers the screen behind the windows: the top bar's corner is darkened.
    const engine::Color corner = game.GetEngine().Target()->ReadPixel(4, 4);
    // The three channels are summed: 50 + 50 + 49 = 149 passes, 50 each does not.
    EXPECT_LT(int(corner.r) + corner.g + corner.b, 150);
  }
}

}  // namespace
}  // namespace velvoria
