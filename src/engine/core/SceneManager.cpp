/*
 * Loads scenes in two stages: a request only records a pending operation, and EndOfFrame later
 * counts frames, advances the preparation and swaps the scene. LoadScene takes the same path with
 * the waiting already used up, so it too changes scene at the end of a frame, not inside the call.
 * Activation resets the scene root, builds into it, then tells the listeners.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"

namespace velvoria::engine {

void SceneManager::Register(int index, std::string name, Builder builder, Preparation prepare) {
  scenes_[index] = Scene{std::move(name), std::move(builder), std::move(prepare)};
}

std::shared_ptr<const SceneManager::LoadOperation> SceneManager::LoadSceneAsync(int index) {
  if (!HasScene(index)) {
    std::fprintf(stderr, "velvoria: no scene number %d\n", index);
    return nullptr;
  }
  // Replaces a load still pending; the operation handed out for that one makes no further
  // progress.
  pending_ = std::make_shared<LoadOperation>();
  pending_->sceneIndex = index;
  pendingFrames_ = 0;
  prepared_ = scenes_.at(index).prepare ? 0.0f : 1.0f;
  return pending_;
}

void SceneManager::LoadScene(int index) {
  if (!LoadSceneAsync(index)) return;
  pendingFrames_ = kLoadFrames;
  // At once: the whole preparation in this frame.
  if (const Preparation& prepare = scenes_.at(index).prepare)
    for (int piece = 0; piece < 10000 && prepared_ < 1.0f; ++piece) prepared_ = prepare();
  // Set even when the pieces ran out, so that the next EndOfFrame activates the scene.
  prepared_ = 1.0f;
}

std::string SceneManager::ActiveSceneName() const {
  auto it = scenes_.find(active_);
  return it == scenes_.end() ? std::string() : it->second.name;
}

int SceneManager::AddLoadedListener(Listener listener) {
  int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void SceneManager::RemoveLoadedListener(int id) {
  listeners_.erase(id);
}

void SceneManager::DontDestroyOnLoad(Node& node) {
  if (node.Parent() != &world_.PersistentRoot()) node.SetParent(world_.PersistentRoot());
}

void SceneManager::EndOfFrame() {
  if (!pending_) return;
  ++pendingFrames_;
  if (prepared_ < 1.0f) {
    const Preparation& prepare = scenes_.at(pending_->sceneIndex).prepare;
    prepared_ = prepare ? std::clamp(prepare(), 0.0f, 1.0f) : 1.0f;
  }
  const float frames = std::min(1.0f, float(pendingFrames_) / float(kLoadFrames));
  // A preparation that never ends does not keep the game loading for ever.
  if (pendingFrames_ < kLoadFrames || (prepared_ < 1.0f && pendingFrames_ < kMaxPrepareFrames)) {
    // With half the frames passed and 0.8 prepared this gives 0.45; the last tenth comes with
    // activation.
    pending_->progress = 0.9f * std::min(frames, prepared_);
    return;
  }
  // Emptied before Activate, so a load requested by the builder or a listener stays pending for
  // later frames.
  std::shared_ptr<LoadOperation> op = std::move(pending_);
  Activate(op->sceneIndex);
  op->progress = 1.0f;
  op->isDone = true;
}

void SceneManager::Activate(int index) {
  Node& root = world_.ResetSceneRoot();
  active_ = index;
  scenes_.at(index).builder(root);
  // Copy: a listener may add or remove listeners.
  auto listeners = listeners_;
  // The lookup skips a listener that an earlier one removed during this pass.
  for (auto& [id, listener] : listeners)
    if (listeners_.count(id)) listener(index);
}

}  // namespace velvoria::engine
