#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace velvoria::engine {

namespace {

constexpr int kMaxOffscreenSide = 16384;
constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;

void SetError(std::string* error, const std::string& message) {
  if (error) *error = message;
}

// Shrinks a requested window to 95% of the display's usable area, keeping its aspect.
void FitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  float limit = std::min(usable.w * 0.95f / width, usable.h * 0.95f / height);
  if (limit >= 1.0f) return;
  width = std::max(kMinWindowWidth, int(width * limit));
  height = std::max(kMinWindowHeight, int(height * limit));
}

Color FromArgb(std::uint32_t p) {
  return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)};
}

#if defined(__linux__) && !defined(__ANDROID__)
// True when the X server offers direct rendering (DRI3 or DRI2): only then does GL reach a graphics
// processor. A virtual server (Xvfb) or a remote display offers neither. libX11 is asked through the
// copy SDL loaded itself, so the game links no X library of its own.
bool XServerRendersDirectly(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* x11 = SDL_LoadObject("libX11.so.6");
  if (!x11) return true;
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(x11, "XQueryExtension"));
  bool direct = true;
  if (query) {
    int opcode = 0, event = 0, error = 0;
    direct = query(info.info.x11.display, "DRI3", &opcode, &event, &error) ||
             query(info.info.x11.display, "DRI2", &opcode, &event, &error);
  }
  SDL_UnloadObject(x11);
  return direct;
}

// A graphics processor the desktop can draw with: a render node of the kernel's graphics drivers, and on
// X11 a server that renders directly.
bool DrawsOnGpu(SDL_Window* window) {
  std::error_code ec;
  bool node = false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) {
      node = true;
      break;
    }
  }
  return node && XServerRendersDirectly(window);
}
#else
bool DrawsOnGpu(SDL_Window*) {
  return true;
}
#endif

bool UseSoftware(WindowDrawing drawing, SDL_Window* window) {
  switch (drawing) {
    case WindowDrawing::Gpu:
      return false;
    case WindowDrawing::Software:
      return true;
    case WindowDrawing::Automatic:
      break;
  }
  return !DrawsOnGpu(window);
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::OpenWindow(const WindowOptions& options, std::string* error) {
  auto target = std::make_unique<RenderTarget>(Private{});
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("cannot start SDL video: ") + SDL_GetError());
    return nullptr;
  }
  target->videoInitialised_ = true;

  int width = std::max(kMinWindowWidth, options.width);
  int height = std::max(kMinWindowHeight, options.height);
  FitToDisplay(width, height);
  // Full screen comes after the renderer, through SetFullscreen, which also works without a window
  // manager; a window created full screen keeps its requested size there.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  target->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
  if (!target->window_) {
    SetError(error, std::string("cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(target->window_, kMinWindowWidth, kMinWindowHeight);

  if (!UseSoftware(options.drawing, target->window_)) {
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    target->renderer_ = SDL_CreateRenderer(target->window_, -1, accelerated);
  }
  if (!target->renderer_) {
    // On X11 the window's surface goes to the screen as it is (SDL would otherwise show it through a GL
    // texture, which brings the emulated GL back); other window systems have no such way and keep it.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!target->renderer_) {
    SetError(error, std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(target->renderer_, &info) == 0)
    target->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetRenderDrawBlendMode(target->renderer_, SDL_BLENDMODE_BLEND);
  target->Resized();
  if (options.fullscreen) target->SetFullscreen(true);
  return target;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateOffscreen(int width, int height, std::string* error) {
  auto target = std::make_unique<RenderTarget>(Private{});
  if (!target->ResizeOffscreen(width, height)) {
    SetError(error, "cannot make an offscreen surface of " + std::to_string(width) + "x" +
                        std::to_string(height) + ": " + SDL_GetError());
    return nullptr;
  }
  return target;
}

RenderTarget::~RenderTarget() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RenderTarget::ResizeOffscreen(int width, int height) {
  if (window_ || width < 1 || height < 1 || width > kMaxOffscreenSide || height > kMaxOffscreenSide)
    return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return false;
  }
  // Textures belong to a renderer: whoever draws here must drop its caches after a resize.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = surface;
  renderer_ = renderer;
  software_ = true;
  ++generation_;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  pixelSize_ = {width, height};
  return true;
}

std::uint32_t RenderTarget::WindowId() const {
  return window_ ? SDL_GetWindowID(window_) : 0;
}

IntSize RenderTarget::WindowSize() const {
  if (!window_) return pixelSize_;
  IntSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

Vec2 RenderTarget::WindowToPixel(Vec2 point) const {
  IntSize points = WindowSize();
  if (points.width <= 0 || points.height <= 0) return point;
  return {point.x * pixelSize_.width / points.width, point.y * pixelSize_.height / points.height};
}

bool RenderTarget::Resized() {
  if (!window_) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
    SDL_GetWindowSize(window_, &w, &h);
  const IntSize size{std::max(1, w), std::max(1, h)};
  if (size == pixelSize_) return false;
  pixelSize_ = size;
  // SDL resets the viewport only when its own size event comes through; never draw into an old one.
  SDL_RenderSetViewport(renderer_, nullptr);
  return true;
}

void RenderTarget::SetFullscreen(bool fullscreen) {
  if (!window_ || fullscreen == IsFullscreen()) return;
  if (fullscreen) {
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedSize_.width, &windowedSize_.height);
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    if (windowedSize_.width > 0 && windowedSize_.height > 0) {
      SDL_SetWindowSize(window_, windowedSize_.width, windowedSize_.height);
      SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
  }
  Resized();
}

bool RenderTarget::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void RenderTarget::Clear(Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
}

void RenderTarget::Present() {
  if (window_) {
    SDL_RenderPresent(renderer_);
  } else {
    SDL_RenderFlush(renderer_);
  }
}

SDL_Surface* RenderTarget::Snapshot() const {
  if (surface_) {
    SDL_RenderFlush(renderer_);
    return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, pixelSize_.width, pixelSize_.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
    SDL_FreeSurface(shot);
    return nullptr;
  }
  return shot;
}

namespace {

// Writes `bytes` to `path`, every failure seen (the open, a short or failed write, the close that
// reports a full disk); the reason, or empty once written. A pipe with no reader is refused, not
// waited on.
std::string WriteFileChecked(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) return std::strerror(errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string reason = n < 0 ? std::strerror(errno) : "nothing written";
      ::close(fd);
      return reason;
    }
    done += std::size_t(n);
  }
  if (::close(fd) != 0) return std::strerror(errno);
  return {};
}

}  // namespace

bool RenderTarget::SavePng(const std::filesystem::path& path) const {
  SDL_Surface* shot = Snapshot();
  if (!shot) {
    std::fprintf(stderr, "velvoria: cannot read the picture for %s: %s\n", path.c_str(), SDL_GetError());
    return false;
  }
  // The picture on screen is opaque. Blending leaves its alpha a step or a few under full where
  // translucent edges were drawn over it, which means nothing on screen but would in a PNG.
  SDL_LockSurface(shot);
  for (int y = 0; y < shot->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(shot->pixels) +
                                                 std::size_t(y) * shot->pitch);
    for (int x = 0; x < shot->w; ++x) row[x] |= 0xff000000u;
  }
  SDL_UnlockSurface(shot);
  // Encoded in memory by cairo's PNG writer and written here: the writer does not see a write the disk
  // refuses (a full disk, /dev/full) and would report it saved. Cairo's ARGB32 is SDL's ARGB8888 (one
  // native 32-bit word a pixel); opaque, its premultiplied form is the picture as it is, so every pixel
  // is kept.
  std::vector<std::uint8_t> png;
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(shot->pixels), CAIRO_FORMAT_ARGB32, shot->w, shot->h, shot->pitch);
  const cairo_status_t encoded = cairo_surface_write_to_png_stream(
      image,
      [](void* out, const unsigned char* data, unsigned int length) {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(out);
        bytes.insert(bytes.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(image);
  const bool ok = encoded == CAIRO_STATUS_SUCCESS;
  SDL_FreeSurface(shot);
  if (!ok) {
    std::fprintf(stderr, "velvoria: cannot encode %s: %s\n", path.c_str(), cairo_status_to_string(encoded));
    return false;
  }
  const std::string error = WriteFileChecked(path, png);
  if (!error.empty()) std::fprintf(stderr, "velvoria: cannot write %s: %s\n", path.c_str(), error.c_str());
  return error.empty();
}

Color RenderTarget::ReadPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= pixelSize_.width || y >= pixelSize_.height) return Color::Clear();
  std::uint32_t p = 0;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + std::size_t(y) * surface_->pitch;
    std::memcpy(&p, row + std::size_t(x) * 4, sizeof p);
    return FromArgb(p);
  }
  SDL_Rect one{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4) != 0) return Color::Clear();
  return FromArgb(p);
}

}  // namespace velvoria::engine
