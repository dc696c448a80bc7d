/*
 * Render targets are drawn to and read back, first offscreen and then in a window on SDL's dummy
 * driver. A target is created, cleared and filled through its SDL renderer, and its pixels are
 * checked with ReadPixel or through a saved PNG. The tests share SDL's process-wide video state:
 * the offscreen test needs it uninitialised, and the window test checks that it is released again.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/RenderTarget.h"

namespace velvoria::engine {
namespace {

using testing::TempDir;

// Draws straight on the SDL renderer, whose draw colour stays changed afterwards.
void Fill(RenderTarget& target, SDL_Rect rect, Color c) {
  SDL_SetRenderDrawColor(target.Sdl(), c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(target.Sdl(), &rect);
}

TEST(RenderTarget, OffscreenNeedsNoVideoSubsystem) {
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  std::unique_ptr<RenderTarget> target = RenderTarget::CreateOffscreen(64, 48);
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->IsOffscreen());
  EXPECT_EQ(target->Window(), nullptr);
  // SDL gives no real window the ID 0, so it can stand for having none.
  EXPECT_EQ(target->WindowId(), 0u);
  EXPECT_EQ(target->PixelSize(), (IntSize{64, 48}));
  EXPECT_EQ(target->WindowSize(), (IntSize{64, 48}));
  target->Clear(Color::Rgb(0x204060));
  // Covers pixels 10 to 14 both ways, so (12, 12) lies inside and (0, 0) keeps the background.
  Fill(*target, {10, 10, 5, 5}, Color::Rgb(0xff0000));
  target->Present();
  EXPECT_EQ(target->ReadPixel(0, 0), Color::Rgb(0x204060));
  EXPECT_EQ(target->ReadPixel(12, 12), Color::Rgb(0xff0000));
  EXPECT_EQ(target->ReadPixel(-1, 0), Color::Clear());
  // Valid columns run from 0 to 63, so 64 is the first one outside; such reads give the clear
  // colour.
  EXPECT_EQ(target->ReadPixel(64, 0), Color::Clear());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  // Full screen has no meaning offscreen.
  target->ToggleFullscreen();
  EXPECT_FALSE(target->IsFullscreen());
}

TEST(RenderTarget, OffscreenRefusesNonsenseSizes) {
  // Spelling out the first pair gives the list its element type, which the bare braces after it
  // cannot supply.
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 5}, {100000, 10}}) {
    std::string error;
    EXPECT_FALSE(RenderTarget::CreateOffscreen(w, h, &error)) << w << "x" << h;
    EXPECT_FALSE(error.empty());
  }
}

TEST(RenderTarget, ScreenshotIsAPngOfThePicture) {
  TempDir dir;
  std::unique_ptr<RenderTarget> target = RenderTarget::CreateOffscreen(32, 16);
  ASSERT_TRUE(target);
  target->Clear(Color::Rgb(0x000000));
  Fill(*target, {0, 0, 16, 16}, Color::Rgb(0x10ff20));
  target->Present();
  std::filesystem::path file = dir.Path() / "shot.png";
  ASSERT_TRUE(target->SavePng(file));
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  // The loaded surface may have another pixel layout, so it is converted to 32-bit ARGB before
  // being read as integers.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 32);
  EXPECT_EQ(argb->h, 16);
  auto pixel = [argb](int x, int y) {
    // The pitch is in bytes and may include padding, so it is divided by 4 to step rows. With a
    // pitch of 128, (20, 3) is index 3 * 32 + 20 = 116. The mask drops alpha.
    return static_cast<const std::uint32_t*>(argb->pixels)[std::size_t(y) * (argb->pitch / 4) + x] &
           0xffffffu;
  };
  EXPECT_EQ(pixel(3, 3), 0x10ff20u);
  EXPECT_EQ(pixel(20, 3), 0x000000u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(loaded);

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(target->SavePng(dir.Path() / "no" / "such" / "folder" / "shot.png"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write"), std::string::npos);

  // A write the disk refuses fails the save, where the PNG writer alone reported it saved.
  std::filesystem::create_symlink("/dev/full", dir.Path() / "full.png");
  ::testing::internal::CaptureStderr();
  // Opening /dev/full succeeds and only writing to it fails, so the error appears after the file
  // is already open.
  EXPECT_FALSE(target->SavePng(dir.Path() / "full.png"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("No space left on device"), std::string::npos);
}

TEST(RenderTarget, OffscreenResizeGivesANewRenderer) {
  std::unique_ptr<RenderTarget> target = RenderTarget::CreateOffscreen(20, 20);
  ASSERT_TRUE(target);
  std::uint32_t generation = target->Generation();
  ASSERT_TRUE(target->ResizeOffscreen(40, 30));
  // SDL textures belong to the renderer that made them, so a changed generation tells their
  // holders to make them again.
  EXPECT_NE(target->Generation(), generation);
  EXPECT_EQ(target->PixelSize(), (IntSize{40, 30}));
  // A refused resize must leave the old target usable, which the drawing below confirms up to its
  // last pixel, (39, 29).
  EXPECT_FALSE(target->ResizeOffscreen(0, 30));
  EXPECT_EQ(target->PixelSize(), (IntSize{40, 30}));
  target->Clear(Color::Rgb(0x123456));
  target->Present();
  EXPECT_EQ(target->ReadPixel(39, 29), Color::Rgb(0x123456));
}

// Under SDL's dummy video driver (as the tests run) a window opens with the software fallback.
TEST(RenderTarget, WindowOpensOnTheDummyDriverWithTheSoftwareFallback) {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
  std::string error;
  std::unique_ptr<RenderTarget> window = RenderTarget::OpenWindow({}, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->IsOffscreen());
  EXPECT_TRUE(window->IsSoftware());
  EXPECT_NE(window->WindowId(), 0u);
  EXPECT_STREQ(SDL_GetWindowTitle(window->Window()), "Velvoria");
  IntSize size = window->PixelSize();
  // The width divides the ratio below, so a zero has to stop the test here. A 540 by 960 window
  // gives 1.778, and the tolerance leaves room for whole-pixel rounding.
  ASSERT_GT(size.width, 0);
  // Portrait 9:16, possibly shrunk to fit the (dummy) display.
  EXPECT_NEAR(float(size.height) / float(size.width), 16.0f / 9.0f, 0.02f);
  EXPECT_LE(size.height, 960);
  EXPECT_EQ(window->WindowToPixel({10.0f, 20.0f}), Vec2(10.0f, 20.0f))
      << "no HiDPI scale on the dummy driver";

  window->ToggleFullscreen();
  EXPECT_TRUE(window->IsFullscreen());
  EXPECT_GT(window->PixelSize().width, 0) << "the drawable size is read again";
  window->ToggleFullscreen();
  EXPECT_FALSE(window->IsFullscreen());

  window->Clear(Color::Rgb(0x335577));
  // SDL does not promise the back buffer's contents after a present, so the pixel is read first.
  EXPECT_EQ(window->ReadPixel(1, 1), Color::Rgb(0x335577)) << "read back before presenting";
  window->Present();
  // The window is destroyed here rather than at the end of the scope, so that the check below sees
  // the state after its release.
  window.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window's video subsystem is released with it";
}

}  // namespace
}  // namespace velvoria::engine
