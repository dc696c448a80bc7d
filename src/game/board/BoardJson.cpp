/*
 * Builds the JSON text for a board by appending to one string. Key, Text and ItemObject add the
 * small pieces while BoardJson adds the commas and brackets between them, so the order of the
 * appends is the order of the output. The mission and the level's progress arrive as text made by
 * other classes and are spliced in. Booster counts come from PlayerDataManager's static calls, not
 * from the board.
 */
#include "game/board/BoardJson.h"

#include <string_view>

#include "game/board/GameBoard.h"
#include "game/model/MissionJson.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria {

namespace {

// Neither this nor Text escapes anything, so both need input without quotes, backslashes or
// control characters.
void Key(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += "\": ";
}

void Text(std::string& out, std::string_view text) {
  out += '"';
  out += text;
  out += '"';
}

void ItemObject(std::string& out, const velvoria::Item* item) {
  if (!item) {
    out += "null";
    return;
  }
  out += '{';
  Key(out, "number");
  out += std::to_string(item->Number());
  out += ", ";
  Key(out, "type");
  Text(out, EnumName(item->Type()));
  out += ", ";
  Key(out, "orientation");
  Text(out, EnumName(item->LineOrientation()));
  out += '}';
}

}  // namespace

// The cell's kind decides which blocker pointer is read. A null pointer gives 0, so a cell that
// keeps its kind without a blocker object can still be asked.
int BlockerHealth(const HexaCell& cell) {
  switch (cell.Type()) {
    case CellType::DETSROYABLE_BLOCK:
      return cell.DestroyableBlock ? cell.DestroyableBlock->Health() : 0;
    case CellType::SUBSTRATE:
      return cell.Substrate ? cell.Substrate->Health() : 0;
    case CellType::BLOCKED_BEE:
      return cell.BeeBlocker ? cell.BeeBlocker->Health() : 0;
    case CellType::CHAIN:
      return cell.Chain ? cell.Chain->Health() : 0;
    default:
      return 0;
  }
}

std::string BoardJson(const GameBoard& board) {
  std::string out = "{";
  Key(out, "level");
  out += std::to_string(board.LevelNumber()) + ", ";
  Key(out, "state");
  Text(out, EnumName(board.State()));
  out += ", ";
  Key(out, "score");
  out += std::to_string(board.Score()) + ", ";
  Key(out, "moves");
  out += std::to_string(board.Moves()) + ", ";
  Key(out, "width");
  out += std::to_string(board.MatrixWidth()) + ", ";
  Key(out, "height");
  out += std::to_string(board.MatrixHeight()) + ", ";
  Key(out, "cells");
  out += '[';
  bool first = true;
  for (int y = 0; y < board.MatrixHeight(); ++y) {
    for (int x = 0; x < board.MatrixWidth(); ++x) {
      const HexaCell* cell = board.CellAt(x, y);
      // Places without a cell are left out, so the array can be shorter than width times height;
      // readers must place a cell by its x and y, not by its index.
      if (!cell) continue;
      // A flag is needed here because the cell at 0,0 may itself be skipped.
      if (!first) out += ", ";
      first = false;
      out += '{';
      Key(out, "x");
      out += std::to_string(x) + ", ";
      Key(out, "y");
      out += std::to_string(y) + ", ";
      Key(out, "type");
      Text(out, EnumName(cell->Type()));
      out += ", ";
      Key(out, "health");
      out += std::to_string(BlockerHealth(*cell)) + ", ";
      Key(out, "open");
      // This is false just for a closed OPEN_CLOSE cell; other kinds count as open whatever IsOpen
      // says.
      out += cell->Type() == CellType::OPEN_CLOSE && !cell->IsOpen() ? "false" : "true";
      out += ", ";
      Key(out, "dragItem");
      out += cell->DragedItem ? "true" : "false";
      out += ", ";
      Key(out, "item");
      ItemObject(out, cell->Item);
      out += '}';
    }
  }
  out += "], ";
  Key(out, "effectsInProgress");
  out += std::to_string(board.EffectsInProgress()) + ", ";
  Key(out, "mission");
  const bool noMission = board.CurrentMissionType() == MissionType::NONE;
  out += (noMission ? std::string("null") : MissionJson(board.Missions().MissionInfo()).dump()) + ", ";
  Key(out, "missionComplete");
  out += board.IsMissionComplete() ? "true" : "false";
  out += ", ";
  Key(out, "stars");
  // A score below the first star's threshold is 0 stars without asking StarsOf.
  out += std::to_string(board.Score() < board.LevelInfo().Star1 ? 0 : board.StarsOf(board.Score()));
  // The fields are pasted between two commas, so JsonFields must return at least one field, with
  // no braces around them and no comma at the end.
  out += ", " + LevelProgress::JsonFields(board.LevelNumber()) + ", ";
  Key(out, "boosters");
  out += '{';
  constexpr BoosterType kBoosters[] = {BoosterType::ADDITIONLA_MOVES, BoosterType::POWER_HIT,
                                       BoosterType::REPLACE,          BoosterType::DESTROY_ONE_TYPE,
                                       BoosterType::MERGE_ONE_TYPE,   BoosterType::LINE_DESTROYERS,
                                       BoosterType::CROSSDESTROYER,   BoosterType::COLOR_BOMB};
  for (BoosterType type : kBoosters) {
    // Comparing with the first entry works as a "not first" test because the list holds no
    // duplicates.
    if (type != kBoosters[0]) out += ", ";
    Key(out, PlayerDataManager::BoosterKey(type));
    out += std::to_string(PlayerDataManager::GetBoosterCount(type));
  }
  out += '}';
  out += '}';
  return out;
}

}  // namespace velvoria
