// Whole frames: the list is compared with the last frame's, and only the regions the changed commands
// covered, before and after, are cleared and redrawn (every command touching a region is drawn again
// in order, clipped to it, so the pixels are those of a full redraw). A frame with nothing changed
// draws nothing. Targets that lose their picture on present (accelerated windows) redraw a changed frame
// whole.
#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace velvoria::engine {

namespace {

constexpr float kBoundsMargin = 2.0f;  // pixels around a command's box: soft edges, rounding, filtering
constexpr std::size_t kMaxDirtyRegions = 24;

bool Unrotated(float degrees) {
  return std::fabs(std::remainder(degrees, 360.0f)) < 1e-3f;
}

}  // namespace

bool Renderer::CoversTarget(const DrawCommand& command, const SpaceMapping& mapping) {
  const auto* polygon = std::get_if<PolygonDraw>(&command.shape);
  if (!polygon || command.clip || polygon->points.size() != 4) return false;
  const DrawTransform& t = command.transform;
  Vec2 corners[4];
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    corners[i] =
        mapping.ToScreen(t.position + polygon->points[std::size_t(i)].Scaled(t.scale).Rotated(t.rotation));
    x0 = std::min(x0, corners[i].x);
    x1 = std::max(x1, corners[i].x);
    y0 = std::min(y0, corners[i].y);
    y1 = std::max(y1, corners[i].y);
  }
  // An axis-aligned rectangle: every corner on two of its edges, and no two corners alike.
  int seen = 0;
  for (const Vec2& c : corners) {
    const bool left = c.x == x0, right = c.x == x1, top = c.y == y0, bottom = c.y == y1;
    if (!(left || right) || !(top || bottom)) return false;
    seen |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
  }
  if (seen != 0xf) return false;
  const IntSize size = target_.PixelSize();
  return x0 <= 0.0f && y0 <= 0.0f && x1 >= float(size.width) && y1 >= float(size.height);
}

Renderer::PixelRect Renderer::Bounds(const DrawCommand& command, const SpaceMapping& mapping) {
  const DrawTransform& t = command.transform;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  auto around = [&](Vec2 centre, float radius) {
    x0 = centre.x - radius;
    x1 = centre.x + radius;
    y0 = centre.y - radius;
    y1 = centre.y + radius;
  };
  if (const auto* sprite = std::get_if<SpriteDraw>(&command.shape)) {
    if (sprite->tint.a == 0) return {};
    const float w = std::fabs(sprite->size.x * t.scale.x) * mapping.scale;
    const float h = std::fabs(sprite->size.y * t.scale.y) * mapping.scale;
    if (!(w >= 0.25f && h >= 0.25f) || !std::isfinite(w) || !std::isfinite(h)) return {};
    const bool flipX = sprite->size.x * t.scale.x < 0, flipY = sprite->size.y * t.scale.y < 0;
    const Vec2 pivot{flipX ? 1.0f - sprite->pivot.x : sprite->pivot.x,
                     flipY ? 1.0f - sprite->pivot.y : sprite->pivot.y};
    const Vec2 at = mapping.ToScreen(t.position);
    if (Unrotated(t.rotation)) {
      x0 = at.x - pivot.x * w;
      y0 = at.y - (1.0f - pivot.y) * h;
      x1 = x0 + w;
      y1 = y0 + h;
    } else {
      const float rx = std::max(pivot.x, 1.0f - pivot.x) * w, ry = std::max(pivot.y, 1.0f - pivot.y) * h;
      around(at, std::sqrt(rx * rx + ry * ry));
    }
  } else if (const auto* text = std::get_if<TextDraw>(&command.shape)) {
    TextPlace place;
    if (!PlaceText(command, *text, mapping, place, false)) return {};
    if (place.unrotated) {
      x0 = place.dst.x;
      y0 = place.dst.y;
      x1 = x0 + place.dst.w;
      y1 = y0 + place.dst.h;
    } else {
      const float rx = std::max(place.centre.x, place.dst.w - place.centre.x);
      const float ry = std::max(place.centre.y, place.dst.h - place.centre.y);
      around({place.dst.x + place.centre.x, place.dst.y + place.centre.y}, std::sqrt(rx * rx + ry * ry));
    }
  } else {
    const std::vector<Vec2>* points = nullptr;
    float grow = 0.0f;
    if (const auto* polygon = std::get_if<PolygonDraw>(&command.shape)) {
      if (polygon->points.size() < 3 || polygon->color.a == 0) return {};
      points = &polygon->points;
    } else if (const auto* line = std::get_if<LineDraw>(&command.shape)) {
      if (line->points.size() < 2) return {};
      points = &line->points;
      // Joins are mitred up to twice the width.
      const float width = line->width * mapping.scale * (std::fabs(t.scale.x) + std::fabs(t.scale.y)) * 0.5f;
      if (!(width > 0.01f) || !std::isfinite(width)) return {};
      grow = std::max(width, 1.0f) + 1.0f;
    }
    if (!points) return {};
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (Vec2 p : *points) {
      const Vec2 s = mapping.ToScreen(t.position + p.Scaled(t.scale).Rotated(t.rotation));
      x0 = std::min(x0, s.x);
      x1 = std::max(x1, s.x);
      y0 = std::min(y0, s.y);
      y1 = std::max(y1, s.y);
    }
    x0 -= grow;
    y0 -= grow;
    x1 += grow;
    y1 += grow;
  }
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return {};
  const IntSize size = target_.PixelSize();
  const auto edge = [](float v) { return std::clamp(v, -1.0e6f, 1.0e6f); };
  PixelRect rect{int(std::floor(edge(x0 - kBoundsMargin))), int(std::floor(edge(y0 - kBoundsMargin))),
                 int(std::ceil(edge(x1 + kBoundsMargin))), int(std::ceil(edge(y1 + kBoundsMargin)))};
  rect = rect.Intersect({0, 0, size.width, size.height});
  if (command.clip) rect = rect.Intersect(ClipRect(*command.clip, mapping));
  return rect;
}

void Renderer::AddDirty(PixelRect rect) {
  if (rect.Empty()) return;
  // Regions never overlap: a command drawn into two of them would blend twice where they meet.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < dirty_.size(); ++i) {
      if (!dirty_[i].Overlaps(rect)) continue;
      rect = rect.Union(dirty_[i]);
      dirty_[i] = dirty_.back();
      dirty_.pop_back();
      merged = true;
      break;
    }
  }
  dirty_.push_back(rect);
  if (dirty_.size() > kMaxDirtyRegions) {
    PixelRect all;
    for (const PixelRect& r : dirty_) all = all.Union(r);
    dirty_.assign(1, all);
  }
}

Renderer::FrameOutcome Renderer::DrawFrame(const DrawList& list, const Camera& camera, Color background) {
  BeginFrame();
  const IntSize size = target_.PixelSize();
  Camera view = camera;
  view.SetViewport(size.width, size.height);
  const SpaceMapping world = view.WorldMapping();
  const SpaceMapping canvas = view.CanvasMapping();
  auto mappingOf = [&](const DrawCommand& c) -> const SpaceMapping& {
    return c.space == DrawSpace::World ? world : canvas;
  };
  const std::vector<DrawCommand>& commands = list.Commands();
  const std::size_t n = commands.size(), m = lastCommands_.size();
  stats_.commands = int(n);
  bool full = !frameValid_ || size != lastSize_ || !(world == lastWorld_) || !(canvas == lastCanvas_) ||
              background != lastBackground_;
  dirty_.clear();
  bounds_.resize(n);
  provisional_.assign(n, 0);

  if (!full) {
    // What changed: the commands between the longest common prefix and suffix of the two lists.
    std::size_t prefix = 0, suffix = 0;
    while (prefix < n && prefix < m && commands[prefix] == lastCommands_[prefix]) ++prefix;
    while (suffix < n - prefix && suffix < m - prefix &&
           commands[n - 1 - suffix] == lastCommands_[m - 1 - suffix])
      ++suffix;
    for (std::size_t i = 0; i < prefix; ++i) bounds_[i] = lastBounds_[i];
    for (std::size_t k = 0; k < suffix; ++k) bounds_[n - 1 - k] = lastBounds_[m - 1 - k];
    for (std::size_t i = prefix; i < n - suffix; ++i)
      bounds_[i] = Bounds(commands[i], mappingOf(commands[i]));
    if (n - suffix - prefix == m - suffix - prefix) {
      // As many commands as before: only those that differ, where they were and where they are.
      for (std::size_t i = prefix; i < n - suffix; ++i) {
        if (commands[i] == lastCommands_[i]) continue;
        AddDirty(bounds_[i]);
        AddDirty(lastBounds_[i]);
      }
    } else {
      for (std::size_t i = prefix; i < n - suffix; ++i) AddDirty(bounds_[i]);
      for (std::size_t j = prefix; j < m - suffix; ++j) AddDirty(lastBounds_[j]);
    }
    // Commands drawn with a stand-in texture last frame get their own now.
    for (std::size_t j = 0; j < m && j < lastProvisional_.size(); ++j)
      if (lastProvisional_[j]) AddDirty(lastBounds_[j]);

    if (dirty_.empty()) {
      stats_.unchanged = true;
      EndFrame();
      if (prefix != n || n != m) lastCommands_ = commands;  // changes that draw nothing
      lastBounds_.swap(bounds_);
      // Nothing was drawn with a stand-in last frame (that would have made a region dirty), so none is now;
      // the flags follow the command list's new length.
      lastProvisional_.assign(n, 0);
      return FrameOutcome::Unchanged;
    }
    long area = 0;
    for (const PixelRect& r : dirty_) area += r.Area();
    // An accelerated window's picture is gone once presented; and past half the target a full redraw is
    // as cheap.
    if (!target_.KeepsPicture() || area * 2 > long(size.width) * long(size.height)) full = true;
  } else {
    for (std::size_t i = 0; i < n; ++i) bounds_[i] = Bounds(commands[i], mappingOf(commands[i]));
  }

  if (full) {
    stats_.redrawnPixels = long(size.width) * long(size.height);
    // A backdrop covering the target is the clear.
    std::size_t first = 0;
    if (n > 0 && CoversTarget(commands[0], mappingOf(commands[0])) &&
        std::get<PolygonDraw>(commands[0].shape).color.a == 255) {
      target_.Clear(std::get<PolygonDraw>(commands[0].shape).color);
      ++stats_.drawn;
      first = 1;
    } else {
      target_.Clear(background);
    }
    RasteriseAhead(commands, first, world, canvas);
    for (std::size_t i = first; i < n; ++i) {
      // Nothing of a command outside the target shows: its pictures are not made until it comes near.
      if (bounds_[i].Empty()) continue;
      DrawCommandIn(commands[i], mappingOf(commands[i]), nullptr);
      provisional_[i] = commandProvisional_;
    }
  } else {
    SDL_Renderer* sdl = target_.Sdl();
    for (const PixelRect& region : dirty_) {
      stats_.redrawnPixels += region.Area();
      SetClip(std::nullopt, world, &region);
      const SDL_Rect rect{region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0};
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(sdl, background.r, background.g, background.b, background.a);
      SDL_RenderFillRect(sdl, &rect);
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      for (std::size_t i = 0; i < n; ++i) {
        if (!bounds_[i].Overlaps(region)) continue;
        DrawCommandIn(commands[i], mappingOf(commands[i]), &region);
        provisional_[i] = provisional_[i] || commandProvisional_;
      }
    }
  }
  EndFrame();
  lastCommands_ = commands;
  lastBounds_.swap(bounds_);
  lastProvisional_.swap(provisional_);
  lastWorld_ = world;
  lastCanvas_ = canvas;
  lastSize_ = size;
  lastBackground_ = background;
  frameValid_ = true;
  return full ? FrameOutcome::Full : FrameOutcome::Partial;
}

}  // namespace velvoria::engine
