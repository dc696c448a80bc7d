#pragma once
// The start screen shown when the game opens: the emblem with the game's title and the localised play
// prompt over the game's backdrop, all in interface units so it fits any window. Play opens the game
// scene with the level to play.

#include "engine/core/Node.h"

namespace velvoria {

void BuildStartScene(engine::Node& sceneRoot);

}  // namespace velvoria
