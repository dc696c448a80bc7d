#pragma once
// What the map scene reads before it is built, a piece per frame behind the loading panel: the map's
// record, its layout, and the difficulty of every level in the level files (twenty-five files a
// piece). The scene takes what was read; a scene built without it (a test, --scene map) reads it all
// at once.

#include <optional>
#include <string>
#include <vector>

#include "game/map/MapLayout.h"
#include "game/model/Enums.h"
#include "game/model/MapInfo.h"

namespace velvoria {

class MapPreparation {
 public:
  // The scene manager's preparation: does the next piece and answers the share done.
  static float Step();
  // What was read, whole (all pieces done), then forgotten; none when nothing was prepared.
  struct Prepared {
    std::optional<MapLayout> layout;
    std::string layoutProblem;
    std::optional<MapInfo> info;
    std::vector<std::optional<LevelHardness>> hardness;  // per level from 1; none without a level file
  };
  static std::optional<Prepared> Take();
  // Reads everything at once.
  static Prepared ReadAll();

  static constexpr int kFilesPerPiece = 25;

 private:
  static inline std::optional<Prepared> prepared_;
  static inline int nextLevel_ = 0;  // 0: the record and layout still to read
  static inline bool done_ = false;
};

}  // namespace velvoria
