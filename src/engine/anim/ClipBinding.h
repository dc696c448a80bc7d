#pragma once
// Applies clips to an object: finds each track's node (the object or a descendant by path), remembers
// the rest pose of each (where the scene put it) the first time, and writes a sampled pose. Position,
// scale and rotation go to the node's transform; alpha, visibility and sprite to an AnimationTarget, or
// to a sprite or text renderer's colour, switch and sprite. Used by Animator and ClipPlayer.

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/NodeRef.h"

namespace velvoria::engine {

class ClipBinding {
 public:
  // The object whose tracks of path "" it animates; relative paths start from it.
  void SetRoot(Node* root);
  Node* Root() const { return root_.Get(); }

  // Writes `clip` at `time` (seconds) onto the object and its descendants.
  void Apply(const AnimationClip& clip, float time);
  // Forgets the rest poses: the next Apply takes the objects' current transforms as their rest.
  void Rebind() { bound_.clear(); }

 private:
  struct Bound {
    std::string path;
    NodeRef<Node> node;
    Vec2 position;
    Vec2 scale;
    float rotation = 0.0f;
  };
  Bound* Find(const std::string& path);

  NodeRef<Node> root_;
  std::vector<Bound> bound_;
};

// The node at `path` ("A/B": child A's child B) below `root`; `root` itself for an empty path.
Node* FindByPath(Node& root, const std::string& path);

}  // namespace velvoria::engine
