#pragma once
// What the map scene reads before it is built, a piece per frame behind the loading panel: the map's
// record, its layout, the difficulty of every level in the level files (twenty-five files a piece),
// and then, given the screen, the textures of the picture's sections the first frame shows (one a
// piece: each is a screen of pixels). The scene takes what was read; a scene built without it (a test)
// reads it all at once.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/map/MapLayout.h"
#include "game/model/Enums.h"
#include "game/model/MapInfo.h"

namespace velvoria {

class MapPreparation {
 public:
  // The screen the map opens on: its height in canvas units, and the renderer's preparation of a
  // sprite's texture at a size on the canvas (Renderer::PrepareSprite).
  struct Screen {
    float viewHeight = 0;
    std::function<void(const std::string& sprite, engine::Vec2 size)> prepareSprite;
  };
  // The scene manager's preparation: does the next piece and answers the share done. Without a screen
  // no texture is prepared.
  static float Step(const Screen* screen = nullptr);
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
  static inline std::optional<std::vector<std::size_t>> sectionsLeft_;  // to prepare, once known
  static inline bool done_ = false;
};

}  // namespace velvoria
