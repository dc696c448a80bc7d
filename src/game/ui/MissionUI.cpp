/*
 * Builds one goal row from a plate, a picture, a corner mark and two labels, then fills it on
 * request. Both labels sit on the same spot in different colours; SetMissionUI writes the text
 * into one and empties the other, so the choice of label is what colours the count.
 */
#include "game/ui/MissionUI.h"

namespace velvoria {

namespace {
constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);

engine::Label& AddCount(engine::UiNode& parent, const char* name, engine::Color colour) {
  auto& label = parent.AddChild<engine::Label>(name, "", engine::Vec2{parent.size.x, 64.0f});
  label.fontSize = 52;
  label.shrinkToFit = true;
  label.wrap = false;
  label.color = colour;
  label.outline = kInk;
  label.outlineWidth = 3;
  // Positions are taken from the parent's centre, so this puts the label 40 above the lower edge:
  // at a height of 230, y = -115 + 40 = -75.
  label.SetLocalPosition({0.0f, -parent.size.y * 0.5f + 40.0f});
  return label;
}
}  // namespace

MissionUI::MissionUI(std::string name, engine::Vec2 size) : UiNode(std::move(name), size) {
  auto& plate = AddChild<engine::Image>("Plate", "ui_row", size);
  plate.slice = engine::SpriteSlice{30, 30, 30, 30, 1.0f};
  missionImage = &AddChild<engine::Image>("MissionImage", "", engine::Vec2{size.x * 0.62f, size.x * 0.62f});
  missionImage->preserveAspect = true;
  missionImage->fillWithoutSprite = false;
  missionImage->SetLocalPosition({0.0f, size.y * 0.12f});
  checkImage = &AddChild<engine::Image>("CheckImage", notCheckSprite, engine::Vec2{64.0f, 64.0f});
  checkImage->SetLocalPosition({size.x * 0.5f - 30.0f, size.y * 0.5f - 30.0f});
  textDone = &AddCount(*this, "TextDone", engine::Color::Rgb(0x7BE08A));
  textNotDone = &AddCount(*this, "TextNotDone", engine::Color::White());
}

void MissionUI::SetMissionUI(const std::string& missionSprite, const std::string& missionText, bool isDone) {
  missionImage->sprite = missionSprite;
  textDone->text = isDone ? missionText : std::string();
  textNotDone->text = isDone ? std::string() : missionText;
  checkImage->sprite = isDone ? checkSprite : notCheckSprite;
}

}  // namespace velvoria
