#include "game/scenes/Scenes.h"

#include <cstdio>

#include "engine/core/SceneManager.h"
#include "game/board/GameBoard.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/ScriptedPlayer.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/UnavailableScreen.h"
#include "game/ui/ButtonAnimation.h"

namespace velvoria {

namespace {

// The scripted player of --play, watching the scene's board.
void AddScriptedPlayer(engine::Node& root, engine::Engine& engine, const LaunchSettings& launch) {
  auto moves = ParseScriptedMoves(launch.play);
  if (!moves) return;
  ScriptedPlayer::BoardView view;
  view.isIdle = [] { return GameBoard::Instance && GameBoard::Instance->State() == GameState::IDLE; };
  view.cellWorldPosition = [](int x, int y) -> std::optional<engine::Vec2> {
    GameBoard* board = GameBoard::Instance;
    if (!board || !board->IsCordinateInMatrix(x, y)) return std::nullopt;
    return board->GetCellGlobalPosition(x, y);
  };
  view.dragShift = GameBoard::Instance ? GameBoard::Instance->ItemDragShift() : engine::Vec2{0.0f, 0.55f};
  auto& player = root.AddChild<ScriptedPlayer>(engine, std::move(*moves), view);
  player.onFinished = [&engine, &player, quit = launch.quitWhenPlayed] {
    for (const std::string& move : player.Skipped())
      std::fprintf(stderr, "velvoria: --play: no such cells for the move %s\n", move.c_str());
    if (quit) engine.RequestQuit();
  };
}

}  // namespace

void RegisterScenes(engine::Engine& engine, const LaunchSettings& launch) {
  engine::SceneManager& scenes = engine.GetWorld().Scenes();
  // A button press cut short by a scene change must not lock the next scene's buttons.
  scenes.AddLoadedListener([](int) { ButtonAnimation::AnimationOn = false; });
  scenes.Register(SceneIndexes::Start, "Start", [](engine::Node& root) { BuildStartScene(root); });
  scenes.Register(kGallerySceneIndex, "Gallery", [](engine::Node& root) { BuildGalleryScene(root); });
  scenes.Register(SceneIndexes::Game, "Game", [&engine, launch](engine::Node& root) {
    BuildGameScene(root, engine, launch);
    if (!launch.play.empty()) AddScriptedPlayer(root, engine, launch);
  });
}

void OpenFirstScene(engine::Engine& engine, int index, const LaunchSettings& launch) {
  engine::SceneManager& scenes = engine.GetWorld().Scenes();
  if (scenes.HasScene(index)) {
    scenes.LoadScene(index);
    return;
  }
  const std::string name = index == SceneIndexes::Start  ? "start"
                           : index == SceneIndexes::Map  ? "map"
                           : index == SceneIndexes::Game ? "game"
                                                         : "number " + std::to_string(index);
  const std::string reason = "there is no " + name + " scene in this version of the game";
  scenes.Register(kUnavailableSceneIndex, "Unavailable",
                  [reason, onUnavailable = launch.onUnavailable](engine::Node& root) {
                    root.AddChild<UnavailableScreen>(UnavailableScreen::What::Screen, reason);
                    if (onUnavailable) onUnavailable(reason);
                  });
  scenes.LoadScene(kUnavailableSceneIndex);
}

std::optional<std::string> DumpActiveScene(engine::Engine& engine) {
  if (engine.GetWorld().Scenes().ActiveSceneIndex() != SceneIndexes::Game) return std::nullopt;
  return GameSceneJson(engine.GetWorld().SceneRoot());
}

}  // namespace velvoria
