#pragma once
// Recycles visual objects by name ("Item", "Trail", "Points", "ItemExplosion"): Take activates a kept
// object (or makes one) at a position, Return deactivates it and keeps it under the pool. A pooled
// node may override Node's lifecycle hooks; the pool resets its transform and calls OnTakenFromPool.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace velvoria::engine {

// Implemented by nodes that must clear state when they come back from the pool.
class Poolable {
 public:
  virtual ~Poolable() = default;
  virtual void OnTakenFromPool() = 0;
};

class ObjectPool : public Node {
 public:
  using Factory = std::function<std::unique_ptr<Node>()>;

  ObjectPool() : Node("ObjectPool") {}

  // Registers how to make objects of a kind, and makes `prewarm` of them now.
  void Register(const std::string& name, Factory factory, int prewarm = 0);
  bool Has(const std::string& name) const { return kinds_.count(name) > 0; }

  // An active object of the kind at `worldPosition`, under `parent` (the pool itself when null).
  // Null for an unknown kind.
  Node* Take(const std::string& name, Vec2 worldPosition, Node* parent = nullptr);
  template <class T>
  T* Take(const std::string& name, Vec2 worldPosition, Node* parent = nullptr) {
    return dynamic_cast<T*>(Take(name, worldPosition, parent));
  }
  // Deactivates `node` and keeps it. Nodes the pool did not make are destroyed instead.
  void Return(Node& node);

  std::size_t Available(const std::string& name) const;

 private:
  struct Kind {
    Factory factory;
    std::vector<std::uint64_t> free;  // ids of kept objects, all inactive children of the pool
  };
  Node* FindKept(std::uint64_t id) const;
  Node& Make(const std::string& name, Kind& kind);

  std::map<std::string, Kind> kinds_;
  std::map<std::uint64_t, std::string> made_;  // node id -> kind, for every object the pool made
};

}  // namespace velvoria::engine
