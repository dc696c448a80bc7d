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

constexpr int kPreparedPerFrame = 48;      // copies made in one frame at most
constexpr std::uint64_t kAskFrames = 120;  // how long an ask waits for its repeat
constexpr std::size_t kPreparedBudgetBytes = 32u << 20;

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
bool Renderer::CopyScaledPastEdge(SDL_Texture* base, int width, int height, const SDL_FRect& dst,
                                  Color tint) {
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
  const SDL_Rect texels{sx.texel0, sy.texel0, sx.texel1 - sx.texel0, sy.texel1 - sy.texel0};
  const SDL_Rect scaled{0, 0, scratchW, scratchH};
  SDL_RenderCopy(sdl, base, &texels, &scaled);
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_SetTextureBlendMode(base, blend);
  SDL_SetTextureBlendMode(edgeScratch_.get(), blend);
  SDL_SetTextureColorMod(edgeScratch_.get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(edgeScratch_.get(), tint.a);
  const SDL_Rect part{vx0 - sx.at0, vy0 - sy.at0, vx1 - vx0, vy1 - vy0};
  const SDL_Rect on{vx0, vy0, vx1 - vx0, vy1 - vy0};
  SDL_RenderCopy(sdl, edgeScratch_.get(), &part, &on);
  return true;
}

}  // namespace velvoria::engine
