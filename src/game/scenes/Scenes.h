#pragma once
// Registers the game's scenes with the engine's scene manager, and answers for the active scene what
// the command line asks of it at the end of a run (the board as JSON).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "game/model/SceneIndexes.h"
#include "game/scenes/ScriptedPlayer.h"

namespace velvoria {

// What the command line asked for, handed to the scenes.
struct LaunchSettings {
  std::optional<int> level;           // play this level in the game scene
  std::string levelFile;              // or this level file
  std::optional<std::uint64_t> seed;  // the board's random seed
  std::string play;                   // scripted moves for the board
  bool quitWhenPlayed = false;        // end the run once the scripted moves are played out
  // Moves picked as the game goes, played after `play` (tools that play levels on their own).
  ScriptedPlayer::MoveSource nextMove;
  // Told why, in a developer's words, when the scene or level asked for cannot be opened and the
  // player is shown the "unavailable" screen instead.
  std::function<void(const std::string& reason)> onUnavailable;
  // Told why when a step of `play` cannot be done (a button that is not there, a cell the board does
  // not have, a board that takes no touch); the run then ends.
  std::function<void(const std::string& why)> onScriptFailed;
};

void RegisterScenes(engine::Engine& engine, const LaunchSettings& launch);

// Opens the first scene of the run. When the game has no scene `index`, the
// "screen unavailable" message stands in for it, in a scene of its own, and onUnavailable hears why.
void OpenFirstScene(engine::Engine& engine, int index, const LaunchSettings& launch);

// The scene number of that stand-in message.
inline constexpr int kUnavailableSceneIndex = 100;
// The widget gallery's scene number (--scene gallery).
inline constexpr int kGallerySceneIndex = 50;
// The level windows' gallery (--scene windows).
inline constexpr int kWindowsGallerySceneIndex = 51;

// The active scene's state as one JSON object: the game scene's board with "scene" and "windows" added,
// or, for a scene without a board, an object of those two keys ({"scene": "gallery", "windows": [...]}).
std::optional<std::string> DumpActiveScene(engine::Engine& engine);

// The names of every button of the scene (and of the objects kept across scenes), for --list-buttons.
std::vector<std::string> ActiveSceneButtons(engine::Engine& engine);

}  // namespace velvoria
