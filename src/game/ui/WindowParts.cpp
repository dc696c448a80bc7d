/*
 * Makes the common pieces of windows and menus and hangs each on the parent it is given, which
 * holds it from then on; callers get a reference for further changes. The larger pieces are put
 * together from the smaller ones: buttons take their words from AddText and their icons from
 * AddImage, and AddFrame uses all of these to dress a window.
 */
#include "game/ui/WindowParts.h"

#include "game/ui/ButtonAnimation.h"

namespace velvoria::ui {

using engine::Vec2;

engine::Image& AddImage(engine::Node& parent, const std::string& name, const std::string& sprite, Vec2 size,
                        Vec2 at, std::optional<engine::SpriteSlice> slice) {
  auto& image = parent.AddChild<engine::Image>(name, sprite, size);
  image.slice = slice;
  image.SetLocalPosition(at);
  return image;
}

LocalisedLabel& AddText(engine::Node& parent, const std::string& name, const std::string& key, Vec2 size,
                        Vec2 at, float fontSize, engine::Color colour) {
  auto& label = parent.AddChild<LocalisedLabel>(name, key, size);
  label.fontSize = fontSize;
  label.color = colour;
  // So `fontSize` is the largest size, used when the words fit the box.
  label.shrinkToFit = true;
  label.SetLocalPosition(at);
  return label;
}

engine::Button& AddPillButton(engine::Node& parent, const std::string& name, const std::string& sprite,
                              const std::string& key, Vec2 size, Vec2 at, std::function<void()> action) {
  engine::Button& button = AddAnimatedButton(parent, name, sprite, size, std::move(action));
  button.slice = kButtonSlice;
  button.disabledSprite = "ui_button_disabled";
  button.SetLocalPosition(at);
  // The sprite's name decides the lettering: dark and plain on gold, white with an outline on any
  // other colour.
  const bool gold = sprite == "ui_button_gold";
  // The words keep a margin inside the pill: a button of 620 by 120 leaves them 560 by 80.
  auto& label = AddText(button, "Label", key, {size.x - 60, size.y - 40}, {0, 4}, 52,
                        gold ? kOnGold : engine::Color::White());
  if (!gold) {
    label.outline = kInk;
    label.outlineWidth = 3;
  }
  return button;
}

engine::Button& AddIconButton(engine::Node& parent, const std::string& name, const std::string& base,
                              const std::string& icon, float diameter, Vec2 at, float degrees,
                              std::function<void()> action) {
  engine::Button& button = AddAnimatedButton(parent, name, base, {diameter, diameter}, std::move(action));
  button.SetLocalPosition(at);
  // The icon takes 0.56 of the button, so 120 across gives about 67.
  auto& picture = AddImage(button, "Icon", icon, Vec2{diameter, diameter} * 0.56f, {0, 3});
  picture.SetLocalRotation(degrees);
  return button;
}

LocalisedLabel& AddFrame(AnimatedWindow& window, const std::string& titleKey, std::function<void()> close) {
  // The frame is placed from the size at this moment; a window resized later has to move these
  // pieces itself.
  const Vec2 size = window.size;
  AddImage(window, "Panel", "ui_panel", size, {0, 0}, kPanelSlice);
  auto& ribbon = AddImage(window, "Ribbon", "ui_ribbon", {660, 150}, {0, size.y * 0.5f - 20}, kRibbonSlice);
  auto& title = AddText(ribbon, "Title", titleKey, {380, 96}, {0, 8}, 64, kOnGold);
  AddIconButton(window, std::string(window.Name()) + "Close", "ui_button_round_red", "ui_icon_close", 120,
                {size.x * 0.5f - 46, size.y * 0.5f - 40}, 0, std::move(close));
  return title;
}

}  // namespace velvoria::ui
