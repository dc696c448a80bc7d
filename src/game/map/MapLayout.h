#pragma once
// Where everything stands on the map's picture, from the readable file "Map/Layout1" (written by
// scripts/make-map-art): the picture's size, its sections of scenery from the bottom up (each its own
// SVG, so only the sections on screen are drawn and kept), and the place of every level button. Places
// are in picture units, x from the left edge and y up from the bottom edge.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace velvoria {

struct MapSection {
  std::string sprite;
  float bottom = 0;
  float height = 0;
};

struct MapLevelPlace {
  int level = 0;
  engine::Vec2 position;
};

class MapLayout {
 public:
  float width = 1080;
  float height = 1920;
  std::vector<MapSection> sections;
  std::vector<MapLevelPlace> levels;  // in level order

  // The resource of map `map`: "Map/Layout" followed by the number.
  static std::string ResourceName(int map);
  // Reads the layout; none when it is missing or wrong, with the reason in `error`.
  static std::optional<MapLayout> Load(int map, std::string* error = nullptr);
  static std::optional<MapLayout> Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace velvoria
