/*
 * Turns a board at rest into compact JSON text and back, and fits a capture to a level and its
 * live mission record. Reading runs from cheap checks on the raw text to the parsed parts, and the
 * first part that fails ends it with its own message. Mission counts travel as a flat list of
 * values with no names, so the code that fills the list and the code that lays it on a record must
 * walk Members() in the same order. Reading does not look at the level: the fingerprint,
 * MismatchWith and RestoreMission settle that separately.
 */
#include "game/board/BoardState.h"

#include <cstdio>
#include <limits>

#include "game/model/LevelCodec.h"
#include "game/model/MissionInfo.h"
#include "game/model/MissionJson.h"

namespace velvoria {

namespace {

using json = nlohmann::ordered_json;

json StateJson(const engine::Random::State& state) {
  return json::array({state[0], state[1], state[2], state[3]});
}

// Takes exactly four unsigned integers and refuses four zeros, which is also what an unset State
// holds. On failure `state` may already be partly overwritten, so the caller has to drop it, as
// FromText does.
bool ReadState(const json& value, engine::Random::State& state) {
  if (!value.is_array() || value.size() != 4) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number_unsigned()) return false;
    state[i] = value[i].get<std::uint64_t>();
  }
  return state != engine::Random::State{};
}

// The value is compared as 64 bits before it is narrowed, so 4294967297 is refused instead of
// turning into 1. `out` is written only on success. A missing key, a fraction or a string counts
// as a failure too.
bool ReadInt(const json& object, const char* key, int lowest, int highest, int& out) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return false;
  const auto value = it->get<std::int64_t>();
  if (value < lowest || value > highest) return false;
  out = static_cast<int>(value);
  return true;
}

// Whether a blocker kind keeps a health, and its highest.
int MaxHealth(CellType type) {
  // ReadCell takes this as the upper bound, so a kind that falls to the default must be stored
  // with health 0. A new kind with health needs its case here, or its captures are refused on
  // reading.
  switch (type) {
    case CellType::DETSROYABLE_BLOCK:
    case CellType::BLOCKED_BEE:
    case CellType::CHAIN:
      return 3;
    case CellType::SUBSTRATE:
      return 2;
    default:
      return 0;
  }
}

bool IsStoneNumber(int number) {
  for (int n = 1; n <= 128; n *= 2)
    if (number == n) return true;
  return false;
}

// Kinds whose blocker breaks into a plain cell.
bool Breaks(CellType type) {
  // MismatchWith uses this to allow a plain cell where the level has a blocker. A kind left out
  // here must still stand in the capture exactly as the level has it.
  switch (type) {
    case CellType::GLASS:
    case CellType::DETSROYABLE_BLOCK:
    case CellType::SUBSTRATE:
    case CellType::BLOCKED_BEE:
    case CellType::CHAIN:
      return true;
    default:
      return false;
  }
}

// Whether the text's arrays and objects nest deeper than `limit`, or close more than they open. Checked
// before parsing, so a damaged record nested thousands deep is refused before anything recurses into
// it. Brackets inside strings do not count.
bool NestsDeeperThan(const std::string& text, int limit) {
  // One pass with a counter and no recursion. It does not check that a bracket closes its own
  // kind; that is left to the parser.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 16 the sixteenth open bracket passes and the seventeenth ends the scan.
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && --depth < 0) {
      return true;
    }
  }
  return false;
}

// Reads one cell from its seven integers, in the order ToText writes them: type, health, open,
// drag item, number, item type, orientation. The two orders must change together, and with them
// kVersion, since the entries carry no names.
std::optional<BoardState::Cell> ReadCell(const json& value) {
  if (!value.is_array() || value.size() != 7) return std::nullopt;
  for (const json& part : value)
    if (!part.is_number_integer()) return std::nullopt;
  BoardState::Cell cell;
  const auto type = EnumFromValue<CellType>(value[0].get<std::int64_t>());
  const auto itemType = EnumFromValue<ItemType>(value[5].get<std::int64_t>());
  const auto orientation = EnumFromValue<LineDestroyerOrientation>(value[6].get<std::int64_t>());
  if (!type || !itemType || !orientation) return std::nullopt;
  cell.type = *type;
  cell.itemType = *itemType;
  cell.orientation = *orientation;
  // The bound depends on the kind, so the type has to be decoded first: health 3 passes on a CHAIN
  // but is refused on a SUBSTRATE.
  const auto health = value[1].get<std::int64_t>();
  // A blocker set up at no health is already gone (its kind stays): 0 is a health of every kind.
  if (health < 0 || health > MaxHealth(cell.type)) return std::nullopt;
  cell.health = static_cast<int>(health);
  const auto open = value[2].get<std::int64_t>();
  const auto drag = value[3].get<std::int64_t>();
  if ((open != 0 && open != 1) || (drag != 0 && drag != 1)) return std::nullopt;
  cell.open = open == 1;
  cell.dragItem = drag == 1;
  const auto number = value[4].get<std::int64_t>();
  if (number != 0 && !IsStoneNumber(static_cast<int>(number))) return std::nullopt;
  cell.number = static_cast<int>(number);
  // No stone rests in a generator or inside a block.
  if (cell.number != 0 && (cell.type == CellType::GENERATOR || cell.type == CellType::NOT_DETSROYABLE_BLOCK ||
                           cell.type == CellType::DETSROYABLE_BLOCK || cell.type == CellType::BLOCKED_BEE))
    return std::nullopt;
  return cell;
}

}  // namespace

int BoardState::ClockPhaseOf(std::int64_t gameTicks) {
  // The cycle is 0.1 s, so a tick is a microsecond.
  constexpr std::int64_t kCycle = 100'000;  // six frames, five fixed steps
  // The second modulo brings a negative time into the cycle: -16667 becomes 83333, which is phase
  // 5.
  const std::int64_t within = ((gameTicks % kCycle) + kCycle) % kCycle;
  // Frame starts fall between whole ticks, so adding half the divisor rounds to the nearest frame:
  // 16666 gives 1499960 / 1000000 = 1, where plain division would give 0. The last ticks of a
  // cycle round up to 6, and the final modulo turns that into phase 0 of the next one.
  return int((within * 60 + 500'000) / 1'000'000) % 6;
}

// The clock phase is left out, so a state read back has phase 0 and equals the written one only
// once the phases agree.
std::string BoardState::ToText() const {
  json out = json::object();
  out["version"] = kVersion;
  out["level"] = level;
  out["levelFingerprint"] = levelFingerprint;
  out["width"] = width;
  out["height"] = height;
  out["score"] = score;
  out["moves"] = moves;
  out["moveNumber"] = moveNumber;
  out["additionalMovesUsed"] = additionalMovesUsed;
  out["rand"] = StateJson(rand);
  out["itemsRand"] = StateJson(itemsRand);
  out["mission"] = mission.ToJson();
  json list = json::array();
  for (const Cell& c : cells) {
    list.push_back(json::array({static_cast<int>(c.type), c.health, c.open ? 1 : 0, c.dragItem ? 1 : 0,
                                c.number, static_cast<int>(c.itemType), static_cast<int>(c.orientation)}));
  }
  out["cells"] = std::move(list);
  return out.dump();
}

std::optional<BoardState> BoardState::FromText(const std::string& text, std::string& error) {
  if (text.size() > kMaxTextSize) {
    error = "a damaged capture (longer than any board writes)";
    return std::nullopt;
  }
  if (NestsDeeperThan(text, kMaxDepth)) {
    error = "a damaged capture (nested deeper than any board writes)";
    return std::nullopt;
  }
  // Parsing without exceptions: bad text comes back as a discarded value, tested on the next line.
  const json in = json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    error = "not a board capture";
    return std::nullopt;
  }
  int version = 0;
  // The version is judged before the other members, so a capture in another format gets this
  // message and not one about damage.
  if (!ReadInt(in, "version", 0, 1 << 30, version) || version != kVersion) {
    error = "a capture of another version of the game";
    return std::nullopt;
  }
  BoardState s;
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  const auto fingerprint = in.find("levelFingerprint");
  const auto extraMoves = in.find("additionalMovesUsed");
  // Width and height are held to 100 here, before they are multiplied for the cell count and used
  // to locate a bad cell.
  if (!ReadInt(in, "level", 1, kMax, s.level) || !ReadInt(in, "width", 1, 100, s.width) ||
      !ReadInt(in, "height", 1, 100, s.height) || !ReadInt(in, "score", 0, kMaxScore, s.score) ||
      !ReadInt(in, "moves", 0, kMax, s.moves) || !ReadInt(in, "moveNumber", 1, kMax, s.moveNumber) ||
      fingerprint == in.end() || !fingerprint->is_string() || extraMoves == in.end() ||
      !extraMoves->is_boolean()) {
    error = "a damaged capture (its level, size, score or moves)";
    return std::nullopt;
  }
  s.levelFingerprint = fingerprint->get<std::string>();
  s.additionalMovesUsed = extraMoves->get<bool>();
  // The presence tests must come first, because indexing a const JSON object with a key it lacks
  // is undefined.
  if (!in.contains("rand") || !in.contains("itemsRand") || !ReadState(in["rand"], s.rand) ||
      !ReadState(in["itemsRand"], s.itemsRand)) {
    error = "a damaged capture (its random state)";
    return std::nullopt;
  }
  const auto mission = in.find("mission");
  if (mission == in.end() || !(mission->is_null() || mission->is_object())) {
    error = "a damaged capture (its mission)";
    return std::nullopt;
  }
  // An object that is no whole mission record does not fail the read. It is kept as unfit text,
  // and RestoreMission then returns false.
  s.mission = MissionState::FromJson(*mission);
  const auto cells = in.find("cells");
  // At() indexes by y * width + x without a check, so the list must hold exactly width times
  // height cells.
  if (cells == in.end() || !cells->is_array() ||
      cells->size() != std::size_t(s.width) * std::size_t(s.height)) {
    error = "a damaged capture (its cells)";
    return std::nullopt;
  }
  s.cells.reserve(cells->size());
  for (std::size_t i = 0; i < cells->size(); ++i) {
    auto cell = ReadCell((*cells)[i]);
    if (!cell) {
      // The position is worked back from the row-first index: with width 8, cell 19 is reported as
      // 3,2.
      error = "a damaged capture (the cell " + std::to_string(i % std::size_t(s.width)) + "," +
              std::to_string(i / std::size_t(s.width)) + ")";
      return std::nullopt;
    }
    s.cells.push_back(*cell);
  }
  return s;
}

std::string BoardState::Fingerprint(const LevelInfo& level) {
  const auto bytes = LevelCodec::Encode(level);
  // Every level that cannot be encoded gets this same word in place of the digits.
  if (!bytes.Ok()) return "unencodable";
  // FNV-1a, 64 bits.
  std::uint64_t hash = 0xCBF29CE484222325ull;
  for (std::uint8_t b : bytes.Value()) {
    hash ^= b;
    hash *= 0x100000001B3ull;
  }
  // Sixteen digits, padded with leading zeros, and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string BoardState::MismatchWith(const LevelInfo& level) const {
  // The size is compared first because the loops index both grids with the capture's width and
  // height.
  if (width != level.BoardWidth || height != level.BoardHeight) return "the level's board has another size";
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const CellType was = level.CellsMask(y, x).Type;
      const CellType now = At(x, y).type;
      // The allowance runs one way: a blocker may have become SIMPLE, but a cell that is SIMPLE in
      // the level may not hold a blocker. Note that CellsMask takes the row first, while At takes
      // the column first.
      if (now != was && !(now == CellType::SIMPLE && Breaks(was)))
        return "the cell " + std::to_string(x) + "," + std::to_string(y) + " is of another kind in the level";
    }
  }
  return {};
}

bool BoardState::RestoreMission(IMissionInfo& record) const {
  return mission.ApplyTo(record);
}

// ---- The mission's values

namespace {

int ClassIndex(std::string_view name) {
  for (std::size_t i = 0; i < kMissionClassNames.size(); ++i)
    if (kMissionClassNames[i] == name) return static_cast<int>(i);
  return -1;
}

// The record's members read from its JSON onto `record`; false when one is missing or of another kind.
bool MembersFromJson(const json& in, IMissionInfo& record) {
  // Members are set one at a time, so a failure leaves `record` half filled. FromJson passes a
  // freshly created record and discards it in that case.
  for (const MissionMember& member : record.Members()) {
    const auto it = in.find(std::string(member.name));
    if (it == in.end()) return false;
    MissionMemberValue value = member.value;
    if (std::holds_alternative<MissionType>(member.value)) continue;  // the record's own type stays
    if (std::holds_alternative<std::int32_t>(member.value)) {
      if (!it->is_number_integer()) return false;
      const auto count = it->get<std::int64_t>();
      if (count < std::numeric_limits<std::int32_t>::min() ||
          count > std::numeric_limits<std::int32_t>::max())
        return false;
      value = static_cast<std::int32_t>(count);
    } else if (std::holds_alternative<bool>(member.value)) {
      if (!it->is_boolean()) return false;
      value = it->get<bool>();
    } else {
      if (!it->is_object() || !it->contains("Number") || !it->contains("Count") ||
          !it->at("Number").is_number_integer() || !it->at("Count").is_number_integer())
        return false;
      CollectNumbersInfo slot;
      slot.Number = it->at("Number").get<std::int32_t>();
      slot.Count = it->at("Count").get<std::int32_t>();
      value = slot;
    }
    if (!record.SetMember(member.name, value)) return false;
  }
  return true;
}

}  // namespace

MissionState MissionState::FromRecord(const IMissionInfo* record) {
  MissionState m;
  if (!record) return m;
  m.recordClass = ClassIndex(record->ClassName());
  std::size_t i = 0;
  for (const MissionMember& member : record->Members()) {
    // Room for two values is required before each member, since a numbers slot takes two: at i = 8
    // a slot still fills 8 and 9, at i = 9 the loop ends.
    if (i + 2 > m.values.size()) break;
    // The type member matches none of these branches and uses no value. ApplyTo skips it as well,
    // which keeps the indices of both walks in step.
    if (const auto* count = std::get_if<std::int32_t>(&member.value)) {
      m.values[i++] = *count;
    } else if (const auto* flag = std::get_if<bool>(&member.value)) {
      m.values[i++] = *flag ? 1 : 0;
    } else if (const auto* slot = std::get_if<CollectNumbersInfo>(&member.value)) {
      m.values[i++] = slot->Number;
      m.values[i++] = slot->Count;
    }
  }
  return m;
}

bool MissionState::ApplyTo(IMissionInfo& record) const {
  if (!HasRecord() || kMissionClassNames[std::size_t(recordClass)] != record.ClassName()) return false;
  std::size_t i = 0;
  // Values are tried on a clone, so a member refused halfway leaves the live record untouched.
  const std::unique_ptr<IMissionInfo> restored = record.Clone();
  for (const MissionMember& member : record.Members()) {
    MissionMemberValue value = member.value;
    if (std::holds_alternative<std::int32_t>(member.value)) {
      value = values[i++];
    } else if (std::holds_alternative<bool>(member.value)) {
      value = values[i++] != 0;
    } else if (std::holds_alternative<CollectNumbersInfo>(member.value)) {
      value = CollectNumbersInfo(values[i], values[i + 1]);
      i += 2;
    } else {
      continue;
    }
    if (!restored->SetMember(member.name, value)) return false;
  }
  // Reached only once the clone has accepted every value; now its members are copied to the live
  // record.
  for (const MissionMember& member : restored->Members()) record.SetMember(member.name, member.value);
  return true;
}

std::unique_ptr<IMissionInfo> MissionState::ToRecord() const {
  if (!HasRecord()) return nullptr;
  std::unique_ptr<IMissionInfo> record = CreateMissionInfo(kMissionClassNames[std::size_t(recordClass)]);
  if (record && !ApplyTo(*record)) return nullptr;
  return record;
}

nlohmann::ordered_json MissionState::ToJson() const {
  // Must come before the record is built: an unfit mission has no record class, so it would
  // otherwise be written as null and its text lost.
  if (!unfit.empty()) return json::parse(unfit, nullptr, false);
  const std::unique_ptr<IMissionInfo> record = ToRecord();
  return record ? MissionJson(record.get()) : json(nullptr);
}

MissionState MissionState::FromJson(const nlohmann::ordered_json& in) {
  MissionState m;
  if (in.is_null()) return m;
  const auto name = in.is_object() ? in.find("class") : in.end();
  std::unique_ptr<IMissionInfo> record =
      name != in.end() && name->is_string() ? CreateMissionInfo(name->get<std::string>()) : nullptr;
  // Going through FromRecord gives the same flat values a live record would give, so a mission
  // read back compares equal to a captured one.
  if (record && MembersFromJson(in, *record)) return FromRecord(record.get());
  m.unfit = in.dump();
  return m;
}

}  // namespace velvoria
