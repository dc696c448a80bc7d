/*
 * Turns layout text into a checked MapLayout, or into no layout and a reason. The picture's size
 * is read first, because it bounds the sections and level places that follow. The first bad entry
 * stops the parse, so callers never get a half-filled layout.
 */
#include "game/map/MapLayout.h"

#include <nlohmann/json.hpp>

#include "game/model/DataFile.h"

namespace velvoria {

namespace {

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Reads one number within inclusive limits and leaves `out` untouched on failure. The negated
// comparison also turns away NaN, which fails both tests.
bool Number(const nlohmann::json& object, const char* key, float least, float most, float& out) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return false;
  const double value = it->get<double>();
  if (!(value >= least && value <= most)) return false;
  out = static_cast<float>(value);
  return true;
}

// Level numbers pass through Number as floats too; up to a million, whole numbers are exact in a
// float.
constexpr float kMostUnits = 1.0e6f;

}  // namespace

std::string MapLayout::ResourceName(int map) {
  return "Map/Layout" + std::to_string(map);
}

std::optional<MapLayout> MapLayout::Parse(const std::string& text, std::string* error) {
  // The last argument turns off exceptions, so malformed text comes back as a discarded value.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Fail(error, "is not a JSON object");
    return std::nullopt;
  }
  MapLayout layout;
  if (!Number(json, "width", 1, kMostUnits, layout.width) ||
      !Number(json, "height", 1, kMostUnits, layout.height)) {
    Fail(error, "width or height is missing or out of range");
    return std::nullopt;
  }
  const auto sections = json.find("sections");
  const auto levels = json.find("levels");
  if (sections == json.end() || !sections->is_array() || levels == json.end() || !levels->is_array()) {
    Fail(error, "sections or levels is not a list");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < sections->size(); ++i) {
    const nlohmann::json& s = (*sections)[i];
    MapSection section;
    // The order matters: indexing a const JSON object by a missing key is undefined, so `contains`
    // must come before `s["sprite"]`.
    if (!s.is_object() || !s.contains("sprite") || !s["sprite"].is_string() ||
        !Number(s, "bottom", 0, layout.height, section.bottom) ||
        !Number(s, "height", 1, layout.height, section.height)) {
      Fail(error, "sections[" + std::to_string(i) + "] needs a sprite, a bottom and a height on the picture");
      return std::nullopt;
    }
    section.sprite = s["sprite"].get<std::string>();
    layout.sections.push_back(std::move(section));
  }
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const nlohmann::json& l = (*levels)[i];
    MapLevelPlace place;
    float level = 0;
    if (!l.is_object() || !Number(l, "level", 1, kMostUnits, level) ||
        !Number(l, "x", 0, layout.width, place.position.x) ||
        !Number(l, "y", 0, layout.height, place.position.y)) {
      Fail(error, "levels[" + std::to_string(i) + "] needs a level and x, y on the picture");
      return std::nullopt;
    }
    place.level = static_cast<int>(level);
    // Entry i must be level i + 1, which rules out gaps, duplicates and disorder. A list starting
    // at level 2 fails at once with "levels[0] is level 2, not 1". Code may therefore find level n
    // at index n - 1.
    if (place.level != static_cast<int>(i) + 1) {
      Fail(error, "levels[" + std::to_string(i) + "] is level " + std::to_string(place.level) + ", not " +
                      std::to_string(i + 1));
      return std::nullopt;
    }
    layout.levels.push_back(place);
  }
  return layout;
}

std::optional<MapLayout> MapLayout::Load(int map, std::string* error) {
  return LoadDataFile<MapLayout>(ResourceName(map), error);
}

}  // namespace velvoria
