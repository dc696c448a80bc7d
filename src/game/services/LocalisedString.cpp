/*
 * Replaces the key held by a world-space text with its localised text at start, then applies the
 * current language's size and font.
 */
#include "game/services/LocalisedString.h"

#include "game/services/Localisation.h"

namespace velvoria {

void LocalisedString::Start() {
  engine::TextRenderer* text = Target(CurrentTextMesh, engine::DrawSpace::World);
  if (!text) return;
  CurrentTextMesh = text;
  Localise(*text);
  Languages current = Localisation::GetCurrentLanguage();
  for (const AdditionalSettingForLanguage& setting : AdditionalSettingForLanguages) {
    if (setting.Language != current) continue;
    // Unlike the font, the size has no value meaning "keep".
    text->size = static_cast<float>(setting.FontSize) * kUnitsPerFontSize;
    if (!setting.FontFile.empty()) text->font = setting.FontFile;
  }
}

}  // namespace velvoria
