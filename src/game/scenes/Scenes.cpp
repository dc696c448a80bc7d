#include "game/scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/StartScene.h"

namespace velvoria {

void RegisterScenes(engine::Engine& engine, const LaunchSettings& launch) {
  engine::SceneManager& scenes = engine.GetWorld().Scenes();
  scenes.Register(SceneIndexes::Start, "Start", [](engine::Node& root) { BuildStartScene(root); });
  (void)launch;
}

std::optional<std::string> DumpActiveScene(engine::Engine& engine) {
  (void)engine;
  return std::nullopt;
}

}  // namespace velvoria
