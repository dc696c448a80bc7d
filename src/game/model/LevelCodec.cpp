#include "game/model/LevelCodec.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "game/model/MissionInfo.h"
#include "game/model/MsnrbfReader.h"
#include "game/model/MsnrbfWriter.h"

namespace velvoria {

namespace {

// ---- Reading -------------------------------------------------------------------------------------

// The member name a stored name stands for: "<Level>k__BackingField" is "Level".
std::string_view PlainMemberName(std::string_view stored) {
  constexpr std::string_view kSuffix = ">k__BackingField";
  if (stored.size() > kSuffix.size() + 1 && stored.front() == '<' && stored.ends_with(kSuffix)) {
    return stored.substr(1, stored.size() - kSuffix.size() - 1);
  }
  return stored;
}

class GraphMapper {
 public:
  explicit GraphMapper(const MsnrbfGraph& graph) : graph_(graph) {}

  MsnrbfResult<LevelInfo> Map() {
    LevelInfo info;
    if (!MapLevel(*graph_.Root(), info)) return *error_;
    return info;
  }

 private:
  bool Fail(std::size_t at, std::string message) {
    if (!error_) error_ = MsnrbfError{at, std::move(message)};
    return false;
  }

  // The class object a value refers to, checked against the expected class name.
  const MsnrbfObject* ClassObject(const MsnrbfValue& value, std::string_view expected, const std::string& what) {
    const auto* object = graph_.Resolve(value);
    if (object == nullptr || object->kind != MsnrbfObject::Kind::Class) {
      Fail(value.offset, what + " should be a " + std::string(expected) + " record, found " + value.Describe());
      return nullptr;
    }
    const auto name = ClassNameWithoutNamespace(object->className);
    if (!expected.empty() && name != expected) {
      Fail(object->offset, what + " should be a " + std::string(expected) + " record, found " + std::string(name));
      return nullptr;
    }
    return object;
  }

  // The value of the member stored under any of `names` (plain or as a backing field); null when absent.
  const MsnrbfValue* FindMember(const MsnrbfObject& object, std::initializer_list<std::string_view> names,
                                bool& failed) {
    const MsnrbfValue* found = nullptr;
    for (std::size_t i = 0; i < object.memberNames.size() && i < object.members.size(); ++i) {
      const auto plain = PlainMemberName(object.memberNames[i]);
      bool match = false;
      for (const auto name : names) match = match || plain == name;
      if (!match) continue;
      if (found != nullptr) {
        failed = true;
        Fail(object.members[i].offset, "member " + std::string(plain) + " of " +
                                           std::string(ClassNameWithoutNamespace(object.className)) +
                                           " appears twice");
        return nullptr;
      }
      found = &object.members[i];
    }
    return found;
  }

  bool Integer(const MsnrbfValue& value, std::int64_t low, std::int64_t high, const std::string& what,
               std::int64_t& out) {
    const auto number = value.AsInteger();
    if (!number) return Fail(value.offset, what + " should be an integer, found " + value.Describe());
    if (*number < low || *number > high) {
      return Fail(value.offset, what + " is " + std::to_string(*number) + ", outside " + std::to_string(low) +
                                    ".." + std::to_string(high));
    }
    out = *number;
    return true;
  }

  bool Int32(const MsnrbfValue& value, const std::string& what, std::int32_t& out) {
    std::int64_t number = 0;
    if (!Integer(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), what,
                 number)) {
      return false;
    }
    out = static_cast<std::int32_t>(number);
    return true;
  }

  bool Int16(const MsnrbfValue& value, const std::string& what, std::int16_t& out) {
    std::int64_t number = 0;
    if (!Integer(value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), what,
                 number)) {
      return false;
    }
    out = static_cast<std::int16_t>(number);
    return true;
  }

  bool Boolean(const MsnrbfValue& value, const std::string& what, bool& out) {
    const auto flag = value.AsBoolean();
    if (!flag) return Fail(value.offset, what + " should be a Boolean, found " + value.Describe());
    out = *flag;
    return true;
  }

  bool Float(const MsnrbfValue& value, const std::string& what, float& out) {
    const auto real = value.AsReal();
    if (!real) return Fail(value.offset, what + " should be a Single, found " + value.Describe());
    const auto single = LevelCodec::NarrowToSingle(*real);
    if (!single) return Fail(value.offset, what + " does not fit a Single");
    out = *single;
    return true;
  }

  // An enum member: a "value__" record (how .NET boxes enums) or a bare integer.
  template <typename E>
  bool Enum(const MsnrbfValue& value, const std::string& what, E& out) {
    const MsnrbfValue* number = &value;
    if (value.IsReference()) {
      const auto* object = ClassObject(value, {}, what);
      if (object == nullptr) return false;
      bool failed = false;
      number = FindMember(*object, {"value__"}, failed);
      if (failed) return false;
      if (number == nullptr) return Fail(object->offset, what + " has no value__ member");
    }
    std::int64_t raw = 0;
    if (!Integer(*number, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), what,
                 raw)) {
      return false;
    }
    const auto parsed = EnumFromValue<E>(raw);
    if (!parsed) {
      return Fail(number->offset, what + " is " + std::to_string(raw) + ", not a " +
                                      std::string(EnumNames<E>::type) + " value");
    }
    out = *parsed;
    return true;
  }

  bool Numbers(const MsnrbfValue& value, const std::string& what, CollectNumbersInfo& out) {
    const auto* object = ClassObject(value, "CollectNumbersInfo", what);
    if (object == nullptr) return false;
    bool failed = false;
    if (const auto* number = FindMember(*object, {"Number"}, failed)) {
      if (!Int32(*number, what + ".Number", out.Number)) return false;
    }
    if (const auto* count = FindMember(*object, {"Count"}, failed)) {
      if (!Int32(*count, what + ".Count", out.Count)) return false;
    }
    return !failed;
  }

  // A two-dimensional array of `elementClass` records, mapped element by element.
  template <typename T, typename MapElement>
  bool Mask(const MsnrbfValue& value, std::string_view elementClass, const std::string& what,
            LevelMask<T>& out, MapElement mapElement) {
    if (value.IsNull()) {
      out = LevelMask<T>();
      return true;
    }
    const auto* array = graph_.Resolve(value);
    const bool rectangular = array != nullptr && array->kind == MsnrbfObject::Kind::Array &&
                             (array->arrayKind == NrbfArrayKind::Rectangular ||
                              array->arrayKind == NrbfArrayKind::RectangularOffset) &&
                             array->lengths.size() == 2;
    if (!rectangular) {
      return Fail(array != nullptr ? array->offset : value.offset,
                  what + " should be a two-dimensional array of " + std::string(elementClass));
    }
    for (const auto bound : array->lowerBounds) {
      if (bound != 0) return Fail(array->offset, what + " has a lower bound other than 0");
    }
    const int rows = array->lengths[0];
    const int columns = array->lengths[1];
    if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) != array->elements.size()) {
      return Fail(array->offset, what + " has a wrong number of elements");
    }
    LevelMask<T> mask(rows, columns);
    for (int row = 0; row < mask.Rows(); ++row) {
      for (int column = 0; column < mask.Columns(); ++column) {
        const auto& element = array->elements[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                                              static_cast<std::size_t>(column)];
        const auto where = what + "[" + std::to_string(row) + "," + std::to_string(column) + "]";
        const auto* object = ClassObject(element, elementClass, where);
        if (object == nullptr || !mapElement(*object, where, mask(row, column))) return false;
      }
    }
    out = std::move(mask);
    return true;
  }

  bool MapCell(const MsnrbfObject& object, const std::string& what, CellInfo& out) {
    bool failed = false;
    if (const auto* value = FindMember(object, {"Type"}, failed); value && !Enum(*value, what + ".Type", out.Type)) {
      return false;
    }
    if (const auto* value = FindMember(object, {"Health"}, failed);
        value && !Int16(*value, what + ".Health", out.Health)) {
      return false;
    }
    if (const auto* value = FindMember(object, {"IsOpen"}, failed);
        value && !Boolean(*value, what + ".IsOpen", out.IsOpen)) {
      return false;
    }
    if (const auto* value = FindMember(object, {"HasDragItem"}, failed);
        value && !Boolean(*value, what + ".HasDragItem", out.HasDragItem)) {
      return false;
    }
    return !failed;
  }

  bool MapItem(const MsnrbfObject& object, const std::string& what, ItemInfo& out) {
    bool failed = false;
    if (const auto* value = FindMember(object, {"Number"}, failed);
        value && !Int16(*value, what + ".Number", out.Number)) {
      return false;
    }
    if (const auto* value = FindMember(object, {"Type"}, failed); value && !Int16(*value, what + ".Type", out.Type)) {
      return false;
    }
    return !failed;
  }

  bool MapMission(const MsnrbfValue& value, std::unique_ptr<IMissionInfo>& out) {
    if (value.IsNull()) {
      out.reset();
      return true;
    }
    const auto* object = ClassObject(value, {}, "MissionInfo");
    if (object == nullptr) return false;
    const auto className = ClassNameWithoutNamespace(object->className);
    auto record = CreateMissionInfo(className);
    if (!record) return Fail(object->offset, "MissionInfo is of unknown class " + std::string(className));
    for (const auto& member : record->Members()) {
      bool failed = false;
      const auto* stored = FindMember(*object, {member.name, member.property}, failed);
      if (failed) return false;
      if (stored == nullptr) continue;
      const auto what = std::string(className) + "." + std::string(member.name);
      MissionMemberValue parsed = member.value;
      bool ok = false;
      if (auto* type = std::get_if<MissionType>(&parsed)) {
        ok = Enum(*stored, what, *type);
      } else if (auto* count = std::get_if<std::int32_t>(&parsed)) {
        ok = Int32(*stored, what, *count);
      } else if (auto* flag = std::get_if<bool>(&parsed)) {
        ok = Boolean(*stored, what, *flag);
      } else if (auto* slot = std::get_if<CollectNumbersInfo>(&parsed)) {
        ok = Numbers(*stored, what, *slot);
      }
      if (!ok) return false;
      record->SetMember(member.name, parsed);
    }
    out = std::move(record);
    return true;
  }

  bool MapLevel(const MsnrbfObject& root, LevelInfo& info) {
    const auto name = ClassNameWithoutNamespace(root.className);
    if (root.kind != MsnrbfObject::Kind::Class || name != "LevelInfo") {
      return Fail(root.offset, "the root object is " +
                                   (root.kind == MsnrbfObject::Kind::Class ? "a " + std::string(name) + " record"
                                                                           : std::string("not a class record")) +
                                   ", not a LevelInfo");
    }
    bool failed = false;
    auto member = [&](std::string_view memberName) { return FindMember(root, {memberName}, failed); };
    auto int32 = [&](std::string_view memberName, std::int32_t& out) {
      const auto* value = member(memberName);
      return !failed && (value == nullptr || Int32(*value, std::string(memberName), out));
    };
    auto boolean = [&](std::string_view memberName, bool& out) {
      const auto* value = member(memberName);
      return !failed && (value == nullptr || Boolean(*value, std::string(memberName), out));
    };
    if (!int32("Level", info.Level) || !int32("Star1", info.Star1) || !int32("Star2", info.Star2) ||
        !int32("Star3", info.Star3) || !int32("Moves", info.Moves)) {
      return false;
    }
    if (const auto* value = member("Mission"); failed || (value && !Enum(*value, "Mission", info.Mission))) {
      return false;
    }
    if (const auto* value = member("MissionInfo"); failed || (value && !MapMission(*value, info.MissionInfo))) {
      return false;
    }
    if (!int32("MaxNumber", info.MaxNumber) || !int32("BoardHeight", info.BoardHeight) ||
        !int32("BoardWidth", info.BoardWidth)) {
      return false;
    }
    if (const auto* value = member("CellsMask");
        failed || (value && !Mask(*value, "CellInfo", "CellsMask", info.CellsMask,
                                  [this](const MsnrbfObject& o, const std::string& w, CellInfo& c) {
                                    return MapCell(o, w, c);
                                  }))) {
      return false;
    }
    if (const auto* value = member("ItemsMask");
        failed || (value && !Mask(*value, "ItemInfo", "ItemsMask", info.ItemsMask,
                                  [this](const MsnrbfObject& o, const std::string& w, ItemInfo& i) {
                                    return MapItem(o, w, i);
                                  }))) {
      return false;
    }
    if (!int32("BackgrondIndex", info.BackgrondIndex)) return false;
    if (const auto* value = member("LevelHardnessRate");
        failed || (value && !Float(*value, "LevelHardnessRate", info.LevelHardnessRate))) {
      return false;
    }
    if (!int32("LevelHardnessRateCount", info.LevelHardnessRateCount)) return false;
    if (const auto* value = member("Hardness"); failed || (value && !Enum(*value, "Hardness", info.Hardness))) {
      return false;
    }
    return boolean("BombLineLocked", info.BombLineLocked) && boolean("CrossLocked", info.CrossLocked) &&
           boolean("ColorBombLocked", info.ColorBombLocked);
  }

  const MsnrbfGraph& graph_;
  std::optional<MsnrbfError> error_;
};

// ---- Writing -------------------------------------------------------------------------------------

class GraphBuilder {
 public:
  GraphBuilder() { graph_.rootId = 1; }

  MsnrbfGraph Take() { return std::move(graph_); }

  // A class object; returns the reference to it.
  MsnrbfValue AddClass(std::string name, bool valueType, std::vector<std::string> names,
                       std::vector<MsnrbfMemberType> types, std::vector<MsnrbfValue> values) {
    MsnrbfObject object;
    object.kind = MsnrbfObject::Kind::Class;
    object.id = nextId_++;
    object.valueType = valueType;
    object.className = std::move(name);
    object.library = std::string(LevelCodec::kLibraryName);
    object.memberNames = std::move(names);
    object.memberTypes = std::move(types);
    object.members = std::move(values);
    const auto id = object.id;
    graph_.Add(std::move(object));
    return MsnrbfValue::Reference(id);
  }

  static MsnrbfMemberType ClassType(std::string name) {
    return MsnrbfMemberType::Class(std::move(name), std::string(LevelCodec::kLibraryName));
  }

  MsnrbfValue EnumValue(std::string typeName, std::int32_t value) {
    return AddClass(std::move(typeName), true, {"value__"}, {MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int32)},
                    {MsnrbfValue::Int32(value)});
  }

  MsnrbfValue Numbers(const CollectNumbersInfo& slot) {
    const auto int32 = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    return AddClass("CollectNumbersInfo", true, {"Number", "Count"}, {int32, int32},
                    {MsnrbfValue::Int32(slot.Number), MsnrbfValue::Int32(slot.Count)});
  }

  MsnrbfValue Mission(const IMissionInfo& record) {
    std::vector<std::string> names;
    std::vector<MsnrbfMemberType> types;
    std::vector<MsnrbfValue> values;
    for (const auto& member : record.Members()) {
      names.emplace_back(member.name);
      if (const auto* type = std::get_if<MissionType>(&member.value)) {
        types.push_back(ClassType("MissionType"));
        values.push_back(EnumValue("MissionType", static_cast<std::int32_t>(*type)));
      } else if (const auto* count = std::get_if<std::int32_t>(&member.value)) {
        types.push_back(MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int32));
        values.push_back(MsnrbfValue::Int32(*count));
      } else if (const auto* flag = std::get_if<bool>(&member.value)) {
        types.push_back(MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean));
        values.push_back(MsnrbfValue::Boolean(*flag));
      } else {
        types.push_back(ClassType("CollectNumbersInfo"));
        values.push_back(Numbers(std::get<CollectNumbersInfo>(member.value)));
      }
    }
    return AddClass(std::string(record.ClassName()), false, std::move(names), std::move(types), std::move(values));
  }

  template <typename T, typename ElementValue>
  MsnrbfValue Mask(const LevelMask<T>& mask, const std::string& elementClass, ElementValue elementValue) {
    MsnrbfObject array;
    array.kind = MsnrbfObject::Kind::Array;
    array.id = nextId_++;
    array.arrayKind = NrbfArrayKind::Rectangular;
    array.lengths = {mask.Rows(), mask.Columns()};
    array.elementType = ClassType(elementClass);
    array.elements.reserve(mask.Cells().size());
    for (const auto& cell : mask.Cells()) array.elements.push_back(elementValue(cell));
    const auto id = array.id;
    graph_.Add(std::move(array));
    return MsnrbfValue::Reference(id);
  }

  MsnrbfValue Cell(const CellInfo& cell) {
    return AddClass("CellInfo", true, {"Type", "Health", "IsOpen", "HasDragItem"},
                    {ClassType("CellType"), MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int16),
                     MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean),
                     MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean)},
                    {EnumValue("CellType", static_cast<std::int32_t>(cell.Type)), MsnrbfValue::Int16(cell.Health),
                     MsnrbfValue::Boolean(cell.IsOpen), MsnrbfValue::Boolean(cell.HasDragItem)});
  }

  MsnrbfValue Item(const ItemInfo& item) {
    const auto int16 = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int16);
    return AddClass("ItemInfo", true, {"Number", "Type"}, {int16, int16},
                    {MsnrbfValue::Int16(item.Number), MsnrbfValue::Int16(item.Type)});
  }

  void Level(const LevelInfo& info) {
    const auto int32 = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    const auto boolean = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean);
    // The root takes id 1: reserve it before the members add their objects.
    const auto rootId = nextId_++;
    std::vector<std::string> names = {"Level",       "Star1",        "Star2",          "Star3",
                                      "Moves",       "Mission",      "MissionInfo",    "MaxNumber",
                                      "BoardHeight", "BoardWidth",   "CellsMask",      "ItemsMask",
                                      "BackgrondIndex", "LevelHardnessRate", "LevelHardnessRateCount",
                                      "Hardness",    "BombLineLocked", "CrossLocked",  "ColorBombLocked"};
    std::vector<MsnrbfMemberType> types = {
        int32,
        int32,
        int32,
        int32,
        int32,
        ClassType("MissionType"),
        ClassType(info.MissionInfo ? std::string(info.MissionInfo->ClassName()) : "IMissionInfo"),
        int32,
        int32,
        int32,
        ClassType("CellInfo[,]"),
        ClassType("ItemInfo[,]"),
        int32,
        MsnrbfMemberType::Primitive(NrbfPrimitiveType::Single),
        int32,
        ClassType("LevelHardness"),
        boolean,
        boolean,
        boolean};
    std::vector<MsnrbfValue> values;
    values.push_back(MsnrbfValue::Int32(info.Level));
    values.push_back(MsnrbfValue::Int32(info.Star1));
    values.push_back(MsnrbfValue::Int32(info.Star2));
    values.push_back(MsnrbfValue::Int32(info.Star3));
    values.push_back(MsnrbfValue::Int32(info.Moves));
    values.push_back(EnumValue("MissionType", static_cast<std::int32_t>(info.Mission)));
    values.push_back(info.MissionInfo ? Mission(*info.MissionInfo) : MsnrbfValue::Null());
    values.push_back(MsnrbfValue::Int32(info.MaxNumber));
    values.push_back(MsnrbfValue::Int32(info.BoardHeight));
    values.push_back(MsnrbfValue::Int32(info.BoardWidth));
    values.push_back(Mask(info.CellsMask, "CellInfo", [this](const CellInfo& cell) { return Cell(cell); }));
    values.push_back(Mask(info.ItemsMask, "ItemInfo", [this](const ItemInfo& item) { return Item(item); }));
    values.push_back(MsnrbfValue::Int32(info.BackgrondIndex));
    values.push_back(MsnrbfValue::Single(info.LevelHardnessRate));
    values.push_back(MsnrbfValue::Int32(info.LevelHardnessRateCount));
    values.push_back(EnumValue("LevelHardness", static_cast<std::int32_t>(info.Hardness)));
    values.push_back(MsnrbfValue::Boolean(info.BombLineLocked));
    values.push_back(MsnrbfValue::Boolean(info.CrossLocked));
    values.push_back(MsnrbfValue::Boolean(info.ColorBombLocked));

    MsnrbfObject root;
    root.kind = MsnrbfObject::Kind::Class;
    root.id = rootId;
    root.className = "LevelInfo";
    root.library = std::string(LevelCodec::kLibraryName);
    root.memberNames = std::move(names);
    root.memberTypes = std::move(types);
    root.members = std::move(values);
    graph_.Add(std::move(root));
    graph_.rootId = rootId;
  }

 private:
  MsnrbfGraph graph_;
  std::int32_t nextId_ = 1;
};

}  // namespace

MsnrbfResult<LevelInfo> LevelCodec::Decode(std::span<const std::uint8_t> bytes) {
  auto graph = MsnrbfReader::Read(bytes);
  if (!graph) return graph.Error();
  return FromGraph(graph.Value());
}

MsnrbfResult<LevelInfo> LevelCodec::FromGraph(const MsnrbfGraph& graph) {
  if (graph.Root() == nullptr) return MsnrbfError{0, "the stream has no root object"};
  return GraphMapper(graph).Map();
}

std::optional<float> LevelCodec::NarrowToSingle(double value) {
  if (!std::isfinite(value)) return static_cast<float>(value);
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Values up to half a step above the largest Single round down to it.
  constexpr double kHalfStep = 0x1p103;
  if (std::fabs(value) >= kLargest + kHalfStep) return std::nullopt;
  if (std::fabs(value) > kLargest) return static_cast<float>(value > 0 ? kLargest : -kLargest);
  return static_cast<float>(value);
}

MsnrbfGraph LevelCodec::ToGraph(const LevelInfo& info) {
  GraphBuilder builder;
  builder.Level(info);
  return builder.Take();
}

MsnrbfResult<std::vector<std::uint8_t>> LevelCodec::Encode(const LevelInfo& info) {
  return MsnrbfWriter::Write(ToGraph(info));
}

}  // namespace velvoria
