/*
 * Localises an interface text at start, then sets the font chosen for the current language.
 */
#include "game/services/LocalisedUIText.h"

#include "game/services/Localisation.h"

namespace velvoria {

void LocalisedUIText::Start() {
  engine::TextRenderer* text = Target(CurrentText, engine::DrawSpace::Interface);
  if (!text) return;
  // Keeps the parent in the field when no text was given.
  CurrentText = text;
  Localise(*text);
  Languages current = Localisation::GetCurrentLanguage();
  for (const auto& setting : AdditionalSettingForUIText)
    if (setting.Language == current && !setting.FontFile.empty()) text->font = setting.FontFile;
}

}  // namespace velvoria
