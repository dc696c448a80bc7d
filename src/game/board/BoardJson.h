#pragma once
// The board as one JSON object, for --dump-json: level, state, score, moves, size and every cell (row 0
// first, columns from 0 within a row) with its kind, blocker health, open state, drag item and item.
// Tools, the bot and our checks read it, so keys are only ever added.

#include <string>

namespace velvoria {

class GameBoard;
class HexaCell;

std::string BoardJson(const GameBoard& board);

// The current health of the cell's blocker; 0 where its kind has none (or it has broken).
int BlockerHealth(const HexaCell& cell);

}  // namespace velvoria
