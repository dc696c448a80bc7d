#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <thread>

#include "engine/assets/FileRead.h"
#include "engine/assets/ResourceLoader.h"

namespace velvoria::engine {

namespace {

constexpr int kMaxTextureSide = 4096;
// Threads besides the drawing one that rasterise a frame's new sprites (each runs librsvg's filters on
// its two workers too).
constexpr std::size_t kMostRasterisingHelpers = 5;
constexpr float kMaxTextPixels = 1024.0f;

// Folds v into a running hash. The old state is shifted as well as added, so the order of the
// calls matters: swapping a text and its font gives another hash.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

// Packs the id into the top 32 bits and width and height into 16 bits each below. EvictSprites()
// unpacks it again, and the low half equals an entry of SpriteName::sizes, so the three layouts
// must stay the same.
std::uint64_t SpriteKey(int id, int width, int height) {
  return (std::uint64_t(std::uint32_t(id)) << 32) | (std::uint64_t(width) << 16) | std::uint64_t(height);
}

// Alpha is left out: red 255, green 128, blue 0 gives 0xFF8000, whatever the alpha.
std::uint32_t PackRgb(Color c) {
  return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}
std::uint32_t PackRgba(Color c) {
  return (PackRgb(c) << 8) | c.a;
}

// Whole turns count as no rotation, since the remainder lies between -180 and 180: 720 gives 0 and
// 359.9995 gives about -0.0005. Such copies can be snapped to whole pixels.
bool Unrotated(float degrees) {
  return std::fabs(std::remainder(degrees, 360.0f)) < 1e-3f;
}

}  // namespace

std::filesystem::path Renderer::DefaultSpritesFolder() {
  return ResourceLoader::ShippedDataRoot() / "sprites";
}

// The target is kept by reference and must outlive the renderer, whose destructor still asks it
// for its generation.
Renderer::Renderer(RenderTarget& target, std::filesystem::path spritesFolder)
    : target_(target), svg_(std::move(spritesFolder)), generation_(target.Generation()) {}

// Runs before the members are destroyed. If the target has replaced its SDL renderer, the texture
// pointers are dropped here, so the deleters do not destroy textures that are already gone.
Renderer::~Renderer() {
  CheckGeneration();
}

void Renderer::SetDiskCache(std::filesystem::path folder, std::filesystem::path shipped) {
  const IntSize size = target_.PixelSize();
  text_.KeepFontSetsIn(folder, std::to_string(size.width) + "x" + std::to_string(size.height));
  disk_ = SpriteDiskCache(std::move(folder), std::move(shipped));
}

void Renderer::SetLanguage(std::string_view bcp47) {
  // A copy, because the next call may change the string behind Language(). Comparing what text_
  // reports before and after keeps the cache when the call changed nothing.
  std::string before = text_.Language();
  text_.SetLanguage(bcp47);
  if (text_.Language() != before) {
    // The text cache key holds no language, so textures laid out for the old one would still match
    // and be drawn.
    textTextures_.clear();
    textBytes_ = 0;
    frameValid_ = false;
  }
}

void Renderer::SetTextCacheLimit(std::size_t entries, std::size_t bytes) {
  // At least one entry is allowed, whatever the caller asks for.
  textLimitEntries_ = std::max<std::size_t>(1, entries);
  textLimitBytes_ = bytes;
  EvictTexts();
}

void Renderer::ReloadSprites() {
  ClearCaches();
  // Resets what is known of each file but keeps the name at its index, because the ids in
  // spriteIds_ are indices into this vector.
  for (SpriteName& s : spriteNames_) {
    std::string name = std::move(s.name);
    s = SpriteName{};
    s.name = std::move(name);
  }
  // Comes after the loop, so no record still holds a document pointer obtained before the reload.
  svg_.Reload();
}

void Renderer::ClearCaches() {
  // Must come first: the clears below destroy textures, which is only valid while the SDL renderer
  // that made them exists.
  CheckGeneration();
  edgeScratch_.reset();
  edgeScratchWidth_ = edgeScratchHeight_ = 0;
  spriteTextures_.clear();
  spriteBytes_ = 0;
  // The size lists mirror spriteTextures_. A size left behind would send NearestSpriteTexture()
  // after a texture that is gone.
  for (SpriteName& s : spriteNames_) s.sizes.clear();
  textTextures_.clear();
  textBytes_ = 0;
  prepared_.clear();
  asked_.clear();
  preparedBytes_ = 0;
  frameValid_ = false;
}

void Renderer::CheckGeneration() {
  if (target_.Generation() != generation_) {
    DropTextures();
    generation_ = target_.Generation();
  }
}

// The target replaced its SDL renderer, which took its textures with it: forget them unfreed.
void Renderer::DropTextures() {
  // release() gives up the pointer without running the deleter, so the clear() calls below free
  // only the map entries. Clearing first would call SDL_DestroyTexture() on dead textures.
  for (auto& [key, entry] : spriteTextures_) static_cast<void>(entry.texture.release());
  for (auto& [key, entry] : textTextures_) static_cast<void>(entry.texture.release());
  for (auto& [key, entry] : prepared_) static_cast<void>(entry.texture.release());
  static_cast<void>(edgeScratch_.release());
  edgeScratchWidth_ = edgeScratchHeight_ = 0;
  spriteTextures_.clear();
  textTextures_.clear();
  prepared_.clear();
  asked_.clear();
  spriteBytes_ = textBytes_ = preparedBytes_ = 0;
  frameValid_ = false;
  for (SpriteName& s : spriteNames_) s.sizes.clear();
}

// Returns null when SDL cannot create the texture; the callers then skip the draw and cache
// nothing.
Renderer::TexturePtr Renderer::MakeTexture(const RasterImage& image) {
  SDL_Texture* texture = SDL_CreateTexture(target_.Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
  if (!texture) return nullptr;
  // The pitch is in bytes: four per pixel, with rows packed tightly.
  SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return TexturePtr(texture);
}

Renderer::TexturePtr Renderer::LoadTexture(const SpriteName& sprite, int width, int height) {
  if (!disk_.Enabled() && !disk_.HasShipped()) return nullptr;
  TexturePtr texture(
      SDL_CreateTexture(target_.Sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (!texture) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  const bool read = pitch == width * 4 && disk_.LoadInto(sprite.contentKey, width, height, Color::White(),
                                                         static_cast<std::uint32_t*>(pixels));
  SDL_UnlockTexture(texture.get());
  if (!read) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

// Checks the generation before anything is drawn, then resets the counters that the per-frame
// budgets and statistics rely on.
void Renderer::BeginFrame() {
  CheckGeneration();
  // The first stamp this frame can hand out. With uses_ at 500, a texture drawn now gets 501 or
  // more, which is how EvictSprites() tells this frame's textures from older ones.
  frameStart_ = uses_ + 1;
  stats_ = {};
  rasterisedThisFrame_ = 0;
  preparedThisFrame_ = 0;
  ++frameNumber_;
  // Accelerated renderers tint and rotate for free; SDL's software one pays per pixel for both.
  prepareCopies_ = target_.IsSoftware();
  clipActive_ = true;  // whatever the target had, the first command sets its own
  SDL_SetRenderDrawBlendMode(target_.Sdl(), SDL_BLENDMODE_BLEND);
}

void Renderer::EndFrame() {
  rasterisedAhead_.clear();  // sprites the frame did not draw after all
  if (clipActive_) SetClip(std::nullopt, SpaceMapping{}, nullptr);
  EvictSprites();
  EvictTexts();
  EvictPrepared();
}

void Renderer::Draw(const DrawList& list, const Camera& camera) {
  BeginFrame();
  IntSize size = target_.PixelSize();
  // The viewport is set on a copy, so the caller's camera stays as it was.
  Camera view = camera;
  view.SetViewport(size.width, size.height);
  const SpaceMapping world = view.WorldMapping();
  const SpaceMapping canvas = view.CanvasMapping();
  for (const DrawCommand& command : list.Commands()) {
    ++stats_.commands;
    DrawCommandIn(command, command.space == DrawSpace::World ? world : canvas, nullptr);
  }
  EndFrame();
  frameValid_ = false;  // the picture is no longer the one DrawFrame() remembers
}

void Renderer::DrawCommandIn(const DrawCommand& command, const SpaceMapping& mapping,
                             const PixelRect* region) {
  commandProvisional_ = false;
  // clipActive_ is tested too because an unclipped command after a clipped one must lift the old
  // clip. A run of unclipped commands skips the SDL call altogether.
  if (command.clip || region || clipActive_) {
    if (!SetClip(command.clip, mapping, region)) return;  // clipped away whole
  }
  if (const auto* sprite = std::get_if<SpriteDraw>(&command.shape)) {
    EmitSprite(command, *sprite, mapping);
  } else if (const auto* polygon = std::get_if<PolygonDraw>(&command.shape)) {
    EmitPolygon(command, *polygon, mapping);
  } else if (const auto* line = std::get_if<LineDraw>(&command.shape)) {
    EmitLine(command, *line, mapping);
  } else if (const auto* text = std::get_if<TextDraw>(&command.shape)) {
    EmitText(command, *text, mapping);
  }
}

Renderer::PixelRect Renderer::ClipRect(const ClipBox& clip, const SpaceMapping& mapping) {
  // Screen y runs down: the box's top edge is its max.
  const Vec2 topLeft = mapping.ToScreen({clip.min.x, clip.max.y});
  const Vec2 bottomRight = mapping.ToScreen({clip.max.x, clip.min.y});
  // Clamping to a million pixels either way keeps the rounded value well inside int, even for a
  // huge clip box.
  const auto edge = [](float v) { return int(std::lround(std::clamp(v, -1.0e6f, 1.0e6f))); };
  // The far edges never fall before the near ones, so an inverted box becomes an empty rectangle
  // rather than one of negative size.
  return {edge(topLeft.x), edge(topLeft.y), std::max(edge(topLeft.x), edge(bottomRight.x)),
          std::max(edge(topLeft.y), edge(bottomRight.y))};
}

bool Renderer::SetClip(const std::optional<ClipBox>& clip, const SpaceMapping& mapping,
                       const PixelRect* region) {
  if (!clip && !region) {
    SDL_RenderSetClipRect(target_.Sdl(), nullptr);
    clipActive_ = false;
    return true;
  }
  PixelRect rect = clip ? ClipRect(*clip, mapping) : *region;
  if (clip && region) rect = rect.Intersect(*region);
  // Returns before touching SDL or clipActive_, so the two still agree and the next command starts
  // from the clip that was in force.
  if (rect.Empty()) return false;
  const SDL_Rect sdl{rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0};
  SDL_RenderSetClipRect(target_.Sdl(), &sdl);
  clipActive_ = true;
  clipRect_ = rect;
  return true;
}

// ---- Sprites

int Renderer::SpriteId(std::string_view name) {
  auto it = spriteIds_.find(name);
  if (it == spriteIds_.end()) {
    it = spriteIds_.emplace(std::string(name), int(spriteNames_.size())).first;
    spriteNames_.emplace_back();
    spriteNames_.back().name = std::string(name);
  }
  SpriteName& sprite = spriteNames_[std::size_t(it->second)];
  // The file is tried once per name, found or not; only ReloadSprites() clears the flag. A missing
  // sprite therefore costs no file access in later frames.
  if (!sprite.looked) {
    sprite.looked = true;
    // The file's bytes key the disk cache; it is parsed only if a size has to be rasterised.
    const bool plain = !name.empty() && name.find('/') == std::string_view::npos &&
                       name.find('\\') == std::string_view::npos && name != "." && name != "..";
    std::optional<std::vector<std::uint8_t>> bytes;
    if (plain) bytes = ReadWholeFile(svg_.Folder() / (std::string(name) + ".svg"));
    if (bytes) {
      sprite.available = true;
      // Keyed by content rather than name, so an edited file does not pick up the pixels stored
      // for its old version.
      sprite.contentKey = SpriteDiskCache::ContentKey(*bytes);
    } else {
      Document(sprite);  // says why on standard error, once
    }
  }
  return it->second;
}

const SvgDocument* Renderer::Document(SpriteName& sprite) {
  if (!sprite.parsed) {
    // Set before the attempt, so a file that fails to parse is not parsed again on every draw.
    sprite.parsed = true;
    sprite.document = svg_.Find(sprite.name);
    ++stats_.spritesParsed;
    if (!sprite.document) sprite.available = false;
  }
  return sprite.document;
}

std::optional<Vec2> Renderer::IntrinsicSize(SpriteName& sprite) {
  // An unavailable sprite returns none at once, without asking the disk cache or the parser again.
  if (sprite.intrinsic || !sprite.available) return sprite.intrinsic;
  if (std::optional<Vec2> stored = disk_.LoadSize(sprite.contentKey)) {
    sprite.intrinsic = stored;
  } else if (const SvgDocument* document = Document(sprite)) {
    sprite.intrinsic = document->IntrinsicSize();
    // Storing the size spares a later run the parse when only the size is wanted.
    disk_.StoreSize(sprite.contentKey, *sprite.intrinsic);
  }
  return sprite.intrinsic;
}

std::optional<Vec2> Renderer::SpriteSize(std::string_view name) {
  return IntrinsicSize(spriteNames_[std::size_t(SpriteId(name))]);
}

Renderer::SpriteTexture* Renderer::NearestSpriteTexture(const SpriteName& sprite, int id, int width,
                                                        int height) {
  std::uint32_t best = 0;
  long bestScore = 0;
  for (std::uint32_t size : sprite.sizes) {
    const int w = int(size >> 16), h = int(size & 0xffff);
    // Scaling down blurs less than scaling up: larger textures rank first, then by closeness.
    const long gap = std::labs(long(w) - width) + std::labs(long(h) - height);
    // The penalty of 2^20 outweighs any gap: with sides up to 4096, both differences together stay
    // below 8192.
    const long score = (w >= width && h >= height ? 0 : 1L << 20) + gap;
    if (best == 0 || score < bestScore) {
      best = size;
      bestScore = score;
    }
  }
  // Zero can stand for "none" because cached sides are at least 1, so no packed size is 0.
  if (best == 0) return nullptr;
  auto it = spriteTextures_.find(SpriteKey(id, int(best >> 16), int(best & 0xffff)));
  return it == spriteTextures_.end() ? nullptr : &it->second;
}

Renderer::SpriteTexture* Renderer::SpriteTextureFor(SpriteName& sprite, int id, int width, int height,
                                                    bool& exact, bool keepPixels) {
  const std::uint64_t key = SpriteKey(id, width, height);
  exact = true;
  if (auto it = spriteTextures_.find(key); it != spriteTextures_.end()) return &it->second;
  // The disk cache next: a read costs a fraction of a rasterisation and no budget. On the software
  // renderer the entry is read straight into the texture's memory (a screen-sized picture is megabytes).
  if (!keepPixels && target_.IsSoftware()) {
    if (TexturePtr texture = LoadTexture(sprite, width, height)) {
      ++stats_.spritesRasterised;
      ++stats_.spritesLoaded;
      spriteBytes_ += std::size_t(width) * std::size_t(height) * 4;
      sprite.sizes.push_back((std::uint32_t(width) << 16) | std::uint32_t(height));
      auto& entry = spriteTextures_[key];
      entry = {std::move(texture), width, height, ++uses_, {}};
      return &entry;
    }
  }
  std::optional<RasterImage> image = disk_.Load(sprite.contentKey, width, height, Color::White());
  const bool loaded = image.has_value();
  if (!image && rasterisedThisFrame_ >= rasteriseBudget_) {
    if (SpriteTexture* nearest = NearestSpriteTexture(sprite, id, width, height)) {
      exact = false;
      return nearest;
    }
  }
  if (!image) {
    if (auto ahead = rasterisedAhead_.find(key); ahead != rasterisedAhead_.end()) {
      image = std::move(ahead->second);
      rasterisedAhead_.erase(ahead);
    } else {
      const SvgDocument* document = Document(sprite);
      if (!document) return nullptr;
      image = document->Rasterise(width, height);
      if (!image) return nullptr;
    }
    disk_.Store(sprite.contentKey, Color::White(), *image);
    ++rasterisedThisFrame_;
  }
  TexturePtr texture = MakeTexture(*image);
  if (!texture) return nullptr;
  ++stats_.spritesRasterised;
  if (loaded) ++stats_.spritesLoaded;
  spriteBytes_ += image->Bytes();
  sprite.sizes.push_back((std::uint32_t(width) << 16) | std::uint32_t(height));
  auto& entry = spriteTextures_[key];
  entry = {std::move(texture), width, height, ++uses_, {}};
  if (keepPixels) {
    spriteBytes_ += image->Bytes();
    entry.pixels = std::move(image->pixels);
  }
  return &entry;
}

// A frame of sprites never drawn before (the first frames of a start with an empty sprite cache) would
// rasterise them one after another as it draws them; here they are rasterised side by side first, each
// worker parsing its own copy of the SVG (a librsvg handle is used by one thread at a time). Only sprites
// with no texture yet are taken: those the frame rasterises whatever its budget, so drawing goes exactly
// as it would, with the pixels ready.
void Renderer::RasteriseAhead(const std::vector<DrawCommand>& commands, std::size_t first,
                              const SpaceMapping& world, const SpaceMapping& canvas) {
  rasterisedAhead_.clear();
  if (!disk_.Enabled()) return;
  struct Job {
    std::uint64_t key = 0;
    std::filesystem::path file;
    int width = 0, height = 0;
    std::optional<RasterImage> image;
  };
  std::vector<Job> jobs;
  std::unordered_map<std::uint64_t, bool> seen;
  for (std::size_t i = first; i < commands.size() && i < bounds_.size(); ++i) {
    const auto* sprite = std::get_if<SpriteDraw>(&commands[i].shape);
    if (!sprite || sprite->tint.a == 0 || bounds_[i].Empty()) continue;
    const SpaceMapping& mapping = commands[i].space == DrawSpace::World ? world : canvas;
    const DrawTransform& t = commands[i].transform;
    const int id = SpriteId(sprite->sprite);
    SpriteName& name = spriteNames_[std::size_t(id)];
    if (!name.available || !name.sizes.empty()) continue;
    // The texture size EmitSprite() and EmitSlicedSprite() ask for.
    float w = 0, h = 0;
    if (sprite->slice) {
      const std::optional<Vec2> own = IntrinsicSize(name);
      if (!own) continue;
      w = own->x * std::fabs(t.scale.x) * mapping.scale * sprite->slice->scale;
      h = own->y * std::fabs(t.scale.y) * mapping.scale * sprite->slice->scale;
    } else {
      w = std::fabs(sprite->size.x * (sprite->stretch ? 1.0f : t.scale.x)) * mapping.scale;
      h = std::fabs(sprite->size.y * (sprite->stretch ? 1.0f : t.scale.y)) * mapping.scale;
    }
    if (!(w >= 0.25f && h >= 0.25f) || !std::isfinite(w) || !std::isfinite(h)) continue;
    const int tw = std::clamp(int(std::lround(w)), 1, kMaxTextureSide);
    const int th = std::clamp(int(std::lround(h)), 1, kMaxTextureSide);
    const std::uint64_t key = SpriteKey(id, tw, th);
    if (seen.count(key) || spriteTextures_.count(key)) continue;
    seen[key] = true;
    if (disk_.Has(name.contentKey, tw, th, Color::White())) continue;
    jobs.push_back({key, svg_.Folder() / (name.name + ".svg"), tw, th, std::nullopt});
  }
  if (jobs.size() < 2) return;
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t j = next++; j < jobs.size(); j = next++)
      if (const std::optional<SvgDocument> document = SvgDocument::FromFile(jobs[j].file))
        jobs[j].image = document->Rasterise(jobs[j].width, jobs[j].height);
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t helpers = std::min<std::size_t>({jobs.size() - 1, cores - 1, kMostRasterisingHelpers});
  std::vector<std::thread> threads;
  try {
    for (std::size_t k = 0; k < helpers; ++k) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer helpers: this thread takes the rest.
  }
  work();
  for (std::thread& thread : threads) thread.join();
  for (Job& job : jobs)
    if (job.image) rasterisedAhead_.emplace(job.key, std::move(*job.image));
}

bool Renderer::PrepareSprite(std::string_view name, Vec2 size, DrawSpace space, const Camera& camera) {
  CheckGeneration();
  Camera view = camera;
  const IntSize target = target_.PixelSize();
  view.SetViewport(target.width, target.height);
  const SpaceMapping mapping = space == DrawSpace::Interface ? view.CanvasMapping() : view.WorldMapping();
  // The texture size EmitSprite() asks for, for an unscaled, unstretched copy.
  const float w = std::fabs(size.x) * mapping.scale, h = std::fabs(size.y) * mapping.scale;
  if (!(w >= 0.25f && h >= 0.25f) || !std::isfinite(w) || !std::isfinite(h)) return false;
  const int id = SpriteId(name);
  SpriteName& sprite = spriteNames_[std::size_t(id)];
  if (!sprite.available) return false;
  const int tw = std::clamp(int(std::lround(w)), 1, kMaxTextureSide);
  const int th = std::clamp(int(std::lround(h)), 1, kMaxTextureSide);
  bool exact = true;
  SpriteTexture* texture = SpriteTextureFor(sprite, id, tw, th, exact);
  if (!texture || !exact) return false;
  texture->lastUse = ++uses_;
  return true;
}

void Renderer::EmitSprite(const DrawCommand& command, const SpriteDraw& sprite, const SpaceMapping& mapping) {
  if (sprite.tint.a == 0) return;
  if (sprite.slice) {
    EmitSlicedSprite(command, sprite, mapping);
    return;
  }
  const DrawTransform& t = command.transform;
  const float w = std::fabs(sprite.size.x * t.scale.x) * mapping.scale;
  const float h = std::fabs(sprite.size.y * t.scale.y) * mapping.scale;
  if (!(w >= 0.25f && h >= 0.25f) || !std::isfinite(w) || !std::isfinite(h)) return;

  const int id = SpriteId(sprite.sprite);
  SpriteName& name = spriteNames_[std::size_t(id)];
  if (!name.available) {
    ++stats_.missingSprites;
    return;
  }
  // A stretched sprite keeps one texture at its unscaled box size, whatever its scale does.
  const float rw = sprite.stretch ? std::fabs(sprite.size.x) * mapping.scale : w;
  const float rh = sprite.stretch ? std::fabs(sprite.size.y) * mapping.scale : h;
  const int tw = std::clamp(int(std::lround(rw)), 1, kMaxTextureSide);
  const int th = std::clamp(int(std::lround(rh)), 1, kMaxTextureSide);
  bool exact = true;
  SpriteTexture* texture = SpriteTextureFor(name, id, tw, th, exact, sprite.stretch);
  if (!texture) {
    if (!name.available) ++stats_.missingSprites;  // the file did not parse
    return;
  }
  texture->lastUse = ++uses_;
  if (!exact) commandProvisional_ = true;  // the exact size comes in a later frame

  // A negative scale mirrors the box about the pivot.
  const bool flipX = sprite.size.x * t.scale.x < 0, flipY = sprite.size.y * t.scale.y < 0;
  const Vec2 pivot{flipX ? 1.0f - sprite.pivot.x : sprite.pivot.x,
                   flipY ? 1.0f - sprite.pivot.y : sprite.pivot.y};
  const Vec2 at = mapping.ToScreen(t.position);
  SDL_FRect dst{at.x - pivot.x * w, at.y - (1.0f - pivot.y) * h, w, h};
  const bool unrotated = Unrotated(t.rotation);
  if (unrotated && exact && !sprite.stretch) {
    // Pixel-aligned copies of exact-size textures stay as crisp as the rasteriser made them.
    dst = {std::round(dst.x), std::round(dst.y), float(tw), float(th)};
  }
  SDL_FPoint centre{pivot.x * dst.w, (1.0f - pivot.y) * dst.h};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  const bool plain = unrotated && flip == 0;
  const double angle = unrotated ? 0.0 : -double(t.rotation);
  SDL_Texture* tex = texture->texture.get();

  if (prepareCopies_ && exact && !sprite.stretch && (!plain || sprite.tint != Color::White())) {
    PreparedKey key;
    key.sprite = SpriteKey(id, tw, th);
    key.tint = PackRgba(sprite.tint);
    key.width = std::bit_cast<std::uint32_t>(dst.w);
    key.height = std::bit_cast<std::uint32_t>(dst.h);
    if (!plain) {
      key.angle = std::bit_cast<std::uint32_t>(float(angle));
      key.centreX = std::bit_cast<std::uint32_t>(centre.x);
      key.centreY = std::bit_cast<std::uint32_t>(centre.y);
      key.flip = flip;
    }
    if (const PreparedCopy* copy = PreparedFor(key, tex, dst, angle, centre, flip, sprite.tint)) {
      // SDL places a copy at its destination's corner truncated to whole pixels; so does the copy made.
      const SDL_Rect to{int(dst.x) + copy->offsetX, int(dst.y) + copy->offsetY, copy->source.w,
                        copy->source.h};
      SDL_RenderCopy(target_.Sdl(), copy->texture.get(), &copy->source, &to);
      ++stats_.drawn;
      return;
    }
  }
  if (plain && prepareCopies_ && CopyScaledPastEdge(tex, *texture, dst, sprite.tint)) {
    ++stats_.drawn;
    return;
  }
  if (plain && prepareCopies_ && sprite.stretch && CopyScaledTinted(tex, *texture, dst, sprite.tint)) {
    ++stats_.drawn;
    return;
  }
  SDL_SetTextureColorMod(tex, sprite.tint.r, sprite.tint.g, sprite.tint.b);
  SDL_SetTextureAlphaMod(tex, sprite.tint.a);
  if (plain) {
    SDL_RenderCopyF(target_.Sdl(), tex, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(target_.Sdl(), tex, nullptr, &dst, angle, &centre, SDL_RendererFlip(flip));
  }
  ++stats_.drawn;
}

// One texture of the whole sprite at the size its borders are drawn at, copied in nine pieces: corners
// as they are, edges stretched along, the centre both ways. A panel of any size costs one texture, which
// every panel of the same sprite and border scale shares.
void Renderer::EmitSlicedSprite(const DrawCommand& command, const SpriteDraw& sprite,
                                const SpaceMapping& mapping) {
  const DrawTransform& t = command.transform;
  const SpriteSlice& slice = *sprite.slice;
  const float w = std::fabs(sprite.size.x * t.scale.x) * mapping.scale;
  const float h = std::fabs(sprite.size.y * t.scale.y) * mapping.scale;
  if (!(w >= 0.25f && h >= 0.25f) || !std::isfinite(w) || !std::isfinite(h)) return;
  const int id = SpriteId(sprite.sprite);
  SpriteName& name = spriteNames_[std::size_t(id)];
  // The borders are in the sprite's own units: its own size is needed even when the cache has its pixels.
  const std::optional<Vec2> own = IntrinsicSize(name);
  if (!own) {
    ++stats_.missingSprites;
    return;
  }
  const Vec2 intrinsic = *own;
  // Borders scale with the transform and slice.scale but not with the box size, so a wider panel
  // keeps its corners and its texture size.
  const float unitsX = std::fabs(t.scale.x) * mapping.scale * slice.scale;  // pixels per SVG unit
  const float unitsY = std::fabs(t.scale.y) * mapping.scale * slice.scale;
  if (!(intrinsic.x > 0 && intrinsic.y > 0) || !std::isfinite(unitsX) || !std::isfinite(unitsY)) return;
  const int tw = std::clamp(int(std::lround(intrinsic.x * unitsX)), 1, kMaxTextureSide);
  const int th = std::clamp(int(std::lround(intrinsic.y * unitsY)), 1, kMaxTextureSide);
  bool exact = true;
  SpriteTexture* texture = SpriteTextureFor(name, id, tw, th, exact);
  if (!texture) return;
  texture->lastUse = ++uses_;

  // Source edges in the texture's pixels (a stand-in texture of another size keeps the proportions).
  const float px = float(texture->width) / intrinsic.x, py = float(texture->height) / intrinsic.y;
  const auto clampEdge = [](float v, int limit) { return std::clamp(int(std::lround(v)), 0, limit); };
  const int sl = clampEdge(slice.left * px, texture->width), sr = clampEdge(slice.right * px, texture->width);
  const int st = clampEdge(slice.top * py, texture->height),
            sb = clampEdge(slice.bottom * py, texture->height);
  // The third edge never falls before the second. In a texture 10 wide with borders of 6 and 6,
  // the edges are 0, 6, 6, 10: the middle column is empty and no piece has a negative width.
  const int sx[4] = {0, sl, std::max(sl, texture->width - sr), texture->width};
  const int sy[4] = {0, st, std::max(st, texture->height - sb), texture->height};

  // Destination edges on screen; borders that do not fit the box shrink together.
  float dl = slice.left * unitsX, dr = slice.right * unitsX, dt = slice.top * unitsY,
        db = slice.bottom * unitsY;
  // For example, borders of 20 and 20 in a box 30 wide are scaled by 0.75 to 15 and 15, which
  // leaves nothing for the middle column.
  if (dl + dr > w) {
    const float k = w / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (dt + db > h) {
    const float k = h / (dt + db);
    dt *= k;
    db *= k;
  }
  const Vec2 at = mapping.ToScreen(t.position);
  const float x = at.x - sprite.pivot.x * w, y = at.y - (1.0f - sprite.pivot.y) * h;
  float dx[4] = {x, x + dl, x + w - dr, x + w};
  float dy[4] = {y, y + dt, y + h - db, y + h};
  const bool unrotated = Unrotated(t.rotation);
  if (unrotated) {
    // Whole pixels, shared by neighbouring pieces: no seams and crisp corners.
    for (float& v : dx) v = std::round(v);
    for (float& v : dy) v = std::round(v);
  }
  SDL_Texture* tex = texture->texture.get();
  if (prepareCopies_ && exact && unrotated) {
    // SDL's software renderer stretches each piece through its slow scaling blend: the panel is baked
    // once at its size and drawn as one plain copy.
    SDL_Rect from[9], to[9];
    for (int row = 0, i = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column, ++i) {
        from[i] = {sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
        // Measured from the panel's rounded corner, so the pieces do not depend on where the panel
        // stands. The edges are whole numbers by now, so the int conversions lose nothing.
        to[i] = {int(dx[column] - dx[0]), int(dy[row] - dy[0]), int(dx[column + 1] - dx[column]),
                 int(dy[row + 1] - dy[row])};
      }
    const auto pack = [](const SDL_Rect* pieces, bool across) {
      std::uint64_t packed = 0;
      // Widths come from the top row, pieces 0 to 2, and heights from the first column, pieces 0,
      // 3 and 6; together they fix the whole grid.
      for (int k = 0; k < 3; ++k)
        packed = (packed << 16) | std::uint16_t(across ? pieces[k].w : pieces[3 * k].h);
      return packed;
    };
    PreparedKey key;
    key.sprite = SpriteKey(id, texture->width, texture->height);
    key.tint = PackRgba(sprite.tint);
    key.columns = pack(to, true);
    key.rows = pack(to, false);
    const int width = to[8].x + to[8].w, height = to[8].y + to[8].h;
    // The box rounded away to nothing, so there is no texture to bake and nothing to draw.
    if (width < 1 || height < 1) return;
    if (const PreparedCopy* copy = SlicedPreparedFor(key, tex, from, to, sprite.tint)) {
      const SDL_Rect at{int(dx[0]), int(dy[0]), width, height};
      SDL_RenderCopy(target_.Sdl(), copy->texture.get(), &copy->source, &at);
      ++stats_.drawn;
      return;
    }
  }
  SDL_SetTextureColorMod(tex, sprite.tint.r, sprite.tint.g, sprite.tint.b);
  SDL_SetTextureAlphaMod(tex, sprite.tint.a);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const SDL_Rect src{sx[column], sy[row], sx[column + 1] - sx[column], sy[row + 1] - sy[row]};
      const SDL_FRect dst{dx[column], dy[row], dx[column + 1] - dx[column], dy[row + 1] - dy[row]};
      // Borders of zero and shrunken boxes leave empty pieces, which are skipped.
      if (src.w <= 0 || src.h <= 0 || !(dst.w > 0) || !(dst.h > 0)) continue;
      if (unrotated) {
        SDL_RenderCopyF(target_.Sdl(), tex, &src, &dst);
      } else {
        // Every piece turns about the pivot of the whole box, reaching half a pixel into its neighbours
        // so that no seam shows between them.
        const float left = column > 0 ? 0.5f : 0.0f, right = column < 2 ? 0.5f : 0.0f;
        const float top = row > 0 ? 0.5f : 0.0f, bottom = row < 2 ? 0.5f : 0.0f;
        const SDL_FRect grown{dst.x - left, dst.y - top, dst.w + left + right, dst.h + top + bottom};
        // SDL takes the centre relative to each piece's own corner. With the pivot at x = 100 and
        // a piece grown to start at 39.5, it is 60.5.
        const SDL_FPoint centre{at.x - grown.x, at.y - grown.y};
        SDL_RenderCopyExF(target_.Sdl(), tex, &src, &grown, -double(t.rotation), &centre, SDL_FLIP_NONE);
      }
    }
  }
  ++stats_.drawn;
}

// Drops the least recently drawn sprite textures until the cache is back under three quarters of its
// budget; textures drawn in this frame stay.
void Renderer::EvictSprites() {
  std::size_t budget = spriteBudgetBytes_;
  if (budget == 0) {
    const IntSize size = target_.PixelSize();
    const std::size_t screens = std::size_t(size.width) * std::size_t(size.height) * 4 * 6;
    budget = std::clamp<std::size_t>(screens, 32u << 20, 128u << 20);
  }
  if (spriteBytes_ <= budget) return;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;  // (last use, key)
  byAge.reserve(spriteTextures_.size());
  for (const auto& [key, entry] : spriteTextures_) byAge.emplace_back(entry.lastUse, key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [lastUse, key] : byAge) {
    if (spriteBytes_ <= budget / 4 * 3 || lastUse >= frameStart_) break;
    auto it = spriteTextures_.find(key);
    spriteBytes_ -= std::size_t(it->second.width) * it->second.height * 4 + it->second.pixels.size() * 4;
    std::vector<std::uint32_t>& sizes = spriteNames_[std::size_t(key >> 32)].sizes;
    std::erase(sizes, std::uint32_t(key & 0xffffffffu));
    spriteTextures_.erase(it);
  }
}

// ---- Text

Renderer::TextTexture* Renderer::TextTextureFor(const TextDraw& text, float pixels, float texelsPerUnit,
                                                bool draw) {
  const int size64 = int(std::lround(pixels * 64.0f));  // the size in 64ths of a pixel
  const int wrap = text.maxWidth > 0 ? std::max(1, int(std::lround(text.maxWidth * texelsPerUnit))) : 0;
  const bool outlined = text.outline.a > 0 && text.outlineWidth > 0;
  const int outlineQuarters = outlined ? int(std::lround(text.outlineWidth * texelsPerUnit * 4.0f)) : 0;
  const Color outline = outlineQuarters > 0 ? text.outline : Color::Clear();

  std::uint64_t hash = std::hash<std::string_view>{}(text.text);
  hash = Mix(hash, std::hash<std::string_view>{}(text.font));
  hash = Mix(hash, std::uint64_t(size64) | (std::uint64_t(PackRgb(text.color)) << 20) |
                       (std::uint64_t(text.markup) << 44) | (std::uint64_t(text.align) << 45));
  hash = Mix(hash, std::uint64_t(std::uint32_t(wrap)) | (std::uint64_t(PackRgba(outline)) << 32));
  hash = Mix(hash, std::uint64_t(outlineQuarters));

  auto it = textTextures_.find(hash);
  bool known = false;
  if (it != textTextures_.end()) {
    const TextKey& k = it->second.key;
    known = k.text == text.text && k.font == text.font && k.size64 == size64 &&
            k.rgb == PackRgb(text.color) && k.wrap == wrap && k.markup == text.markup &&
            k.align == text.align && k.outline == outline && k.outlineQuarters == outlineQuarters;
    if (known && (it->second.texture || !draw)) return &it->second;
  }

  TextStyle style;
  style.font = text.font;
  style.pixelSize = pixels;
  style.color = text.color.WithAlpha(1.0f);
  style.wrapWidth = float(wrap);
  style.align = text.align;
  style.markup = text.markup;
  style.unitPixels = texelsPerUnit;
  style.outline = outline;
  style.outlineWidth = outlineQuarters / 4.0f;
  if (!draw) {
    // Placed only (its bounds, off the screen or outside the redrawn regions): the layout is enough,
    // and the pixels are drawn when the text first shows.
    const std::optional<TextFrame> frame = text_.Frame(text.text, style);
    if (!frame) return nullptr;
    TextTexture& entry = textTextures_[hash];
    if (entry.texture) textBytes_ -= std::size_t(entry.width) * entry.height * 4;  // a hash collision
    entry.key = {text.text,   text.font,  size64,  PackRgb(text.color), wrap,
                 text.markup, text.align, outline, outlineQuarters};
    entry.texture.reset();
    entry.width = frame->width;
    entry.height = frame->height;
    entry.boxOrigin = frame->boxOrigin;
    entry.boxSize = frame->metrics.boxSize;
    return &entry;
  }
  std::optional<TextImage> image = text_.Rasterise(text.text, style);
  if (!image) return nullptr;
  TexturePtr texture = MakeTexture(image->image);
  if (!texture) return nullptr;
  ++stats_.textsRasterised;

  TextTexture& entry = textTextures_[hash];
  if (entry.texture) textBytes_ -= std::size_t(entry.width) * entry.height * 4;  // a collision, or none
  entry.key = {text.text,   text.font,  size64,  PackRgb(text.color), wrap,
               text.markup, text.align, outline, outlineQuarters};
  entry.texture = std::move(texture);
  entry.width = image->image.width;
  entry.height = image->image.height;
  entry.boxOrigin = image->boxOrigin;
  entry.boxSize = image->metrics.boxSize;
  textBytes_ += image->image.Bytes();
  return &entry;
}

bool Renderer::PlaceText(const DrawCommand& command, const TextDraw& text, const SpaceMapping& mapping,
                         TextPlace& place, bool draw) {
  if (text.text.empty() || text.color.a == 0 || !(text.size > 0)) return false;
  const DrawTransform& t = command.transform;
  // Text is never mirrored: a negative scale only sizes it.
  const float sx = std::fabs(t.scale.x), sy = std::fabs(t.scale.y);
  const float exactPixels = text.size * mapping.scale * sy;
  if (!(exactPixels >= 0.5f) || !std::isfinite(exactPixels) || sx < 1e-6f) return false;
  // Unscaled text is laid out at its exact size and copied pixel for pixel. Scaled text (a pop or pulse
  // animation) is laid out at whole pixel sizes and drawn scaled by what remains, so an animation
  // makes few layouts.
  const bool unscaled = std::fabs(sx - 1.0f) < 1e-3f && std::fabs(sy - 1.0f) < 1e-3f;
  const float pixels = std::clamp(
      unscaled ? std::round(exactPixels * 64.0f) / 64.0f : std::round(exactPixels), 1.0f, kMaxTextPixels);
  const float texelsPerUnit = pixels / text.size;
  TextTexture* texture = TextTextureFor(text, pixels, texelsPerUnit, draw);
  if (!texture) return false;
  texture->lastUse = ++uses_;

  const float ky = exactPixels / pixels;
  const float kx = ky * sx / sy;
  const Vec2 box{texture->boxSize.x * kx, texture->boxSize.y * ky};
  const Vec2 origin{texture->boxOrigin.x * kx, texture->boxOrigin.y * ky};
  const Vec2 pivot{text.pivot.x * box.x, (1.0f - text.pivot.y) * box.y};  // from the box's top-left
  const Vec2 at = mapping.ToScreen(t.position);
  place.texture = texture;
  place.dst = {at.x - pivot.x - origin.x, at.y - pivot.y - origin.y, texture->width * kx,
               texture->height * ky};
  place.unrotated = Unrotated(t.rotation);
  if (place.unrotated && std::fabs(kx - 1.0f) < 1e-3f && std::fabs(ky - 1.0f) < 1e-3f) {
    place.dst = {std::round(place.dst.x), std::round(place.dst.y), float(texture->width),
                 float(texture->height)};
  }
  place.centre = {pivot.x + origin.x, pivot.y + origin.y};
  return true;
}

void Renderer::EmitText(const DrawCommand& command, const TextDraw& text, const SpaceMapping& mapping) {
  TextPlace place;
  if (!PlaceText(command, text, mapping, place, true)) return;
  SDL_Texture* tex = place.texture->texture.get();
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, text.color.a);
  if (place.unrotated) {
    SDL_RenderCopyF(target_.Sdl(), tex, nullptr, &place.dst);
  } else {
    SDL_RenderCopyExF(target_.Sdl(), tex, nullptr, &place.dst, -double(command.transform.rotation),
                      &place.centre, SDL_FLIP_NONE);
  }
  ++stats_.drawn;
}

Vec2 Renderer::MeasureText(const TextDraw& text, DrawSpace space, const Camera& camera) {
  return LayOutText(text, space, camera, Layout::Measure);
}

Vec2 Renderer::EstimateText(const TextDraw& text, DrawSpace space, const Camera& camera) {
  return LayOutText(text, space, camera, Layout::Estimate);
}

Vec2 Renderer::EstimateLines(const TextDraw& text, int lines, DrawSpace space, const Camera& camera) {
  return LayOutText(text, space, camera, Layout::Lines, lines);
}

Vec2 Renderer::LayOutText(const TextDraw& text, DrawSpace space, const Camera& camera, Layout how,
                          int lines) {
  if (!(text.size > 0)) return {};
  IntSize size = target_.PixelSize();
  Camera view = camera;
  view.SetViewport(size.width, size.height);
  const float unitPixels = space == DrawSpace::World ? view.PixelsPerUnit() : view.CanvasScale();
  // In 64ths of a pixel, as unscaled text is drawn (PlaceText): a text is measured at the size it is
  // drawn at, and a fitted size makes one font set for both instead of two.
  const float pixels = std::clamp(std::round(text.size * unitPixels * 64.0f) / 64.0f, 1.0f, kMaxTextPixels);
  const float texelsPerUnit = pixels / text.size;
  TextStyle style;
  style.font = text.font;
  style.pixelSize = pixels;
  style.wrapWidth = text.maxWidth > 0 ? text.maxWidth * texelsPerUnit : 0.0f;
  style.align = text.align;
  style.markup = text.markup;
  style.unitPixels = texelsPerUnit;
  const TextMetrics metrics = how == Layout::Measure    ? text_.Measure(text.text, style)
                              : how == Layout::Estimate ? text_.Estimate(text.text, style)
                                                        : text_.EstimateLines(text.text, style, lines);
  return metrics.boxSize / texelsPerUnit;
}

// Drops the least recently drawn text textures while the cache is over its entry or byte limit.
void Renderer::EvictTexts() {
  if (textTextures_.size() <= textLimitEntries_ && textBytes_ <= textLimitBytes_) return;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byAge;
  byAge.reserve(textTextures_.size());
  for (const auto& [key, entry] : textTextures_) byAge.emplace_back(entry.lastUse, key);
  std::sort(byAge.begin(), byAge.end());
  // Evict down to three quarters of the limits, so the scan is not repeated on every new text.
  const std::size_t entryGoal = std::max<std::size_t>(1, textLimitEntries_ / 4 * 3);
  const std::size_t byteGoal = textLimitBytes_ / 4 * 3;
  for (const auto& [lastUse, key] : byAge) {
    if (textTextures_.size() <= entryGoal && textBytes_ <= byteGoal) break;
    auto it = textTextures_.find(key);
    if (it->second.texture) textBytes_ -= std::size_t(it->second.width) * it->second.height * 4;
    textTextures_.erase(it);
  }
}

}  // namespace velvoria::engine
