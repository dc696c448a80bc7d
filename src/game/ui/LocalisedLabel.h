#pragma once
// An interface text given by localisation key: the label shows the key's text in the player's language
// from its first frame, and again whenever the key changes. Window titles, button words and help texts
// are LocalisedLabels; texts put together with numbers ("Level 12") set the label's text themselves.

#include <string>

#include "engine/ui/Label.h"

namespace velvoria {

class LocalisedLabel : public engine::Label {
 public:
  LocalisedLabel(std::string name, std::string key, engine::Vec2 size = {600.0f, 80.0f});

  const std::string& Key() const { return key_; }
  void SetKey(std::string key);

 private:
  std::string key_;
};

}  // namespace velvoria
