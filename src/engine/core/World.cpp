#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/SceneManager.h"

namespace velvoria::engine {

World::World() : routines_(time_) {
  persistentRoot_ = MakeRoot("Persistent");
  sceneRoot_ = MakeRoot("Scene");
  scenes_ = std::make_unique<SceneManager>(*this);
}

World::~World() {
  // Scene objects go before the persistent ones, which they may reference.
  for (Node* root : {sceneRoot_.get(), persistentRoot_.get()}) {
    root->destroyed_ = true;
    root->RunDestroy();
  }
  sceneRoot_.reset();
  persistentRoot_.reset();
}

std::unique_ptr<Node> World::MakeRoot(const char* name) {
  auto root = std::make_unique<Node>(name);
  root->world_ = this;
  root->awake_ = true;
  root->enabledCalled_ = true;
  root->started_ = true;
  return root;
}

void World::Step(std::int64_t realTicks) {
  int steps = time_.BeginFrame(realTicks);
  for (int i = 0; i < steps; ++i) {
    persistentRoot_->RunFixedUpdate();
    sceneRoot_->RunFixedUpdate();
    for (auto& hook : fixedHooks_) hook();
  }
  persistentRoot_->RunUpdate();
  sceneRoot_->RunUpdate();
  routines_.ResumeReady();
  FlushDestroyed();
  scenes_->EndOfFrame();
}

void World::CollectDraw(DrawList& list) const {
  list.Clear();
  sceneRoot_->CollectDraw(list);
  persistentRoot_->CollectDraw(list);
  list.Sort();
}

void World::FlushDestroyed() {
  while (!destroyQueue_.empty()) {
    std::vector<Node*> batch;
    batch.swap(destroyQueue_);
    // Keep only the topmost destroyed nodes: the others go with their ancestor.
    std::erase_if(batch, [](Node* n) {
      for (Node* p = n->parent_; p; p = p->parent_)
        if (p->destroyed_) return true;
      return false;
    });
    // Mark whole subtrees first so that Destroy() from an OnDestroy handler on any of them is a no-op.
    std::function<void(Node&)> mark = [&](Node& n) {
      n.destroyed_ = true;
      for (auto& c : n.children_) mark(*c);
    };
    for (Node* n : batch) mark(*n);
    for (Node* n : batch) n->RunDestroy();
    for (Node* n : batch) {
      std::unique_ptr<Node> owned = n->Detach();
      owned.reset();
    }
  }
}

void World::ResetPersistentRoot() {
  ReplaceRoot(persistentRoot_, "Persistent");
}

Node& World::ResetSceneRoot() {
  return ReplaceRoot(sceneRoot_, "Scene");
}

Node& World::ReplaceRoot(std::unique_ptr<Node>& root, const char* name) {
  std::unique_ptr<Node> old = std::move(root);
  root = MakeRoot(name);
  old->destroyed_ = true;
  old->RunDestroy();
  // Nodes of the old scene queued for destruction are freed with it.
  std::erase_if(destroyQueue_, [&](Node* n) {
    for (Node* p = n; p; p = p->parent_)
      if (p == old.get()) return true;
    return false;
  });
  old.reset();
  return *root;
}

}  // namespace velvoria::engine
