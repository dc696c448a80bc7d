#pragma once
// Turns level files into LevelInfo and back. Reading maps the MS-NRBF object graph by class and member
// names: namespaces are ignored, plain names and auto-property backing fields ("<Name>k__BackingField")
// both match, unknown members are skipped and missing ones keep their defaults. Writing produces the
// stream .NET's BinaryFormatter writes for our classes. Used by LevelsDataManager and the level tool.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/model/LevelInfo.h"
#include "game/msnrbf/MsnrbfGraph.h"

namespace velvoria {

class LevelCodec {
 public:
  // The library our level classes are stored under.
  static constexpr std::string_view kLibraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // Reads a whole level file.
  static MsnrbfResult<LevelInfo> Decode(std::span<const std::uint8_t> bytes);
  // Maps a graph whose root is a LevelInfo record. Enum values outside their lists, values of the wrong
  // kind, masks that are not two-dimensional arrays of CellInfo / ItemInfo and unknown mission record
  // classes are errors naming the offset of the value.
  static MsnrbfResult<LevelInfo> FromGraph(const MsnrbfGraph& graph);

  // The graph of a level: plain member names, enums as "value__" records, masks as rectangular arrays.
  static MsnrbfGraph ToGraph(const LevelInfo& info);
  // The level file of a level.
  static MsnrbfResult<std::vector<std::uint8_t>> Encode(const LevelInfo& info);

  // A double as the Single it rounds to; none when it lies beyond the largest Single (infinities and
  // NaN pass through).
  static std::optional<float> NarrowToSingle(double value);
};

}  // namespace velvoria
