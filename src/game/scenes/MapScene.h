#pragma once
// The map scene: the scrolling level map with its corner buttons (options, help, lives, gold, quests,
// bag, stars reward, video rewards, friends), the map menu that routes them, the windows and the loading
// panel. A map whose layout cannot be read shows the "unavailable" message instead.

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/map/MapMenu.h"
#include "game/scenes/Scenes.h"

namespace velvoria {

void BuildMapScene(engine::Node& sceneRoot, engine::Engine& engine, const LaunchSettings& launch);
// Where the map's windows are made and handed to the menu's fields, in the order they stack on the
// canvas (later ones over earlier ones).
void BuildMapWindows(engine::Node& canvas, MapMenu& menu);

}  // namespace velvoria
