/*
 * Recycles nodes through per-kind lists of ids, not pointers, so an entry whose node has since
 * been destroyed is noticed instead of followed. Take pops ids until one still names a live child
 * of the pool, and otherwise falls back on Make. Return looks the node's kind up in made_ and puts
 * its id back on that list.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

namespace velvoria::engine {

Node& ObjectPool::Make(const std::string& name, Kind& kind) {
  std::unique_ptr<Node> made = kind.factory();
  // Inactive before Adopt, so that joining the tree does not call OnEnable.
  made->SetActive(false);
  Node& node = Adopt(std::move(made));
  made_[node.Id()] = name;
  return node;
}

void ObjectPool::Register(const std::string& name, Factory factory, int prewarm) {
  Kind& kind = kinds_[name];
  kind.factory = std::move(factory);
  for (int i = 0; i < prewarm; ++i) kind.free.push_back(Make(name, kind).Id());
}

Node* ObjectPool::FindKept(std::uint64_t id) const {
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    Node& c = Child(i);
    if (c.Id() == id) return c.IsDestroyed() ? nullptr : &c;
  }
  return nullptr;
}

Node* ObjectPool::Take(const std::string& name, Vec2 worldPosition, Node* parent) {
  auto it = kinds_.find(name);
  if (it == kinds_.end()) return nullptr;
  Kind& kind = it->second;
  Node* node = nullptr;
  while (!kind.free.empty() && !node) {
    node = FindKept(kind.free.back());
    kind.free.pop_back();
  }
  if (!node) node = &Make(name, kind);
  node->SetParent(parent ? *parent : *this, false);
  node->SetLocalScale(1.0f);
  node->SetLocalRotation(0.0f);
  // Follows SetParent because a world position depends on the chain of parents.
  node->SetWorldPosition(worldPosition);
  if (auto* p = dynamic_cast<Poolable*>(node)) p->OnTakenFromPool();
  node->SetActive(true);
  return node;
}

void ObjectPool::Return(Node& node) {
  auto it = made_.find(node.Id());
  if (it == made_.end() || node.IsDestroyed()) {
    node.Destroy();
    return;
  }
  node.SetActive(false);
  node.SetParent(*this, false);
  auto& free = kinds_[it->second].free;
  // A node returned twice must not be listed twice, or two takers could share it.
  if (std::find(free.begin(), free.end(), node.Id()) == free.end()) free.push_back(node.Id());
}

std::size_t ObjectPool::Available(const std::string& name) const {
  auto it = kinds_.find(name);
  return it == kinds_.end() ? 0 : it->second.free.size();
}

}  // namespace velvoria::engine
