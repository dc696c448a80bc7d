#pragma once
// The pieces windows and menus are built from, in the look of the game's interface: pictures, localised
// words, pill and round buttons with the press animation, and a window's frame (panel, title ribbon,
// close button). Shared by the gallery, the map, the start screen and every window.

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria::ui {

inline constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);
inline constexpr engine::Color kTitle = engine::Color::Rgb(0xFFF4D6);
inline constexpr engine::Color kBody = engine::Color::Rgb(0xDDE2FF);
inline constexpr engine::Color kOnGold = engine::Color::Rgb(0x3B2207);

inline constexpr engine::SpriteSlice kPanelSlice{80, 92, 80, 80, 1.0f};
inline constexpr engine::SpriteSlice kButtonSlice{60, 50, 60, 50, 1.0f};
inline constexpr engine::SpriteSlice kRowSlice{30, 30, 30, 30, 1.0f};
inline constexpr engine::SpriteSlice kRibbonSlice{130, 0, 130, 0, 1.0f};

engine::Image& AddImage(engine::Node& parent, const std::string& name, const std::string& sprite,
                        engine::Vec2 size, engine::Vec2 at,
                        std::optional<engine::SpriteSlice> slice = std::nullopt);
// A localised label that shrinks its words to fit.
LocalisedLabel& AddText(engine::Node& parent, const std::string& name, const std::string& key,
                        engine::Vec2 size, engine::Vec2 at, float fontSize, engine::Color colour);
// A pill button with a localised word on it and the press animation.
engine::Button& AddPillButton(engine::Node& parent, const std::string& name, const std::string& sprite,
                              const std::string& key, engine::Vec2 size, engine::Vec2 at,
                              std::function<void()> action);
// A round button with an icon on it (turned by `degrees`) and the press animation.
engine::Button& AddIconButton(engine::Node& parent, const std::string& name, const std::string& base,
                              const std::string& icon, float diameter, engine::Vec2 at, float degrees,
                              std::function<void()> action);
// A window's frame: the panel, the title ribbon with `titleKey` and the round close button in its
// top-right corner, named after the window ("OptionsClose"). Returns the title label.
LocalisedLabel& AddFrame(AnimatedWindow& window, const std::string& titleKey, std::function<void()> close);

}  // namespace velvoria::ui
