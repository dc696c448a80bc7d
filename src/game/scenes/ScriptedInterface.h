#pragma once
// What the scripted player and the command line ask of a scene's interface: where a player would press
// to press a named button (and whether it can be pressed now), whether the interface has settled (no
// window moving, no button press playing), the names of every button, and the open windows as the
// game's JSON lists them (by the stack, and by drawing order).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace velvoria {

// The canvas point a player presses to press the button or switch `name`: its centre, when it is on
// screen, enabled, the top-most thing there, and the interface has settled; none otherwise.
std::optional<engine::Vec2> PressPoint(engine::World& world, const std::string& name);

// A touch at the world position `at` would reach the board: the interface has settled and nothing of
// it (a window, a dimmer, the input blocker, a panel) is there to catch the press.
bool TouchReachesBoard(engine::World& world, engine::Vec2 at);

// No scene is loading, no window of the scene moves and no button press plays: a player's press or back
// key would be heard.
bool InterfaceSettled(engine::World& world);

// The names of every button and switch of the scene and of the objects that survive scene loads, in
// tree order.
std::vector<std::string> ButtonNames(engine::World& world);

// The scene menu's window stack, bottom first, then any window open outside it, as a JSON list of
// class names: ["GalleryWindow", "GalleryHelpWindow"].
std::string WindowsJson(engine::World& world);
// The open windows on screen in the order they are drawn, bottom first, as the same kind of list: a
// window drawn over another comes after it, whatever the stack says.
std::string WindowsDrawnJson(engine::World& world);

}  // namespace velvoria
