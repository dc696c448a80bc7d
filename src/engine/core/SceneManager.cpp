#include "engine/core/SceneManager.h"

#include <cstdio>

#include "engine/core/World.h"

namespace velvoria::engine {

void SceneManager::Register(int index, std::string name, Builder builder) {
  scenes_[index] = Scene{std::move(name), std::move(builder)};
}

std::shared_ptr<const SceneManager::LoadOperation> SceneManager::LoadSceneAsync(int index) {
  if (!HasScene(index)) {
    std::fprintf(stderr, "velvoria: no scene number %d\n", index);
    return nullptr;
  }
  pending_ = std::make_shared<LoadOperation>();
  pending_->sceneIndex = index;
  pendingFrames_ = 0;
  return pending_;
}

void SceneManager::LoadScene(int index) {
  if (LoadSceneAsync(index)) pendingFrames_ = kLoadFrames;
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
  if (pendingFrames_ < kLoadFrames) {
    pending_->progress = 0.9f * float(pendingFrames_) / float(kLoadFrames);
    return;
  }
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
  for (auto& [id, listener] : listeners)
    if (listeners_.count(id)) listener(index);
}

}  // namespace velvoria::engine
