/*
 * Lays out one row per booster kind, once, in the constructor. The name and description keys come
 * from WindowBoosterShop, so a text key changed there changes here too.
 */
#include "game/ui/WindowBoosterInfo.h"

#include "game/ui/MetaWindowParts.h"
#include "game/ui/WindowBoosterShop.h"

namespace velvoria {

using namespace MetaUi;

WindowBoosterInfo::WindowBoosterInfo(std::string name) : AnimatedWindow(std::move(name), {980, 1500}) {
  AddWindowFrame(*this, "BoosterInfoTitle");
  const BoosterType kinds[] = {BoosterType::ADDITIONLA_MOVES, BoosterType::POWER_HIT,
                               BoosterType::REPLACE,          BoosterType::DESTROY_ONE_TYPE,
                               BoosterType::MERGE_ONE_TYPE,   BoosterType::LINE_DESTROYERS,
                               BoosterType::CROSSDESTROYER,   BoosterType::COLOR_BOMB};
  // Rows are 150 high and 158 apart, which leaves a gap of 8: the first is centred at 518 and the
  // last, i = 7, at 518 - 1106 = -588. The bound must match the list of kinds.
  for (int i = 0; i < 8; ++i) {
    const BoosterType type = kinds[i];
    // Compact enough to stand below the lives-and-gold panel over the play window.
    auto& row = AddPicture(*this, "Info" + WindowBoosterShop::NameKey(type), "ui_row", {860, 150},
                           {0, 518.0f - 158.0f * float(i)}, kRowSlice);
    AddPicture(row, "Picture", BoosterSprite(type), {130, 130}, {-345, 0});
    auto& name = AddWords(row, "Name", WindowBoosterShop::NameKey(type), {620, 54}, {70, 40}, 40, kGold);
    name.align = engine::TextAlign::Left;
    auto& text =
        AddWords(row, "Text", WindowBoosterShop::DescriptionKey(type), {620, 84}, {70, -26}, 32, kBody);
    text.align = engine::TextAlign::Left;
    // Gives a long translation room to shrink from 32 down to 20 before it outgrows its box.
    text.minFontSize = 20;
  }
}

}  // namespace velvoria
