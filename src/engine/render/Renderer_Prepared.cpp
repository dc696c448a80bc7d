// Baked copies for SDL's software renderer. There a copy with a colour or alpha modulation runs SDL's
// generic per-pixel loop, several times slower than its plain blend, and a rotated or mirrored copy
// first rotates the texture into a temporary surface, every frame. A sprite drawn with the same tint
// and geometry again gets a texture with that work done once, by SDL itself (so the pixels are the ones
// it would draw): the tint multiplied in, the rotation made, cut to the pixels it covers.
#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace velvoria::engine {

namespace {

constexpr int kPreparedPerFrame = 6;       // copies made in one frame at most
constexpr std::uint64_t kAskFrames = 120;  // how long an ask waits for its repeat
constexpr std::size_t kPreparedBudgetBytes = 32u << 20;

// SDL's blend of a colour- and alpha-modulated copy (straight, not premultiplied, alpha): the source is
// modulated, multiplied by its alpha, then laid over the target, each step rounding down. SDL skips the
// steps whose factor is 255, which change nothing, so here every step runs, without branches.
// Div255 is x / 255 for 0 to 65535, in each 16-bit half of a word at once.
constexpr std::uint32_t Div255Pair(std::uint32_t x) {
  return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Where the compiler can, the faded blend is made twice, for processors with AVX2 and for the rest,
// and the one for the processor at hand is picked when the program starts.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define VELVORIA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VELVORIA_VECTOR_CLONES
#endif

// A copy faded by `alpha`, its colour untouched (a blast fading as it grows): red and blue, then green
// and alpha, go through each multiplication together.
VELVORIA_VECTOR_CLONES void BlendFaded(const std::uint32_t* src, std::uint32_t* dst, int n,
                                       std::uint32_t alpha) {
  for (int x = 0; x < n; ++x) {
    const std::uint32_t s = src[x], d = dst[x];
    const std::uint32_t sa = Div255Pair((s >> 24) * alpha);
    const std::uint32_t keep = 255 - sa;
    const std::uint32_t rb = Div255Pair((s & 0x00ff00ffu) * sa) + Div255Pair((d & 0x00ff00ffu) * keep);
    const std::uint32_t ag =
        ((sa << 16) | Div255Pair(((s >> 8) & 0xffu) * sa)) + Div255Pair(((d >> 8) & 0x00ff00ffu) * keep);
    dst[x] = rb | (ag << 8);
  }
}

// Any tint: each channel on its own.
void BlendTinted(const std::uint32_t* src, std::uint32_t* dst, int n, Color tint) {
  const std::uint32_t mr = tint.r, mg = tint.g, mb = tint.b, ma = tint.a;
  for (int x = 0; x < n; ++x) {
    const std::uint32_t s = src[x], d = dst[x];
    const std::uint32_t sa = Div255Pair((s >> 24) * ma);
    const std::uint32_t sr = Div255Pair(Div255Pair(((s >> 16) & 0xff) * mr) * sa);
    const std::uint32_t sg = Div255Pair(Div255Pair(((s >> 8) & 0xff) * mg) * sa);
    const std::uint32_t sb = Div255Pair(Div255Pair((s & 0xff) * mb) * sa);
    const std::uint32_t keep = 255 - sa;
    const std::uint32_t r = sr + Div255Pair(keep * ((d >> 16) & 0xff));
    const std::uint32_t g = sg + Div255Pair(keep * ((d >> 8) & 0xff));
    const std::uint32_t b = sb + Div255Pair(keep * (d & 0xff)), a = sa + Div255Pair(keep * (d >> 24));
    dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

}  // namespace

std::size_t Renderer::PreparedKeyHash::operator()(const PreparedKey& k) const {
  std::uint64_t h = Mix(k.sprite, k.tint);
  h = Mix(h, (std::uint64_t(k.angle) << 32) | k.width);
  h = Mix(h, (std::uint64_t(k.height) << 32) | k.centreX);
  h = Mix(h, (std::uint64_t(k.centreY) << 32) | std::uint32_t(k.flip));
  h = Mix(h, k.columns);
  h = Mix(h, k.rows);
  return std::size_t(h);
}

Renderer::PixelRect Renderer::PixelRect::Union(const PixelRect& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

Renderer::PixelRect Renderer::PixelRect::Intersect(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  if (r.Empty()) return {};
  return r;
}

bool Renderer::MayPrepare(const PreparedKey& key) {
  // A copy asked for once (a fade, a turning stone) is drawn the plain way; only a repeat is baked.
  auto [ask, fresh] = asked_.try_emplace(key, frameNumber_);
  if (fresh || preparedThisFrame_ >= kPreparedPerFrame) {
    ask->second = frameNumber_;
    return false;
  }
  asked_.erase(ask);
  return true;
}

Renderer::PreparedCopy* Renderer::PreparedFor(const PreparedKey& key, SDL_Texture* base, const SDL_FRect& dst,
                                              double angle, const SDL_FPoint& centre, int flip, Color tint) {
  if (auto it = prepared_.find(key); it != prepared_.end()) {
    it->second.lastUse = ++uses_;
    return &it->second;
  }
  return MayPrepare(key) ? MakePrepared(key, base, dst, angle, centre, flip, tint) : nullptr;
}

Renderer::PreparedCopy* Renderer::SlicedPreparedFor(const PreparedKey& key, SDL_Texture* base,
                                                    const SDL_Rect (&from)[9], const SDL_Rect (&to)[9],
                                                    Color tint) {
  if (auto it = prepared_.find(key); it != prepared_.end()) {
    it->second.lastUse = ++uses_;
    return &it->second;
  }
  if (!MayPrepare(key)) return nullptr;
  const int width = to[8].x + to[8].w, height = to[8].y + to[8].h;
  return BakePrepared(key, base, width, height, tint, [&](SDL_Renderer* sdl) {
    for (int i = 0; i < 9; ++i)
      if (from[i].w > 0 && from[i].h > 0 && to[i].w > 0 && to[i].h > 0)
        SDL_RenderCopy(sdl, base, &from[i], &to[i]);
    return SDL_Rect{0, 0, width, height};
  });
}

template <class DrawInto>
Renderer::PreparedCopy* Renderer::BakePrepared(const PreparedKey& key, SDL_Texture* base, int width,
                                               int height, Color tint, DrawInto&& draw) {
  if (width < 1 || height < 1) return nullptr;
  SDL_Renderer* sdl = target_.Sdl();
  TexturePtr texture(
      SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!texture || SDL_SetRenderTarget(sdl, texture.get()) != 0) return nullptr;
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
  // Without blending, SDL writes the modulated (and rotated) pixels as they are, alpha included.
  SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(base, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(base, tint.a);
  const SDL_Rect source = draw(sdl);
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_SetTextureBlendMode(base, SDL_BLENDMODE_BLEND);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  ++preparedThisFrame_;
  ++stats_.prepared;
  PreparedCopy& copy = prepared_[key];
  copy.texture = std::move(texture);
  copy.source = source;
  copy.width = width;
  copy.height = height;
  copy.lastUse = ++uses_;
  preparedBytes_ += std::size_t(width) * std::size_t(height) * 4;
  return &copy;
}

Renderer::PreparedCopy* Renderer::MakePrepared(const PreparedKey& key, SDL_Texture* base,
                                               const SDL_FRect& dst, double angle, const SDL_FPoint& centre,
                                               int flip, Color tint) {
  const bool plain = key.angle == 0 && key.flip == 0;
  // A plain copy keeps its size; a rotated one gets room for any angle around its centre, and lands at
  // a whole-pixel corner as on the target (SDL truncates the destination's corner too).
  int side = 0, cornerX = 0, cornerY = 0;
  int width = int(dst.w), height = int(dst.h);
  if (!plain) {
    const float rx = std::max(centre.x, dst.w - centre.x), ry = std::max(centre.y, dst.h - centre.y);
    side = 2 * int(std::ceil(std::sqrt(rx * rx + ry * ry))) + 6;
    cornerX = int(float(side) * 0.5f - centre.x);
    cornerY = int(float(side) * 0.5f - centre.y);
    width = height = side;
  }
  PreparedCopy* copy = BakePrepared(key, base, width, height, tint, [&](SDL_Renderer* sdl) {
    if (plain) {
      SDL_RenderCopy(sdl, base, nullptr, nullptr);
      return SDL_Rect{0, 0, width, height};
    }
    const SDL_FRect at{float(cornerX), float(cornerY), dst.w, dst.h};
    SDL_RenderCopyExF(sdl, base, nullptr, &at, angle, &centre, SDL_RendererFlip(flip));
    // Cut to the pixels the rotation covered.
    readBack_.resize(std::size_t(side) * std::size_t(side));
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), side * 4) != 0)
      return SDL_Rect{0, 0, width, height};
    int x0 = side, y0 = side, x1 = 0, y1 = 0;
    for (int y = 0; y < side; ++y) {
      const std::uint32_t* row = readBack_.data() + std::size_t(y) * std::size_t(side);
      for (int x = 0; x < side; ++x) {
        if ((row[x] >> 24) == 0) continue;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
    }
    return x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
  });
  if (!copy) return nullptr;
  copy->offsetX = copy->source.x - cornerX;
  copy->offsetY = copy->source.y - cornerY;
  return copy;
}

// Forgets asks that found no repeat, and drops the least recently drawn copies over the budget.
void Renderer::EvictPrepared() {
  std::erase_if(asked_, [this](const auto& ask) { return ask.second + kAskFrames < frameNumber_; });
  if (preparedBytes_ <= kPreparedBudgetBytes) return;
  std::vector<std::pair<std::uint64_t, PreparedKey>> byAge;
  byAge.reserve(prepared_.size());
  for (const auto& [key, copy] : prepared_) byAge.emplace_back(copy.lastUse, key);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [lastUse, key] : byAge) {
    if (preparedBytes_ <= kPreparedBudgetBytes / 4 * 3 || lastUse >= frameStart_) break;
    auto it = prepared_.find(key);
    preparedBytes_ -= std::size_t(it->second.width) * std::size_t(it->second.height) * 4;
    prepared_.erase(it);
  }
}

// SDL's software renderer scales a copy that reaches past the target's edge into a temporary surface of
// the copy's whole size, zeroed, before blitting the part on the target: a blast grown over the screen
// costs many megabytes written every frame. The same two steps on the part that shows: the source texels
// under it (and a margin, so that filtering at its edges sees the same neighbours) are scaled, without
// blending or tint, into a scratch texture kept from frame to frame, whose visible part is then blended
// onto the target with the tint. False when SDL would not take that way (nothing to do here).
bool Renderer::CopyScaledPastEdge(SDL_Texture* base, const SpriteTexture& sprite, const SDL_FRect& dst,
                                  Color tint) {
  const int width = sprite.width, height = sprite.height;
  // SDL truncates the destination to whole pixels, and takes its way for scaled copies only.
  const SDL_Rect whole{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  const IntSize size = target_.PixelSize();
  if (whole.w < 1 || whole.h < 1 || (whole.w == width && whole.h == height)) return false;
  if (whole.x >= 0 && whole.y >= 0 && whole.x + whole.w <= size.width && whole.y + whole.h <= size.height)
    return false;
  // What shows: the copy on the target, within the clip in force (a partial frame's region).
  PixelRect view{0, 0, size.width, size.height};
  if (clipActive_) view = view.Intersect(clipRect_);
  const int vx0 = std::max(view.x0, whole.x), vy0 = std::max(view.y0, whole.y);
  const int vx1 = std::min(view.x1, whole.x + whole.w), vy1 = std::min(view.y1, whole.y + whole.h);
  if (vx0 >= vx1 || vy0 >= vy1) return true;  // nothing of it shows
  // One axis: the texels under [v0, v1) with a margin, and the target pixels they span, [at0, at1).
  struct Span {
    int texel0, texel1, at0, at1;
  };
  // The ends are moved out by up to eight texels more to where a texel edge falls nearest a whole pixel,
  // so that the part is scaled at the whole copy's own ratio and offset, to a small fraction of a pixel.
  auto span = [](int start, int length, int texels, int v0, int v1) {
    const double perTexel = double(length) / texels;
    const int margin = 1 + int(std::ceil(2.0 / perTexel));
    auto off = [&](int t) { return std::fabs(start + t * perTexel - std::round(start + t * perTexel)); };
    auto best = [&](int from, int step, int limit) {
      int pick = from;
      for (int t = from, n = 0; n <= 8 && t >= 0 && t <= texels; t += step, ++n) {
        if (t == limit) return t;  // the copy's own end: exact
        if (off(t) < off(pick)) pick = t;
      }
      return pick;
    };
    const int t0 = best(std::max(0, int(std::floor((v0 - start) / perTexel)) - margin), -1, 0);
    const int t1 = best(std::min(texels, int(std::ceil((v1 - start) / perTexel)) + margin), 1, texels);
    const int at0 = t0 == 0 ? start : int(std::lround(start + t0 * perTexel));
    const int at1 = t1 == texels ? start + length : int(std::lround(start + t1 * perTexel));
    return Span{t0, t1, std::min(at0, v0), std::max(at1, v1)};
  };
  const Span sx = span(whole.x, whole.w, width, vx0, vx1);
  const Span sy = span(whole.y, whole.h, height, vy0, vy1);
  const int scratchW = sx.at1 - sx.at0, scratchH = sy.at1 - sy.at0;
  const SDL_Rect texels{sx.texel0, sy.texel0, sx.texel1 - sx.texel0, sy.texel1 - sy.texel0};
  const SDL_Rect scaled{0, 0, scratchW, scratchH};
  const SDL_Rect part{vx0 - sx.at0, vy0 - sy.at0, vx1 - vx0, vy1 - vy0};
  const SDL_Rect on{vx0, vy0, vx1 - vx0, vy1 - vy0};
  // A tinted blend (a blast fading as it grows over the screen) runs SDL's slowest loop; ours does the
  // same sums over the target's pixels several times faster. An untinted one SDL blends fast itself.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(base, &mode);
  if (blendOnTarget_ && mode == SDL_BLENDMODE_BLEND && tint != Color::White() &&
      BlendOntoTarget(sprite, texels, scaled, part, on, tint))
    return true;
  SDL_Renderer* sdl = target_.Sdl();
  if (!edgeScratch_ || scratchW > edgeScratchWidth_ || scratchH > edgeScratchHeight_) {
    const int w = std::max(scratchW, edgeScratchWidth_), h = std::max(scratchH, edgeScratchHeight_);
    edgeScratch_.reset(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    edgeScratchWidth_ = edgeScratch_ ? w : 0;
    edgeScratchHeight_ = edgeScratch_ ? h : 0;
    if (!edgeScratch_) return false;
  }
  if (SDL_SetRenderTarget(sdl, edgeScratch_.get()) != 0) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(base, &blend);
  SDL_SetTextureBlendMode(base, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(base, 255, 255, 255);
  SDL_SetTextureAlphaMod(base, 255);
  SDL_RenderCopy(sdl, base, &texels, &scaled);
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_SetTextureBlendMode(base, blend);
  SDL_SetTextureBlendMode(edgeScratch_.get(), blend);
  SDL_SetTextureColorMod(edgeScratch_.get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(edgeScratch_.get(), tint.a);
  SDL_RenderCopy(sdl, edgeScratch_.get(), &part, &on);
  return true;
}

bool Renderer::CopyScaledTinted(SDL_Texture* base, const SpriteTexture& sprite, const SDL_FRect& dst,
                                Color tint) {
  if (!blendOnTarget_ || tint == Color::White() || sprite.pixels.empty()) return false;
  // SDL truncates the destination to whole pixels; an unscaled copy it blends without the stretch.
  const SDL_Rect whole{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  if (whole.w < 1 || whole.h < 1 || (whole.w == sprite.width && whole.h == sprite.height)) return false;
  // A copy SDL would clip scales from a cut source, which this does not do.
  const IntSize size = target_.PixelSize();
  PixelRect view{0, 0, size.width, size.height};
  if (clipActive_) view = view.Intersect(clipRect_);
  if (whole.x < view.x0 || whole.y < view.y0 || whole.x + whole.w > view.x1 || whole.y + whole.h > view.y1)
    return false;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(base, &mode);
  if (mode != SDL_BLENDMODE_BLEND) return false;
  const SDL_Rect texels{0, 0, sprite.width, sprite.height};
  const SDL_Rect scaled{0, 0, whole.w, whole.h};
  return BlendOntoTarget(sprite, texels, scaled, scaled, whole, tint);
}

bool Renderer::BlendOntoTarget(const SpriteTexture& sprite, const SDL_Rect& texels, const SDL_Rect& scaled,
                               const SDL_Rect& part, const SDL_Rect& on, Color tint) {
  SDL_Surface* picture = target_.OffscreenSurface();
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || sprite.pixels.empty()) return false;
  if (on.x < 0 || on.y < 0 || on.x + on.w > picture->w || on.y + on.h > picture->h) return false;
  // The scale, by the very function SDL's scaled copy of an untinted texture ends in.
  edgePixels_.resize(std::size_t(scaled.w) * std::size_t(scaled.h));
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(sprite.pixels.data()), sprite.width,
                                         sprite.height, 32, sprite.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(edgePixels_.data(), scaled.w, scaled.h, 32,
                                                         scaled.w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect source = texels, destination = scaled;
  const bool stretched = from && into && SDL_SoftStretchLinear(from, &source, into, &destination) == 0;
  if (from) SDL_FreeSurface(from);
  if (into) SDL_FreeSurface(into);
  if (!stretched) return false;
  // What SDL queued is drawn first, so the blend goes over it.
  SDL_RenderFlush(target_.Sdl());
  if (SDL_MUSTLOCK(picture) && SDL_LockSurface(picture) != 0) return false;
  for (int y = 0; y < on.h; ++y) {
    const std::uint32_t* src = edgePixels_.data() + std::size_t(part.y + y) * std::size_t(scaled.w) + part.x;
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                                 std::size_t(on.y + y) * std::size_t(picture->pitch)) +
                on.x;
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) {
      BlendFaded(src, dst, on.w, tint.a);
    } else {
      BlendTinted(src, dst, on.w, tint);
    }
  }
  if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
  return true;
}

}  // namespace velvoria::engine
