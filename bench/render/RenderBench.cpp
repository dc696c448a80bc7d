// What drawing a frame costs: a board-sized scene of 300 sprites and 50 texts drawn offscreen through
// the Renderer, against a bare SDL loop copying the same textures with SDL_RenderCopyEx in the same
// run (counter overhead_ratio: ours / bare; overhead_ratio_plain against a bare loop that, like the
// renderer, uses SDL_RenderCopy for upright copies). Also the price of the cache misses a frame can meet:
// rasterising one sprite, and laying out a text that changes every frame.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/render/BareTexture.h"
#include "engine/assets/SvgRasteriser.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/render/Renderer.h"

namespace {

using namespace velvoria::engine;
using Clock = std::chrono::steady_clock;

constexpr int kSprites = 300;
constexpr int kTexts = 50;
const char* const kStones[] = {"stone_1",  "stone_2",  "stone_4", "stone_8",
                               "stone_16", "stone_32", "stone_64"};

// The shipped sprites when they are there; otherwise small stand-ins written to a temporary folder.
class SpriteFolder {
 public:
  SpriteFolder() {
    std::filesystem::path shipped = Renderer::DefaultSpritesFolder();
    if (std::filesystem::exists(shipped / "stone_1.svg") && std::filesystem::exists(shipped / "cell_1.svg") &&
        std::filesystem::exists(shipped / "stone_shadow.svg")) {
      path_ = shipped;
      return;
    }
    path_ =
        std::filesystem::temp_directory_path() / ("velvoria-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_);
    owned_ = true;
    auto write = [this](const std::string& name, const std::string& body) {
      std::ofstream(path_ / (name + ".svg"))
          << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 100'>" << body
          << "</svg>";
    };
    write("cell_1", "<polygon points='25,2 75,2 98,50 75,98 25,98 2,50' fill='#2a3560' stroke='#4a5a90'/>");
    write("stone_shadow", "<ellipse cx='50' cy='60' rx='40' ry='34' fill='#000' fill-opacity='0.35'/>");
    for (int i = 0; i < 7; ++i)
      write(kStones[i], "<circle cx='50' cy='50' r='42' fill='hsl(" + std::to_string(i * 50) +
                            ",70%,55%)' stroke='#fff' stroke-width='4'/><text x='50' y='62' font-size='34' "
                            "text-anchor='middle' fill='#fff'>" +
                            std::to_string(1 << i) + "</text>");
  }
  ~SpriteFolder() {
    if (!owned_) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
};

// A board of 10 x 10 hexagonal cells, each with a shadow and a stone (300 sprites, a few rotated as
// when a special stone turns), 25 floating score labels on the board and 25 interface texts.
DrawList MakeScene() {
  DrawList list;
  const float cellWidth = 2.0f / std::sqrt(3.0f);
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      Vec2 at{(x - 4.5f) * cellWidth * 0.75f, (y - 4.5f) + (x % 2) * 0.5f};
      auto add = [&](const char* sprite, Vec2 size, int order, float rotation) {
        DrawCommand c;
        c.order = order;
        c.transform.position = at;
        c.transform.rotation = rotation;
        c.shape = SpriteDraw{sprite, size};
        list.Add(std::move(c));
      };
      add("cell_1", {cellWidth, 1.0f}, 0, 0.0f);
      add("stone_shadow", {0.9f, 0.9f}, 1, 0.0f);
      add(kStones[(x * 3 + y) % 7], {0.85f, 0.85f}, 2, (x + y) % 17 == 0 ? 30.0f : 0.0f);
    }
  }
  for (int i = 0; i < kTexts; ++i) {
    DrawCommand c;
    TextDraw text;
    if (i < kTexts / 2) {
      c.order = 10;
      c.transform.position = {float(i % 5) - 2.0f, float(i / 5) - 2.0f};
      text.text = std::to_string(50 * (i + 1)).insert(0, 1, '+');
      text.size = 0.45f;
      text.outline = Color::Rgba(0x000000a0);
      text.outlineWidth = 0.04f;
    } else {
      c.space = DrawSpace::Interface;
      c.transform.position = {float(i % 3) * 300.0f - 300.0f, 900.0f - float(i - kTexts / 2) * 70.0f};
      text.text = i % 2 ? std::string("<b>Moves</b> ").append(std::to_string(i))
                        : std::string("Score ").append(std::to_string(i * 1234));
      text.markup = true;
      text.size = 48.0f;
    }
    c.shape = std::move(text);
    list.Add(std::move(c));
  }
  list.Sort();
  return list;
}

using velvoria::bench::Texture;

// Sprites here are drawn scaled, so their textures filter linearly.
Texture MakeTexture(SDL_Renderer* renderer, const RasterImage& image) {
  Texture t = velvoria::bench::MakeTexture(renderer, image);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  return t;
}

// The ideal the renderer is measured against: every texture made in advance, every rectangle known.
class BareScene {
 public:
  BareScene(SDL_Renderer* renderer, const DrawList& list, const Camera& camera,
            const std::filesystem::path& dir) {
    SvgRasteriser svg(dir);
    TextRasteriser text;
    const SpaceMapping world = camera.WorldMapping(), canvas = camera.CanvasMapping();
    for (const DrawCommand& c : list.Commands()) {
      const SpaceMapping& m = c.space == DrawSpace::World ? world : canvas;
      Vec2 at = m.ToScreen(c.transform.position);
      if (const auto* s = std::get_if<SpriteDraw>(&c.shape)) {
        int w = int(std::lround(s->size.x * m.scale)), h = int(std::lround(s->size.y * m.scale));
        std::optional<RasterImage> image = svg.Rasterise(s->sprite, w, h);
        if (!image) continue;
        items_.push_back({MakeTexture(renderer, *image),
                          {std::round(at.x - w * 0.5f), std::round(at.y - h * 0.5f), float(w), float(h)},
                          -double(c.transform.rotation)});
      } else if (const auto* t = std::get_if<TextDraw>(&c.shape)) {
        TextStyle style;
        style.pixelSize = std::round(t->size * m.scale);
        style.markup = t->markup;
        style.outline = t->outline;
        style.outlineWidth = t->outlineWidth * m.scale;
        std::optional<TextImage> image = text.Rasterise(t->text, style);
        if (!image) continue;
        const RasterImage& img = image->image;
        items_.push_back({MakeTexture(renderer, img),
                          {std::round(at.x - image->boxOrigin.x - image->metrics.boxSize.x * 0.5f),
                           std::round(at.y - image->boxOrigin.y - image->metrics.boxSize.y * 0.5f),
                           float(img.width), float(img.height)},
                          0.0});
      }
    }
  }
  // Every copy through SDL_RenderCopyEx, or (`plainWhenUpright`) the cheaper SDL_RenderCopy for copies
  // without rotation, as the renderer itself does.
  void Draw(SDL_Renderer* renderer, bool plainWhenUpright) const {
    for (const Item& item : items_) {
      if (plainWhenUpright && item.angle == 0.0) {
        SDL_RenderCopyF(renderer, item.texture.get(), nullptr, &item.dst);
      } else {
        SDL_RenderCopyExF(renderer, item.texture.get(), nullptr, &item.dst, item.angle, nullptr,
                          SDL_FLIP_NONE);
      }
    }
  }
  std::size_t Size() const { return items_.size(); }

 private:
  struct Item {
    Texture texture;
    SDL_FRect dst;
    double angle;
  };
  std::vector<Item> items_;
};

void BM_Frame(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  SpriteFolder sprites;
  std::unique_ptr<RenderTarget> target = RenderTarget::CreateOffscreen(width, height);
  if (!target) {
    state.SkipWithError("no offscreen target");
    return;
  }
  Renderer renderer(*target, sprites.Path());
  Camera camera;
  camera.SetViewport(width, height);
  const DrawList list = MakeScene();
  const BareScene bare(target->Sdl(), list, camera, sprites.Path());
  const Color background = Color::Rgb(0x1b2238);
  auto ours = [&] {
    target->Clear(background);
    renderer.Draw(list, camera);
    target->Present();
  };
  auto theirs = [&](bool plainWhenUpright) {
    target->Clear(background);
    bare.Draw(target->Sdl(), plainWhenUpright);
    target->Present();
  };
  ours();  // the first frame rasterises every texture; the loop measures the frames after it
  if (renderer.LastFrame().drawn != kSprites + kTexts || bare.Size() != std::size_t(kSprites + kTexts)) {
    state.SkipWithError("the scene did not draw completely");
    return;
  }

  Clock::duration oursTotal{}, bareTotal{}, plainTotal{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ours();
    auto t1 = Clock::now();
    theirs(false);
    auto t2 = Clock::now();
    theirs(true);
    auto t3 = Clock::now();
    oursTotal += t1 - t0;
    bareTotal += t2 - t1;
    plainTotal += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  const double n = double(state.iterations());
  auto ratio = [&](Clock::duration base) {
    return double(oursTotal.count()) / double(std::max<Clock::rep>(1, base.count()));
  };
  state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bareTotal).count() / n;
  state.counters["overhead_ratio"] = ratio(bareTotal);
  state.counters["plain_bare_ms"] = std::chrono::duration<double, std::milli>(plainTotal).count() / n;
  state.counters["overhead_ratio_plain"] = ratio(plainTotal);
  state.counters["textures"] = double(renderer.SpriteTextureCount() + renderer.TextTextureCount());
}
BENCHMARK(BM_Frame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// A cache miss on a sprite: one stone rasterised at the size it covers on a 1080 x 1920 screen.
void BM_SpriteRasterise(benchmark::State& state) {
  SpriteFolder sprites;
  SvgRasteriser svg(sprites.Path());
  const int side = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(svg.Rasterise("stone_8", side, side));
}
BENCHMARK(BM_SpriteRasterise)->Arg(64)->Arg(113)->Unit(benchmark::kMicrosecond);

// A score counter that changes every frame: one layout and one texture per frame.
void BM_ChangingText(benchmark::State& state) {
  std::unique_ptr<RenderTarget> target = RenderTarget::CreateOffscreen(1080, 1920);
  Renderer renderer(*target, std::filesystem::temp_directory_path());
  Camera camera;
  camera.SetViewport(1080, 1920);
  DrawList list;
  int score = 0;
  for (auto _ : state) {
    list.Clear();
    DrawCommand c;
    c.space = DrawSpace::Interface;
    TextDraw text;
    text.text = std::to_string(score += 50);
    text.size = 64.0f;
    c.shape = std::move(text);
    list.Add(std::move(c));
    renderer.Draw(list, camera);
    target->Present();
  }
}
BENCHMARK(BM_ChangingText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
