#pragma once
// The common part of the four components that localise a text placed in a scene: the text written
// in the scene is the key, and when the component's object starts it is replaced by the localised
// text. A component is added as a child of the text node it localises (its "object"); components
// with a text field may be pointed at another text instead. Used by LocalisedString,
// LocalisedUIText, LocalisedTmp and LocalisedTmpUI.

#include "engine/core/Node.h"
#include "engine/render/TextRenderer.h"

namespace velvoria {

class LocalisedText : public engine::Node {
 public:
  using Node::Node;

 protected:
  // The text to act on: `given` when set, else the parent node if it is a text; either only when it
  // draws in `space`. Null when there is none.
  engine::TextRenderer* Target(engine::TextRenderer* given, engine::DrawSpace space) const;
  // Replaces the text's content, read as a key, by its localised text.
  static void Localise(engine::TextRenderer& text);
};

}  // namespace velvoria
