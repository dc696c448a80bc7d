// The game in a real window on a virtual X server (run by xvfb-run, see CMakeLists.txt): after the
// window is resized, goes full screen (as F11 or --fullscreen do) and comes back, every pixel of the
// window is drawn again, at the new size, with the board laid out for it; with either renderer. A
// virtual server has no graphics processor, so the game picks the software renderer there by itself,
// and its window keeps the picture between frames.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace velvoria {
namespace {

namespace fs = std::filesystem;

const engine::Color kBackdrop = engine::Color::Rgb(0x232448);  // the game scene's

class WindowTest : public ::testing::TestWithParam<std::string> {
 protected:
  WindowTest() {
    char pattern[] = "/tmp/velvoria-window-XXXXXX";
    profile_ = mkdtemp(pattern);
  }
  ~WindowTest() override {
    game_.reset();
    std::error_code ec;
    fs::remove_all(profile_, ec);
  }

  // Opens level 1 in a window, as `velvoria --level 1 ...` does.
  void Open(std::vector<std::string> extra = {}) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || std::string(driver) != "x11")
      GTEST_SKIP() << "runs under xvfb-run with SDL_VIDEODRIVER=x11";
    std::vector<std::string> args = {"--profile", profile_.string(), "--level", "1", "--seed", "3"};
    if (!GetParam().empty()) args.insert(args.end(), {"--renderer", GetParam()});
    args.insert(args.end(), extra.begin(), extra.end());
    app::ParseResult parsed = app::ParseCommandLine(args);
    ASSERT_EQ(parsed.error, "");
    game_ = std::make_unique<app::Game>(parsed.options);
    std::string error;
    ASSERT_TRUE(game_->Init(error)) << error;
    Frames(10);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_->StepFrame();
  }
  engine::RenderTarget& Target() { return *game_->GetEngine().Target(); }

  // Runs frames until the drawing area has the size (the X server answers between frames).
  void WaitForSize(engine::IntSize size) {
    for (int i = 0; i < 120 && Target().PixelSize() != size; ++i) Frames(1);
    ASSERT_EQ(Target().PixelSize(), size);
    Frames(2);
  }

  // Draws a frame and checks that the whole window shows it: the backdrop in every corner and along
  // every edge, the board in the middle, and the camera and the canvas sized for the window.
  void ExpectWholeWindowDrawn(const std::string& when) {
    SCOPED_TRACE(when);
    // The game screen's panels hug the window's edges: the backdrop is looked at without them.
    if (engine::Node* screen = game_->GetEngine().GetWorld().SceneRoot().Find("GameCanvas")) {
      screen->SetActive(false);
      Frames(1);
    }
    const engine::IntSize size = Target().PixelSize();
    const fs::path shot = profile_ / "shot.png";
    ASSERT_TRUE(game_->GetEngine().Screenshot(shot));
    EXPECT_EQ(game_->GetEngine().GetCamera().Viewport(), engine::Vec2(float(size.width), float(size.height)));
    const int w = size.width, h = size.height;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0},
                                                        {w - 1, 0},
                                                        {0, h - 1},
                                                        {w - 1, h - 1},
                                                        {w / 2, 0},
                                                        {w / 2, h - 1},
                                                        {0, h / 2},
                                                        {w - 1, h / 2}}) {
      const engine::Color c = Target().ReadPixel(x, y);
      EXPECT_EQ(c, kBackdrop) << "pixel " << x << "," << y << " of " << w << "x" << h << " is " << int(c.r)
                              << "," << int(c.g) << "," << int(c.b) << "," << int(c.a);
    }
    EXPECT_NE(Target().ReadPixel(w / 2, h / 2), kBackdrop) << "the board sits in the middle";
  }

  fs::path profile_;
  std::unique_ptr<app::Game> game_;
};

TEST_P(WindowTest, AResizedWindowIsDrawnWholeAtItsNewSize) {
  Open();
  ASSERT_EQ(Target().PixelSize(), (engine::IntSize{540, 960}));
  ExpectWholeWindowDrawn("as opened");
  for (engine::IntSize size :
       {engine::IntSize{1000, 800}, engine::IntSize{500, 1000}, engine::IntSize{720, 1000}}) {
    SDL_SetWindowSize(Target().Window(), size.width, size.height);
    WaitForSize(size);
    ExpectWholeWindowDrawn("resized to " + std::to_string(size.width) + "x" + std::to_string(size.height));
  }
}

TEST_P(WindowTest, FullScreenCoversTheDisplayAndLeavingItRestoresTheWindow) {
  Open();
  SDL_SetWindowSize(Target().Window(), 600, 900);
  WaitForSize({600, 900});
  Target().ToggleFullscreen();  // what F11 does
  EXPECT_TRUE(Target().IsFullscreen());
  WaitForSize({1920, 1080});
  ExpectWholeWindowDrawn("full screen");
  Target().ToggleFullscreen();
  EXPECT_FALSE(Target().IsFullscreen());
  WaitForSize({600, 900});
  ExpectWholeWindowDrawn("back in a window");
}

TEST_P(WindowTest, StartingInFullScreenCoversTheDisplay) {
  Open({"--fullscreen"});
  EXPECT_TRUE(Target().IsFullscreen());
  WaitForSize({1920, 1080});
  ExpectWholeWindowDrawn("started full screen");
}

// Tests that do not depend on the renderer, or ask for software windows only.
using WindowSoundTest = WindowTest;
using SoftwareWindowTest = WindowTest;

// A player's desktop without a sound card: SDL picks its own driver and the game says so in one line,
// with no lines of the sound libraries' own.
TEST_P(WindowSoundTest, WithoutASoundCardTheGameSaysSoInOneLineAtMost) {
  const char* was = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = was ? was : "";
  unsetenv("SDL_AUDIODRIVER");
  ::testing::internal::CaptureStderr();
  Open();
  game_.reset();
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (was) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  if (HasFatalFailure() || IsSkipped()) return;
  EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << err;
  if (!err.empty()) {
    EXPECT_EQ(err.rfind("velvoria: ", 0), 0u) << err;
    EXPECT_NE(err.find("playing without sound\n"), std::string::npos) << err;
  }
}

// The window is drawn by the software renderer when the display has no graphics processor (here), and
// its picture is kept: a frame that changes a little redraws only that, and what the window then holds
// is what a whole redraw of the same moment shows.
TEST_P(SoftwareWindowTest, ASoftwareWindowRedrawsOnlyWhatChanged) {
  Open();
  ASSERT_TRUE(Target().IsSoftware());
  ASSERT_TRUE(Target().KeepsPicture());
  const engine::IntSize size = Target().PixelSize();
  const long whole = long(size.width) * size.height;
  // The level-start banner goes; then the idle board's small animations change a little a frame.
  bool partial = false;
  for (int i = 0; i < 600 && !partial; ++i) {
    Frames(1);
    const auto& frame = game_->GetEngine().GetRenderer()->LastFrame();
    partial = !frame.unchanged && frame.redrawnPixels > 0 && frame.redrawnPixels < whole / 4;
  }
  ASSERT_TRUE(partial) << "no frame redrew a part of the window";
  const fs::path kept = profile_ / "kept.png", redrawn = profile_ / "redrawn.png";
  ASSERT_TRUE(Target().SavePng(kept));
  ASSERT_TRUE(game_->GetEngine().Screenshot(redrawn));  // the same moment drawn whole
  SDL_Surface* a = IMG_Load(kept.c_str());
  SDL_Surface* b = IMG_Load(redrawn.c_str());
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->w, b->w);
  ASSERT_EQ(a->h, b->h);
  ASSERT_EQ(a->format->format, b->format->format);
  int differing = 0;
  for (int y = 0; y < a->h; ++y)
    differing += std::memcmp(static_cast<std::uint8_t*>(a->pixels) + std::size_t(y) * a->pitch,
                             static_cast<std::uint8_t*>(b->pixels) + std::size_t(y) * b->pitch,
                             std::size_t(a->w) * a->format->BytesPerPixel) != 0;
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  EXPECT_EQ(differing, 0) << "rows of the kept picture differ from a whole redraw";
}

// "" is the game's own choice (the software renderer on this server).
std::string RendererName(const ::testing::TestParamInfo<std::string>& info) {
  return info.param.empty() ? std::string("Automatic") : info.param;
}
INSTANTIATE_TEST_SUITE_P(Renderers, WindowTest, ::testing::Values("", "gpu", "software"), RendererName);
INSTANTIATE_TEST_SUITE_P(Renderers, SoftwareWindowTest, ::testing::Values("", "software"), RendererName);
INSTANTIATE_TEST_SUITE_P(GameChoice, WindowSoundTest, ::testing::Values(""), RendererName);

}  // namespace
}  // namespace velvoria
