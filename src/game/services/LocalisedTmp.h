#pragma once
// Localise a rich text of a scene (tags such as <b> or <size=150%> stay working in the localised
// text): LocalisedTmp for a world-space text, LocalisedTmpUI for an interface text. Both act on
// their parent node, once, when it starts; neither changes fonts.

#include "game/services/LocalisedText.h"

namespace velvoria {

class LocalisedTmp : public LocalisedText {
 public:
  using LocalisedText::LocalisedText;
  void Start() override;
};

class LocalisedTmpUI : public LocalisedText {
 public:
  using LocalisedText::LocalisedText;
  void Start() override;
};

}  // namespace velvoria
