#pragma once
// What an animated object offers the animator beyond its transform: a fade, a sprite frame and a
// visibility switch. Interface widgets implement it; plain sprite and text renderers are animated
// through their colour and sprite fields instead, so they need not know of animation.

#include <string_view>

namespace velvoria::engine {

class AnimationTarget {
 public:
  virtual ~AnimationTarget() = default;
  // Opacity from 0 to 1, for the object and what it holds.
  virtual float AnimatedAlpha() const = 0;
  virtual void SetAnimatedAlpha(float alpha) = 0;
  // The sprite shown, by name; objects without a sprite ignore it.
  virtual void SetAnimatedSprite(std::string_view) {}
  // Whether the object is drawn (and, for widgets, reached by the pointer); it keeps running either way.
  virtual void SetAnimatedVisible(bool) {}
};

}  // namespace velvoria::engine
