#pragma once
// The game scene: the board of the chosen level on the game's backdrop, with the camera sized for the
// screen, or, when that level cannot be played, the "level unavailable" screen with a way back (and the
// reason told to launch.onUnavailable). The app builds it for scene 2 and asks it for the board as JSON
// at the end of a run.

#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiCanvas.h"
#include "game/scenes/Scenes.h"
#include "game/ui/GameMenu.h"

namespace velvoria {

class GameBoard;

// Builds the game scene under `sceneRoot`: the board of launch.levelFile, else of launch.level, else of
// LevelOptions.Level (0 meaning 1), or the "level unavailable" message.
void BuildGameScene(engine::Node& sceneRoot, engine::Engine& engine, const LaunchSettings& launch);

// The game screen over the board: its canvas with the top panel (pause, moves, score and stars, the
// mission panel), the booster bar, the level-start banner, the tutorial's panel, the lives-and-gold
// panel, the dimmers and blockers, the game menu, and the windows (BuildGameWindows).
void BuildGameScreen(engine::Node& sceneRoot, GameBoard& board);

// Creates the game scene's windows on `canvas`, bottom first, and gives each to its field of `menu`:
// the stack's dimmer, the stacked windows, then the out-of-moves window over its own dimmer.
void BuildGameWindows(GameMenu& menu, engine::UiCanvas& canvas);

// The --dump-json object of the scene's board, when the scene has a built board.
std::optional<std::string> GameSceneJson(engine::Node& sceneRoot);

}  // namespace velvoria
