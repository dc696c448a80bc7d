/*
 * Assembles the standard pieces of the game's windows, so that sprites, slices, colours and text
 * settings are chosen in one place. Each builder adds its piece as a child of the given node,
 * positions it relative to that node and returns a reference, through which the caller can adjust
 * it further. The larger pieces are made from the smaller: AddFrame, for instance, combines a
 * panel, a ribbon title and a round close button. Pieces are looked up later by their names, so
 * renaming one can break a search elsewhere.
 */
#include "game/ui/WindowParts.h"

#include "game/ui/ButtonAnimation.h"

namespace velvoria::ui {

using engine::Color;
using engine::Vec2;

engine::Image& AddImage(engine::Node& parent, const std::string& name, const std::string& sprite, Vec2 size,
                        Vec2 at, std::optional<engine::SpriteSlice> slice) {
  auto& image = parent.AddChild<engine::Image>(name, sprite, size);
  image.slice = slice;
  image.SetLocalPosition(at);
  return image;
}

// For pictures whose shape differs from the box: they are fitted inside it without being
// stretched.
engine::Image& AddPicture(engine::Node& parent, const std::string& name, const std::string& sprite, Vec2 size,
                          Vec2 at) {
  engine::Image& image = AddImage(parent, name, sprite, size, at);
  image.preserveAspect = true;
  return image;
}

// For words that come from a localisation key. Shrinking to fit lets a longer translation stay
// inside the same box.
LocalisedLabel& AddText(engine::Node& parent, const std::string& name, const std::string& key, Vec2 size,
                        Vec2 at, float fontSize, Color colour) {
  auto& label = parent.AddChild<LocalisedLabel>(name, key, size);
  label.fontSize = fontSize;
  label.color = colour;
  label.shrinkToFit = true;
  label.SetLocalPosition(at);
  return label;
}

engine::Image& AddRibbon(engine::Node& parent, const std::string& name, Vec2 at) {
  return AddImage(parent, name, "ui_ribbon", {680, 150}, at, kRibbonSlice);
}

// The title box is 440 wide on a ribbon of 680, which leaves 120 free at each end.
LocalisedLabel& AddRibbonTitle(engine::Image& ribbon, const std::string& key) {
  // The box leaves the ribbon's folded ends free and the close button beside the ribbon clear.
  return AddText(ribbon, "Title", key, {440, 96}, {0, 8}, 62, kOnGold);
}

// For text the code writes itself, such as scores and counts. It starts empty, so the caller must
// set it.
engine::Label& AddPlainText(engine::Node& parent, const std::string& name, Vec2 size, Vec2 at, float fontSize,
                            Color colour) {
  auto& label = parent.AddChild<engine::Label>(name, std::string(), size);
  label.fontSize = fontSize;
  label.color = colour;
  label.shrinkToFit = true;
  label.SetLocalPosition(at);
  return label;
}

// A button without a label, for callers that put their own content on it. The disabled sprite is
// set here, so pill buttons get it as well.
engine::Button& AddBareButton(engine::Node& parent, const std::string& name, const std::string& sprite,
                              Vec2 size, Vec2 at, std::function<void()> action) {
  engine::Button& button = AddAnimatedButton(parent, name, sprite, size, std::move(action));
  button.slice = kButtonSlice;
  button.disabledSprite = "ui_button_disabled";
  button.SetLocalPosition(at);
  return button;
}

engine::Button& AddPillButton(engine::Node& parent, const std::string& name, const std::string& sprite,
                              const std::string& key, Vec2 size, Vec2 at, std::function<void()> action) {
  engine::Button& button = AddBareButton(parent, name, sprite, size, at, std::move(action));
  const bool gold = sprite == "ui_button_gold";
  // The label keeps 30 free at each side and 20 above and below, so a 360 by 150 button has a 300
  // by 110 box. Gold buttons take the kOnGold colour without an outline; the others take white
  // text, which the ink outline sets off from the button.
  auto& label =
      AddText(button, "Label", key, {size.x - 60, size.y - 40}, {0, 4}, 52, gold ? kOnGold : Color::White());
  if (!gold) {
    label.outline = kInk;
    label.outlineWidth = 3;
  }
  return button;
}

// The icon takes 56 percent of the diameter, about 67 on a button of 120. The rotation applies to
// the picture alone and leaves the base upright.
engine::Button& AddIconButton(engine::Node& parent, const std::string& name, const std::string& base,
                              const std::string& icon, float diameter, Vec2 at, float degrees,
                              std::function<void()> action) {
  engine::Button& button = AddAnimatedButton(parent, name, base, {diameter, diameter}, std::move(action));
  button.SetLocalPosition(at);
  auto& picture = AddImage(button, "Icon", icon, Vec2{diameter, diameter} * 0.56f, {0, 3});
  picture.SetLocalRotation(degrees);
  picture.pointing = icon == "ui_icon_arrow";  // arrows point the other way in a right-to-left window
  return button;
}

engine::Image& AddRow(engine::Node& parent, const std::string& name, const std::string& key, Vec2 size,
                      Vec2 at) {
  engine::Image& row = AddImage(parent, name, "ui_row", size, at, kRowSlice);
  // The label stays in the row's left half so that a control can stand in the right. In a row 800
  // wide the box is 360 wide and centred at -190, reaching from -370 to -10.
  auto& label =
      AddText(row, "Label", key, {size.x * 0.45f, size.y - 30}, {-size.x * 0.25f + 10, 2}, 50, kBody);
  label.align = engine::TextAlign::Left;
  return row;
}

engine::Toggle& AddSwitch(engine::Node& parent, const std::string& name, Vec2 at, bool on) {
  auto& toggle = parent.AddChild<engine::Toggle>(name, Vec2{168, 88});
  toggle.onSprite = "ui_toggle_on";
  toggle.offSprite = "ui_toggle_off";
  toggle.Knob().sprite = "ui_toggle_knob";
  // Set without notifying, so that showing the stored state does not count as the player's change
  // and run the switch's handler.
  toggle.SetIsOnWithoutNotify(on);
  toggle.SetLocalPosition(at);
  return toggle;
}

engine::Slider& AddSlider(engine::Node& parent, const std::string& name, float width, Vec2 at, float value) {
  auto& slider = parent.AddChild<engine::Slider>(name, Vec2{width, 80});
  slider.Track().sprite = "ui_slider_track";
  slider.Track().slice = kGrooveSlice;
  slider.Fill().sprite = "ui_slider_fill";
  slider.Fill().slice = kGrooveSlice;
  slider.Handle().sprite = "ui_slider_handle";
  // As with the switch, the starting value must not reach the handler as if the player had moved
  // the slider.
  slider.SetValueWithoutNotify(value);
  slider.SetLocalPosition(at);
  return slider;
}

// Everything is placed from the window's size at the time of the call, so a window resized later
// has to move these parts itself. For 920 by 1640 the ribbon is at height 800 and the close button
// at 414, 780. The close button is named after the window, which keeps the names of different
// windows' buttons apart.
LocalisedLabel& AddFrame(AnimatedWindow& window, const std::string& titleKey, std::function<void()> close) {
  const Vec2 size = window.size;
  AddImage(window, "Panel", "ui_panel", size, {0, 0}, kPanelSlice);
  auto& title = AddRibbonTitle(AddRibbon(window, "Ribbon", {0, size.y * 0.5f - 20}), titleKey);
  AddIconButton(window, std::string(window.Name()) + "Close", "ui_button_round_red", "ui_icon_close", 120,
                {size.x * 0.5f - 46, size.y * 0.5f - 40}, 0, std::move(close));
  return title;
}

}  // namespace velvoria::ui
