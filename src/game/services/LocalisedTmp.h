#pragma once
// Localise a rich text of a scene (tags such as <b> or <size=150%> stay working in the localised
// text): LocalisedTmp for a world-space text, LocalisedTmpUI for an interface text. Both act on
// their parent node, once, when it starts; neither changes fonts.

#include "game/services/LocalisedText.h"

namespace velvoria {

// Localises the world-space rich text it is attached to (labels placed on the board or the map).
// Scenes add it to texts whose key needs no per-language font.
class LocalisedTmp : public LocalisedText {
 public:
  using LocalisedText::LocalisedText;
  void Start() override;
};

// Localises the interface rich text it is attached to (window captions and buttons that use tags).
// Scenes add it to texts whose key needs no per-language font.
class LocalisedTmpUI : public LocalisedText {
 public:
  using LocalisedText::LocalisedText;
  void Start() override;
};

}  // namespace velvoria
