#pragma once
// Trigger areas for touches and projectiles: circles that raise an enter event when they start to
// overlap, checked on every fixed step, and a point query returning the first area under a point.
// Areas marked static (board cells) never test against each other, only against moving ones.

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace velvoria::engine {

class PhysicsWorld;

class TriggerCircle : public Node {
 public:
  explicit TriggerCircle(float radius = 0.5f, bool isStatic = true);

  float radius;
  Vec2 offset;          // centre relative to the node
  bool isStatic;        // static areas only meet moving ones
  bool enabled = true;  // a disabled area is skipped by queries and events
  Vec2 velocity;        // moved by this much per second on each fixed step
  // Raised on the fixed step in which another area starts to overlap this one.
  std::function<void(TriggerCircle& other)> onTriggerEnter;

  Vec2 Centre() const { return TransformPoint(offset); }
  float WorldRadius() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  PhysicsWorld* physics_ = nullptr;
};

class PhysicsWorld {
 public:
  void Add(TriggerCircle& area);
  void Remove(TriggerCircle& area);

  // One fixed step: moves areas by their velocity, then raises enter events for new overlaps.
  void FixedStep(float dt);
  // The first enabled area (in the order they became active) containing `worldPoint`, or null.
  TriggerCircle* OverlapPoint(Vec2 worldPoint) const;
  std::size_t Count() const { return areas_.size(); }

 private:
  std::vector<TriggerCircle*> areas_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> touching_;  // node ids of overlapping pairs
};

}  // namespace velvoria::engine
