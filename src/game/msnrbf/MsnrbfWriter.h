#pragma once
// Writes an MsnrbfGraph as an MS-NRBF stream in the layout .NET's BinaryFormatter produces (as Mono's
// writes it): the root first; value-type objects (enums, structs) inline where they are used, with
// negative ids; other objects by reference, written after the root in the order they were first
// referenced; each class layout written once and reused through ClassWithId. Used by LevelCodec.

#include <cstdint>
#include <vector>

#include "game/msnrbf/MsnrbfGraph.h"

namespace velvoria {

class MsnrbfWriter {
 public:
  // The stream of the graph reachable from its root. Fails for a graph that cannot be written: a
  // reference to a missing object, a member whose value does not fit its declared type, a member list
  // whose names, types and values disagree, or value types nested in a cycle.
  static MsnrbfResult<std::vector<std::uint8_t>> Write(const MsnrbfGraph& graph);
};

}  // namespace velvoria
