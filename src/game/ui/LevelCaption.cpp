/*
 * Keeps three labels on the same spot and lets one of them show. Build must run first, since it
 * fills the pointers that Set and Shown go through. Set picks a label by hardness, switches the
 * others off and writes the wording into the chosen one.
 */
#include "game/ui/LevelCaption.h"

#include "game/daily/DailyDate.h"
#include "game/model/LevelOptions.h"
#include "game/services/Localisation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

void LevelCaption::Build(engine::Node& parent, engine::Vec2 at) {
  const auto make = [&](const char* name, engine::Color colour) {
    engine::Label& label = ui::AddPlainText(parent, name, {700, 100}, at, 68, colour);
    label.outline = ui::kInk;
    label.outlineWidth = 4;
    return &label;
  };
  levelNormalText = make("LevelNormalText", ui::kTitle);
  levelHardText = make("LevelHardText", engine::Color::Rgb(0xFF8A3D));
  levelVeryHardText = make("LevelVeryHardText", engine::Color::Rgb(0xE07BFF));
}

void LevelCaption::Set(LevelHardness hardness, int level) {
  engine::Label* chosen = nullptr;
  switch (hardness) {
    case LevelHardness::EASY:
    case LevelHardness::NORMAL:
      chosen = levelNormalText;
      break;
    case LevelHardness::HARD:
      chosen = levelHardText;
      break;
    case LevelHardness::VERY_HARD:
      chosen = levelVeryHardText;
      break;
    // Leaves before any label is touched, so the earlier caption stays.
    default:
      return;
  }
  for (engine::Label* text : {levelNormalText, levelHardText, levelVeryHardText})
    if (text) text->SetActive(text == chosen);
  // The chosen pointer is null when Build has not filled it.
  if (!chosen) return;
  // The daily level is named by its date, not by the number its record carries.
  const std::optional<DailyDate> daily =
      level == LevelOptions::DailyLevelDate ? DailyDate::FromNumber(level) : std::nullopt;
  // A daily number that does not convert to a date falls back to the plain form, so level 12 reads
  // the "Level" word and "12".
  chosen->text = daily ? Localisation::GetString("DailyLevel") + " " + daily->Text()
                       : Localisation::GetString("Level") + " " + std::to_string(level);
}

engine::Label* LevelCaption::Shown() const {
  for (engine::Label* text : {levelNormalText, levelHardText, levelVeryHardText})
    if (text && text->ActiveSelf()) return text;
  return nullptr;
}

}  // namespace velvoria
