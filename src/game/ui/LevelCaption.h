#pragma once
// The level caption of the level-end windows: three texts, one per look of difficulty (normal, hard,
// very hard), of which exactly the one of the level's hardness shows "Level N". Easy and normal levels
// share the normal look.

#include "engine/ui/Label.h"
#include "game/model/Enums.h"

namespace velvoria {

struct LevelCaption {
  engine::Label* levelNormalText = nullptr;
  engine::Label* levelHardText = nullptr;
  engine::Label* levelVeryHardText = nullptr;

  // Builds the three texts centred at `at` in `parent`, each in its colour.
  void Build(engine::Node& parent, engine::Vec2 at);
  // Shows "Level N" in the text of `hardness`, hiding the others; a value outside the four kinds
  // leaves all three as they were.
  void Set(LevelHardness hardness, int level);
  // The text that shows, or null.
  engine::Label* Shown() const;
};

}  // namespace velvoria
