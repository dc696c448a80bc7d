#pragma once
// Reads an MS-NRBF stream (the .NET binary serialisation format of our level files) into an MsnrbfGraph.
// Level files are outside input, so the reader checks every length and count against the bytes left
// before it allocates, bounds nesting and the number of values, rejects duplicate ids and dangling
// references, and reports the byte offset of whatever it could not read. Used by LevelCodec.

#include <cstddef>
#include <cstdint>
#include <span>

#include "game/msnrbf/MsnrbfGraph.h"

namespace velvoria {

class MsnrbfReader {
 public:
  struct Limits {
    // Records nested inside records (a class record held by a member of another, and so on).
    std::size_t maxDepth = 64;
    // Member values and array elements in the whole stream, null runs counted element by element.
    std::size_t maxValues = std::size_t{1} << 18;
    // Dimensions of one array.
    std::int32_t maxRank = 32;
  };

  // The graph of one whole stream: header, records, MessageEnd and nothing after it.
  static MsnrbfResult<MsnrbfGraph> Read(std::span<const std::uint8_t> bytes);
  static MsnrbfResult<MsnrbfGraph> Read(std::span<const std::uint8_t> bytes, const Limits& limits);
};

}  // namespace velvoria
