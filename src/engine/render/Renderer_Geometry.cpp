// Polygons and lines: transformed to screen pixels, triangulated into the scratch buffers and drawn
// with SDL_RenderGeometry. Edges get a one-pixel ramp to transparent, since SDL draws triangles
// without antialiasing.
#include <cmath>

#include "engine/render/Renderer.h"

namespace velvoria::engine {

namespace {

constexpr float kFeather = 1.0f;      // pixels of soft edge
constexpr float kMinMiterDot = 0.5f;  // joins sharper than 120 degrees are bevelled at twice the width
constexpr float kClipMargin = 16.0f;  // pixels around the target that polygons keep when clipped

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
Vec2 Perp(Vec2 d) {
  return {-d.y, d.x};
}

SDL_Color ToSdl(Color c) {
  return {c.r, c.g, c.b, c.a};
}
SDL_Vertex Vertex(Vec2 p, SDL_Color c) {
  return {{p.x, p.y}, c, {0.0f, 0.0f}};
}

float SignedArea(const std::vector<Vec2>& p) {
  float area = 0;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Cross(p[j], p[i]);
  return area * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float sign) {
  return sign * Cross(b - a, p - a) >= 0 && sign * Cross(c - b, p - b) >= 0 &&
         sign * Cross(a - c, p - c) >= 0;
}

// The colour at fraction `f` of a list of colours spread evenly along a line.
Color Sample(const std::vector<Color>& colors, float f) {
  if (colors.empty()) return Color::White();
  if (colors.size() == 1) return colors.front();
  float x = std::clamp(f, 0.0f, 1.0f) * float(colors.size() - 1);
  std::size_t i = std::min(colors.size() - 2, std::size_t(x));
  return Color::Lerp(colors[i], colors[i + 1], x - float(i));
}

}  // namespace

void Renderer::TransformPoints(const std::vector<Vec2>& points, const DrawTransform& transform,
                               const SpaceMapping& mapping) {
  points_.clear();
  for (Vec2 p : points) {
    Vec2 world = transform.position + p.Scaled(transform.scale).Rotated(transform.rotation);
    points_.push_back(mapping.ToScreen(world));
  }
}

// SDL's software rasteriser drops whole triangles whose corners lie far outside a large target (its
// fixed-point arithmetic overflows), so a polygon reaching well past the window is cut down to the
// window and a margin first (one edge of the rectangle at a time). What lies inside is unchanged.
void Renderer::ClipPointsToTarget() {
  const float x0 = -kClipMargin, y0 = -kClipMargin;
  const float x1 = float(target_.PixelSize().width) + kClipMargin;
  const float y1 = float(target_.PixelSize().height) + kClipMargin;
  bool inside = true;
  for (Vec2 p : points_) inside = inside && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
  if (inside) return;
  // Each pass keeps the side of one boundary line: distance(p) >= 0 is inside.
  auto pass = [this](auto distance) {
    clipped_.clear();
    const std::size_t n = points_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = points_[i], b = points_[(i + 1) % n];
      const float da = distance(a), db = distance(b);
      if (da >= 0) clipped_.push_back(a);
      if ((da >= 0) != (db >= 0)) clipped_.push_back(a + (b - a) * (da / (da - db)));
    }
    points_.swap(clipped_);
  };
  pass([x0](Vec2 p) { return p.x - x0; });
  pass([x1](Vec2 p) { return x1 - p.x; });
  pass([y0](Vec2 p) { return p.y - y0; });
  pass([y1](Vec2 p) { return y1 - p.y; });
}

// Fills indices_ with triangles over the first points_.size() vertices: a fan for a convex outline,
// ear clipping for a concave one. A self-crossing outline that has no ear left is finished as a fan.
void Renderer::Triangulate() {
  const int n = int(points_.size());
  const float sign = SignedArea(points_) > 0 ? 1.0f : -1.0f;
  bool convex = true;
  for (int i = 0; i < n && convex; ++i) {
    Vec2 a = points_[std::size_t((i + n - 1) % n)], b = points_[std::size_t(i)],
         c = points_[std::size_t((i + 1) % n)];
    if (sign * Cross(b - a, c - b) < -1e-4f) convex = false;
  }
  if (convex) {
    for (int i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    return;
  }
  polygon_.clear();
  for (int i = 0; i < n; ++i) polygon_.push_back(i);
  std::size_t guard = std::size_t(n) * std::size_t(n);
  std::size_t i = 0;
  while (polygon_.size() > 3 && guard-- > 0) {
    const std::size_t m = polygon_.size();
    const int ia = polygon_[(i + m - 1) % m], ib = polygon_[i % m], ic = polygon_[(i + 1) % m];
    const Vec2 a = points_[std::size_t(ia)], b = points_[std::size_t(ib)], c = points_[std::size_t(ic)];
    bool ear = sign * Cross(b - a, c - b) > 1e-6f;
    for (std::size_t k = 0; k < m && ear; ++k) {
      int ip = polygon_[k];
      if (ip == ia || ip == ib || ip == ic) continue;
      if (InTriangle(points_[std::size_t(ip)], a, b, c, sign)) ear = false;
    }
    if (ear) {
      indices_.insert(indices_.end(), {ia, ib, ic});
      polygon_.erase(polygon_.begin() + std::ptrdiff_t(i % m));
    } else {
      ++i;
    }
  }
  for (std::size_t k = 1; k + 1 < polygon_.size(); ++k)
    indices_.insert(indices_.end(), {polygon_[0], polygon_[k], polygon_[k + 1]});
}

void Renderer::SubmitGeometry() {
  if (indices_.empty()) return;
  SDL_RenderGeometry(target_.Sdl(), nullptr, vertices_.data(), int(vertices_.size()), indices_.data(),
                     int(indices_.size()));
  ++stats_.drawn;
}

void Renderer::EmitPolygon(const DrawCommand& command, const PolygonDraw& polygon,
                           const SpaceMapping& mapping) {
  if (polygon.points.size() < 3 || polygon.color.a == 0) return;
  if (CoversTarget(command, mapping)) {
    // A backdrop or a dimmer: a clear of the target or a fill of the region drawn into (its soft edge
    // lies outside the target, so every pixel gets its colour). SDL's software renderer would fill each
    // triangle of a translucent polygon into a zeroed temporary surface of its size and blend that.
    SDL_Renderer* sdl = target_.Sdl();
    const bool opaque = polygon.color.a == 255;
    SDL_SetRenderDrawColor(sdl, polygon.color.r, polygon.color.g, polygon.color.b, polygon.color.a);
    if (opaque && !clipActive_) {
      SDL_RenderClear(sdl);
    } else {
      if (opaque) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
      const SDL_Rect rect{clipRect_.x0, clipRect_.y0, clipRect_.x1 - clipRect_.x0,
                          clipRect_.y1 - clipRect_.y0};
      SDL_RenderFillRect(sdl, clipActive_ ? &rect : nullptr);
      if (opaque) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
    ++stats_.drawn;
    return;
  }
  TransformPoints(polygon.points, command.transform, mapping);
  ClipPointsToTarget();
  // Repeated points (and a closing point equal to the first) would make zero-length edges.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points_.size(); ++i)
    if (kept == 0 || (points_[i] - points_[kept - 1]).SquaredLength() > 1e-6f) points_[kept++] = points_[i];
  points_.resize(kept);
  while (points_.size() > 1 && (points_.back() - points_.front()).SquaredLength() <= 1e-6f)
    points_.pop_back();
  if (points_.size() < 3) return;
  const float area = SignedArea(points_);
  if (!(std::fabs(area) > 1e-3f)) return;

  const SDL_Color inner = ToSdl(polygon.color);
  const SDL_Color outer{inner.r, inner.g, inner.b, 0};
  const int n = int(points_.size());
  vertices_.clear();
  indices_.clear();
  for (Vec2 p : points_) vertices_.push_back(Vertex(p, inner));
  Triangulate();

  // The soft edge: a ring of transparent vertices pushed out along each corner's mitred normal.
  const float outward = area > 0 ? 1.0f : -1.0f;
  for (int i = 0; i < n; ++i) {
    Vec2 a = points_[std::size_t((i + n - 1) % n)], b = points_[std::size_t(i)],
         c = points_[std::size_t((i + 1) % n)];
    Vec2 n0 = Perp(b - a).Normalized() * -outward, n1 = Perp(c - b).Normalized() * -outward;
    Vec2 normal = (n0 + n1).Normalized();
    if (normal.SquaredLength() < 0.5f) normal = n0;
    float miter = 1.0f / std::max(Dot(normal, n0), kMinMiterDot);
    vertices_.push_back(Vertex(b + normal * (kFeather * miter), outer));
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    indices_.insert(indices_.end(), {i, j, n + j, i, n + j, n + i});
  }
  SubmitGeometry();
}

void Renderer::EmitLine(const DrawCommand& command, const LineDraw& line, const SpaceMapping& mapping) {
  const std::size_t count = line.points.size();
  if (count < 2) return;
  const DrawTransform& t = command.transform;
  float width = line.width * mapping.scale * (std::fabs(t.scale.x) + std::fabs(t.scale.y)) * 0.5f;
  if (!(width > 0.01f) || !std::isfinite(width)) return;
  // Lines thinner than a pixel are drawn one pixel wide and as much fainter.
  const float coverage = std::min(1.0f, width);
  width = std::max(width, 1.0f);

  TransformPoints(line.points, t, mapping);
  pointColors_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    Color c = Sample(line.colors, float(i) / float(count - 1));
    c.a = std::uint8_t(c.a * coverage + 0.5f);
    pointColors_.push_back(ToSdl(c));
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (kept > 0 && (points_[i] - points_[kept - 1]).SquaredLength() <= 1e-4f) {
      pointColors_[kept - 1] = pointColors_[i];
      continue;
    }
    points_[kept] = points_[i];
    pointColors_[kept] = pointColors_[i];
    ++kept;
  }
  points_.resize(kept);
  pointColors_.resize(kept);
  if (kept < 2) return;

  const float half = width * 0.5f;
  const float core = std::max(half - kFeather * 0.5f, 0.0f);
  const float edge = half + kFeather * 0.5f;
  vertices_.clear();
  indices_.clear();
  for (std::size_t i = 0; i < kept; ++i) {
    Vec2 normal;
    float miter = 1.0f;
    if (i == 0) {
      normal = Perp(points_[1] - points_[0]).Normalized();
    } else if (i + 1 == kept) {
      normal = Perp(points_[i] - points_[i - 1]).Normalized();
    } else {
      Vec2 n0 = Perp(points_[i] - points_[i - 1]).Normalized(),
           n1 = Perp(points_[i + 1] - points_[i]).Normalized();
      normal = (n0 + n1).Normalized();
      if (normal.SquaredLength() < 0.5f) normal = n0;  // the line turns right back
      miter = 1.0f / std::max(Dot(normal, n0), kMinMiterDot);
    }
    const Vec2 p = points_[i];
    const SDL_Color solid = pointColors_[i];
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    vertices_.push_back(Vertex(p + normal * (edge * miter), clear));
    vertices_.push_back(Vertex(p + normal * (core * miter), solid));
    vertices_.push_back(Vertex(p - normal * (core * miter), solid));
    vertices_.push_back(Vertex(p - normal * (edge * miter), clear));
  }
  for (int i = 0; i + 1 < int(kept); ++i) {
    const int a = 4 * i, b = 4 * (i + 1);
    for (int k = 0; k < 3; ++k)
      indices_.insert(indices_.end(), {a + k, a + k + 1, b + k + 1, a + k, b + k + 1, b + k});
  }
  SubmitGeometry();
}

}  // namespace velvoria::engine
