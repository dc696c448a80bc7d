#pragma once
// The game scene's visual templates for the board: the cell with its blocker templates, the stone and
// its decorations, the trails, flashes, drag item, border piece and drop arrow, with the game's sprites,
// sizes, drawing orders and colours. BuildGameScene hands them to the board and the pools.

#include "engine/core/ObjectPool.h"
#include "game/board/GameBoard.h"

namespace velvoria {

// Size of one cell: 1 unit high, a flat-topped regular hexagon 2/sqrt(3) wide. Cell-sized sprites are
// drawn in this box around their centre.
inline constexpr float kCellWidth = 1.1547005f;
inline constexpr float kCellHeight = 1.0f;

// The colours of the numbers 1 to 32 (highlights, trails, chained-merge sparks); white for the rest.
NumberColors BoardNumberColors();

// Registers "Item", "Trail" and "ItemExplosion" with `pool`, made from the board's templates.
void RegisterBoardPools(engine::ObjectPool& pool);
// Gives the board its cell, drag item, border and drop arrow templates and the cell sprite.
void SetUpBoardTemplates(GameBoard& board);

}  // namespace velvoria
