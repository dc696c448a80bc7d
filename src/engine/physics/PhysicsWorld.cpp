#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace velvoria::engine {

namespace {

// The grid cell of a coordinate, kept within a range whose keys do not collide.
std::int64_t CellOf(float v, float cellSize) {
  return std::int64_t(std::floor(std::clamp(v / cellSize, -1.0e9f, 1.0e9f)));
}

std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
  return (std::uint64_t(std::uint32_t(std::int32_t(x))) << 32) | std::uint32_t(std::int32_t(y));
}

// The same test, term for term, whichever area comes first: the squared distance of the centres not
// beyond the sum of the radii squared (an area at no number meets every other, as it always has).
bool Overlap(const Vec2& ca, float ra, const Vec2& cb, float rb) {
  const float r = ra + rb;
  return !((ca - cb).SquaredLength() > r * r);
}

bool Finite(const Vec2& centre, float radius) {
  return std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(radius);
}

}  // namespace

TriggerCircle::TriggerCircle(float r, bool s) : Node("TriggerCircle"), radius(r), isStatic(s) {}

float TriggerCircle::WorldRadius() const {
  Vec2 s = WorldScale();
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool TriggerCircle::ContainsPoint(Vec2 worldPoint) const {
  const float r = WorldRadius();
  const float d2 = (Centre() - worldPoint).SquaredLength();
  if (touchShape == TouchShape::Circle) return d2 <= r * r;
  // Inside the circle the hexagon's edges touch is inside it; beyond the circle through its corners
  // is outside. Only the ring between needs the exact test (most areas of a query end here, without
  // walking the node's parents). A node scaled unevenly narrows the inner circle to its shorter side.
  constexpr float kCornerToApothem = 1.1547005f;  // 2 / sqrt(3)
  const Vec2 s = WorldScale();
  const float inner = radius * std::min(std::fabs(s.x), std::fabs(s.y));
  if (d2 <= inner * inner) return true;
  if (d2 > r * r * kCornerToApothem * kCornerToApothem) return false;
  // In the area's own frame (its scale and rotation undone), against the three pairs of edges of a
  // flat-topped hexagon: top and bottom at the apothem, the four slanted ones at 30 degrees to them.
  const Vec2 p = InverseTransformPoint(worldPoint) - offset;
  const float x = std::fabs(p.x), y = std::fabs(p.y);
  constexpr float kCos30 = 0.8660254f;
  return y <= radius && kCos30 * x + 0.5f * y <= radius;
}

void TriggerCircle::OnEnable() {
  physics_ = GetWorld() ? GetWorld()->GetServices().physics : nullptr;
  if (physics_) physics_->Add(*this);
}

void TriggerCircle::OnDisable() {
  if (physics_) physics_->Remove(*this);
  physics_ = nullptr;
}

void PhysicsWorld::Add(TriggerCircle& area) {
  if (std::find(areas_.begin(), areas_.end(), &area) == areas_.end()) areas_.push_back(&area);
}

void PhysicsWorld::Remove(TriggerCircle& area) {
  std::erase(areas_, &area);
  std::erase_if(touching_, [id = area.Id()](const auto& p) { return p.first == id || p.second == id; });
}

void PhysicsWorld::FindOverlaps() {
  pairs_.clear();
  movers_.clear();
  statics_.clear();
  for (std::size_t i = 0; i < stepAreas_.size(); ++i) {
    const TriggerCircle* a = stepAreas_[i];
    if (a->enabled && !a->isStatic) movers_.push_back({i, a->Centre(), a->WorldRadius()});
  }
  if (movers_.empty()) return;  // static areas never meet each other

  // Moving areas against each other: few, tested pair by pair.
  for (std::size_t m = 0; m < movers_.size(); ++m)
    for (std::size_t k = m + 1; k < movers_.size(); ++k)
      if (Overlap(movers_[m].centre, movers_[m].radius, movers_[k].centre, movers_[k].radius))
        pairs_.emplace_back(movers_[m].index, movers_[k].index);

  // Static areas in a grid of cells as wide as the largest of them, by the cell of their centre; any
  // not at a finite place or size is met by every moving area.
  float largest = 0.0f;
  loose_.clear();
  for (std::size_t i = 0; i < stepAreas_.size(); ++i) {
    const TriggerCircle* a = stepAreas_[i];
    if (!a->enabled || !a->isStatic) continue;
    const Placed placed{i, a->Centre(), a->WorldRadius()};
    if (!Finite(placed.centre, placed.radius)) {
      loose_.push_back(placed);
      continue;
    }
    statics_.push_back(placed);
    largest = std::max(largest, placed.radius);
  }
  const float cellSize = std::max(2.0f * largest, 1e-3f);
  grid_.clear();
  for (std::size_t s = 0; s < statics_.size(); ++s)
    grid_.emplace_back(
        CellKey(CellOf(statics_[s].centre.x, cellSize), CellOf(statics_[s].centre.y, cellSize)),
        std::uint32_t(s));
  std::sort(grid_.begin(), grid_.end());

  // Each moving area meets the static ones whose centres lie within its radius and the largest static
  // radius. An area of no finite size is tested against every one, as the plain loop would.
  for (const Placed& m : movers_) {
    for (const Placed& s : loose_)
      if (Overlap(m.centre, m.radius, s.centre, s.radius))
        pairs_.emplace_back(std::min(m.index, s.index), std::max(m.index, s.index));
    const float reach = m.radius + largest;
    if (!Finite(m.centre, reach) || reach / cellSize > 64.0f || statics_.size() < 16) {
      for (const Placed& s : statics_)
        if (Overlap(m.centre, m.radius, s.centre, s.radius))
          pairs_.emplace_back(std::min(m.index, s.index), std::max(m.index, s.index));
      continue;
    }
    const std::int64_t x0 = CellOf(m.centre.x - reach, cellSize), x1 = CellOf(m.centre.x + reach, cellSize);
    const std::int64_t y0 = CellOf(m.centre.y - reach, cellSize), y1 = CellOf(m.centre.y + reach, cellSize);
    for (std::int64_t x = x0; x <= x1; ++x) {
      for (std::int64_t y = y0; y <= y1; ++y) {
        const std::uint64_t key = CellKey(x, y);
        auto it = std::lower_bound(grid_.begin(), grid_.end(), std::pair{key, std::uint32_t(0)});
        for (; it != grid_.end() && it->first == key; ++it) {
          const Placed& s = statics_[it->second];
          if (Overlap(m.centre, m.radius, s.centre, s.radius))
            pairs_.emplace_back(std::min(m.index, s.index), std::max(m.index, s.index));
        }
      }
    }
  }
  // In the order a loop over every pair of areas would meet them.
  std::sort(pairs_.begin(), pairs_.end());
  pairs_.erase(std::unique(pairs_.begin(), pairs_.end()), pairs_.end());
}

void PhysicsWorld::FixedStep(float dt) {
  for (TriggerCircle* a : areas_)
    if (a->velocity.x != 0.0f || a->velocity.y != 0.0f)
      a->SetWorldPosition(a->WorldPosition() + a->velocity * dt);

  // Handlers may enable, disable or move areas: work on a copy and re-check membership.
  stepAreas_ = areas_;
  FindOverlaps();
  std::vector<std::pair<TriggerCircle*, TriggerCircle*>> entered;
  now_.clear();
  for (auto [i, j] : pairs_) {
    TriggerCircle* a = stepAreas_[i];
    TriggerCircle* b = stepAreas_[j];
    const std::uint64_t ia = a->Id(), ib = b->Id();
    const IdPair key = ia < ib ? IdPair{ia, ib} : IdPair{ib, ia};
    now_.push_back(key);
    if (!std::binary_search(touching_.begin(), touching_.end(), key)) entered.emplace_back(a, b);
  }
  std::sort(now_.begin(), now_.end());
  touching_.swap(now_);
  for (auto [a, b] : entered) {
    auto alive = [this](TriggerCircle* t) {
      return std::find(areas_.begin(), areas_.end(), t) != areas_.end();
    };
    if (!alive(a) || !alive(b)) continue;
    if (a->onTriggerEnter) a->onTriggerEnter(*b);
    if (alive(a) && alive(b) && b->onTriggerEnter) b->onTriggerEnter(*a);
  }
}

TriggerCircle* PhysicsWorld::OverlapPoint(Vec2 worldPoint) const {
  for (TriggerCircle* a : areas_)
    if (a->enabled && a->ContainsPoint(worldPoint)) return a;
  return nullptr;
}

}  // namespace velvoria::engine
