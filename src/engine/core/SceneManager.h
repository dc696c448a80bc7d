#pragma once
// Scenes by number (0 start, 1 map, 2 game): each is built by a registered builder under a fresh scene
// root. Loading runs over a few frames with a progress value and switches at a frame boundary; objects
// moved to the persistent root survive the switch. Listeners hear of each loaded scene.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velvoria::engine {

class World;
class Node;

class SceneManager {
 public:
  using Builder = std::function<void(Node& sceneRoot)>;
  using Listener = std::function<void(int sceneIndex)>;
  // Work a scene does before it is built, a piece per frame while its load is pending (reading its
  // data): each call does the next piece and answers how much is done, 0 to 1. The load's progress
  // follows it, and the scene is built once it answers 1.
  using Preparation = std::function<float()>;

  // Progress of a background load: 0 to 0.9 while preparing, 1 when the scene is active.
  struct LoadOperation {
    int sceneIndex = -1;
    float progress = 0.0f;
    bool isDone = false;
  };

  explicit SceneManager(World& world) : world_(world) {}

  void Register(int index, std::string name, Builder builder, Preparation prepare = {});
  bool HasScene(int index) const { return scenes_.count(index) > 0; }

  // Starts loading; the scene replaces the current one a few frames later. A later request replaces
  // an earlier one still in flight. An unknown index yields null and changes nothing.
  std::shared_ptr<const LoadOperation> LoadSceneAsync(int index);
  // Loads at the end of the current frame, its preparation done at once.
  void LoadScene(int index);

  int ActiveSceneIndex() const { return active_; }
  // A load has been asked for and its scene is not active yet.
  bool Loading() const { return pending_ != nullptr; }
  std::string ActiveSceneName() const;

  int AddLoadedListener(Listener listener);
  void RemoveLoadedListener(int id);

  // Keeps `node` alive across scene loads by moving it to the persistent root.
  void DontDestroyOnLoad(Node& node);

  // Frames a background load takes at the least (progress steps through them).
  static constexpr int kLoadFrames = 4;
  // Frames after which a load goes on whatever its preparation answers.
  static constexpr int kMaxPrepareFrames = 600;

  // Called by the world at the end of each frame.
  void EndOfFrame();

 private:
  struct Scene {
    std::string name;
    Builder builder;
    Preparation prepare;
  };
  void Activate(int index);

  World& world_;
  std::map<int, Scene> scenes_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
  int active_ = -1;
  std::shared_ptr<LoadOperation> pending_;
  int pendingFrames_ = 0;
  float prepared_ = 0.0f;
};

}  // namespace velvoria::engine
