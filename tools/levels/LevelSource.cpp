/*
 * Converts a level record to and from a text that people can edit: header lines of a key and its
 * value, then a drawing of the board with one code per cell. LevelSource::Parse runs a
 * SourceParser over the text, which collects headers first and turns the drawn rows into the two
 * masks at the end, through ParseCellCode. LevelSource::Write goes the other way and gets each
 * cell's text from CellCode, which checks its own result by parsing it again. The letter table and
 * the item suffix table serve both directions, so a change to either affects reading and writing
 * together.
 */
#include "LevelSource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "game/model/MissionInfo.h"

namespace velvoria {

namespace {

// A cell kind by its letter in the board drawing. OPEN_CLOSE has two letters: O starts open, C closed.
// Used by the cell-code reader and writer.
struct CellLetter {
  char letter;
  CellType type;
  // Whether digits may follow the letter; ParseCellCode refuses them on the other kinds.
  bool hasHealth;
};

// Reading searches by letter and writing by type. OPEN_CLOSE stands here twice, so a search by
// type stops at O, and CellCode then picks the letter from the cell's state.
constexpr std::array<CellLetter, 12> kCellLetters = {{
    {'-', CellType::EMPTY, false},
    {'.', CellType::SIMPLE, false},
    {'X', CellType::NOT_DETSROYABLE_BLOCK, false},
    {'G', CellType::GENERATOR, false},
    {'W', CellType::GLASS, false},
    {'B', CellType::DETSROYABLE_BLOCK, true},
    {'O', CellType::OPEN_CLOSE, false},
    {'C', CellType::OPEN_CLOSE, false},
    {'U', CellType::SUBSTRATE, true},
    {'H', CellType::BLOCKED_BEE, true},
    {'T', CellType::DRAG_TARGET, false},
    {'K', CellType::CHAIN, true},
}};

// Item kinds by their suffix after the number; a plain stone has none.
constexpr std::array<std::string_view, 14> kItemSuffixes = {"",  "L",  "SL", "X", "B",  "SB", "SX",
                                                            "C", "CB", "CL", "M", "$1", "$2", "$3"};

// Upper and lower case differ, and null means that no cell kind has this letter.
const CellLetter* FindLetter(char letter) {
  for (const auto& entry : kCellLetters) {
    if (entry.letter == letter) return &entry;
  }
  return nullptr;
}

// The whole text must be one integer: a plus sign, a space or trailing characters make it fail. A
// minus sign is accepted. `out` may already hold the leading digits when this returns false, so
// callers must check the result.
bool ParseInt(std::string_view text, std::int64_t& out) {
  if (text.empty()) return false;
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end;
}

// Has to come before any cast to int16_t, which would otherwise wrap without a word: 40000 would
// become -25536.
bool Fits16(std::int64_t value) {
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}

// "{type,health,open,drag,number,itemType}": every field as a plain integer, for positions that the
// short codes cannot show.
bool ParseRawCode(std::string_view code, CellInfo& cell, ItemInfo& item, std::string& error) {
  std::vector<std::int64_t> fields;
  // The caller has checked both braces, so the code has at least two characters. "{}" leaves an
  // empty text, which fails below as a field that is no integer.
  std::string_view rest = code.substr(1, code.size() - 2);
  while (true) {
    const auto comma = rest.find(',');
    std::int64_t value = 0;
    // When no comma is left, substr takes all the rest, so the last field needs no case of its
    // own. A trailing comma leaves an empty field and is refused.
    if (!ParseInt(rest.substr(0, comma), value)) {
      error = "\"" + std::string(code) + "\": fields must be integers";
      return false;
    }
    fields.push_back(value);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  // The count must be checked before the fields are used by index below.
  if (fields.size() != 6) {
    error = "\"" + std::string(code) + "\" needs six fields: type,health,open,drag,number,itemType";
    return false;
  }
  const auto type = EnumFromValue<CellType>(fields[0]);
  if (!type) {
    error = "\"" + std::string(code) + "\": " + std::to_string(fields[0]) + " is not a CellType";
    return false;
  }
  // The two flags must be exactly 0 or 1. The item type is held to 16 bits alone, so this form can
  // carry types that have no suffix in the table.
  if (!Fits16(fields[1]) || !Fits16(fields[4]) || !Fits16(fields[5]) || fields[2] < 0 || fields[2] > 1 ||
      fields[3] < 0 || fields[3] > 1) {
    error = "\"" + std::string(code) + "\": a field is out of range";
    return false;
  }
  // Assigned after all the checks, so a refused raw code leaves both outputs alone.
  cell = CellInfo{*type, static_cast<std::int16_t>(fields[1]), fields[2] == 1, fields[3] == 1};
  item = ItemInfo{static_cast<std::int16_t>(fields[4]), static_cast<std::int16_t>(fields[5])};
  return true;
}

// An item code: a number or "?" (number 0, random), then an optional kind suffix.
bool ParseItemCode(std::string_view code, ItemInfo& item, std::string& error) {
  // Counts the characters of the number part. A question mark is one character and leaves the
  // number at 0, so "?" and "0" read the same.
  std::size_t digits = 0;
  std::int64_t number = 0;
  if (!code.empty() && code[0] == '?') {
    digits = 1;
  } else {
    while (digits < code.size() && code[digits] >= '0' && code[digits] <= '9') ++digits;
    if (digits == 0 || !ParseInt(code.substr(0, digits), number) || !Fits16(number)) {
      error = "item \"" + std::string(code) + "\" should start with a number or ?";
      return false;
    }
  }
  const auto suffix = code.substr(digits);
  // A suffix's position in the table is the item type that is stored, so reordering the table
  // would change what existing sources mean. "12SL" gives number 12 and type 2. The whole suffix
  // is compared, so "S" does not match "SL".
  for (std::size_t type = 0; type < kItemSuffixes.size(); ++type) {
    if (kItemSuffixes[type] == suffix) {
      item = ItemInfo{static_cast<std::int16_t>(number), static_cast<std::int16_t>(type)};
      return true;
    }
  }
  error = "item \"" + std::string(code) + "\" has an unknown kind \"" + std::string(suffix) + "\"";
  return false;
}

std::string Trim(std::string_view text) {
  // The carriage return is trimmed as well, so sources with Windows line ends read the same.
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream stream{std::string(line)};
  std::string word;
  while (stream >> word) words.push_back(word);
  return words;
}

// Without a precision, std::to_chars writes the shortest text that reads back as the same float,
// and it ignores the locale. The header reader uses std::from_chars, its counterpart.
std::string FloatText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

// The header's keys: the level record's members (kLevelInfoMemberNames) but the two masks, which the
// Board section draws.
bool IsHeaderKey(std::string_view key) {
  // The masks are members of the record too, so without this line they would pass as header keys.
  if (key == "CellsMask" || key == "ItemsMask") return false;
  return std::find(kLevelInfoMemberNames.begin(), kLevelInfoMemberNames.end(), key) !=
         kLevelInfoMemberNames.end();
}

// Reads one level source: header lines, then the board. Remembers the first problem with its line.
// Used by LevelSource::Parse.
class SourceParser {
 public:
  // Keeps a view of the text and a reference to the caller's error string, so both must outlive
  // the parser. The keys seen pile up in the object, so one parser reads one text.
  SourceParser(std::string_view text, std::string& error) : text_(text), error_(error) {}

  // Reads the headers straight into `info` but sets the board rows aside, because the size of the
  // masks is known once the last row has been seen. Returns at the first problem.
  bool Run(LevelInfo& info) {
    std::vector<std::pair<int, std::string>> rows;
    bool inBoard = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text_.size()) {
      auto end = text_.find('\n', start);
      if (end == std::string_view::npos) end = text_.size();
      // Blank lines and comments are counted too, so the numbers in messages match what an editor
      // shows.
      line_ = ++lineNumber;
      auto line = Trim(text_.substr(start, end - start));
      // May step one past the end after a last line without a newline; the loop condition then
      // ends the reading.
      start = end + 1;
      // A line whose first character is # is a comment; # never starts a cell code.
      if (line.empty() || line.front() == '#') continue;
      // After the Board line everything is taken as a row, so a header placed below it fails as an
      // odd cell code or row length.
      if (inBoard) {
        rows.emplace_back(lineNumber, line);
      } else if (line == "Board") {
        inBoard = true;
      } else if (!Header(line, info)) {
        return false;
      }
    }
    for (const char* required : {"Level", "Star1", "Star2", "Star3", "Moves", "MaxNumber"}) {
      if (seen_.count(required) == 0) return Fail(0, std::string("missing ") + required);
    }
    if (!inBoard) return Fail(0, "missing the Board section");
    return Board(rows, info);
  }

 private:
  // Returns false in each case, so that callers can report and leave in one statement.
  bool Fail(int line, const std::string& message) {
    error_ = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + message;
    return false;
  }

  bool Int32(const std::string& word, std::int32_t& out) {
    std::int64_t value = 0;
    // Parsed in 64 bits first so that a number just outside 32 bits is refused and not cut down.
    // `out` stays unchanged on failure.
    if (!ParseInt(word, value) || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
      return Fail(line_, "\"" + word + "\" is not a 32-bit integer");
    }
    out = static_cast<std::int32_t>(value);
    return true;
  }

  bool Boolean(const std::string& word, bool& out) {
    if (word != "true" && word != "false") return Fail(line_, "\"" + word + "\" should be true or false");
    out = word == "true";
    return true;
  }

  // Reads an enum by name, and takes the type's name for the message from the same EnumNames
  // table.
  template <typename E>
  bool Enum(const std::string& word, E& out) {
    const auto value = EnumFromName<E>(word);
    if (!value) return Fail(line_, "\"" + word + "\" is not a " + std::string(EnumNames<E>::type));
    out = *value;
    return true;
  }

  // Reads "MissionInfo CLASS name=value ..." or "MissionInfo none". The members may come in any
  // order, and one that is left out keeps the value the new record was created with.
  bool MissionLine(const std::vector<std::string>& words, LevelInfo& info) {
    if (words.size() < 2) return Fail(line_, "MissionInfo needs a record class (or none)");
    if (words[1] == "none") {
      if (words.size() != 2) return Fail(line_, "MissionInfo none takes no members");
      info.MissionInfo.reset();
      return true;
    }
    auto record = CreateMissionInfo(words[1]);
    if (!record) return Fail(line_, "unknown mission record class \"" + words[1] + "\"");
    // Catches a member written twice, where the later value would otherwise quietly replace the
    // earlier one.
    std::set<std::string> given;
    for (std::size_t i = 2; i < words.size(); ++i) {
      const auto equals = words[i].find('=');
      if (equals == std::string::npos) return Fail(line_, "\"" + words[i] + "\" should be name=value");
      const auto name = words[i].substr(0, equals);
      const auto text = words[i].substr(equals + 1);
      if (!given.insert(name).second) return Fail(line_, "member " + name + " given twice");
      bool found = false;
      for (const auto& member : record->Members()) {
        if (member.name != name) continue;
        found = true;
        // The member's present value is copied because the type it holds decides how the text is
        // read: an enum name, an integer, true or false, or a number:count pair. A new type in the
        // variant needs a branch here and one in Write.
        MissionMemberValue value = member.value;
        if (auto* type = std::get_if<MissionType>(&value)) {
          if (!Enum(text, *type)) return false;
        } else if (auto* count = std::get_if<std::int32_t>(&value)) {
          if (!Int32(text, *count)) return false;
        } else if (auto* flag = std::get_if<bool>(&value)) {
          if (!Boolean(text, *flag)) return false;
        } else {
          auto& slot = std::get<CollectNumbersInfo>(value);
          const auto colon = text.find(':');
          if (colon == std::string::npos) return Fail(line_, name + " should be number:count");
          // "8:12" sets Number to 8 and Count to 12.
          if (!Int32(text.substr(0, colon), slot.Number) || !Int32(text.substr(colon + 1), slot.Count))
            return false;
        }
        record->SetMember(name, value);
      }
      if (!found) return Fail(line_, words[1] + " has no member \"" + name + "\"");
    }
    // The record moves into `info` once all its words were read, so a bad line does not leave half
    // a mission behind.
    info.MissionInfo = std::move(record);
    return true;
  }

  bool Header(const std::string& line, LevelInfo& info) {
    // Run passes no empty lines, so there is at least one word.
    const auto words = Words(line);
    const auto& key = words[0];
    // `Tune ...` bounds what velvoria-bot tune may change; it is no member of the record.
    if (key == "Tune") return seen_.insert(key).second || Fail(line_, "Tune is given twice");
    // Tune was accepted above without a look at its values; the other keys must be members of the
    // record.
    if (!IsHeaderKey(key)) return Fail(line_, "unknown key \"" + key + "\"");
    // The same set serves two purposes: it refuses repeated keys here, and Run looks up the
    // required ones in it afterwards.
    if (!seen_.insert(key).second) return Fail(line_, key + " is given twice");
    // Branches off before the test for exactly one value, since a mission line has as many words
    // as it has members.
    if (key == "MissionInfo") return MissionLine(words, info);
    if (words.size() != 2) return Fail(line_, key + " takes one value");
    const auto& value = words[1];
    if (key == "Level") return Int32(value, info.Level);
    if (key == "Star1") return Int32(value, info.Star1);
    if (key == "Star2") return Int32(value, info.Star2);
    if (key == "Star3") return Int32(value, info.Star3);
    if (key == "Moves") return Int32(value, info.Moves);
    if (key == "Mission") return Enum(value, info.Mission);
    if (key == "MaxNumber") return Int32(value, info.MaxNumber);
    // emplace() creates the value and gives back a reference for Int32 to fill. It is kept aside
    // because Board() sets the height and width later and must know whether the header gave them.
    if (key == "BoardHeight") return Int32(value, boardHeight_.emplace());
    if (key == "BoardWidth") return Int32(value, boardWidth_.emplace());
    if (key == "BackgrondIndex") return Int32(value, info.BackgrondIndex);
    if (key == "LevelHardnessRateCount") return Int32(value, info.LevelHardnessRateCount);
    if (key == "Hardness") return Enum(value, info.Hardness);
    if (key == "BombLineLocked") return Boolean(value, info.BombLineLocked);
    if (key == "CrossLocked") return Boolean(value, info.CrossLocked);
    if (key == "ColorBombLocked") return Boolean(value, info.ColorBombLocked);
    if (key == "LevelHardnessRate") {
      float rate = 0.0f;
      const auto result = std::from_chars(value.data(), value.data() + value.size(), rate);
      if (result.ec != std::errc() || result.ptr != value.data() + value.size()) {
        return Fail(line_, "\"" + value + "\" is not a number");
      }
      info.LevelHardnessRate = rate;
      return true;
    }
    // A member added to the record but not read here yet.
    return Fail(line_, key + " is not read from level sources yet");
  }

  bool Board(const std::vector<std::pair<int, std::string>>& rows, LevelInfo& info) {
    std::vector<std::vector<std::string>> grid;
    for (const auto& [number, text] : rows) {
      grid.push_back(Words(text));
      // Compared with the first row, so a single odd row is reported with its own line number and
      // the masks stay rectangular.
      if (grid.back().size() != grid.front().size()) {
        return Fail(number, "row has " + std::to_string(grid.back().size()) + " cells, the first row has " +
                                std::to_string(grid.front().size()));
      }
    }
    const int height = static_cast<int>(grid.size());
    // A Board section without rows gives masks of 0 by 0, and the test keeps front() from being
    // called on an empty grid.
    const int width = height == 0 ? 0 : static_cast<int>(grid.front().size());
    info.CellsMask = LevelMask<CellInfo>(height, width);
    info.ItemsMask = LevelMask<ItemInfo>(height, width);
    for (int line = 0; line < height; ++line) {
      // The drawing shows the board upright while row 0 is its bottom row, so the order is
      // reversed: of three lines, the first is row 2 and the last is row 0. Write reverses it in
      // the same way.
      const int row = height - 1 - line;
      for (int column = 0; column < width; ++column) {
        std::string error;
        if (!LevelSource::ParseCellCode(
                grid[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)],
                info.CellsMask(row, column), info.ItemsMask(row, column), error)) {
          return Fail(rows[static_cast<std::size_t>(line)].first,
                      "column " + std::to_string(column) + ": " + error);
        }
      }
    }
    // A height or width from the header wins over the drawn one, so the record may state a size
    // that differs from its masks. The masks themselves keep the drawn size.
    info.BoardHeight = boardHeight_.value_or(height);
    info.BoardWidth = boardWidth_.value_or(width);
    return true;
  }

  std::string_view text_;
  std::string& error_;
  // The line being read, counted from 1, which the value readers use for their messages.
  int line_ = 0;
  std::set<std::string> seen_;
  // Empty unless the header gave the key, which tells a stated 0 from no statement at all.
  std::optional<std::int32_t> boardHeight_;
  std::optional<std::int32_t> boardWidth_;
};

}  // namespace

// Takes three forms: six raw fields in braces; an item alone, which stands on a SIMPLE cell; or a
// letter with optional health, star and item, in that order. "B2*:5L" is a B cell with health 2, a
// drag item, and an item of number 5 and type 1. On failure `cell` and `item` may already be
// partly set.
bool LevelSource::ParseCellCode(std::string_view code, CellInfo& cell, ItemInfo& item, std::string& error) {
  if (code.empty()) {
    error = "empty cell code";
    return false;
  }
  if (code.front() == '{') {
    if (code.back() != '}') {
      error = "\"" + std::string(code) + "\" is missing its closing }";
      return false;
    }
    return ParseRawCode(code, cell, item, error);
  }
  if (code.front() == '?' || (code.front() >= '0' && code.front() <= '9')) {
    cell = CellInfo{CellType::SIMPLE, 0, false, false};
    return ParseItemCode(code, item, error);
  }
  const auto* letter = FindLetter(code.front());
  if (letter == nullptr) {
    error = "\"" + std::string(code) + "\" does not start with a cell letter, a number or ?";
    return false;
  }
  // O and C share a type, so the letter itself decides whether the cell starts open. Health stays
  // 0 unless digits follow.
  cell = CellInfo{letter->type, 0, letter->letter == 'O', false};
  // A letter without ":item" means a cell with no item, so this is set first and replaced if one
  // follows.
  item = ItemInfo{0, ItemInfo::kNoItem};
  std::size_t at = 1;
  std::size_t digits = 0;
  while (at + digits < code.size() && code[at + digits] >= '0' && code[at + digits] <= '9') ++digits;
  if (digits > 0) {
    std::int64_t health = 0;
    // One test covers a letter that takes no health, as in "W2", and a number beyond 16 bits.
    if (!letter->hasHealth || !ParseInt(code.substr(at, digits), health) || !Fits16(health)) {
      error = "\"" + std::string(code) + "\": only B, U, H and K take a health";
      return false;
    }
    cell.Health = static_cast<std::int16_t>(health);
    at += digits;
  }
  if (at < code.size() && code[at] == '*') {
    cell.HasDragItem = true;
    ++at;
  }
  if (at == code.size()) return true;
  if (code[at] != ':') {
    error = "\"" + std::string(code) + "\": expected :item after the cell";
    return false;
  }
  // An item is required after the colon: "B2:" passes an empty text on, which is refused.
  return ParseItemCode(code.substr(at + 1), item, error);
}

// Builds the short code and falls back to the raw form when the short one cannot hold all the
// values.
std::string LevelSource::CellCode(const CellInfo& cell, const ItemInfo& item) {
  auto raw = [&] {
    return "{" + std::to_string(static_cast<int>(cell.Type)) + "," + std::to_string(cell.Health) + "," +
           (cell.IsOpen ? "1" : "0") + "," + (cell.HasDragItem ? "1" : "0") + "," +
           std::to_string(item.Number) + "," + std::to_string(item.Type) + "}";
  };
  std::string itemCode;
  if (item.HasItem()) {
    // A negative number has no short form, and a type outside the suffix table would index past
    // its end.
    if (item.Number < 0 || item.Type < 0 || item.Type >= static_cast<int>(kItemSuffixes.size())) return raw();
    itemCode = (item.Number == 0 ? std::string("?") : std::to_string(item.Number)) +
               std::string(kItemSuffixes[static_cast<std::size_t>(item.Type)]);
  }
  std::string code;
  // An ordinary cell with an item is written as the item alone, such as "5" and not ".:5". A drag
  // item needs the star, and with it the letter.
  if (cell.Type == CellType::SIMPLE && !cell.HasDragItem && !itemCode.empty()) {
    code = itemCode;
  } else {
    // Stays a question mark for a type missing from the table. Such a code reads back as a SIMPLE
    // cell or not at all, so the comparison below turns it into the raw form.
    char letter = '?';
    for (const auto& entry : kCellLetters) {
      if (entry.type == cell.Type) {
        letter = entry.letter;
        break;
      }
    }
    if (cell.Type == CellType::OPEN_CLOSE) letter = cell.IsOpen ? 'O' : 'C';
    code = std::string(1, letter);
    const auto* entry = FindLetter(letter);
    // Health 0 is left out, since a letter without digits reads back as 0.
    if (entry != nullptr && entry->hasHealth && cell.Health != 0) code += std::to_string(cell.Health);
    if (cell.HasDragItem) code += "*";
    if (!itemCode.empty()) code += ":" + itemCode;
  }
  CellInfo parsedCell;
  ItemInfo parsedItem;
  std::string error;
  // Reading the code back catches what the short form drops. A W cell with health 3 becomes "W",
  // which reads as health 0, so the raw form is returned. New fields in either record are covered
  // here as far as their equality compares them.
  if (!ParseCellCode(code, parsedCell, parsedItem, error) || !(parsedCell == cell) || !(parsedItem == item)) {
    return raw();
  }
  return code;
}

bool LevelSource::Parse(std::string_view text, LevelInfo& out, std::string& error) {
  // Filled apart from `out`, so a source that fails leaves the caller's record as it was.
  LevelInfo info;
  if (!SourceParser(text, error).Run(info)) return false;
  out = std::move(info);
  return true;
}

// Comments and the Tune line are no part of the record, so a source that is parsed and written
// again loses them. `out` is set at the very end and stays unchanged on failure.
bool LevelSource::Write(const LevelInfo& info, std::string& out, std::string& error) {
  if (info.CellsMask.Rows() != info.ItemsMask.Rows() ||
      info.CellsMask.Columns() != info.ItemsMask.Columns()) {
    error = "CellsMask is " + std::to_string(info.CellsMask.Rows()) + "x" +
            std::to_string(info.CellsMask.Columns()) + " but ItemsMask is " +
            std::to_string(info.ItemsMask.Rows()) + "x" + std::to_string(info.ItemsMask.Columns()) +
            "; one board cannot show both";
    return false;
  }
  std::ostringstream text;
  text << "Level " << info.Level << "\n"
       << "Star1 " << info.Star1 << "\n"
       << "Star2 " << info.Star2 << "\n"
       << "Star3 " << info.Star3 << "\n"
       << "Moves " << info.Moves << "\n"
       << "Mission " << EnumName(info.Mission) << "\n";
  text << "MissionInfo ";
  if (!info.MissionInfo) {
    text << "none";
  } else {
    text << info.MissionInfo->ClassName();
    // Members are written in the order the record lists them, each in the form that MissionLine
    // reads.
    for (const auto& member : info.MissionInfo->Members()) {
      text << " " << member.name << "=";
      if (const auto* type = std::get_if<MissionType>(&member.value)) {
        text << EnumName(*type);
      } else if (const auto* count = std::get_if<std::int32_t>(&member.value)) {
        text << *count;
      } else if (const auto* flag = std::get_if<bool>(&member.value)) {
        text << (*flag ? "true" : "false");
      } else {
        const auto& slot = std::get<CollectNumbersInfo>(member.value);
        text << slot.Number << ":" << slot.Count;
      }
    }
  }
  text << "\n"
       << "MaxNumber " << info.MaxNumber << "\n";
  const int height = info.CellsMask.Rows();
  const int width = info.CellsMask.Columns();
  // Written only when it differs from the drawing, because Board() takes the drawn size when the
  // key is missing.
  if (info.BoardHeight != height) text << "BoardHeight " << info.BoardHeight << "\n";
  if (info.BoardWidth != width) text << "BoardWidth " << info.BoardWidth << "\n";
  text << "Hardness " << EnumName(info.Hardness) << "\n"
       << "BombLineLocked " << (info.BombLineLocked ? "true" : "false") << "\n"
       << "CrossLocked " << (info.CrossLocked ? "true" : "false") << "\n"
       << "ColorBombLocked " << (info.ColorBombLocked ? "true" : "false") << "\n"
       << "BackgrondIndex " << info.BackgrondIndex << "\n"
       << "LevelHardnessRate " << FloatText(info.LevelHardnessRate) << "\n"
       << "LevelHardnessRateCount " << info.LevelHardnessRateCount << "\n"
       << "Board\n";
  std::vector<std::vector<std::string>> codes(static_cast<std::size_t>(height));
  // The widest code must be known before the first row can be padded, so all the codes are made
  // before any row is written.
  std::size_t widest = 1;
  for (int line = 0; line < height; ++line) {
    const int row = height - 1 - line;
    for (int column = 0; column < width; ++column) {
      codes[static_cast<std::size_t>(line)].push_back(
          CellCode(info.CellsMask(row, column), info.ItemsMask(row, column)));
      widest = std::max(widest, codes[static_cast<std::size_t>(line)].back().size());
    }
  }
  for (const auto& line : codes) {
    std::string row;
    for (std::size_t column = 0; column < line.size(); ++column) {
      row += line[column];
      // Pads to the widest code plus one space, so the columns line up: with a widest code of 4,
      // "B2" gets three spaces. The last cell gets none, which avoids spaces at the line's end.
      if (column + 1 < line.size()) row += std::string(widest + 1 - line[column].size(), ' ');
    }
    text << row << "\n";
  }
  out = text.str();
  return true;
}

}  // namespace velvoria
