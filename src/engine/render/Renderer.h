#pragma once
// Draws a frame's sorted DrawList onto a RenderTarget: world commands through the camera, interface
// commands through the canvas mapping. Sprites are SVG files rasterised at the exact pixel size they
// cover; text is laid out by Pango; polygons and lines are triangles with a one-pixel soft edge.
// Textures are cached (sprites per name and pixel size, texts per content and style, least recently
// used first out), so a frame that repeats the last one only copies textures. The runtime owns one.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/SvgRasteriser.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/core/DrawList.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"

namespace velvoria::engine {

class Renderer {
 public:
  // What the last Draw() did; for tests, benchmarks and a debug overlay.
  struct FrameStats {
    int commands = 0;
    int drawn = 0;              // commands that put something on screen
    int spritesRasterised = 0;  // sprite textures made this frame
    int textsRasterised = 0;    // text textures made this frame
    int missingSprites = 0;     // sprite commands skipped for a missing or unreadable file
  };

  // The shipped data folder's sprites: <data>/sprites.
  static std::filesystem::path DefaultSpritesFolder();

  explicit Renderer(RenderTarget& target, std::filesystem::path spritesFolder = DefaultSpritesFolder());
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `list` (already sorted) over whatever the target holds; the camera's viewport is taken from
  // the target. Clear and present around it with the target.
  void Draw(const DrawList& list, const Camera& camera);

  // Language of the texts (BCP 47, "en", "ar", "zh-cn"): picks fonts and text direction. Cached text
  // textures are dropped when it changes.
  void SetLanguage(std::string_view bcp47);
  const std::string& Language() const { return text_.Language(); }

  // Size of a text's layout box in the units of `space` as it would be drawn now (for interface layout).
  Vec2 MeasureText(const TextDraw& text, DrawSpace space, const Camera& camera);
  // A sprite's own size in SVG pixels (its aspect, for sizing boxes); none if it cannot be read.
  std::optional<Vec2> SpriteSize(std::string_view name);

  // Caches. The rasterise budget caps how many sprite textures are made per frame (SVG filters make
  // one cost milliseconds); over it, a sprite whose size changed (a scale animation) is drawn scaled
  // from its nearest cached size, preferring a larger one. A sprite with no texture yet is always made.
  void SetSpriteCacheBytes(std::size_t bytes) { spriteBudgetBytes_ = bytes; }
  void SetTextCacheLimit(std::size_t entries, std::size_t bytes);
  void SetRasteriseBudget(int spritesPerFrame) { rasteriseBudget_ = spritesPerFrame; }
  // Drops every texture and re-reads sprite files on next use (after editing art).
  void ReloadSprites();
  void ClearCaches();
  std::size_t SpriteTextureCount() const { return spriteTextures_.size(); }
  std::size_t TextTextureCount() const { return textTextures_.size(); }
  const FrameStats& LastFrame() const { return stats_; }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct SpriteName {
    std::string name;
    const SvgDocument* document = nullptr;
    bool looked = false;
    std::vector<std::uint32_t> sizes;  // cached texture sizes, (width << 16) | height
  };
  struct SpriteTexture {
    TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t lastUse = 0;
  };
  struct TextKey {
    std::string text;
    std::string font;
    int size64 = 0;  // pixel size in 64ths
    std::uint32_t rgb = 0;
    int wrap = 0;
    bool markup = false;
    TextAlign align = TextAlign::Center;
    Color outline;
    int outlineQuarters = 0;
    bool operator==(const TextKey&) const = default;
  };
  struct TextTexture {
    TextKey key;
    TexturePtr texture;
    int width = 0, height = 0;
    Vec2 boxOrigin;
    Vec2 boxSize;
    std::uint64_t lastUse = 0;
  };

  // Clips what follows to `clip` (mapped to pixels), or not at all; false when the box covers no pixel.
  bool SetClip(const std::optional<ClipBox>& clip, const SpaceMapping& mapping);
  void EmitSprite(const DrawCommand& command, const SpriteDraw& sprite, const SpaceMapping& mapping);
  void EmitSlicedSprite(const DrawCommand& command, const SpriteDraw& sprite, const SpaceMapping& mapping);
  void EmitPolygon(const DrawCommand& command, const PolygonDraw& polygon, const SpaceMapping& mapping);
  void EmitLine(const DrawCommand& command, const LineDraw& line, const SpaceMapping& mapping);
  void EmitText(const DrawCommand& command, const TextDraw& text, const SpaceMapping& mapping);

  int SpriteId(std::string_view name);  // registers the name and reads its file on first use
  SpriteTexture* SpriteTextureFor(SpriteName& sprite, int id, int width, int height, bool& exact);
  TextTexture* TextTextureFor(const TextDraw& text, float pixels, float texelsPerUnit);
  TexturePtr MakeTexture(const RasterImage& image);
  SpriteTexture* NearestSpriteTexture(const SpriteName& sprite, int id, int width, int height);
  void EvictSprites();
  void EvictTexts();
  void CheckGeneration();
  void DropTextures();

  // Screen-space geometry helpers, working in the scratch buffers.
  void TransformPoints(const std::vector<Vec2>& points, const DrawTransform& transform,
                       const SpaceMapping& mapping);
  void ClipPointsToTarget();
  void Triangulate();
  void SubmitGeometry();

  RenderTarget& target_;
  SvgRasteriser svg_;
  TextRasteriser text_;
  std::uint32_t generation_ = 0;
  std::uint64_t uses_ = 0;        // stamps every texture use, for least-recently-used eviction
  std::uint64_t frameStart_ = 0;  // the stamp at the start of the current frame
  FrameStats stats_;

  std::unordered_map<std::string, int, NameHash, std::equal_to<>> spriteIds_;
  std::vector<SpriteName> spriteNames_;
  std::unordered_map<std::uint64_t, SpriteTexture> spriteTextures_;
  std::size_t spriteBytes_ = 0;
  std::size_t spriteBudgetBytes_ = 96u << 20;
  int rasteriseBudget_ = 2;
  int rasterisedThisFrame_ = 0;

  std::unordered_map<std::uint64_t, TextTexture> textTextures_;
  std::size_t textBytes_ = 0;
  std::size_t textLimitEntries_ = 512;
  std::size_t textLimitBytes_ = 64u << 20;

  // Scratch buffers reused by every polygon and line, so drawing them allocates nothing once warm.
  std::vector<Vec2> points_;
  std::vector<Vec2> clipped_;
  std::vector<SDL_Color> pointColors_;
  std::vector<int> polygon_;  // index ring for ear clipping
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace velvoria::engine
