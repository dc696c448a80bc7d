#pragma once
// What the scripted player and the command line ask of a scene's interface: where a player would press
// to press a named button (and whether it can be pressed now), whether the interface has settled (no
// window moving, no button press playing), the names of every button, and the open windows as the
// game's JSON lists them.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace velvoria {

// The canvas point a player presses to press the button or switch `name`: its centre, when it is on
// screen, enabled, the top-most thing there, and the interface has settled; none otherwise.
std::optional<engine::Vec2> PressPoint(engine::World& world, const std::string& name);

// No scene is loading, no window of the scene moves and no button press plays: a player's press or back
// key would be heard.
bool InterfaceSettled(engine::World& world);

// The names of every button and switch of the scene and of the objects that survive scene loads, in
// tree order.
std::vector<std::string> ButtonNames(engine::World& world);

// The scene menu's window stack, bottom first, then any window open outside it, as a JSON list of
// class names: ["GalleryWindow", "GalleryHelpWindow"].
std::string WindowsJson(engine::World& world);

}  // namespace velvoria
