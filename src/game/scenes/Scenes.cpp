#include "game/scenes/Scenes.h"

#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/TextsOnScreen.h"
#include "engine/ui/UiInputRouter.h"
#include "game/board/BoardCursor.h"
#include "game/board/GameBoard.h"
#include "game/map/MapPreparation.h"
#include "game/progress/PlayerDataManager.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MapScene.h"
#include "game/scenes/ScriptedInterface.h"
#include "game/scenes/ScriptedPlayer.h"
#include "game/scenes/StartScene.h"
#include "game/scenes/UnavailableScreen.h"
#include "game/scenes/WindowsGalleryScene.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/GameMenu.h"

namespace velvoria {

namespace {

// The scripted player of --play, made by the first scene a run opens and kept across scene loads, so a
// script may press its way from one scene into the next. It watches whichever board there is: a scene
// without one counts as idle, and its drags are skipped.
void AddScriptedPlayer(engine::Engine& engine, const LaunchSettings& launch) {
  if (launch.play.empty() && !launch.nextMove) return;
  engine::Node& persistent = engine.GetWorld().PersistentRoot();
  if (persistent.FindChildOfType<ScriptedPlayer>()) return;
  std::optional<std::vector<ScriptedMove>> moves =
      launch.play.empty() ? std::vector<ScriptedMove>() : ParseScriptedMoves(launch.play);
  if (!moves) return;
  ScriptedPlayer::BoardView view;
  // The scripted moves wait for a board that waits for the player (or for no board at all); the run ends
  // once the level has ended too.
  // The level-start banner keeps touches off the board until it has gone.
  view.isIdle = [] {
    const bool bannerShowing = GameMenu::Instance && GameMenu::Instance->IsLevelStartShowing();
    return (!GameBoard::Instance || GameBoard::Instance->IsSettled()) && !bannerShowing;
  };
  view.cellWorldPosition = [](int x, int y) -> std::optional<engine::Vec2> {
    GameBoard* board = GameBoard::Instance;
    if (!board || !board->IsCordinateInMatrix(x, y)) return std::nullopt;
    return board->GetCellGlobalPosition(x, y);
  };
  view.dragShift = GameBoard::Instance ? GameBoard::Instance->ItemDragShift() : engine::Vec2{0.0f, 0.55f};
  view.noteShowing = [] {
    return TutorialManager::IsMessageActive() && TutorialManager::IsCurrentMessageSkipable();
  };
  view.takesTouch = [&world = engine.GetWorld()](engine::Vec2 at) { return TouchReachesBoard(world, at); };
  view.takesKeys = [] {
    const bool bannerShowing = GameMenu::Instance && GameMenu::Instance->IsLevelStartShowing();
    const GameBoard* board = GameBoard::Instance;
    if (!board) return true;
    const GameState state = board->State();
    return !bannerShowing &&
           (board->IsSettled() || state == GameState::DRAG_ITEM || state == GameState::BOOSTER_USE);
  };
  view.boosterCount = [](BoosterType type) { return PlayerDataManager::GetBoosterCount(type); };
  view.currentDragShift = [fallback = view.dragShift] {
    return GameBoard::Instance ? GameBoard::Instance->ItemDragShift() : fallback;
  };
  auto& player = persistent.AddChild<ScriptedPlayer>(engine, std::move(*moves), view);
  player.nextMove = launch.nextMove;
  player.onFinished = [&engine, &player, quit = launch.quitWhenPlayed, failed = launch.onScriptFailed] {
    // A step that could not be done ends the run, whatever its length.
    if (player.Failed()) {
      std::fprintf(stderr, "velvoria: --play: %s\n", player.Failure().c_str());
      if (failed) failed(player.Failure());
      engine.RequestQuit();
      return;
    }
    if (quit) engine.RequestQuit();
  };
}

// The active scene by the name --scene gives it ("start", "map", "game", "gallery"). The stand-in
// message is registered under the name of the scene it stands in for.
std::string SceneName(engine::World& world) {
  engine::SceneManager& scenes = world.Scenes();
  switch (scenes.ActiveSceneIndex()) {
    case SceneIndexes::Start:
      return "start";
    case SceneIndexes::Map:
      return "map";
    case SceneIndexes::Game:
      return "game";
    case kGallerySceneIndex:
      return "gallery";
    case kWindowsGallerySceneIndex:
      return "windows";
    case kUnavailableSceneIndex:
      return scenes.ActiveSceneName();
    default:
      return "";
  }
}

// The tutorial message on screen for the JSON: its key and whether its panel is shown, or null.
std::string TutorialJson() {
  const TutorialMessageInfo* message = TutorialManager::MessageOnScreen();
  if (!message) return "null";
  return "{\"key\": \"" + message->Key +
         "\", \"shown\": " + (TutorialManager::IsPanelShown() ? "true" : "false") + "}";
}

// The board cursor's cell for the JSON, or null where there is no board in this world's scene.
std::string CursorJson(engine::World& world) {
  const GameBoard* board =
      world.Scenes().ActiveSceneIndex() == SceneIndexes::Game ? GameBoard::Instance : nullptr;
  if (board && board->GetWorld() != &world) board = nullptr;
  const BoardCursor* cursor = board ? board->Cursor() : nullptr;
  if (!cursor) return "null";
  return "{\"x\": " + std::to_string(cursor->X()) + ", \"y\": " + std::to_string(cursor->Y()) + "}";
}

// The board shares the keys with the interface: while nothing covers it, the arrows and Enter move and
// use its cursor (Tab still reaches the screen's buttons), and the back key first puts back a stone the
// keys lifted (a booster in use keeps the back key's pause; its own key again puts it back).
void ShareKeysWithBoard(engine::World& world) {
  engine::UiInputRouter& router = engine::UiInputRouter::Of(world);
  router.Focus().worldTakesKeys = [] {
    const GameBoard* board = GameBoard::Instance;
    return board && board->Cursor() && board->Cursor()->KeysReachBoard();
  };
  router.backToWorld = [] {
    GameBoard* board = GameBoard::Instance;
    BoardCursor* cursor = board ? board->Cursor() : nullptr;
    return cursor && cursor->CancelPick();
  };
}

}  // namespace

void RegisterScenes(engine::Engine& engine, const LaunchSettings& launch) {
  engine::SceneManager& scenes = engine.GetWorld().Scenes();
  ShareKeysWithBoard(engine.GetWorld());
  // A button press cut short by a scene change must not lock the next scene's buttons.
  scenes.AddLoadedListener([](int) { ButtonAnimation::AnimationOn = false; });
  scenes.Register(SceneIndexes::Start, "Start", [&engine, launch](engine::Node& root) {
    BuildStartScene(root);
    AddScriptedPlayer(engine, launch);
  });
  scenes.Register(kGallerySceneIndex, "Gallery", [&engine, launch](engine::Node& root) {
    BuildGalleryScene(root);
    AddScriptedPlayer(engine, launch);
  });
  scenes.Register(kWindowsGallerySceneIndex, "Windows", [&engine, launch](engine::Node& root) {
    BuildWindowsGalleryScene(root);
    AddScriptedPlayer(engine, launch);
  });
  scenes.Register(
      SceneIndexes::Map, "Map",
      [&engine, launch](engine::Node& root) {
        BuildMapScene(root, engine, launch);
        AddScriptedPlayer(engine, launch);
      },
      [&engine] {
        // The textures of the sections the map opens on are made while the load is pending.
        engine::Renderer* renderer = engine.GetRenderer();
        if (!renderer) return MapPreparation::Step();
        const engine::Camera& camera = engine.GetCamera();
        MapPreparation::Screen screen;
        screen.viewHeight = camera.VisibleCanvasHalfExtent().y * 2.0f;
        screen.prepareSprite = [renderer, &camera](const std::string& sprite, engine::Vec2 size) {
          renderer->PrepareSprite(sprite, size, engine::DrawSpace::Interface, camera);
        };
        return MapPreparation::Step(&screen);
      });
  scenes.Register(SceneIndexes::Game, "Game", [&engine, launch](engine::Node& root) {
    BuildGameScene(root, engine, launch);
    AddScriptedPlayer(engine, launch);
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
  scenes.Register(kUnavailableSceneIndex, name,
                  [reason, onUnavailable = launch.onUnavailable](engine::Node& root) {
                    root.AddChild<UnavailableScreen>(UnavailableScreen::What::Screen, reason);
                    if (onUnavailable) onUnavailable(reason);
                  });
  scenes.LoadScene(kUnavailableSceneIndex);
}

std::optional<std::string> DumpActiveScene(engine::Engine& engine) {
  engine::World& world = engine.GetWorld();
  std::string keys = "\"scene\": \"" + SceneName(world) + "\", \"windows\": " + WindowsJson(world);
  keys += ", \"windowsDrawn\": " + WindowsDrawnJson(world);
  if (world.Scenes().ActiveSceneIndex() == SceneIndexes::Game) keys += ", \"tutorial\": " + TutorialJson();
  // Every label of the last frame: its text, box in window pixels, drawn size and whether it fits.
  keys += ", \"texts\": " + engine::TextsJson(engine::TextsOnScreen(world));
  keys += ", \"cursor\": " + CursorJson(world);
  // The board's object gains the interface's keys; a scene without a board is an object of them alone.
  std::optional<std::string> board;
  if (world.Scenes().ActiveSceneIndex() == SceneIndexes::Game) board = GameSceneJson(world.SceneRoot());
  if (board && board->size() > 2 && board->back() == '}') {
    board->pop_back();
    return *board + ", " + keys + "}";
  }
  return "{" + keys + "}";
}

std::vector<std::string> ActiveSceneButtons(engine::Engine& engine) {
  return ButtonNames(engine.GetWorld());
}

}  // namespace velvoria
