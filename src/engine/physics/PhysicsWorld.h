#pragma once
// Trigger areas for touches and projectiles: circles that raise an enter event when they start to
// overlap, checked on every fixed step, and a point query returning the first area under a point. An
// area may answer the point query with the hexagon around its circle instead (a board cell's whole face).
// Areas marked static (board cells) never test against each other, only against moving ones, and are
// found through a grid: a step costs in proportion to the moving areas and the cells near them.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Node.h"

namespace velvoria::engine {

class PhysicsWorld;

class TriggerCircle : public Node {
 public:
  // What the point query tests. A flat-topped hexagon has the circle as its inscribed circle (its
  // apothem is the radius), so hexagons of touching circles tile the plane with no gap between them.
  // Overlaps between areas always test the circles.
  enum class TouchShape { Circle, FlatHexagon };

  explicit TriggerCircle(float radius = 0.5f, bool isStatic = true);

  float radius;
  Vec2 offset;          // centre relative to the node
  bool isStatic;        // static areas only meet moving ones
  bool enabled = true;  // a disabled area is skipped by queries and events
  Vec2 velocity;        // moved by this much per second on each fixed step
  TouchShape touchShape = TouchShape::Circle;
  // Raised on the fixed step in which another area starts to overlap this one.
  std::function<void(TriggerCircle& other)> onTriggerEnter;

  Vec2 Centre() const { return TransformPoint(offset); }
  float WorldRadius() const;
  // The point query's test: the world point lies inside the touch shape (edges included).
  bool ContainsPoint(Vec2 worldPoint) const;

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
  // The first enabled area (in the order they became active) whose touch shape contains `worldPoint`,
  // or null.
  TriggerCircle* OverlapPoint(Vec2 worldPoint) const;
  std::size_t Count() const { return areas_.size(); }

 private:
  struct Placed {
    std::size_t index;  // in the step's list of areas, the order they became active
    Vec2 centre;
    float radius;
  };
  using IdPair = std::pair<std::uint64_t, std::uint64_t>;

  // The overlapping pairs of the step's areas as (lower index, higher index), in that order.
  void FindOverlaps();

  std::vector<TriggerCircle*> areas_;
  std::vector<IdPair> touching_;  // node ids of overlapping pairs, sorted
  // Scratch of FixedStep(), kept so that a step allocates nothing once warm.
  std::vector<TriggerCircle*> stepAreas_;
  std::vector<Placed> movers_, statics_, loose_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> grid_;  // (cell key, index into statics_), sorted
  std::vector<std::pair<std::size_t, std::size_t>> pairs_;
  std::vector<IdPair> now_;
};

}  // namespace velvoria::engine
