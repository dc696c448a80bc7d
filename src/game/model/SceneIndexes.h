#pragma once
// The game's scenes by number, as the scene manager knows them.

namespace velvoria {

struct SceneIndexes {
  static constexpr int Start = 0;
  static constexpr int Map = 1;
  static constexpr int Game = 2;
};

}  // namespace velvoria
