#include "engine/runtime/Engine.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/assets/FileRead.h"
#include "engine/assets/SpriteDiskCache.h"
#include "engine/assets/SvgRasteriser.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiMetrics.h"

namespace velvoria::engine {

namespace {
constexpr Color kClearColor = Color::Rgb(0x0E1326);
}

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
#if defined(__GLIBC__)
  // Large blocks (textures' pixels, rendered sounds) go straight back to the system when freed. By
  // default glibc raises this threshold after each such free, and the blocks after it then stay in
  // the heap for good: a start that rasterises and renders a lot would keep its peak all its life.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  store_ = config_.storeFile.empty() ? std::make_unique<SettingsStore>()
                                     : std::make_unique<SettingsStore>(config_.storeFile);
  SettingsStore::SetActive(store_.get());
  Services& s = world_.GetServices();
  s.input = &input_;
  s.physics = &physics_;
  s.camera = &camera_;
  s.store = store_.get();
  s.quit = [this] { RequestQuit(); };
  world_.AddFixedStepHook([this] { physics_.FixedStep(Time::kFixedDeltaTime); });
}

Engine::~Engine() {
  // Nodes go before the services they use; the store stays active until the very end.
  world_.ResetSceneRoot();
  world_.ResetPersistentRoot();
  audio_.reset();
  world_.GetServices().uiMetrics = nullptr;
  uiMetrics_.reset();
  renderer_.reset();
  target_.reset();
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (SettingsStore::Active() == store_.get()) SettingsStore::SetActive(nullptr);
}

std::filesystem::path Engine::DefaultProfileDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "velvoria";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "velvoria";
  return std::filesystem::current_path() / "velvoria-profile";
}

bool Engine::Init(std::string& error) {
  if (config_.headless) {
    if (config_.draw) target_ = RenderTarget::CreateOffscreen(config_.width, config_.height, &error);
    if (config_.draw && !target_) return false;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("cannot start the video system: ") + SDL_GetError();
      return false;
    }
    sdlVideo_ = true;
    WindowOptions options;
    options.width = config_.width;
    options.height = config_.height;
    options.fullscreen = config_.fullscreen;
    options.drawing = config_.drawing;
    target_ = RenderTarget::OpenWindow(options, &error);
    if (!target_) return false;
    SetWindowIcon();
  }
  // A pad that cannot be used is no reason to stop either: the keyboard and the mouse still play.
  if (!config_.headless || config_.headlessGamepads) {
    std::string padError;
    if (!gamepads_.Open(padError) && !config_.headless)
      std::fprintf(stderr, "velvoria: %s; playing without gamepads\n", padError.c_str());
  }
  // Headless runs have nothing to hear: their device is silent and opens no sound driver.
  AudioDevice::Options audio;
  audio.silent = config_.headless;
  audio_ = std::make_unique<AudioDevice>(audio);
  world_.GetServices().audio = audio_.get();
  // A machine without sound (no card, no sound server) is no reason to stop: one line says so.
  if (!config_.headless && !audio_->Problem().empty())
    std::fprintf(stderr, "velvoria: %s; playing without sound\n", audio_->Problem().c_str());
  if (target_) {
    renderer_ = std::make_unique<Renderer>(*target_);
    renderer_->SetDiskCache(SpriteDiskCache::DefaultFolder(), SpriteDiskCache::ShippedFolder());
    camera_.SetViewport(target_->PixelSize().width, target_->PixelSize().height);
  } else {
    camera_.SetViewport(config_.width, config_.height);
  }
  // Interface layout measures through the renderer; a run that draws nothing estimates.
  if (renderer_)
    uiMetrics_ = std::make_unique<RendererMetrics>(*renderer_, camera_);
  else
    uiMetrics_ = std::make_unique<EstimatedMetrics>();
  world_.GetServices().uiMetrics = uiMetrics_.get();
  return true;
}

// The window's icon, drawn from its SVG at the size window managers show largest; none if it cannot be.
// Kept in the sprite disk cache like any sprite, so a start after the first parses no SVG for it.
void Engine::SetWindowIcon() {
  if (config_.icon.empty() || !target_ || !target_->Window()) return;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(config_.icon);
  if (!bytes) return;
  constexpr int kIconSize = 256;
  const SpriteDiskCache cache(SpriteDiskCache::DefaultFolder());
  const std::uint64_t key = SpriteDiskCache::ContentKey(*bytes);
  std::optional<RasterImage> image = cache.Load(key, kIconSize, kIconSize, Color::White());
  if (!image) {
    const std::optional<SvgDocument> document = SvgDocument::FromBytes(*bytes);
    if (document) image = document->Rasterise(kIconSize, kIconSize);
    if (image) cache.Store(key, Color::White(), *image);
  }
  if (!image) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), kIconSize, kIconSize, 32,
                                                            kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_SetWindowIcon(target_->Window(), surface);
  SDL_FreeSurface(surface);
}

void Engine::PlayerAsksToQuit() {
  const auto& ask = world_.GetServices().askToQuit;
  if (!ask || !ask()) quit_ = true;
}

void Engine::PollEvents() {
  input_.BeginFrame();
  for (auto& event : queued_) event(input_);
  queued_.clear();
  if (!sdlVideo_ && !gamepads_.IsOpen()) return;
  SDL_Event e;
  auto pixel = [this](float x, float y) { return target_->WindowToPixel({x, y}); };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        PlayerAsksToQuit();
        break;
      case SDL_WINDOWEVENT:
        // Shown, exposed, resized, restored: the window may have lost its picture.
        if (renderer_) renderer_->InvalidateFrame();
        if (onApplicationPause && e.window.event == SDL_WINDOWEVENT_MINIMIZED) onApplicationPause(true);
        if (onApplicationPause && e.window.event == SDL_WINDOWEVENT_RESTORED) onApplicationPause(false);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) {
          input_.KeyRepeated(e.key.keysym.sym);
          break;
        }
        if (e.key.keysym.sym == SDLK_F11) target_->ToggleFullscreen();
        if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) PlayerAsksToQuit();
        input_.KeyDown(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERAXISMOTION:
        gamepads_.HandleEvent(e, input_);
        break;
      // Touches arrive as finger events; SDL also mirrors them as mouse events, which we skip.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input_.PressPointer(pixel(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input_.ReleasePointer(pixel(float(e.button.x), float(e.button.y)));
        break;
      case SDL_MOUSEWHEEL:
        input_.TurnWheel(e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          input_.MovePointer(pixel(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only the first finger down is the pointer: multi-touch is off.
        SDL_FingerID& primary = touchFinger_;
        Vec2 p{e.tfinger.x * float(target_->PixelSize().width),
               e.tfinger.y * float(target_->PixelSize().height)};
        if (e.type == SDL_FINGERDOWN && !input_.PointerHeld()) {
          primary = e.tfinger.fingerId;
          input_.PressPointer(p);
        } else if (e.tfinger.fingerId == primary) {
          if (e.type == SDL_FINGERUP) {
            input_.ReleasePointer(p);
            primary = -1;
          } else {
            input_.MovePointer(p);
          }
        }
        break;
      }
      default:
        break;
    }
  }
  if (!sdlVideo_) return;
  // Checked every frame rather than on SDL's size events, which do not come for every change (F11 above
  // may already have read the new size).
  target_->Resized();
  camera_.SetViewport(target_->PixelSize().width, target_->PixelSize().height);
}

bool Engine::Draw(bool paint) {
  if (!renderer_) return false;
  // The letterbox bars and anything no scene covers show the clear colour, never an old frame.
  world_.CollectDraw(drawList_);
  if (!paint) return false;
  return renderer_->DrawFrame(drawList_, camera_, kClearColor) != Renderer::FrameOutcome::Unchanged;
}

int Engine::StepsForNextFrame() {
  speedCredit_ += world_.SimulationSpeed();
  const int steps = static_cast<int>(speedCredit_ + 1e-6);
  speedCredit_ -= steps;
  return steps;
}

void Engine::Frame(std::int64_t realTicks) {
  std::vector<std::int64_t> steps(static_cast<std::size_t>(StepsForNextFrame()), realTicks);
  Frame(steps);
}

void Engine::Frame(std::span<const std::int64_t> stepTicks) {
  const auto start = std::chrono::steady_clock::now();
  ++frames_;
  frameTicks_ += stepTicks.empty() ? 0 : stepTicks.front();
  for (std::size_t i = 0; i < stepTicks.size(); ++i) {
    // The window's events come once a frame; a further step starts with fresh edges and what the game
    // queued since, as its own frame would at speed 1.
    if (i == 0) {
      PollEvents();
    } else {
      input_.BeginFrame();
      for (auto& event : queued_) event(input_);
      queued_.clear();
    }
    world_.Step(stepTicks[i]);
  }
  // Saves kept aside while another program held the store land as soon as it lets go.
  if (store_) store_->RetryPendingWrites();
  // An unchanged frame is not presented: the last one stays on screen.
  presented_ = Draw(framesDrawn_);
  // The frame's own work ends here; presenting may wait for the screen's refresh.
  if (onFrameTimed)
    onFrameTimed(frames_,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  if (target_ && presented_) target_->Present();
}

void Engine::Run(const std::function<bool()>& keepGoing) {
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const std::int64_t frameTicks = Time::kTicksPerSecond / config_.framesPerSecond;
  std::uint64_t last = SDL_GetPerformanceCounter();
  while (!quit_ && keepGoing()) {
    std::uint64_t now = SDL_GetPerformanceCounter();
    auto elapsed = std::int64_t((now - last) * Time::kTicksPerSecond / frequency);
    last = now;
    Frame(elapsed);
    // Without vsync (software renderers, or a frame that was not presented) hold the frame rate with a
    // wait.
    auto spent = std::int64_t((SDL_GetPerformanceCounter() - now) * Time::kTicksPerSecond / frequency);
    if (spent < frameTicks && (!target_ || target_->IsSoftware() || !presented_))
      SDL_Delay(Uint32((frameTicks - spent) / 1000));
  }
}

bool Engine::Screenshot(const std::filesystem::path& file) {
  if (!target_) return false;
  // A window's picture is read from the frame being drawn, which must then be drawn whole; offscreen,
  // the surface holds the last frame even when nothing changed since.
  if (!target_->IsOffscreen()) renderer_->InvalidateFrame();
  Draw(true);
  return target_->SavePng(file);
}

}  // namespace velvoria::engine
