#pragma once
// Our readable level source format (.level files under data/levels-src/): "Key value" lines named after
// the LevelInfo members, a MissionInfo line, then the board drawn as rows of cell codes, top row first.
// data/levels-src/README.md describes the cell codes. Compiled by `velvoria-levels compile`, produced
// from any level file by `velvoria-levels dump --source`.

#include <string>
#include <string_view>

#include "game/model/LevelInfo.h"

namespace velvoria {

class LevelSource {
 public:
  // Reads a source; on failure `error` says "line N: what is wrong".
  static bool Parse(std::string_view text, LevelInfo& out, std::string& error);
  // Writes a source that parses back to the same record. Fails (with `error`) only for a record whose
  // two masks differ in size, which one drawn board cannot show.
  static bool Write(const LevelInfo& info, std::string& out, std::string& error);

  // One board position in the cell-code notation, and back. Exposed for tests.
  static std::string CellCode(const CellInfo& cell, const ItemInfo& item);
  static bool ParseCellCode(std::string_view code, CellInfo& cell, ItemInfo& item, std::string& error);
};

}  // namespace velvoria
