#pragma once
// Localises an interface text of a scene and, for chosen languages, changes its font. The scene lists
// the per-language fonts; every entry for the current language that names a font applies, in list
// order, so the last one wins.

#include <string>
#include <vector>

#include "game/services/Languages.h"
#include "game/services/LocalisedText.h"

namespace velvoria {

// One language's font for an interface text.
struct AdditionalSettingForUIText {
  Languages Language = Languages::Undefined;
  // Font family to use; empty changes nothing.
  std::string FontFile;
};

class LocalisedUIText : public LocalisedText {
 public:
  using LocalisedText::LocalisedText;

  // The interface text to localise; the parent node when not set.
  engine::TextRenderer* CurrentText = nullptr;
  std::vector<velvoria::AdditionalSettingForUIText> AdditionalSettingForUIText;

  // Once, when the object starts, and only if it has an interface text.
  void Start() override;
};

}  // namespace velvoria
