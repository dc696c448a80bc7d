#pragma once
// The engine as the application drives it: the world, input, camera, trigger areas, the settings store
// and the render target (a window, or an offscreen surface when headless). Frame() is one turn of the
// frame loop; Run() loops on the real clock until quit. The test harness drives Frame() on a manual
// clock and queues input between frames.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"

namespace velvoria::engine {

class AudioDevice;
class RenderTarget;
class Renderer;
class SettingsStore;
class UiMetrics;

struct EngineConfig {
  bool headless = false;  // no window: an offscreen surface on a manual clock
  bool draw = true;       // headless runs may skip drawing entirely
  int width = 540;        // window size, or the offscreen surface's pixels
  int height = 960;
  bool fullscreen = false;
  WindowDrawing drawing = WindowDrawing::Automatic;  // how a window's frames are drawn
  int framesPerSecond = 60;
  std::filesystem::path storeFile;  // empty: an in-memory store
  std::filesystem::path icon;       // the window's icon (an SVG file); empty: none
  // Gamepads are opened for a window; a headless run opens them when asked (tests plug virtual pads).
  bool headlessGamepads = false;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Opens the window or the offscreen surface; false with `error` set when that is impossible.
  bool Init(std::string& error);

  // One frame of `realTicks`: window events into input, the world's steps (as many as its simulation
  // speed asks, each of `realTicks`), drawing and presenting.
  void Frame(std::int64_t realTicks);
  // The same with the world's steps given: one step of each length (a manual clock's next frames).
  void Frame(std::span<const std::int64_t> stepTicks);
  // How many world steps the next frame runs at the world's simulation speed (1 at speed 1); counts
  // them as taken.
  int StepsForNextFrame();
  // Frames run (drawn or not) and their real time, whatever the simulation speed.
  std::int64_t FramesRun() const { return frames_; }
  double SecondsRun() const { return Time::ToSeconds(frameTicks_); }
  // Loops on the real clock (capped to the frame rate) until quit or `keepGoing` says stop.
  void Run(const std::function<bool()>& keepGoing);
  bool QuitRequested() const { return quit_; }
  // Called when the window is minimised (true: the game went to the background) and restored (false).
  std::function<void(bool)> onApplicationPause;
  // Called for every frame with its number (from 1) and the wall time of its work in milliseconds: its
  // world steps and its drawing, up to presenting, which may wait for the screen (--frame-times).
  std::function<void(std::int64_t frame, double milliseconds)> onFrameTimed;
  void RequestQuit() { quit_ = true; }
  // The player closed the window or pressed Ctrl+Q: the game may ask first (Services::askToQuit opens
  // its quit window and answers true); otherwise, or when it answers false, the game ends.
  void PlayerAsksToQuit();

  // Off: frames collect their draw commands (labels fit their texts) but paint no pixels, for checks
  // that read the layout alone; text is still measured by the renderer. A screenshot still draws.
  void SetFramesDrawn(bool drawn) { framesDrawn_ = drawn; }

  // Draws the current state now (also done by every Frame) and writes it as PNG.
  bool Screenshot(const std::filesystem::path& file);

  World& GetWorld() { return world_; }
  Input& GetInput() { return input_; }
  Gamepads& GetGamepads() { return gamepads_; }
  Camera& GetCamera() { return camera_; }
  PhysicsWorld& GetPhysics() { return physics_; }
  SettingsStore& Store() { return *store_; }
  AudioDevice* Audio() { return audio_.get(); }
  RenderTarget* Target() { return target_.get(); }
  Renderer* GetRenderer() { return renderer_.get(); }
  const EngineConfig& Config() const { return config_; }

  // Synthetic input, applied at the start of the next frame (after the frame's edges are cleared).
  void QueueInput(std::function<void(Input&)> event) { queued_.push_back(std::move(event)); }

  // The save store's default place: $XDG_DATA_HOME/velvoria, else ~/.local/share/velvoria.
  static std::filesystem::path DefaultProfileDir();

 private:
  void SetWindowIcon();
  void PollEvents();
  // Collects the frame's commands and, when `paint`, draws them; false when nothing was drawn (the
  // frame was unchanged, or not painted).
  bool Draw(bool paint);

  EngineConfig config_;
  World world_;
  Input input_;
  Gamepads gamepads_;
  Camera camera_;
  PhysicsWorld physics_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiMetrics> uiMetrics_;
  DrawList drawList_;
  std::vector<std::function<void(Input&)>> queued_;
  std::int64_t touchFinger_ = -1;  // the finger acting as the pointer, -1 when none
  bool quit_ = false;
  bool framesDrawn_ = true;
  double speedCredit_ = 0.0;  // world steps owed to the simulation speed
  std::int64_t frames_ = 0;
  std::int64_t frameTicks_ = 0;
  bool sdlVideo_ = false;
  bool presented_ = true;
};

}  // namespace velvoria::engine
