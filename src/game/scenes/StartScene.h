#pragma once
// The start screen shown when the game opens: the emblem with the game's title and the localised play
// button over the game's backdrop, all in interface units so it fits any window. Play leads on through
// the loading panel (StartMenu): to level 1 on a fresh start, to the map otherwise.

#include "engine/core/Node.h"
#include "game/map/StartMenu.h"

namespace velvoria {

void BuildStartScene(engine::Node& sceneRoot);
// Where the start screen's windows (quit, social information) are made and handed to its menu.
void BuildStartWindows(engine::Node& canvas, StartMenu& menu);

}  // namespace velvoria
