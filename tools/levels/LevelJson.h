#pragma once
// The JSON form of a level record used by `velvoria-levels dump` and `encode`: one object whose keys are
// the LevelInfo members in declared order, enums by name, masks as arrays of rows (row 0, the bottom row,
// first), MissionInfo null or an object led by its "class". Encoding a dump gives back the same record.

#include <string>

#include <nlohmann/json.hpp>

#include "game/model/LevelInfo.h"

namespace velvoria {

class LevelJson {
 public:
  static nlohmann::ordered_json ToJson(const LevelInfo& info);
  // The dump text: the object with one member per line and one cell per line inside the masks.
  static std::string ToText(const LevelInfo& info);
  // Reads a document of the dump's shape. Every member must be present, of the right kind and in range;
  // unknown members are refused. On failure `error` names the member ("CellsMask[2][3].Type: ...").
  static bool FromJson(const nlohmann::ordered_json& json, LevelInfo& out, std::string& error);
  static bool FromText(const std::string& text, LevelInfo& out, std::string& error);
};

}  // namespace velvoria
