#pragma once
// A checked, non-owning link to a node that may go away before the holder does: it answers null once
// the node has been destroyed (from the moment Destroy() is called, not only when it is freed). Cells
// link their blockers this way, so a blocker that breaks during play can never be reached through a
// dangling pointer.

#include <cstddef>
#include <memory>

#include "engine/core/Node.h"

namespace velvoria::engine {

template <class T>
class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(std::nullptr_t) {}  // NOLINT: a null link reads naturally as nullptr
  NodeRef(T* node) : token_(node ? node->LifeToken() : nullptr) {}  // NOLINT: built from the node it links
  NodeRef(T& node) : token_(node.LifeToken()) {}                    // NOLINT

  // The node, or null when there is none or it has been destroyed.
  T* Get() const {
    if (!token_ || !*token_ || (*token_)->IsDestroyed()) return nullptr;
    return static_cast<T*>(*token_);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() { token_.reset(); }

 private:
  std::shared_ptr<Node* const> token_;
};

}  // namespace velvoria::engine
