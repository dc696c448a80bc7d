#pragma once
// One board position's cell as a level file describes it: the kind, the blocker's starting health,
// the open/close start state and whether a drag item lies there. Read by the board at set-up.

#include <cstdint>

#include "game/model/Enums.h"

namespace velvoria {

struct CellInfo {
  CellType Type = CellType::EMPTY;
  std::int16_t Health = 0;
  bool IsOpen = false;
  bool HasDragItem = false;

  bool operator==(const CellInfo&) const = default;
};

}  // namespace velvoria
