/*
 * At start each component localises its parent, provided that is a text drawn in the component's
 * space.
 */
#include "game/services/LocalisedTmp.h"

namespace velvoria {

void LocalisedTmp::Start() {
  if (engine::TextRenderer* text = Target(nullptr, engine::DrawSpace::World)) Localise(*text);
}

void LocalisedTmpUI::Start() {
  if (engine::TextRenderer* text = Target(nullptr, engine::DrawSpace::Interface)) Localise(*text);
}

}  // namespace velvoria
