/*
 * Finds the text a component acts on and swaps its key for the localised text.
 */
#include "game/services/LocalisedText.h"

#include "game/services/Localisation.h"

namespace velvoria {

engine::TextRenderer* LocalisedText::Target(engine::TextRenderer* given, engine::DrawSpace space) const {
  // A given text in the wrong space yields null; the parent is not tried instead.
  engine::TextRenderer* text = given ? given : dynamic_cast<engine::TextRenderer*>(Parent());
  return text && text->space == space ? text : nullptr;
}

void LocalisedText::Localise(engine::TextRenderer& text) {
  text.text = Localisation::GetString(text.text);
}

}  // namespace velvoria
