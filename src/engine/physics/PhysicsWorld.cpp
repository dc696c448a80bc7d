#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace velvoria::engine {

TriggerCircle::TriggerCircle(float r, bool s) : Node("TriggerCircle"), radius(r), isStatic(s) {}

float TriggerCircle::WorldRadius() const {
  Vec2 s = WorldScale();
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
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

void PhysicsWorld::FixedStep(float dt) {
  for (TriggerCircle* a : areas_)
    if (a->velocity.x != 0.0f || a->velocity.y != 0.0f)
      a->SetWorldPosition(a->WorldPosition() + a->velocity * dt);

  // Handlers may enable, disable or move areas: work on a copy and re-check membership.
  std::vector<TriggerCircle*> areas = areas_;
  std::vector<std::pair<TriggerCircle*, TriggerCircle*>> entered;
  std::set<std::pair<std::uint64_t, std::uint64_t>> now;
  for (std::size_t i = 0; i < areas.size(); ++i) {
    for (std::size_t j = i + 1; j < areas.size(); ++j) {
      TriggerCircle* a = areas[i];
      TriggerCircle* b = areas[j];
      if (a->isStatic && b->isStatic) continue;
      if (!a->enabled || !b->enabled) continue;
      float r = a->WorldRadius() + b->WorldRadius();
      if ((a->Centre() - b->Centre()).SquaredLength() > r * r) continue;
      std::uint64_t ia = a->Id(), ib = b->Id();
      std::pair<std::uint64_t, std::uint64_t> key = ia < ib ? std::pair{ia, ib} : std::pair{ib, ia};
      now.insert(key);
      if (!touching_.count(key)) entered.emplace_back(a, b);
    }
  }
  touching_ = std::move(now);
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
  for (TriggerCircle* a : areas_) {
    if (!a->enabled) continue;
    float r = a->WorldRadius();
    if ((a->Centre() - worldPoint).SquaredLength() <= r * r) return a;
  }
  return nullptr;
}

}  // namespace velvoria::engine
