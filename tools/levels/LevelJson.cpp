/*
 * Converts a level to JSON and back. On the way out, ToJson builds the members in a fixed order
 * and ToText lays them out with one board cell to a line. On the way in, FromText parses and
 * FromJson runs a JsonReader, which wants exactly the known members, checks the type and range of
 * each value and stops at the first problem. Both directions spell the member names themselves, so
 * a renamed or added member has to change in ToJson, in the reader and in the shared name list
 * together.
 */
#include "LevelJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>

#include "game/model/LevelCodec.h"
#include "game/model/MissionInfo.h"
#include "game/model/MissionJson.h"

namespace velvoria {

namespace {

using Json = nlohmann::ordered_json;

// The float as the shortest decimal that reads back to it, so the dump shows 0.1 rather than
// 0.10000000149011612 and encoding it gives the same float.
Json FloatJson(float value) {
  // NaN and the infinities have no JSON number; the library dumps them as null, which the reader's
  // Float refuses.
  if (!std::isfinite(value)) return Json(static_cast<double>(value));
  char buffer[64];
  // Called without a precision, to_chars gives the shortest text that reads back to the same
  // float. It writes no terminating zero, so the string is cut at result.ptr before strtod sees
  // it. The float nearest 0.1 becomes "0.1" and then the double that dumps as 0.1.
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return Json(std::strtod(std::string(buffer, result.ptr).c_str(), nullptr));
}

// Reads the dump's JSON shape into a LevelInfo; remembers the first problem with the member it is in.
// Used by LevelJson::FromJson.
class JsonReader {
 public:
  explicit JsonReader(std::string& error) : error_(error) {}

  // Returns false in every case, so a check can end with "return Fail(...)" and the && chains stop
  // there, leaving the first problem in the error text.
  bool Fail(const std::string& where, const std::string& message) {
    error_ = where + ": " + message;
    return false;
  }

  // Unknown members are looked for before missing ones, so a misspelt "Helth" is named itself
  // instead of being reported as a missing "Health". Callers rely on success here before they
  // index the object: operator[] on a const JSON object must not be given an absent key.
  bool Keys(const Json& object, const std::string& where, std::initializer_list<std::string_view> allowed) {
    if (!object.is_object()) return Fail(where, "should be an object");
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (const auto name : allowed) known = known || key == name;
      if (!known) return Fail(where, "unknown member \"" + key + "\"");
    }
    for (const auto name : allowed) {
      if (!object.contains(std::string(name)))
        return Fail(where, "missing member \"" + std::string(name) + "\"");
    }
    return true;
  }

  // Takes whole numbers stored as integers; 3.0 is a float to the library and is refused. `out` is
  // set on success alone. `high` must not be negative, because it is cast to unsigned below.
  bool Integer(const Json& value, const std::string& where, std::int64_t low, std::int64_t high,
               std::int64_t& out) {
    if (!value.is_number_integer()) return Fail(where, "should be an integer");
    // The parser stores non-negative integers as unsigned. This test comes before the signed read
    // because 18446744073709551615 would turn into -1 there and pass the range test.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
      return Fail(where, "is out of range");
    }
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
      return Fail(
          where, std::to_string(number) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    }
    out = number;
    return true;
  }

  bool Int32(const Json& value, const std::string& where, std::int32_t& out) {
    std::int64_t number = 0;
    if (!Integer(value, where, std::numeric_limits<std::int32_t>::min(),
                 std::numeric_limits<std::int32_t>::max(), number)) {
      return false;
    }
    out = static_cast<std::int32_t>(number);
    return true;
  }

  // Reads at 64 bits first, so the cast cannot lose anything. From parsed text, 40000 ends as "is
  // out of range" through the unsigned test, while -40000 gets the message that names the bounds.
  bool Int16(const Json& value, const std::string& where, std::int16_t& out) {
    std::int64_t number = 0;
    if (!Integer(value, where, std::numeric_limits<std::int16_t>::min(),
                 std::numeric_limits<std::int16_t>::max(), number)) {
      return false;
    }
    out = static_cast<std::int16_t>(number);
    return true;
  }

  bool Boolean(const Json& value, const std::string& where, bool& out) {
    if (!value.is_boolean()) return Fail(where, "should be true or false");
    out = value.get<bool>();
    return true;
  }

  // Whole numbers are accepted too, so 1 reads like 1.0. The value goes through the codec's own
  // narrowing, and a number it gives no result for is an error.
  bool Float(const Json& value, const std::string& where, float& out) {
    if (!value.is_number()) return Fail(where, "should be a number");
    const auto single = LevelCodec::NarrowToSingle(value.get<double>());
    if (!single) return Fail(where, "does not fit a float");
    out = *single;
    return true;
  }

  // Enums are read by name, never by number. A wrong name is answered with the full list of valid
  // ones, taken from the enum's own table, so the message follows that table when it changes.
  template <typename E>
  bool Enum(const Json& value, const std::string& where, E& out) {
    if (!value.is_string()) return Fail(where, "should be a " + std::string(EnumNames<E>::type) + " name");
    const auto parsed = EnumFromName<E>(value.get<std::string>());
    if (!parsed) {
      std::string names;
      for (const auto name : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(name);
      return Fail(where, "\"" + value.get<std::string>() + "\" is not one of " + names);
    }
    out = *parsed;
    return true;
  }

  // Keys has to stand first in the chain: it proves that both members exist before they are
  // indexed.
  bool Numbers(const Json& value, const std::string& where, CollectNumbersInfo& out) {
    return Keys(value, where, {"Number", "Count"}) && Int32(value["Number"], where + ".Number", out.Number) &&
           Int32(value["Count"], where + ".Count", out.Count);
  }

  // A null means a level without a mission record. Otherwise "class" picks the record to create,
  // and that record's own member list says what the object must hold, so the members are not
  // spelled out here. `out` is replaced once the whole record has been read.
  bool Mission(const Json& value, std::unique_ptr<IMissionInfo>& out) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    if (!value.is_object()) return Fail("MissionInfo", "should be null or an object");
    if (!value.contains("class") || !value["class"].is_string()) {
      return Fail("MissionInfo", "needs a \"class\" naming the mission record");
    }
    const auto className = value["class"].get<std::string>();
    auto record = CreateMissionInfo(className);
    if (!record) return Fail("MissionInfo.class", "unknown mission record class \"" + className + "\"");
    const auto members = record->Members();
    std::set<std::string> allowed = {"class"};
    for (const auto& member : members) allowed.insert(std::string(member.name));
    for (const auto& [key, item] : value.items()) {
      if (allowed.count(key) == 0)
        return Fail("MissionInfo", "unknown member \"" + key + "\" of " + className);
    }
    for (const auto& member : members) {
      const std::string name(member.name);
      const auto where = "MissionInfo." + name;
      if (!value.contains(name)) return Fail("MissionInfo", "missing member \"" + name + "\"");
      // The copy of the member's present value is there for its type: the alternative it holds
      // selects the parser. get_if points into the copy, so the parser overwrites it in place and
      // SetMember then stores it.
      MissionMemberValue parsed = member.value;
      // A new alternative in the variant needs a branch of its own below, as `ok` stays false
      // without one and the reading stops.
      bool ok = false;
      if (auto* type = std::get_if<MissionType>(&parsed)) {
        ok = Enum(value[name], where, *type);
      } else if (auto* count = std::get_if<std::int32_t>(&parsed)) {
        ok = Int32(value[name], where, *count);
      } else if (auto* flag = std::get_if<bool>(&parsed)) {
        ok = Boolean(value[name], where, *flag);
      } else if (auto* slot = std::get_if<CollectNumbersInfo>(&parsed)) {
        ok = Numbers(value[name], where, *slot);
      }
      if (!ok) return false;
      record->SetMember(member.name, parsed);
    }
    out = std::move(record);
    return true;
  }

  // Works in two passes: the first proves that the rows are arrays of equal length, the second
  // reads the cells into a mask of that size. Reading errors name the cell, as in
  // "CellsMask[2][0].Type". `out` is replaced when the last cell has been read.
  template <typename T, typename ReadElement>
  bool Mask(const Json& value, const std::string& where, LevelMask<T>& out, ReadElement readElement) {
    if (!value.is_array()) return Fail(where, "should be an array of rows");
    const int rows = static_cast<int>(value.size());
    int columns = 0;
    for (int row = 0; row < rows; ++row) {
      const auto& line = value[static_cast<std::size_t>(row)];
      const auto rowWhere = where + "[" + std::to_string(row) + "]";
      if (!line.is_array()) return Fail(rowWhere, "should be an array of cells");
      // Row 0 sets the width for the rest: rows of 3, 3 and 2 cells fail at row 2.
      if (row == 0) columns = static_cast<int>(line.size());
      if (static_cast<int>(line.size()) != columns) {
        return Fail(rowWhere,
                    "has " + std::to_string(line.size()) + " cells, row 0 has " + std::to_string(columns));
      }
    }
    // An empty outer array is accepted and gives a mask of no rows, but [[], []] is refused.
    if (rows > 0 && columns == 0) return Fail(where, "has rows without cells");
    LevelMask<T> mask(rows, columns);
    for (int row = 0; row < mask.Rows(); ++row) {
      for (int column = 0; column < mask.Columns(); ++column) {
        const auto cellWhere = where + "[" + std::to_string(row) + "][" + std::to_string(column) + "]";
        const auto& cell = value[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        if (!readElement(cell, cellWhere, mask(row, column))) return false;
      }
    }
    out = std::move(mask);
    return true;
  }

  bool Cell(const Json& value, const std::string& where, CellInfo& out) {
    return Keys(value, where, {"Type", "Health", "IsOpen", "HasDragItem"}) &&
           Enum(value["Type"], where + ".Type", out.Type) &&
           Int16(value["Health"], where + ".Health", out.Health) &&
           Boolean(value["IsOpen"], where + ".IsOpen", out.IsOpen) &&
           Boolean(value["HasDragItem"], where + ".HasDragItem", out.HasDragItem);
  }

  // An item's Type is a plain 16-bit number here, as ToJson writes it, while a cell's Type is an
  // enum name.
  bool Item(const Json& value, const std::string& where, ItemInfo& out) {
    return Keys(value, where, {"Number", "Type"}) && Int16(value["Number"], where + ".Number", out.Number) &&
           Int16(value["Type"], where + ".Type", out.Type);
  }

  // Does what Keys does, but against the shared list of level members. Each name indexed below has
  // to be in that list, since the list is what proves it present.
  bool Level(const Json& json, LevelInfo& info) {
    if (!json.is_object()) return Fail("document", "should be a JSON object");
    for (const auto& [key, value] : json.items()) {
      bool known = false;
      for (std::string_view name : kLevelInfoMemberNames) known = known || key == name;
      if (!known) return Fail("document", "unknown member \"" + key + "\"");
    }
    for (std::string_view name : kLevelInfoMemberNames) {
      if (!json.contains(name)) return Fail("document", "missing member \"" + std::string(name) + "\"");
    }
    // The chain runs from left to right and ends at the first failure, so the members after it are
    // not read and `info` may be half filled; FromJson throws it away in that case.
    return Int32(json["Level"], "Level", info.Level) && Int32(json["Star1"], "Star1", info.Star1) &&
           Int32(json["Star2"], "Star2", info.Star2) && Int32(json["Star3"], "Star3", info.Star3) &&
           Int32(json["Moves"], "Moves", info.Moves) && Enum(json["Mission"], "Mission", info.Mission) &&
           Mission(json["MissionInfo"], info.MissionInfo) &&
           Int32(json["MaxNumber"], "MaxNumber", info.MaxNumber) &&
           Int32(json["BoardHeight"], "BoardHeight", info.BoardHeight) &&
           Int32(json["BoardWidth"], "BoardWidth", info.BoardWidth) &&
           Mask(json["CellsMask"], "CellsMask", info.CellsMask,
                [this](const Json& v, const std::string& w, CellInfo& c) { return Cell(v, w, c); }) &&
           Mask(json["ItemsMask"], "ItemsMask", info.ItemsMask,
                [this](const Json& v, const std::string& w, ItemInfo& i) { return Item(v, w, i); }) &&
           Int32(json["BackgrondIndex"], "BackgrondIndex", info.BackgrondIndex) &&
           Float(json["LevelHardnessRate"], "LevelHardnessRate", info.LevelHardnessRate) &&
           Int32(json["LevelHardnessRateCount"], "LevelHardnessRateCount", info.LevelHardnessRateCount) &&
           Enum(json["Hardness"], "Hardness", info.Hardness) &&
           Boolean(json["BombLineLocked"], "BombLineLocked", info.BombLineLocked) &&
           Boolean(json["CrossLocked"], "CrossLocked", info.CrossLocked) &&
           Boolean(json["ColorBombLocked"], "ColorBombLocked", info.ColorBombLocked);
  }

 private:
  // The caller's string, which must outlive the reader. It is written on failure alone, so old
  // text in it survives a successful read.
  std::string& error_;
};

// A small object on one line: {"Type": "SIMPLE", "Health": 0}.
std::string OneLine(const Json& value) {
  if (!value.is_object()) return value.dump();
  std::string text = "{";
  bool first = true;
  for (const auto& [key, item] : value.items()) {
    text += (first ? "" : ", ") + Json(key).dump() + ": " + OneLine(item);
    first = false;
  }
  return text + "}";
}

}  // namespace

// The ordered JSON type keeps members in the order they are set, so the order of these lines is
// the order in the dump.
nlohmann::ordered_json LevelJson::ToJson(const LevelInfo& info) {
  Json json;
  json["Level"] = info.Level;
  json["Star1"] = info.Star1;
  json["Star2"] = info.Star2;
  json["Star3"] = info.Star3;
  json["Moves"] = info.Moves;
  json["Mission"] = std::string(EnumName(info.Mission));
  json["MissionInfo"] = MissionJson(info.MissionInfo.get());
  json["MaxNumber"] = info.MaxNumber;
  json["BoardHeight"] = info.BoardHeight;
  json["BoardWidth"] = info.BoardWidth;
  // The outer array holds rows and the inner ones columns, the same [row][column] order in which
  // the reader's Mask fills its result.
  Json cells = Json::array();
  for (int row = 0; row < info.CellsMask.Rows(); ++row) {
    Json line = Json::array();
    for (int column = 0; column < info.CellsMask.Columns(); ++column) {
      const auto& cell = info.CellsMask(row, column);
      // A brace list of pairs that start with a string becomes an object. These four names are the
      // ones the reader's Cell demands, no more and no fewer.
      line.push_back(Json{{"Type", std::string(EnumName(cell.Type))},
                          {"Health", cell.Health},
                          {"IsOpen", cell.IsOpen},
                          {"HasDragItem", cell.HasDragItem}});
    }
    cells.push_back(std::move(line));
  }
  json["CellsMask"] = std::move(cells);
  Json items = Json::array();
  for (int row = 0; row < info.ItemsMask.Rows(); ++row) {
    Json line = Json::array();
    for (int column = 0; column < info.ItemsMask.Columns(); ++column) {
      const auto& item = info.ItemsMask(row, column);
      line.push_back(Json{{"Number", item.Number}, {"Type", item.Type}});
    }
    items.push_back(std::move(line));
  }
  json["ItemsMask"] = std::move(items);
  json["BackgrondIndex"] = info.BackgrondIndex;
  json["LevelHardnessRate"] = FloatJson(info.LevelHardnessRate);
  json["LevelHardnessRateCount"] = info.LevelHardnessRateCount;
  json["Hardness"] = std::string(EnumName(info.Hardness));
  json["BombLineLocked"] = info.BombLineLocked;
  json["CrossLocked"] = info.CrossLocked;
  json["ColorBombLocked"] = info.ColorBombLocked;
  return json;
}

std::string LevelJson::ToText(const LevelInfo& info) {
  // Kept in a local because items() refers to the document and does not own it; looping over a
  // temporary would leave it dangling.
  const auto json = ToJson(info);
  std::string text = "{\n";
  bool firstMember = true;
  for (const auto& [key, value] : json.items()) {
    text += (firstMember ? "" : ",\n") + std::string("  ") + Json(key).dump() + ": ";
    firstMember = false;
    // Empty arrays take this way too and come out as []. Any other array at the top level is taken
    // for rows of cells, so a flat list added to the level would need its own layout.
    if (!value.is_array() || value.empty()) {
      text += OneLine(value);
      continue;
    }
    text += "[\n";
    for (std::size_t row = 0; row < value.size(); ++row) {
      text += "    [\n";
      const auto& line = value[row];
      for (std::size_t column = 0; column < line.size(); ++column) {
        // The comma depends on the position because JSON allows none after the last element; the
        // rows below follow the same rule.
        text += "      " + OneLine(line[column]) + (column + 1 < line.size() ? ",\n" : "\n");
      }
      text += std::string("    ]") + (row + 1 < value.size() ? ",\n" : "\n");
    }
    text += "  ]";
  }
  return text + "\n}\n";
}

// Reads into a local level and moves it out on success, so `out` keeps its old content when the
// reading fails.
bool LevelJson::FromJson(const nlohmann::ordered_json& json, LevelInfo& out, std::string& error) {
  LevelInfo info;
  JsonReader reader(error);
  if (!reader.Level(json, info)) return false;
  out = std::move(info);
  return true;
}

bool LevelJson::FromText(const std::string& text, LevelInfo& out, std::string& error) {
  // With exceptions turned off, the parser reports bad text as a discarded value, which has to be
  // tested before use.
  const auto json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  return FromJson(json, out, error);
}

}  // namespace velvoria
