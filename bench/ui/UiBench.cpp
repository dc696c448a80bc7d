// The interface's costs, on the game as the app assembles it and on a bare world:
// - a frame of the widget gallery with its window sliding in from the top (the animator held at a
//   different point of the slide every frame), drawn offscreen at 1080x1920, against the same frame with
//   the window at rest, timed one after the other in every iteration (counter sliding_over_rest);
// - the layout of a canvas of N widgets (panels of rows of buttons, a scrolling list among them), a hit
//   test at a random point, and a whole frame in which a press lands on one of them, for N = 100 and 500
//   (counters per widget).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "app/App.h"
#include "bench/support/TempProfile.h"
#include "bench/support/ThreadCpu.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiInputRouter.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/Scenes.h"

namespace velvoria {
namespace {

using bench::ThreadCpuSeconds;

// A headless game in the gallery with its own temporary profile.
class GallerySession {
 public:
  GallerySession() {
    app::ParseResult parsed = app::ParseCommandLine(
        {"--headless", "--scene", "gallery", "--window", "1080x1920", "--profile", profile_.Path()});
    game_ = std::make_unique<app::Game>(parsed.options);
  }
  bool Start(std::string& error) {
    if (!game_->Init(error)) return false;
    for (int i = 0; i < 5; ++i) game_->StepFrame();
    menu_ = dynamic_cast<GalleryMenu*>(SceneMenu::FindIn(game_->GetEngine().GetWorld().SceneRoot()));
    if (!menu_ || !menu_->window) {
      error = "the gallery has no window";
      return false;
    }
    // Shown through the stack, so the dimmer is up as well; then every sprite and text is in the caches.
    menu_->ShowWindow(*menu_->window);
    for (int i = 0; i < 90; ++i) game_->StepFrame();
    return menu_->window->IsActive();
  }
  void Frame() { game_->StepFrame(); }
  engine::Animator& Animator() { return *menu_->window->animator; }

 private:
  bench::TempProfile profile_;  // made first, removed after the game has closed its store
  std::unique_ptr<app::Game> game_;
  GalleryMenu* menu_ = nullptr;
};

void BM_GalleryFrameSlidingAgainstRest1080x1920(benchmark::State& state) {
  GallerySession session;
  std::string error;
  if (!session.Start(error)) {
    state.SkipWithError(("the gallery did not start: " + error).c_str());
    return;
  }
  double sliding = 0.0, rest = 0.0;
  int step = 0;
  for (auto _ : state) {
    // The slide at one of 20 points between its start and its end, so each frame moves the window.
    session.Animator().Play("ShowTop", 0.05f + 0.045f * float(step++ % 20));
    double start = ThreadCpuSeconds();
    session.Frame();
    const double slidingFrame = ThreadCpuSeconds() - start;
    sliding += slidingFrame;
    session.Animator().Play("Active");
    start = ThreadCpuSeconds();
    session.Frame();
    rest += ThreadCpuSeconds() - start;
    state.SetIterationTime(slidingFrame);
  }
  const double n = double(state.iterations());
  if (n == 0) return;
  state.counters["sliding_frame_ms"] = benchmark::Counter(sliding / n * 1e3);
  state.counters["rest_frame_ms"] = benchmark::Counter(rest / n * 1e3);
  state.counters["sliding_over_rest"] = benchmark::Counter(sliding / rest);
}
BENCHMARK(BM_GalleryFrameSlidingAgainstRest1080x1920)->UseManualTime()->Unit(benchmark::kMillisecond);

// A bare world with a camera at 1080x1920 and a canvas of `widgets` widgets: panels (a title and rows of
// a card with a button and a label each) and, in the middle, a scrolling list of rows of the same kind.
class WidgetWorld {
 public:
  explicit WidgetWorld(int widgets) {
    world_.GetServices().input = &input_;
    world_.GetServices().camera = &camera_;
    camera_.SetViewport(1080, 1920);
    canvas_ = &world_.SceneRoot().AddChild<engine::UiCanvas>();
    auto& list = canvas_->AddChild<engine::ScrollView>("List", engine::Vec2{500, 1600});
    list.SetLocalPosition({270, 0});
    int made = 2;  // the list and its content
    engine::UiNode* panel = nullptr;
    int row = 0;
    while (made < widgets) {
      const bool inList = made % 2 == 0;
      engine::UiNode& parent = inList ? list.Content() : *(panel ? panel : MakePanel(made, panel));
      auto& card = parent.AddChild<engine::Image>("Row", "ui_row", engine::Vec2{460, 90});
      card.anchor = {0.5f, 1.0f};
      card.SetAnchoredPosition({0, -60.0f - 100.0f * float(row % 14)});
      auto& button = card.AddChild<engine::Button>("Button" + std::to_string(made), "ui_button_gold",
                                                   engine::Vec2{160, 70});
      button.SetLocalPosition({140, 0});
      button.onClick.Add([this] { ++clicks_; });
      card.AddChild<engine::Label>("Label", "Row " + std::to_string(made), engine::Vec2{240, 60})
          .SetLocalPosition({-90, 0});
      made += 3;
      if (!inList && ++row % 14 == 0) panel = nullptr;
    }
    list.Content().size = {500, 100.0f * 14};
    widgets_ = made;
    Frame();
  }

  engine::UiNode* MakePanel(int& made, engine::UiNode*& panel) {
    panel = &canvas_->AddChild<engine::Image>("Panel", "ui_panel", engine::Vec2{500, 1500});
    panel->SetLocalPosition({-270, 0});
    panel->AddChild<engine::Label>("Title", "Panel", engine::Vec2{400, 80}).SetLocalPosition({0, 700});
    made += 2;
    return panel;
  }

  void Frame() { world_.Step(16667); }
  void Press(engine::Vec2 canvas) {
    input_.BeginFrame();
    input_.PressPointer(camera_.CanvasToScreen(canvas));
  }
  void Release(engine::Vec2 canvas) {
    input_.BeginFrame();
    input_.ReleasePointer(camera_.CanvasToScreen(canvas));
  }
  engine::UiInputRouter& Router() { return engine::UiInputRouter::Of(world_); }
  int Widgets() const { return widgets_; }
  int Clicks() const { return clicks_; }

 private:
  engine::World world_;
  engine::Input input_;
  engine::Camera camera_;
  engine::UiCanvas* canvas_ = nullptr;
  int widgets_ = 0;
  int clicks_ = 0;
};

void BM_Layout(benchmark::State& state) {
  WidgetWorld world(int(state.range(0)));
  for (auto _ : state) world.Router().LayoutCanvases();
  state.counters["widgets"] = world.Widgets();
  state.counters["ns_per_widget"] =
      benchmark::Counter(double(world.Widgets()) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Layout)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
  WidgetWorld world(int(state.range(0)));
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-540, 540), y(-960, 960);
  int hits = 0;
  for (auto _ : state) hits += world.Router().HitTest({x(random), y(random)}) != nullptr;
  state.counters["widgets"] = world.Widgets();
  state.counters["hit_share"] = double(hits) / double(state.iterations());
  state.counters["ns_per_widget"] =
      benchmark::Counter(double(world.Widgets()) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HitTest)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// A press and its release on a button of the list, each a whole frame (router, updates, routines, late
// layout); nothing is drawn.
void BM_PressFrames(benchmark::State& state) {
  WidgetWorld world(int(state.range(0)));
  const engine::Vec2 at{410, 740};  // the first row's button in the list
  for (auto _ : state) {
    world.Press(at);
    world.Frame();
    world.Release(at);
    world.Frame();
  }
  if (world.Clicks() != int(state.iterations())) state.SkipWithError("the presses did not click");
  state.counters["widgets"] = world.Widgets();
}
BENCHMARK(BM_PressFrames)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
