#pragma once
// The one-of-a-kind rule of the nodes that live across scenes (the game's managers): the first such node
// in a world becomes the instance and is kept through scene loads; a later one destroys itself.

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace velvoria::engine {

// For a node's Awake: true when `self` is the instance, false when it destroyed itself as a second one
// or is not in a world yet.
template <class T>
bool ClaimPersistentInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    self.Destroy();
    return false;
  }
  if (!self.GetWorld()) return false;
  instance = &self;
  self.W().Scenes().DontDestroyOnLoad(self);
  return true;
}

}  // namespace velvoria::engine
