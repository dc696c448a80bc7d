// Every text of every screen and window, in every language, laid out as the game lays it out and
// measured (no pictures): each label's text lies inside its box and none is shrunk below the
// readable size. The scenes' menus name their windows, so a window added to a menu is checked too.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/TextsOnScreen.h"
#include "game/services/Languages.h"
#include "game/services/Localisation.h"
#include "game/ui/SceneMenu.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

bool Inside(const engine::Node& node, const engine::Node& ancestor) {
  for (const engine::Node* n = &node; n; n = n->Parent())
    if (n == &ancestor) return true;
  return false;
}

std::string PathOf(const engine::Node& node) {
  std::string path = node.Name();
  for (const engine::Node* n = node.Parent(); n && n->Parent(); n = n->Parent())
    path = n->Name() + "/" + path;
  return path;
}

// The labels drawn now (inside `within` when given) that break a rule, one line each.
std::vector<std::string> Faults(engine::World& world, const engine::Node* within) {
  std::vector<std::string> faults;
  for (const engine::ShownText& t : engine::TextsOnScreen(world)) {
    if (within && !Inside(*t.label, *within)) continue;
    std::ostringstream fault;
    if (!t.fits)
      fault << "does not fit: text " << t.textSize.x << " x " << t.textSize.y << " in a box of "
            << t.label->size.x << " x " << t.label->size.y << " at " << t.fontPixels << " px";
    else if (t.label->shrinkToFit && t.label->DrawnFontSize() < engine::Label::kReadableFontSize - 0.05f)
      fault << "shrunk to " << t.fontPixels << " px";
    if (!fault.str().empty()) faults.push_back(PathOf(*t.label) + " \"" + t.text + "\": " + fault.str());
  }
  return faults;
}

// Frames until no window of the menu moves (and a few more for what opens with them).
// (A window starts moving in the frame after it is asked to.)
void Settle(testing::GameHarness& game, SceneMenu* menu) {
  game.Frames(2);
  for (int i = 0; i < 600 && menu && menu->IsWindowsMoving(); ++i) game.Frames(1);
  game.Frames(3);
}

// Closes the menu's windows, the top one at a time as the player would, until none is open.
void CloseAll(testing::GameHarness& game, SceneMenu& menu) {
  for (int i = 0; i < 8 && !menu.Stack().empty(); ++i) {
    menu.CloseAllWindows();
    Settle(game, &menu);
  }
}

class TextFitTest : public ::testing::TestWithParam<std::string_view> {
 protected:
  void SetUp() override {
    Localisation::Reset();
    Localisation::SetLanguageSource([name = std::string(GetParam())] { return name; });
  }
  void TearDown() override { Localisation::Reset(); }

  // Opens the scene, checks its screen, then opens each window its menu holds and checks it.
  void CheckScene(std::vector<std::string> args, const std::string& scene, const char* window) {
    SCOPED_TRACE(scene + " at " + window);
    args.insert(args.end(), {"--window", window, "--now", "2025-03-14T10:00:00"});
    testing::GameHarness game(args);
    ASSERT_TRUE(game.Started());
    game.GetEngine().SetFramesDrawn(false);
    game.Seconds(2.0);  // the scene's own opening (loading panel, banners) is over
    SceneMenu* menu = SceneMenu::FindIn(game.GetWorld().SceneRoot());
    if (menu) CloseAll(game, *menu);
    for (const std::string& fault : Faults(game.GetWorld(), nullptr)) ADD_FAILURE() << scene << ": " << fault;
    ASSERT_NE(menu, nullptr);
    for (AnimatedWindow* window : menu->HeldWindows()) {
      CloseAll(game, *menu);
      ASSERT_TRUE(menu->Stack().empty());
      menu->ShowWindow(*window);
      Settle(game, menu);
      EXPECT_TRUE(window->IsActive()) << scene << ": " << window->ClassName() << " did not open";
      for (const std::string& fault : Faults(game.GetWorld(), window))
        ADD_FAILURE() << scene << ", " << window->ClassName() << ": " << fault;
    }
  }
};

// The languages also checked at the canvas's own size, where fonts are hinted differently: one of each
// kind of script and the longest words.
bool CheckedLarge(std::string_view language) {
  for (std::string_view name : {"English", "German", "Russian", "Greek", "Arabic", "Hebrew", "Thai",
                                "Japanese", "Korean", "Chinese", "Finnish"})
    if (name == language) return true;
  return false;
}

TEST_P(TextFitTest, EveryTextOfEveryWindowFitsItsBox) {
  // The smallest window the game is made for, where sizes are closest to the readable minimum; the
  // boxes scale with the window, so a larger one differs only by the fonts' hinting.
  std::vector<const char*> windows = {"540x960"};
  if (CheckedLarge(GetParam())) windows.push_back("1080x1920");
  for (const char* window : windows) {
    CheckScene({"--scene", "windows"}, "windows gallery", window);
    CheckScene({"--scene", "start"}, "start screen", window);
    CheckScene({"--scene", "map"}, "map", window);
    CheckScene({"--level", "6"}, "game screen", window);
  }
}

std::vector<std::string_view> ShippedLanguages() {
  std::vector<std::string_view> names;
  for (const LanguageInfo& info : kLanguageTable)
    if (info.language != Languages::Undefined && info.language != Languages::Unknown)
      names.push_back(info.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextFitTest, ::testing::ValuesIn(ShippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace velvoria
