#pragma once
// The pieces windows and menus are built from, in the look of the game's interface: pictures, localised
// words, pill and round buttons with the press animation, row cards, switches, sliders and a window's
// frame (panel, title ribbon, close button). Shared by the galleries, the map, the start screen and every
// window, so every window reads alike.

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria::ui {

// The palette of the interface.
inline constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);     // outlines, dark text
inline constexpr engine::Color kTitle = engine::Color::Rgb(0xFFF4D6);   // captions on the panel
inline constexpr engine::Color kBody = engine::Color::Rgb(0xDDE2FF);    // body text on the panel
inline constexpr engine::Color kOnGold = engine::Color::Rgb(0x3B2207);  // words on gold
inline constexpr engine::Color kGold = engine::Color::Rgb(0xF6C443);    // numbers that matter

// Nine-slice borders of the interface sprites.
inline constexpr engine::SpriteSlice kPanelSlice{80, 92, 80, 80, 1.0f};
inline constexpr engine::SpriteSlice kButtonSlice{60, 50, 60, 50, 1.0f};
inline constexpr engine::SpriteSlice kRowSlice{30, 30, 30, 30, 1.0f};
inline constexpr engine::SpriteSlice kRibbonSlice{130, 0, 130, 0, 1.0f};
inline constexpr engine::SpriteSlice kGrooveSlice{20, 0, 20, 0, 1.0f};

engine::Image& AddImage(engine::Node& parent, const std::string& name, const std::string& sprite,
                        engine::Vec2 size, engine::Vec2 at,
                        std::optional<engine::SpriteSlice> slice = std::nullopt);
// A picture that keeps its sprite's proportions inside `size`.
engine::Image& AddPicture(engine::Node& parent, const std::string& name, const std::string& sprite,
                          engine::Vec2 size, engine::Vec2 at);
// The title ribbon of windows and banners, centred at `at`, and its title (the text of `key`; empty for
// a title the code fills): one size of ribbon, title box and type for all of them, so a long title
// shrinks alike wherever it stands.
engine::Image& AddRibbon(engine::Node& parent, const std::string& name, engine::Vec2 at);
LocalisedLabel& AddRibbonTitle(engine::Image& ribbon, const std::string& key);
// A localised text that shrinks to fit its box.
LocalisedLabel& AddText(engine::Node& parent, const std::string& name, const std::string& key,
                        engine::Vec2 size, engine::Vec2 at, float fontSize, engine::Color colour);
// A text the code fills (numbers joined with words), shrinking to fit its box.
engine::Label& AddPlainText(engine::Node& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at,
                            float fontSize, engine::Color colour);

// A pill button ("ui_button_gold", "_green", "_blue") with the press animation and nothing on it.
engine::Button& AddBareButton(engine::Node& parent, const std::string& name, const std::string& sprite,
                              engine::Vec2 size, engine::Vec2 at, std::function<void()> action);
// A pill button ("ui_button_gold", "_green", "_blue") with a localised word on it and the press
// animation.
engine::Button& AddPillButton(engine::Node& parent, const std::string& name, const std::string& sprite,
                              const std::string& key, engine::Vec2 size, engine::Vec2 at,
                              std::function<void()> action);
// A round button with an icon on it (turned by `degrees`) and the press animation.
engine::Button& AddIconButton(engine::Node& parent, const std::string& name, const std::string& base,
                              const std::string& icon, float diameter, engine::Vec2 at, float degrees,
                              std::function<void()> action);
// A row card with a localised word on its left and room for a control on its right.
engine::Image& AddRow(engine::Node& parent, const std::string& name, const std::string& key,
                      engine::Vec2 size, engine::Vec2 at);
engine::Toggle& AddSwitch(engine::Node& parent, const std::string& name, engine::Vec2 at, bool on);
engine::Slider& AddSlider(engine::Node& parent, const std::string& name, float width, engine::Vec2 at,
                          float value);

// A window's frame: the panel, the title ribbon with `titleKey` and the round close button in its
// top-right corner, named after the window ("OptionsClose"). Returns the title label.
LocalisedLabel& AddFrame(AnimatedWindow& window, const std::string& titleKey, std::function<void()> close);

}  // namespace velvoria::ui
