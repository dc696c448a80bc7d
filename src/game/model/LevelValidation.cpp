/*
 * Checks a level record and collects one sentence for each broken rule it finds. RecordProblems
 * looks at the stored values alone; DesignProblems wraps the record in a StartBoard, which answers
 * what the start position holds, and judges moves and mission targets from that. Problems joins
 * both lists, and RefusalReason shortens the first to one line. The mission record check runs in
 * both parts: the first reports its sentence, the second uses only its verdict, because the target
 * check casts the record to the class the mission calls for.
 */
#include "game/model/LevelValidation.h"

#include <optional>
#include <tuple>
#include <utility>

#include "game/model/MissionInfo.h"
#include "game/model/blockers/Substrate.h"

namespace velvoria {

namespace {

// A power of two has a single set bit, which value - 1 clears while setting the bits below: 8 & 7
// is 0, but 12 & 11 is 8. Zero and negative values fail the first test; 1 passes.
bool IsPowerOfTwo(int value) {
  return value > 0 && (value & (value - 1)) == 0;
}

// Takes the row first, as the masks do, but prints the column first: row 2, column 5 reads
// "(5,2)".
std::string At(int row, int column) {
  return "(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

// The start board as far as the level fixes it: which cells hold which items, and which of them the
// player could drag. Used by the validator's playability and mission checks.
class StartBoard {
 public:
  explicit StartBoard(const LevelInfo& info) : info_(info) {}

  int Height() const { return info_.CellsMask.Rows(); }
  int Width() const { return info_.CellsMask.Columns(); }
  const CellInfo& Cell(int row, int column) const { return info_.CellsMask(row, column); }

  static bool CanHoldItem(CellType type) {
    return type == CellType::SIMPLE || type == CellType::GLASS || type == CellType::OPEN_CLOSE ||
           type == CellType::SUBSTRATE || type == CellType::CHAIN;
  }

  // The start item of a cell that gets one, if any.
  const ItemInfo* Item(int row, int column) const {
    // A position outside ItemsMask simply has no item. Cell makes no such range test, so callers
    // keep positions within Height and Width.
    if (!info_.ItemsMask.Contains(row, column)) return nullptr;
    const auto& item = info_.ItemsMask(row, column);
    // An item stored for a cell whose type cannot hold one is ignored, so none of the move or
    // collectable checks count it.
    if (!item.HasItem() || !CanHoldItem(Cell(row, column).Type)) return nullptr;
    return &item;
  }

  // Whether the player could drag the item there (random numbers included).
  bool Interactable(int row, int column) const {
    const auto* item = Item(row, column);
    if (item == nullptr || IsCollectable(*item)) return false;
    const auto& cell = Cell(row, column);
    // An OPEN_CLOSE cell gives up its item only while open. Items in GLASS and CHAIN cells exist
    // but cannot be dragged.
    if (cell.Type == CellType::OPEN_CLOSE) return cell.IsOpen;
    return cell.Type == CellType::SIMPLE || cell.Type == CellType::SUBSTRATE;
  }

  static bool IsCollectable(const ItemInfo& item) {
    // Works by range, so it depends on the enumerators from COLLECTABLE_1 to COLLECTABLE_3 staying
    // together with no other kind between them.
    return item.Type >= static_cast<int>(ItemType::COLLECTABLE_1) &&
           item.Type <= static_cast<int>(ItemType::COLLECTABLE_3);
  }
  static bool IsColorBomb(const ItemInfo& item) {
    return item.Type == static_cast<int>(ItemType::COLOR_BOMB);
  }

  // A stone whose number the level fixes and that may merge with an equal one.
  std::optional<int> FixedMergeNumber(int row, int column) const {
    const auto* item = Item(row, column);
    // Number 0 means the level does not fix the number, so nothing certain can be said about that
    // stone.
    if (item == nullptr || item->Number == 0 || IsCollectable(*item) || IsColorBomb(*item))
      return std::nullopt;
    const auto& cell = Cell(row, column);
    if (cell.Type == CellType::OPEN_CLOSE && !cell.IsOpen) return std::nullopt;
    return item->Number;
  }

  // Whether a move exists on the start board for certain: a target with an equal neighbour and a third
  // equal stone to drag, or two colour bombs. Random stones count for nothing.
  bool HasSureMove() const {
    int colorBombs = 0;
    for (int row = 0; row < Height(); ++row) {
      for (int column = 0; column < Width(); ++column) {
        // Interactable is true only where Item returns an item, so the pointer can be dereferenced
        // after it; the order of the two tests matters.
        if (Interactable(row, column) && IsColorBomb(*Item(row, column))) ++colorBombs;
      }
    }
    if (colorBombs >= 2) return true;
    for (int row = 0; row < Height(); ++row) {
      for (int column = 0; column < Width(); ++column) {
        const auto number = FixedMergeNumber(row, column);
        // This stone of the pair must be draggable, but its neighbour needs only a fixed number
        // and may sit under GLASS or CHAIN. As the loops try each cell in this role, it does not
        // matter which of the two is the free one.
        if (!number || !Interactable(row, column)) continue;
        // The cells form a hexagonal grid with shifted columns. Besides the four straight
        // neighbours, a cell touches two in the side columns, one row up from an odd column and
        // one row down from an even one. In (column,row) order, (3,2) also touches (4,3) and
        // (2,3), while (2,2) also touches (3,1) and (1,1).
        const int diagonal = column % 2 == 1 ? row + 1 : row - 1;
        const int neighbours[6][2] = {{column - 1, row}, {column + 1, row},      {column, row - 1},
                                      {column, row + 1}, {column + 1, diagonal}, {column - 1, diagonal}};
        for (const auto& [x, y] : neighbours) {
          if (y < 0 || y >= Height() || x < 0 || x >= Width()) continue;
          // Both sides are optionals and `number` is set here, so a neighbour without a fixed
          // number never matches.
          if (FixedMergeNumber(y, x) != number) continue;
          for (int r = 0; r < Height(); ++r) {
            for (int c = 0; c < Width(); ++c) {
              // The dragged stone must be a third one, so both cells of the pair are left out. It
              // may lie anywhere: two adjacent 8s and a draggable 8 in a far corner are enough,
              // and a single draggable colour bomb serves as well.
              if ((r == row && c == column) || (r == y && c == x) || !Interactable(r, c)) continue;
              if (Item(r, c)->Number == *number || IsColorBomb(*Item(r, c))) return true;
            }
          }
        }
      }
    }
    return false;
  }

  int CountCells(CellType type) const {
    int count = 0;
    for (const auto& cell : info_.CellsMask.Cells()) count += cell.Type == type ? 1 : 0;
    return count;
  }
  int CountDragItems() const {
    int count = 0;
    for (const auto& cell : info_.CellsMask.Cells()) count += cell.HasDragItem ? 1 : 0;
    return count;
  }
  int CountCollectables() const {
    int count = 0;
    for (int row = 0; row < Height(); ++row) {
      for (int column = 0; column < Width(); ++column) {
        // Going through Item leaves out collectables stored in cells that cannot hold them.
        const auto* item = Item(row, column);
        count += item != nullptr && IsCollectable(*item) ? 1 : 0;
      }
    }
    return count;
  }

 private:
  const LevelInfo& info_;
};

// Whether the mission record is the one its mission needs; says why not.
bool CheckMissionRecord(const LevelInfo& info, std::vector<std::string>& problems) {
  const auto expected = MissionClassName(info.Mission);
  const auto* record = info.MissionInfo.get();
  // The tests run from coarse to fine and stop at the first failure, so at most one sentence is
  // added. A missing record has to be ruled out before its class name is read.
  if (info.Mission == MissionType::NONE) {
    if (record != nullptr) {
      problems.push_back("Mission is NONE but MissionInfo holds a " + std::string(record->ClassName()));
      return false;
    }
    return true;
  }
  if (record == nullptr) {
    problems.push_back("Mission is " + std::string(EnumName(info.Mission)) +
                       " but MissionInfo is missing (needs a " + std::string(expected) + ")");
    return false;
  }
  if (record->ClassName() != expected) {
    problems.push_back("Mission is " + std::string(EnumName(info.Mission)) + " but MissionInfo is a " +
                       std::string(record->ClassName()) + " (needs a " + std::string(expected) + ")");
    return false;
  }
  // The record carries a mission type of its own beside the level's Mission, and the two must
  // agree even when the class is right.
  if (record->Type() != info.Mission) {
    problems.push_back("MissionInfo.Type is " + std::string(EnumName(record->Type())) + " but Mission is " +
                       std::string(EnumName(info.Mission)));
    return false;
  }
  return true;
}

// Whether the mission can be won from the start board. The record is the one its mission needs.
void CheckMissionTargets(const LevelInfo& info, const StartBoard& board, std::vector<std::string>& problems) {
  const auto* record = info.MissionInfo.get();
  // A level with mission NONE passes the record check without a record, and has no targets to look
  // for.
  if (record == nullptr) return;
  if (record->IsMissionComplete()) problems.push_back("the mission is complete before the first move");

  auto need = [&](int wanted, int present, const char* what) {
    // Only a shortfall is a problem, a surplus is fine: 5 wanted and 3 present gives "the mission
    // needs 5 bees, the board has 3".
    if (present < wanted) {
      problems.push_back("the mission needs " + std::to_string(wanted) + " " + what + ", the board has " +
                         std::to_string(present));
    }
  };
  // The static_casts below are unchecked. They hold because DesignProblems calls this function
  // only after CheckMissionRecord has matched the record's class to the mission.
  switch (info.Mission) {
    case MissionType::DESTROY_SUBSTRATE:
      need(static_cast<const MissionInfoSubstrate*>(record)->SubstrateCount(),
           board.CountCells(CellType::SUBSTRATE), "substrates");
      break;
    case MissionType::FREE_BEES:
      need(static_cast<const MissionInfoFreeBees*>(record)->BeesCount(),
           board.CountCells(CellType::BLOCKED_BEE), "bees");
      break;
    case MissionType::COLLECT_DRAG_ITEMS:
      need(static_cast<const MissionInfoDragItems*>(record)->ItemsCount(), board.CountDragItems(),
           "drag items");
      if (board.CountCells(CellType::DRAG_TARGET) == 0)
        problems.push_back("the mission needs a DRAG_TARGET cell");
      break;
    case MissionType::COLLECT_ITEMS:
      // One generator or one collectable is enough to pass; the amounts the mission asks for are
      // not compared here.
      if (board.CountCells(CellType::GENERATOR) == 0 && board.CountCollectables() == 0) {
        problems.push_back(
            "the mission's items can never appear: no generator and no collectable on the board");
      }
      break;
    case MissionType::COLLECT_NUMBERS: {
      const auto* numbers = static_cast<const MissionInfoCollectNumbers*>(record);
      for (const auto& [slot, name] : {std::pair{numbers->CollectNumbers1(), "collectNumbers1"},
                                       std::pair{numbers->CollectNumbers2(), "collectNumbers2"},
                                       std::pair{numbers->CollectNumbers3(), "collectNumbers3"}}) {
        // A slot with Count 0 asks for nothing, so its number is not looked at. With MaxNumber 32,
        // a slot for 16 passes, 24 fails as no power of two and 64 fails as too high.
        if (slot.Count > 0 && (!IsPowerOfTwo(slot.Number) || slot.Number > info.MaxNumber)) {
          problems.push_back(std::string(name) + " asks for stones of " + std::to_string(slot.Number) +
                             ", which the level cannot produce (powers of two up to MaxNumber)");
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::vector<std::string> LevelValidation::RecordProblems(const LevelInfo& info) {
  std::vector<std::string> problems;
  if (info.Level < 1) problems.push_back("Level is " + std::to_string(info.Level) + ", not a level number");
  if (info.BoardHeight < 1 || info.BoardWidth < 1) {
    problems.push_back("the board is " + std::to_string(info.BoardHeight) + "x" +
                       std::to_string(info.BoardWidth));
  }
  for (const auto& [rows, columns, name] :
       {std::tuple{info.CellsMask.Rows(), info.CellsMask.Columns(), "CellsMask"},
        std::tuple{info.ItemsMask.Rows(), info.ItemsMask.Columns(), "ItemsMask"}}) {
    // Each mask is held against the stated board size, so when both pass they also match each
    // other.
    if (rows != info.BoardHeight || columns != info.BoardWidth) {
      problems.push_back(std::string(name) + " is " + std::to_string(rows) + "x" + std::to_string(columns) +
                         " but the board is " + std::to_string(info.BoardHeight) + "x" +
                         std::to_string(info.BoardWidth) + " (BoardHeight x BoardWidth)");
    }
  }
  if (!IsAllowedMaxNumber(info.MaxNumber)) {
    problems.push_back("its highest stone number is " + std::to_string(info.MaxNumber) + ", not " +
                       AllowedMaxNumbersText() + " (MaxNumber)");
  }
  // The rise must be strict: 100, 200, 200 is reported.
  if (!(info.Star1 < info.Star2 && info.Star2 < info.Star3)) {
    problems.push_back("the thresholds are not rising: Star1 " + std::to_string(info.Star1) + ", Star2 " +
                       std::to_string(info.Star2) + ", Star3 " + std::to_string(info.Star3));
  }
  if (info.Moves <= 0)
    problems.push_back("Moves is " + std::to_string(info.Moves) + ", the level needs at least 1");

  // A substrate starts with one layer or two: the board clears any other at once, which would fly it
  // off (and count it for the mission) before the first move.
  for (int row = 0; row < info.CellsMask.Rows(); ++row) {
    // The loops follow the mask's own size, not BoardHeight and BoardWidth, so a mismatch reported
    // above cannot lead outside the grid.
    for (int column = 0; column < info.CellsMask.Columns(); ++column) {
      const CellInfo& cell = info.CellsMask(row, column);
      if (cell.Type == CellType::SUBSTRATE && (cell.Health < 1 || cell.Health > Substrate::kMaxHealth))
        problems.push_back("SUBSTRATE at " + At(row, column) + " has health " + std::to_string(cell.Health) +
                           ", not 1 to " + std::to_string(Substrate::kMaxHealth));
    }
  }
  for (int row = 0; row < info.ItemsMask.Rows(); ++row) {
    for (int column = 0; column < info.ItemsMask.Columns(); ++column) {
      const auto& item = info.ItemsMask(row, column);
      // The type is a plain integer here and may hold any value. The number is looked at only when
      // the type is known, so an item yields at most one sentence.
      if (item.Type < ItemInfo::kNoItem || item.Type >= static_cast<int>(EnumCount<ItemType>())) {
        problems.push_back("item at " + At(row, column) + " has the unknown type " +
                           std::to_string(item.Type) + ", neither an ItemType nor -1");
      } else if (item.HasItem() && item.Number != 0 && !IsPowerOfTwo(item.Number)) {
        problems.push_back("item at " + At(row, column) + " has number " + std::to_string(item.Number) +
                           ", neither 0 nor a power of two");
      }
    }
  }
  CheckMissionRecord(info, problems);
  return problems;
}

std::vector<std::string> LevelValidation::DesignProblems(const LevelInfo& info) {
  std::vector<std::string> problems;
  const StartBoard board(info);
  // The move search needs masks of equal size; a mismatch is left to RecordProblems. A single
  // GENERATOR cell also settles the question, and the search, the costliest test, comes last.
  if (info.CellsMask.Rows() == info.ItemsMask.Rows() &&
      info.CellsMask.Columns() == info.ItemsMask.Columns() && board.CountCells(CellType::GENERATOR) == 0 &&
      !board.HasSureMove()) {
    problems.push_back("the board has no generator and its start items allow no sure move");
  }
  // These sentences are dropped on purpose: RecordProblems adds the same ones, and Problems would
  // otherwise list them twice.
  std::vector<std::string> recordProblems;
  if (CheckMissionRecord(info, recordProblems)) CheckMissionTargets(info, board, problems);
  return problems;
}

std::vector<std::string> LevelValidation::Problems(const LevelInfo& info) {
  std::vector<std::string> problems = RecordProblems(info);
  for (std::string& problem : DesignProblems(info)) problems.push_back(std::move(problem));
  return problems;
}

// Design problems play no part here. With three record problems the text is the first one followed
// by " (and 2 more problems)", so the order of checks in RecordProblems decides which one is
// shown.
std::string LevelValidation::RefusalReason(const LevelInfo& info) {
  const std::vector<std::string> problems = RecordProblems(info);
  if (problems.empty()) return {};
  if (problems.size() == 1) return problems.front();
  const std::size_t more = problems.size() - 1;
  return problems.front() + " (and " + std::to_string(more) +
         (more == 1 ? " more problem)" : " more problems)");
}

}  // namespace velvoria
