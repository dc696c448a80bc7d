// What the game's frames cost against what SDL needs for the same picture. The game plays level 6
// headless (seed 7) on the offscreen software renderer; beside it, in the same run and on the same
// target, a bare SDL program draws the frame's picture the cheapest way SDL can: one clear for the
// backdrop and one plain copy per sprite and text, each texture made once beforehand at the size the
// frame draws it, tints multiplied in and rotated pieces turned once. The bare program draws on an
// offscreen target of its own, of the same size and kind, so the game's picture stays its own.
// - Idle: the board at rest. "game" is the engine frame as the game runs it (an unchanged frame draws
//   nothing); "game_redrawn" forces the whole picture to be drawn, the cost of any frame that changes
//   everywhere. Counters: the ratios to the bare frame, and unchanged / redrawn.
// - Mid-move: a stone held and dragged in a small circle over the board, one pointer move per frame
//   (the stone and its shadow move; the board stays). Counters as above.
// - Unchanged: the level paused, its window open and still, so nothing on screen moves; the engine
//   finds the draw list as it was and draws nothing (the last picture stays). game_per_redrawn is the
//   share such a frame costs of a drawn one.
// Every game frame includes its logic (input, the world's step), a fraction of a percent of a drawn one.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/App.h"
#include "bench/render/BareTexture.h"
#include "bench/support/BoardPlayable.h"
#include "bench/support/TempProfile.h"
#include "engine/assets/SvgRasteriser.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/core/World.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "game/board/GameBoard.h"
#include "game/ui/GameMenu.h"

namespace velvoria {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

using bench::MakeTexture;
using bench::TempProfile;
using bench::Texture;

// The frame's picture as SDL alone would draw it: prepared textures and their rectangles.
class BareFrame {
 public:
  BareFrame(SDL_Renderer* renderer, const DrawList& list, const Camera& camera) {
    SvgRasteriser svg(Renderer::DefaultSpritesFolder());
    TextRasteriser text;
    const SpaceMapping world = camera.WorldMapping(), canvas = camera.CanvasMapping();
    for (const DrawCommand& c : list.Commands()) {
      const SpaceMapping& m = c.space == DrawSpace::World ? world : canvas;
      const Vec2 at = m.ToScreen(c.transform.position);
      if (const auto* s = std::get_if<SpriteDraw>(&c.shape)) {
        const float w = std::fabs(s->size.x * c.transform.scale.x) * m.scale;
        const float h = std::fabs(s->size.y * c.transform.scale.y) * m.scale;
        const int tw = std::max(1, int(std::lround(w))), th = std::max(1, int(std::lround(h)));
        std::optional<RasterImage> image = svg.Rasterise(s->sprite, tw, th);
        if (!image || s->tint.a == 0) continue;
        // The tint multiplied into the pixels.
        for (std::uint32_t& p : image->pixels) {
          const auto mul = [](std::uint32_t v, int k) { return (v * std::uint32_t(k)) / 255u; };
          p = (mul(p >> 24, s->tint.a) << 24) | (mul((p >> 16) & 255u, s->tint.r) << 16) |
              (mul((p >> 8) & 255u, s->tint.g) << 8) | mul(p & 255u, s->tint.b);
        }
        Texture texture = MakeTexture(renderer, *image);
        const float left = at.x - s->pivot.x * w, top = at.y - (1.0f - s->pivot.y) * h;
        if (std::fabs(std::remainder(c.transform.rotation, 360.0f)) < 1e-3f) {
          items_.push_back({std::move(texture), {int(std::lround(left)), int(std::lround(top)), tw, th}});
        } else {
          // Turned once into a texture of the turned box.
          const int side = int(std::ceil(std::hypot(w, h))) + 2;
          Texture turned(
              SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side));
          SDL_SetRenderTarget(renderer, turned.get());
          SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
          SDL_RenderClear(renderer);
          SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
          const SDL_FRect box{(side - w) * 0.5f, (side - h) * 0.5f, w, h};
          SDL_RenderCopyExF(renderer, texture.get(), nullptr, &box, -c.transform.rotation, nullptr,
                            SDL_FLIP_NONE);
          SDL_SetRenderTarget(renderer, nullptr);
          SDL_SetTextureBlendMode(turned.get(), SDL_BLENDMODE_BLEND);
          items_.push_back({std::move(turned),
                            {int(std::lround(left + w * 0.5f - side * 0.5f)),
                             int(std::lround(top + h * 0.5f - side * 0.5f)), side, side}});
          ++rotated_;
        }
        ++sprites_;
      } else if (const auto* t = std::get_if<TextDraw>(&c.shape)) {
        TextStyle style;
        style.pixelSize = std::max(1.0f, std::round(t->size * m.scale));
        style.markup = t->markup;
        style.color = t->color;
        style.outline = t->outline;
        style.outlineWidth = t->outlineWidth * m.scale;
        std::optional<TextImage> image = text.Rasterise(t->text, style);
        if (!image) continue;
        const RasterImage& img = image->image;
        items_.push_back({MakeTexture(renderer, img),
                          {int(std::lround(at.x - img.width * 0.5f)),
                           int(std::lround(at.y - img.height * 0.5f)), img.width, img.height}});
        ++texts_;
      } else if (const auto* p = std::get_if<PolygonDraw>(&c.shape)) {
        // The backdrop is the clear; the frames measured have no other polygon.
        if (items_.empty())
          background_ = p->color;
        else
          ++other_;
      } else {
        ++other_;
      }
    }
  }
  void Draw(SDL_Renderer* renderer) const {
    SDL_SetRenderDrawColor(renderer, background_.r, background_.g, background_.b, 255);
    SDL_RenderClear(renderer);
    for (const Item& item : items_) SDL_RenderCopy(renderer, item.texture.get(), nullptr, &item.dst);
    SDL_RenderFlush(renderer);
  }
  int Sprites() const { return sprites_; }
  int Texts() const { return texts_; }
  int Rotated() const { return rotated_; }
  int Other() const { return other_; }

 private:
  struct Item {
    Texture texture;
    SDL_Rect dst;
  };
  std::vector<Item> items_;
  Color background_ = Color::Rgb(0x0E1326);
  int sprites_ = 0, texts_ = 0, rotated_ = 0, other_ = 0;
};

// Level 6 running headless at the benchmark's size, the board at rest.
class LevelSix {
 public:
  LevelSix(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const auto parsed = app::ParseCommandLine(
        {"--headless", "--window", size, "--level", "6", "--seed", "7", "--profile", profile_.Path()});
    if (!parsed.error.empty()) {
      error_ = parsed.error;
      return;
    }
    game_ = std::make_unique<app::Game>(parsed.options);
    if (!game_->Init(error_)) return;
    // At rest: the level-start banner and its dimmer gone, the board waiting for a move.
    for (int i = 0; i < 1200; ++i) {
      game_->StepFrame();
      if (bench::BoardPlayable() && i > 120) return;
    }
    error_ = "level 6 never came to rest";
  }
  const std::string& Error() const { return error_; }
  Engine& GetEngine() { return game_->GetEngine(); }
  void Frame() { game_->StepFrame(); }
  DrawList CurrentList() {
    DrawList list;
    GetEngine().GetWorld().CollectDraw(list);
    return list;
  }

 private:
  TempProfile profile_;
  std::unique_ptr<app::Game> game_;
  std::string error_;
};

// Times, in turn, a game frame as it runs, a game frame forced to redraw everything and the bare frame
// of the picture; `step` runs one game frame.
void Compare(benchmark::State& state, LevelSix& level, const std::function<void()>& step) {
  Engine& engine = level.GetEngine();
  RenderTarget& target = *engine.Target();
  Renderer& renderer = *engine.GetRenderer();
  Camera camera = engine.GetCamera();
  camera.SetViewport(target.PixelSize().width, target.PixelSize().height);
  step();
  const DrawList list = level.CurrentList();
  std::unique_ptr<RenderTarget> bareTarget =
      RenderTarget::CreateOffscreen(target.PixelSize().width, target.PixelSize().height);
  const BareFrame bare(bareTarget->Sdl(), list, camera);
  for (int i = 0; i < 30; ++i) step();  // every texture and baked copy made

  Clock::duration game{}, redrawn{}, base{};
  long redrawnPixels = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    step();
    auto t1 = Clock::now();
    redrawnPixels += renderer.LastFrame().redrawnPixels;
    renderer.InvalidateFrame();
    step();
    auto t2 = Clock::now();
    bare.Draw(bareTarget->Sdl());
    auto t3 = Clock::now();
    game += t1 - t0;
    redrawn += t2 - t1;
    base += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["game_ms"] = Ms(game) / n;
  state.counters["game_redrawn_ms"] = Ms(redrawn) / n;
  state.counters["bare_ms"] = Ms(base) / n;
  state.counters["game_per_bare"] = Ms(game) / Ms(base);
  state.counters["redrawn_per_bare"] = Ms(redrawn) / Ms(base);
  state.counters["game_per_redrawn"] = Ms(game) / Ms(redrawn);
  state.counters["redrawn_px_share"] =
      double(redrawnPixels) / n / (double(target.PixelSize().width) * target.PixelSize().height);
  state.counters["sprites"] = bare.Sprites();
  state.counters["texts"] = bare.Texts();
  state.counters["rotated"] = bare.Rotated();
  state.counters["not_in_bare"] = bare.Other();
}

void BM_LevelFrameIdle(benchmark::State& state) {
  LevelSix level(int(state.range(0)), int(state.range(1)));
  if (!level.Error().empty()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  Compare(state, level, [&] { level.Frame(); });
}

void BM_LevelFrameMidMove(benchmark::State& state) {
  LevelSix level(int(state.range(0)), int(state.range(1)));
  if (!level.Error().empty()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  GameBoard& board = *GameBoard::Instance;
  Engine& engine = level.GetEngine();
  // Holds the stone of cell (3, 4) and circles with it around its cell, never letting go.
  const Vec2 centre = board.GetCellGlobalPosition(3, 4);
  const Vec2 pressAt = engine.GetCamera().WorldToScreen(centre);
  engine.QueueInput([pressAt](Input& in) { in.PressPointer(pressAt); });
  level.Frame();
  if (board.State() != GameState::DRAG_ITEM) {
    state.SkipWithError("the press did not pick a stone up");
    return;
  }
  int step = 0;
  Compare(state, level, [&] {
    const float a = float(step++) * 0.15f;
    const Vec2 at = engine.GetCamera().WorldToScreen(centre + Vec2{std::cos(a), std::sin(a)} * 0.6f);
    engine.QueueInput([at](Input& in) { in.MovePointer(at); });
    level.Frame();
  });
}

void BM_LevelFrameUnchanged(benchmark::State& state) {
  LevelSix level(int(state.range(0)), int(state.range(1)));
  if (!level.Error().empty()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  GameMenu::Instance->OnPauseButton();
  for (int i = 0; i < 180; ++i) level.Frame();  // the window has come in and the dimmer faded up
  level.Frame();
  if (!level.GetEngine().GetRenderer()->LastFrame().unchanged) {
    state.SkipWithError("the paused level still changes its picture");
    return;
  }
  Compare(state, level, [&] { level.Frame(); });
}

// The time column is the game frame as it runs; a fixed count keeps the run short, since each iteration
// also draws two whole frames.
BENCHMARK(BM_LevelFrameIdle)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(BM_LevelFrameMidMove)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);
BENCHMARK(BM_LevelFrameUnchanged)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(400);

}  // namespace
}  // namespace velvoria
