#include "game/ui/HardnessCard.h"

#include "game/ui/WindowParts.h"

namespace velvoria {

HardnessCard::HardnessCard(const std::string& prefix) : Image("HardnessCard", "ui_row", kSize) {
  slice = ui::kRowSlice;
  rate = &AddChild<RateLevelHardness>(prefix, engine::Vec2{kSize.x, 190});
  rate->SetLocalPosition({0, 42});
  // A thin rule between the question and what the level's ratings say.
  ui::AddImage(*this, "Rule", "", {kSize.x - 80, 3}, {0, -62}).color = engine::Color::Rgb(0x6E73B8);
  info = &AddChild<HardnessPanel>(prefix, engine::Vec2{kSize.x, 90});
  info->SetLocalPosition({0, -100});
  rate->onRated.Add([this] { info->Enable(info->Level()); });
}

void HardnessCard::Open(int level) {
  rate->Begin(level);
  info->Enable(level);
}

}  // namespace velvoria
