#pragma once
// Localises a world-space text of a scene and, for chosen languages, changes its font size and font.
// The scene lists the per-language settings; every entry for the current language applies, in list
// order, so the last one wins.

#include <string>
#include <vector>

#include "game/services/Languages.h"
#include "game/services/LocalisedText.h"

namespace velvoria {

// One language's font settings for a world-space text.
struct AdditionalSettingForLanguage {
  Languages Language = Languages::Undefined;
  // Font size in hundredths of a world unit (50 is a text half a unit high).
  int FontSize = 0;
  // Font family to use (for example "Noto Sans Thai"); empty keeps the text's font.
  std::string FontFile;
};

class LocalisedString : public LocalisedText {
 public:
  using LocalisedText::LocalisedText;

  static constexpr float kUnitsPerFontSize = 0.01f;

  std::vector<AdditionalSettingForLanguage> AdditionalSettingForLanguages;
  // The world-space text to localise; the parent node when not set.
  engine::TextRenderer* CurrentTextMesh = nullptr;

  // Once, when the object starts: the text, then the settings of the current language.
  void Start() override;
};

}  // namespace velvoria
