#pragma once
// Where frames are drawn: a real SDL window (resizable, HiDPI aware, desktop full screen on request,
// vsync) or an offscreen surface drawn by SDL's software renderer, which needs no display at all.
// The runtime owns one and polls the window's events itself; it calls Resized() when the window
// reports a size change. Tests and the --screenshot option read its pixels back.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace velvoria::engine {

struct IntSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const IntSize&) const = default;
};

// How a window's frames are drawn. On a graphics processor, through SDL's accelerated renderer. Without
// one, Mesa would emulate that on the CPU (llvmpipe: some 56 MB of LLVM's code and a shader compiler for
// every new kind of draw), which draws our 2D frames no faster than SDL's own software renderer and
// holds far more memory; the software renderer also keeps its picture between frames, so a changed
// frame redraws only its changed regions, as offscreen.
enum class WindowDrawing {
  Automatic,  // the accelerated renderer when the display draws GL on a graphics processor
  Gpu,        // the accelerated renderer whatever it runs on (software if there is none)
  Software,   // SDL's software renderer, shown straight through the window system
};

struct WindowOptions {
  std::string title = "Velvoria";
  int width = 540;  // window size in screen points (HiDPI displays draw more pixels)
  int height = 960;
  bool fullscreen = false;  // desktop full screen
  bool vsync = true;
  WindowDrawing drawing = WindowDrawing::Automatic;
};

class RenderTarget {
 public:
  // Opens a window with an accelerated vsync renderer or SDL's software renderer (see WindowDrawing); the
  // software renderer also stands in when no accelerated one can be made.
  // A window larger than the display's usable area is shrunk to fit, keeping its aspect.
  // Null when no window can be made; `error` then says why.
  static std::unique_ptr<RenderTarget> OpenWindow(const WindowOptions& options, std::string* error = nullptr);
  // A surface of `width` x `height` pixels with a software renderer; null only for a bad size.
  static std::unique_ptr<RenderTarget> CreateOffscreen(int width, int height, std::string* error = nullptr);

  struct Private {};
  explicit RenderTarget(Private) {}
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // The SDL objects, for the renderer (and the runtime's event handling: match events by WindowId()).
  SDL_Renderer* Sdl() const { return renderer_; }
  SDL_Window* Window() const { return window_; }
  std::uint32_t WindowId() const;
  bool IsOffscreen() const { return window_ == nullptr; }
  bool IsSoftware() const { return software_; }
  // True when the picture stays as drawn after Present(), so the next frame may redraw only what
  // changed: offscreen surfaces and windows drawn by the software renderer (its picture is the window's
  // own surface, which SDL copies to the screen). An accelerated window's back buffer is undefined
  // after a swap.
  bool KeepsPicture() const { return software_; }
  // The offscreen picture's pixels (ARGB8888) the software renderer draws into; null for a window.
  // Flush the renderer before touching them.
  SDL_Surface* OffscreenSurface() const { return surface_; }
  // Changes whenever the SDL renderer is replaced (an offscreen resize): textures made for the old one
  // are gone, so texture caches compare this and start afresh.
  std::uint32_t Generation() const { return generation_; }

  // Size of the drawing area in pixels (the drawable size of a HiDPI window, not its size in points).
  IntSize PixelSize() const { return pixelSize_; }
  // Window size in points, the unit of SDL's mouse and touch coordinates (same as PixelSize offscreen).
  IntSize WindowSize() const;
  // A mouse position in window points turned into drawable pixels.
  Vec2 WindowToPixel(Vec2 point) const;

  // Reads the drawing area's size again and makes the whole of it the renderer's viewport; true when
  // the size changed. The runtime calls it every frame, so a resize, a change of display scale or a
  // switch to full screen is drawn at the new size from the next frame on, whether or not SDL sent an
  // event for it.
  bool Resized();
  // Gives the offscreen surface a new size (its content is lost); false for a window or a bad size.
  bool ResizeOffscreen(int width, int height);

  // Desktop full screen; a no-op offscreen. Going full screen first makes the window cover its display
  // (borderless), since a bare X server with no window manager (Xvfb) never answers the request and
  // would leave the window at its old size; leaving restores the window's earlier size and place.
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
  bool IsFullscreen() const;

  // One frame: clear, (the renderer draws), then present. Offscreen, Present() finishes drawing into
  // the surface. Read pixels or save a screenshot before Present() on a window, after it offscreen.
  void Clear(Color color);
  void Present();

  // The current picture as a PNG file; false with a message on standard error if it cannot be written.
  bool SavePng(const std::filesystem::path& path) const;
  // One pixel of the current picture; clear for coordinates outside it.
  Color ReadPixel(int x, int y) const;

 private:
  SDL_Surface* Snapshot() const;  // a copy of the picture in ARGB8888; the caller frees it

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // offscreen only
  IntSize pixelSize_;
  int windowedX_ = 0, windowedY_ = 0;  // where the window was before going full screen
  IntSize windowedSize_;
  bool software_ = false;
  bool videoInitialised_ = false;
  std::uint32_t generation_ = 0;
};

}  // namespace velvoria::engine
