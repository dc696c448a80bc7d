/*
 * Turns a clip and a time into writes on nodes. Each track's path is looked up below the root once
 * and cached with the transform found then, and every later pose is computed from that rest
 * transform, not from the current one. The cache lasts until the root changes or Rebind clears it,
 * so a node added, renamed or moved in the scene after its first lookup is not noticed before
 * then.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/anim/AnimationTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace velvoria::engine {

// Goes down one level per segment, taking the first direct child of that name: "A/B" looks for A
// under the root, then B under A. A segment with no match ends the walk with null.
Node* FindByPath(Node& root, const std::string& path) {
  Node* node = &root;
  std::size_t start = 0;
  while (node && start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view name(path.data() + start,
                                (slash == std::string::npos ? path.size() : slash) - start);
    Node* next = nullptr;
    for (std::size_t i = 0; i < node->ChildCount() && !next; ++i)
      if (node->Child(i).Name() == name) next = &node->Child(i);
    node = next;
    start = slash == std::string::npos ? path.size() : slash + 1;
  }
  return node;
}

void ClipBinding::SetRoot(Node* root) {
  // Setting the same root again must keep the rest poses, since callers do so freely while the
  // object may already be posed.
  if (root_.Get() == root) return;
  root_ = root;
  bound_.clear();
}

// The pointer returned is into bound_ and holds only until the next lookup, which may grow the
// vector.
ClipBinding::Bound* ClipBinding::Find(const std::string& path) {
  for (Bound& b : bound_)
    if (b.path == path) return b.node ? &b : nullptr;
  Node* root = root_.Get();
  Node* node = root ? FindByPath(*root, path) : nullptr;
  // A missing path is remembered too, so it is looked for once, not every frame.
  Bound b{path, node, {}, {1.0f, 1.0f}, 0.0f};
  if (node) {
    // Read before Apply writes to the node. Tracks sharing a path share this one record, so a
    // position track and a scale track use the same rest.
    b.position = node->LocalPosition();
    b.scale = node->LocalScale();
    b.rotation = node->LocalRotation();
  }
  bound_.push_back(std::move(b));
  return node ? &bound_.back() : nullptr;
}

void ClipBinding::Apply(const AnimationClip& clip, float time) {
  for (const AnimationTrack& track : clip.tracks) {
    Bound* bound = Find(track.path);
    if (!bound) continue;
    Node& node = *bound->node;
    const Keyframe k = track.Sample(time);
    switch (track.property) {
      case AnimatedProperty::Position:
        // Offsets add to the rest: with a rest x of 100, a key of 5 gives 105 however many frames
        // it is applied. Alpha, visibility and sprite below replace the old value instead.
        node.SetLocalPosition(bound->position + k.value);
        break;
      case AnimatedProperty::Scale:
        node.SetLocalScale(bound->scale.Scaled(k.value));
        break;
      case AnimatedProperty::Rotation:
        node.SetLocalRotation(bound->rotation + k.value.x);
        break;
      case AnimatedProperty::Alpha:
        // The AnimationTarget test comes first, so an object that implements it handles the value
        // itself even if it is also a renderer. A node of no listed kind ignores the track.
        if (auto* target = dynamic_cast<AnimationTarget*>(&node))
          target->SetAnimatedAlpha(k.value.x);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&node))
          sprite->color = sprite->color.WithAlpha(k.value.x);
        else if (auto* text = dynamic_cast<TextRenderer*>(&node))
          text->color = text->color.WithAlpha(k.value.x);
        break;
      case AnimatedProperty::Visible:
        if (auto* target = dynamic_cast<AnimationTarget*>(&node))
          target->SetAnimatedVisible(k.value.x > 0.5f);
        else if (auto* renderer = dynamic_cast<RendererNode*>(&node))
          renderer->enabled = k.value.x > 0.5f;
        break;
      case AnimatedProperty::Sprite:
        if (auto* target = dynamic_cast<AnimationTarget*>(&node))
          target->SetAnimatedSprite(k.sprite);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&node))
          sprite->sprite = k.sprite;
        break;
    }
  }
}

}  // namespace velvoria::engine
