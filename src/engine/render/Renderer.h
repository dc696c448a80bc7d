#pragma once
// Draws a frame's sorted DrawList onto a RenderTarget: world commands through the camera, interface
// commands through the canvas mapping. Sprites are SVG files rasterised at the exact pixel size they
// cover; text is laid out by Pango; polygons and lines are triangles with a one-pixel soft edge.
// Textures are cached (sprites per name and pixel size, texts per content and style, least recently
// used first out), so a frame that repeats the last one only copies textures. On SDL's software
// renderer, where a tinted or rotated copy costs many times a plain one, a sprite drawn with the same
// tint or angle two frames running gets a texture of its own with the tint (and the rotation) baked in.
// DrawFrame() redraws only what changed since the last frame. The runtime owns one.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/SpriteDiskCache.h"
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
    int spritesLoaded = 0;      // of those, read from the disk cache instead of rasterised
    int spritesParsed = 0;      // SVG files parsed this frame
    int textsRasterised = 0;    // text textures made this frame
    int missingSprites = 0;     // sprite commands skipped for a missing or unreadable file
    int prepared = 0;           // tinted or rotated copies baked into textures of their own this frame
    bool unchanged = false;     // DrawFrame() found the list as it was and drew nothing
    long redrawnPixels = 0;     // DrawFrame(): pixels of the target redrawn
  };
  // What DrawFrame() did.
  enum class FrameOutcome { Unchanged, Partial, Full };

  // The shipped data folder's sprites: <data>/sprites.
  static std::filesystem::path DefaultSpritesFolder();

  explicit Renderer(RenderTarget& target, std::filesystem::path spritesFolder = DefaultSpritesFolder());
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `list` (already sorted) over whatever the target holds; the camera's viewport is taken from
  // the target. Clear and present around it with the target.
  void Draw(const DrawList& list, const Camera& camera);
  // One whole frame on `background`. On a target that keeps its picture between frames (offscreen, or a
  // window drawn by software), only the regions that commands changed since the last frame are redrawn;
  // on an accelerated window, a changed frame is redrawn whole. A frame whose list, camera and size are as
  // before draws nothing (Unchanged): the last picture stays, and a window need not be presented.
  FrameOutcome DrawFrame(const DrawList& list, const Camera& camera, Color background);
  // The next DrawFrame() draws everything (the window lost its picture, or it is read before a present).
  void InvalidateFrame() { frameValid_ = false; }

  // Language of the texts (BCP 47, "en", "ar", "zh-cn"): picks fonts and text direction. Cached text
  // textures are dropped when it changes.
  void SetLanguage(std::string_view bcp47);
  const std::string& Language() const { return text_.Language(); }

  // Size of a text's layout box in the units of `space` as it would be drawn now (for interface layout).
  Vec2 MeasureText(const TextDraw& text, DrawSpace space, const Camera& camera);
  // The same within a few per cent, at a fraction of the cost (TextRasteriser::Estimate).
  Vec2 EstimateText(const TextDraw& text, DrawSpace space, const Camera& camera);
  // The box of the text wrapped into at most `lines` lines as narrow as they go, estimated the same way
  // (TextRasteriser::EstimateLines): how large a label's text may be on that many lines.
  Vec2 EstimateLines(const TextDraw& text, int lines, DrawSpace space, const Camera& camera);
  // Makes the texture of a sprite drawn `size` big in `space` ahead of its first frame (read from the
  // disk cache, else rasterised), so that frame only copies it; false when it cannot be made.
  bool PrepareSprite(std::string_view name, Vec2 size, DrawSpace space, const Camera& camera);
  // A sprite's own size in SVG pixels (its aspect, for sizing boxes); none if it cannot be read.
  std::optional<Vec2> SpriteSize(std::string_view name);

  // Caches. The rasterise budget caps how many sprite textures are made per frame (SVG filters make
  // one cost milliseconds); over it, a sprite whose size changed (a scale animation) is drawn scaled
  // from its nearest cached size, preferring a larger one. A sprite with no texture yet is always made.
  // The sprite cache holds six screens' worth of pixels (32 to 128 MB) unless set: room for every sprite
  // of a scene and a few screen-sized pictures (the map's scenery), without keeping all of those.
  void SetSpriteCacheBytes(std::size_t bytes) { spriteBudgetBytes_ = bytes; }
  void SetTextCacheLimit(std::size_t entries, std::size_t bytes);
  void SetRasteriseBudget(int spritesPerFrame) { rasteriseBudget_ = spritesPerFrame; }
  // Whether tinted copies past the target's edge are blended on the processor straight onto an
  // offscreen target's pixels (the default) instead of through SDL; tests compare the two.
  void SetBlendOnTarget(bool on) { blendOnTarget_ = on; }
  // Keeps rasterised sprites in `folder` between runs (SpriteDiskCache); an empty path keeps none.
  // Entries made with the build are read from `shipped` when the folder lacks them. The font sets the
  // first texts need are noted there too, for the target's size (TextRasteriser::KeepFontSetsIn).
  void SetDiskCache(std::filesystem::path folder, std::filesystem::path shipped = {});
  // Drops every texture and re-reads sprite files on next use (after editing art).
  void ReloadSprites();
  void ClearCaches();
  std::size_t SpriteTextureCount() const { return spriteTextures_.size(); }
  std::size_t SpriteTextureBytes() const { return spriteBytes_; }
  std::size_t TextTextureCount() const { return textTextures_.size(); }
  std::size_t PreparedCopyCount() const { return prepared_.size(); }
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
    const SvgDocument* document = nullptr;  // parsed only when a size must be rasterised
    bool looked = false;                    // the file was read
    bool available = false;                 // it could be read (and, once parsed, parsed)
    bool parsed = false;
    std::uint64_t contentKey = 0;      // of the file's bytes, for the disk cache
    std::optional<Vec2> intrinsic;     // the SVG's own size, once known (from the disk cache or parsed)
    std::vector<std::uint32_t> sizes;  // cached texture sizes, (width << 16) | height
  };
  struct SpriteTexture {
    TexturePtr texture;
    int width = 0, height = 0;
    std::uint64_t lastUse = 0;
    // A stretched sprite's pixels (ARGB8888), kept so that its copies past the target's edge can be
    // scaled and blended on the target's own pixels (CopyScaledPastEdge); empty for other sprites.
    std::vector<std::uint32_t> pixels;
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
  struct TextTexture;
  struct TextPlace {
    TextTexture* texture = nullptr;
    SDL_FRect dst{};
    SDL_FPoint centre{};
    bool unrotated = true;
  };
  struct TextTexture {
    TextKey key;
    TexturePtr texture;
    int width = 0, height = 0;
    Vec2 boxOrigin;
    Vec2 boxSize;
    std::uint64_t lastUse = 0;
  };

  // A rectangle of target pixels, [x0, x1) x [y0, y1).
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long Area() const { return Empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    bool Overlaps(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersect(const PixelRect& o) const;
  };
  // A tinted or rotated copy of a sprite texture made once: keyed by the sprite, its texture size, the
  // tint and the copy's geometry (size, angle, centre and flips, to the bit).
  struct PreparedKey {
    std::uint64_t sprite = 0;  // SpriteKey() of the base texture
    std::uint32_t tint = 0;
    std::uint32_t angle = 0, width = 0, height = 0, centreX = 0, centreY = 0;  // float bits
    int flip = 0;
    // A nine-sliced panel: its pieces' widths and heights on screen, 16 bits each; 0 for whole sprites.
    std::uint64_t columns = 0, rows = 0;
    bool operator==(const PreparedKey&) const = default;
  };
  struct PreparedKeyHash {
    std::size_t operator()(const PreparedKey& k) const;
  };
  struct PreparedCopy {
    TexturePtr texture;
    SDL_Rect source{};             // the part of the texture holding pixels
    int offsetX = 0, offsetY = 0;  // where it goes, from the copy's truncated destination corner
    int width = 0, height = 0;     // of the whole texture
    std::uint64_t lastUse = 0;
  };

  // The region a command may touch, in target pixels (clip box included); empty when it draws nothing.
  PixelRect Bounds(const DrawCommand& command, const SpaceMapping& mapping);
  // Draws one command, clipped to `region` as well as its own clip box; false when clipped away.
  void DrawCommandIn(const DrawCommand& command, const SpaceMapping& mapping, const PixelRect* region);
  // Whether the command is an axis-aligned rectangle covering the whole target: a backdrop when opaque,
  // a dimmer when not.
  bool CoversTarget(const DrawCommand& command, const SpaceMapping& mapping);
  // Adds `rect` to the dirty regions, merging until none overlap.
  void AddDirty(PixelRect rect);
  void BeginFrame();
  void EndFrame();

  // Clips what follows to `clip` (mapped to pixels) within `region`, or not at all; false when nothing
  // is left to draw into.
  bool SetClip(const std::optional<ClipBox>& clip, const SpaceMapping& mapping, const PixelRect* region);
  static PixelRect ClipRect(const ClipBox& clip, const SpaceMapping& mapping);
  // Rasterises at once, on worker threads, the sprites that `commands` (those of them with bounds) draw
  // for the first time and the disk cache lacks, for drawing to take.
  void RasteriseAhead(const std::vector<DrawCommand>& commands, std::size_t first, const SpaceMapping& world,
                      const SpaceMapping& canvas);
  void EmitSprite(const DrawCommand& command, const SpriteDraw& sprite, const SpaceMapping& mapping);
  void EmitSlicedSprite(const DrawCommand& command, const SpriteDraw& sprite, const SpaceMapping& mapping);
  void EmitPolygon(const DrawCommand& command, const PolygonDraw& polygon, const SpaceMapping& mapping);
  void EmitLine(const DrawCommand& command, const LineDraw& line, const SpaceMapping& mapping);
  void EmitText(const DrawCommand& command, const TextDraw& text, const SpaceMapping& mapping);
  // Where a text goes: its texture (laid out now if need be) and destination; false: nothing to draw.
  // Where the text goes; its pixels are drawn only when `draw` (a texture of a text only placed so far
  // is null).
  bool PlaceText(const DrawCommand& command, const TextDraw& text, const SpaceMapping& mapping,
                 TextPlace& place, bool draw);

  int SpriteId(std::string_view name);              // registers the name and reads its file on first use
  const SvgDocument* Document(SpriteName& sprite);  // parses the file on first need
  // The sprite's own size: from the disk cache when it has it, else from its parsed file (and stored).
  std::optional<Vec2> IntrinsicSize(SpriteName& sprite);
  // `keepPixels`: a stretched sprite's, whose new texture keeps its pixels too.
  SpriteTexture* SpriteTextureFor(SpriteName& sprite, int id, int width, int height, bool& exact,
                                  bool keepPixels = false);
  TextTexture* TextTextureFor(const TextDraw& text, float pixels, float texelsPerUnit, bool draw);
  enum class Layout { Measure, Estimate, Lines };
  Vec2 LayOutText(const TextDraw& text, DrawSpace space, const Camera& camera, Layout how, int lines = 0);
  TexturePtr MakeTexture(const RasterImage& image);
  // The sprite's disk cache entry read into a texture of its own memory (software targets, whose
  // textures are plain memory); null when there is no entry.
  TexturePtr LoadTexture(const SpriteName& sprite, int width, int height);
  SpriteTexture* NearestSpriteTexture(const SpriteName& sprite, int id, int width, int height);
  // The baked copy for `key` when there is one or one can be made now (the same copy was asked for in
  // the last frame too); null: draw the plain way.
  PreparedCopy* PreparedFor(const PreparedKey& key, SDL_Texture* base, const SDL_FRect& dst, double angle,
                            const SDL_FPoint& centre, int flip, Color tint);
  PreparedCopy* MakePrepared(const PreparedKey& key, SDL_Texture* base, const SDL_FRect& dst, double angle,
                             const SDL_FPoint& centre, int flip, Color tint);
  // The same for a nine-sliced panel: its pieces (source rectangles of `base` and where they go, from
  // the panel's whole-pixel corner) drawn once into a texture of the panel's size.
  PreparedCopy* SlicedPreparedFor(const PreparedKey& key, SDL_Texture* base, const SDL_Rect (&from)[9],
                                  const SDL_Rect (&to)[9], Color tint);
  // Whether a copy may be baked now: asked for in the last frame too, and within this frame's budget.
  bool MayPrepare(const PreparedKey& key);
  // Draws into a new texture of `width` x `height` (cleared to transparent, the base's pixels written
  // as they are) and keeps it as the copy for `key`.
  template <class DrawInto>
  PreparedCopy* BakePrepared(const PreparedKey& key, SDL_Texture* base, int width, int height, Color tint,
                             DrawInto&& draw);
  // A scaled plain copy reaching past the target's edge, drawn through a kept scratch texture; false:
  // not such a copy, draw it the plain way. With the sprite's pixels at hand on an offscreen target,
  // a tinted copy is scaled and blended straight onto the target's pixels (BlendOntoTarget).
  bool CopyScaledPastEdge(SDL_Texture* base, const SpriteTexture& sprite, const SDL_FRect& dst, Color tint);
  // A tinted stretched copy wholly on the target and inside the clip (an item's flash swelling as it
  // fades), scaled and blended by BlendOntoTarget; false: draw it the plain way.
  bool CopyScaledTinted(SDL_Texture* base, const SpriteTexture& sprite, const SDL_FRect& dst, Color tint);
  // Scales `texels` of the sprite's pixels to `scaled` (SDL's linear stretch, as a scaled copy does),
  // and blends the part `part` of that onto the target at `on` with the tint, to the bit as SDL's own
  // blend of a tinted copy; false when the target's pixels cannot be reached.
  bool BlendOntoTarget(const SpriteTexture& sprite, const SDL_Rect& texels, const SDL_Rect& scaled,
                       const SDL_Rect& part, const SDL_Rect& on, Color tint);
  void EvictSprites();
  void EvictTexts();
  void EvictPrepared();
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
  SpriteDiskCache disk_;
  TextRasteriser text_;
  std::uint32_t generation_ = 0;
  std::uint64_t uses_ = 0;        // stamps every texture use, for least-recently-used eviction
  std::uint64_t frameStart_ = 0;  // the stamp at the start of the current frame
  FrameStats stats_;

  std::unordered_map<std::string, int, NameHash, std::equal_to<>> spriteIds_;
  std::vector<SpriteName> spriteNames_;
  std::unordered_map<std::uint64_t, SpriteTexture> spriteTextures_;
  std::size_t spriteBytes_ = 0;
  std::size_t spriteBudgetBytes_ = 0;  // 0: six screens' worth, see SpriteBudget()
  int rasteriseBudget_ = 2;
  int rasterisedThisFrame_ = 0;
  // Sprites of the frame's commands rasterised side by side before it is drawn (RasteriseAhead()), by
  // sprite key; drawing takes them where it would rasterise, and the frame's end drops the rest.
  std::unordered_map<std::uint64_t, RasterImage> rasterisedAhead_;

  // Baked tints and rotations (software targets only): the copies made, and the copies asked for with
  // the frame they were last asked for in, which must repeat before one is made.
  bool prepareCopies_ = false;
  std::uint64_t frameNumber_ = 0;
  std::unordered_map<PreparedKey, PreparedCopy, PreparedKeyHash> prepared_;
  std::unordered_map<PreparedKey, std::uint64_t, PreparedKeyHash> asked_;
  int preparedThisFrame_ = 0;
  std::size_t preparedBytes_ = 0;
  std::vector<std::uint32_t> readBack_;
  TexturePtr edgeScratch_;                 // CopyScaledPastEdge()'s, grown as needed
  std::vector<std::uint32_t> edgePixels_;  // BlendOntoTarget()'s scaled pixels
  bool blendOnTarget_ = true;
  int edgeScratchWidth_ = 0, edgeScratchHeight_ = 0;
  bool clipActive_ = false;
  PixelRect clipRect_;  // the clip in force while clipActive_

  // DrawFrame()'s memory of the last frame: its commands, their bounds, the mappings and size.
  bool frameValid_ = false;
  std::vector<DrawCommand> lastCommands_;
  std::vector<PixelRect> lastBounds_;
  std::vector<PixelRect> bounds_;
  std::vector<std::uint8_t> lastProvisional_;  // drawn with a stand-in texture: redraw next frame
  std::vector<std::uint8_t> provisional_;
  std::vector<PixelRect> dirty_;
  SpaceMapping lastWorld_, lastCanvas_;
  IntSize lastSize_;
  Color lastBackground_;
  bool commandProvisional_ = false;  // set while drawing a command that used a stand-in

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
