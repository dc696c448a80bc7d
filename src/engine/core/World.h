#pragma once
// The running game's object world: the clocks, the routine scheduler, the tree roots (the active
// scene's root and the root of objects that survive scene loads), the scene manager, and links to
// the engine services. Step() is one frame of the loop; the runtime calls it, tests call it directly.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Node.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace velvoria::engine {

class SceneManager;
class Input;
class PhysicsWorld;
class Camera;
class AudioDevice;
class SettingsStore;
class ResourceLoader;
class UiMetrics;
class AdsClient;
class AnalyticsSink;
class DeviceServices;
class NotificationService;

// Engine services the game reaches through the world it lives in; any may be null in a unit test.
struct Services {
  Input* input = nullptr;
  PhysicsWorld* physics = nullptr;
  Camera* camera = nullptr;
  AudioDevice* audio = nullptr;
  SettingsStore* store = nullptr;
  ResourceLoader* resources = nullptr;
  UiMetrics* uiMetrics = nullptr;  // text and sprite sizes for interface layout
  bool rightToLeft = false;        // the interface is laid out right to left (the player's language)
  AdsClient* ads = nullptr;        // the advertising service's client
  AnalyticsSink* analytics = nullptr;
  DeviceServices* device = nullptr;              // web pages (engine/platform/Browser.h)
  NotificationService* notifications = nullptr;  // local reminders
  std::function<void()> quit;                    // ends the application after this frame
  // The player asked to leave (window closed, Ctrl+Q): true when the game asks them first instead.
  std::function<bool()> askToQuit;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // One frame: clocks, fixed steps, updates, routines, then deferred destruction and scene changes.
  void Step(std::int64_t realTicks);

  // How many times faster than the clock the world runs, from 1 to 4: the engine steps it that many
  // times per drawn frame (1.5: once and twice in turn), each step exactly as a frame at speed 1, so
  // everything moves faster and every result stays what it would be at speed 1.
  float SimulationSpeed() const { return simulationSpeed_; }
  void SetSimulationSpeed(float speed) {
    simulationSpeed_ = speed < 1.0f ? 1.0f : speed > 4.0f ? 4.0f : speed;
  }
  // The frame's draw commands of every active node, sorted.
  void CollectDraw(DrawList& list) const;

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  RoutineScheduler& Routines() { return routines_; }
  SceneManager& Scenes() { return *scenes_; }
  Services& GetServices() { return services_; }
  const Services& GetServices() const { return services_; }

  Node& SceneRoot() { return *sceneRoot_; }
  Node& PersistentRoot() { return *persistentRoot_; }

  // Called on each fixed step after the nodes' FixedUpdate (the physics layer hooks in here).
  void AddFixedStepHook(std::function<void()> hook) { fixedHooks_.push_back(std::move(hook)); }

  // Used by Node and SceneManager.
  void QueueDestroy(Node& node) { destroyQueue_.push_back(&node); }
  void FlushDestroyed();
  // Replaces the active scene's root with an empty one, destroying the old scene at once.
  Node& ResetSceneRoot();
  // Destroys every object that survives scene loads, at once (the engine's shutdown).
  void ResetPersistentRoot();

 private:
  float simulationSpeed_ = 1.0f;
  std::unique_ptr<Node> MakeRoot(const char* name);
  Node& ReplaceRoot(std::unique_ptr<Node>& root, const char* name);

  Time time_;
  RoutineScheduler routines_;
  Services services_;
  std::unique_ptr<Node> persistentRoot_;
  std::unique_ptr<Node> sceneRoot_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<Node*> destroyQueue_;
  std::vector<std::function<void()>> fixedHooks_;
};

}  // namespace velvoria::engine
