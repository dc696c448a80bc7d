#include "game/scenes/Scenes.h"

#include "engine/core/SceneManager.h"
#include "game/board/GameScene.h"
#include "game/scenes/StartScene.h"

namespace velvoria {

void RegisterScenes(engine::Engine& engine, const LaunchSettings& launch) {
  engine::SceneManager& scenes = engine.GetWorld().Scenes();
  scenes.Register(SceneIndexes::Start, "Start", [](engine::Node& root) { BuildStartScene(root); });
  scenes.Register(SceneIndexes::Game, "Game",
                  [&engine, launch](engine::Node& root) { BuildGameScene(root, engine, launch); });
}

std::optional<std::string> DumpActiveScene(engine::Engine& engine) {
  if (engine.GetWorld().Scenes().ActiveSceneIndex() != SceneIndexes::Game) return std::nullopt;
  return GameSceneJson(engine.GetWorld().SceneRoot());
}

}  // namespace velvoria
