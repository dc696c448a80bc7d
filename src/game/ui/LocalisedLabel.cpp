/*
 * Looks the text up once per SetKey call, which the constructor also uses, so key and text change
 * together.
 */
#include "game/ui/LocalisedLabel.h"

#include "game/services/Localisation.h"

namespace velvoria {

LocalisedLabel::LocalisedLabel(std::string name, std::string key, engine::Vec2 size)
    : Label(std::move(name), {}, size) {
  SetKey(std::move(key));
}

void LocalisedLabel::SetKey(std::string key) {
  key_ = std::move(key);
  text = Localisation::GetString(key_);
}

}  // namespace velvoria
