/*
 * Converts between the bytes of a level file and a LevelInfo, with an MsnrbfGraph as the step
 * between. Decode reads bytes into a graph, from which GraphMapper fills a LevelInfo and stops at
 * the first failure; Encode lets GraphBuilder lay out a graph and passes it to MsnrbfWriter.
 * Reading is lenient about what is absent and strict about what is present: a missing member keeps
 * its default, while a duplicate, a wrong kind or a number out of range fails with its offset.
 */
#include "game/model/LevelCodec.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/model/MissionInfo.h"
#include "game/msnrbf/MsnrbfReader.h"
#include "game/msnrbf/MsnrbfWriter.h"

namespace velvoria {

namespace {

// ---- Reading -------------------------------------------------------------------------------------

// The member name a stored name stands for: "<Level>k__BackingField" is "Level".
std::string_view PlainMemberName(std::string_view stored) {
  constexpr std::string_view kSuffix = ">k__BackingField";
  // The suffix has 16 characters, so a size above 17 guarantees at least one character between the
  // brackets. "<Level>k__BackingField" has 22, and 22 - 16 - 1 leaves the 5 of "Level";
  // "<>k__BackingField" comes back unchanged. The result is a view into the stored name and lives
  // no longer than it.
  if (stored.size() > kSuffix.size() + 1 && stored.front() == '<' && stored.ends_with(kSuffix)) {
    return stored.substr(1, stored.size() - kSuffix.size() - 1);
  }
  return stored;
}

// Names the value being mapped ("CellsMask[2,3].Type") for error messages; the text is built only
// when a message needs it, so mapping a good file allocates no strings for names.
struct Where {
  explicit Where(std::string_view name) : member(name) {}
  Where(std::string_view name, int maskRow, int maskColumn)
      : member(name), row(maskRow), column(maskColumn) {}
  Where(std::string_view name, std::string_view memberField) : member(name), field(memberField) {}

  // These are views, so the names must outlive the Where. The callers pass literals or names held
  // by the graph and the mission record.
  std::string_view member;
  int row = -1;
  int column = -1;
  std::string_view field;
  std::string_view subfield;

  // Returns a copy one level deeper and leaves the original as it is. In a mask cell "Type" fills
  // the empty field; in a numbers slot of a mission the field already holds the member's name, so
  // "Number" goes to subfield. There is room for two levels, and a third call would replace the
  // second name.
  Where Field(std::string_view name) const {
    Where where = *this;
    (where.field.empty() ? where.field : where.subfield) = name;
    return where;
  }
  std::string Text() const {
    std::string text(member);
    // A row of -1 means the value is no mask element, so the brackets are left out.
    if (row >= 0) text += "[" + std::to_string(row) + "," + std::to_string(column) + "]";
    if (!field.empty()) text += "." + std::string(field);
    if (!subfield.empty()) text += "." + std::string(subfield);
    return text;
  }
};

// Maps one decoded graph onto a LevelInfo, member by member; keeps the first failure with its offset.
// Used by LevelCodec::FromGraph only.
class GraphMapper {
 public:
  // Keeps a reference, so the graph must outlive the mapper.
  explicit GraphMapper(const MsnrbfGraph& graph) : graph_(graph) {}

  MsnrbfResult<LevelInfo> Map() {
    LevelInfo info;
    // The root is dereferenced without a test; FromGraph has ruled out null. Each way to a false
    // result passes through Fail, so error_ holds a value here. A new reader that returns false
    // must call Fail as well.
    if (!MapLevel(*graph_.Root(), info)) return *error_;
    return info;
  }

 private:
  bool Fail(std::size_t at, std::string message) {
    // The first failure wins, as it lies nearest the cause. The constant false result lets readers
    // write "return Fail(...)".
    if (!error_) error_ = MsnrbfError{at, std::move(message)};
    return false;
  }

  // The class object a value refers to, checked against the expected class name (none: any class).
  const MsnrbfObject* ClassObject(const MsnrbfValue& value, std::string_view expected, const Where& where) {
    const auto* object = graph_.Resolve(value);
    // Covers three cases: a value that resolves to no object, an array or string, and a class
    // without a layout. The null test must come first. The error points at the referring value
    // here, but at the object itself when only its class name is wrong.
    if (object == nullptr || object->kind != MsnrbfObject::Kind::Class || !object->layout) {
      Fail(value.offset,
           where.Text() + " should be " +
               (expected.empty() ? std::string("a record") : WithArticle(expected) + " record") + ", found " +
               (object != nullptr ? std::string("an array or string") : value.Describe()));
      return nullptr;
    }
    if (!expected.empty() && ClassNameWithoutNamespace(object->ClassName()) != expected) {
      Fail(object->offset, where.Text() + " should be " + WithArticle(expected) + " record, found " +
                               std::string(ClassNameWithoutNamespace(object->ClassName())));
      return nullptr;
    }
    return object;
  }

  // The value of the member stored under `name` or `alias` (plain or as a backing field); null when
  // absent. A member that appears twice is an error (`failed` is set).
  const MsnrbfValue* FindMember(const MsnrbfObject& object, std::string_view name, std::string_view alias,
                                bool& failed) {
    const MsnrbfValue* found = nullptr;
    const auto& names = object.layout->memberNames;
    // Bounded by both lists, so a name without a stored value is never used as an index into
    // members. The loop goes on after a match, since only a full pass can find a duplicate.
    for (std::size_t i = 0; i < names.size() && i < object.members.size(); ++i) {
      const auto plain = PlainMemberName(names[i]);
      // Name and alias count as the same member: a record that stores both "substrateCount" and
      // "SubstrateCount" under that pair is reported as having it twice.
      if (plain != name && (alias.empty() || plain != alias)) continue;
      if (found != nullptr) {
        failed = true;
        Fail(object.members[i].offset, "member " + std::string(plain) + " of " +
                                           std::string(ClassNameWithoutNamespace(object.ClassName())) +
                                           " appears twice");
        return nullptr;
      }
      found = &object.members[i];
    }
    return found;
  }

  bool Integer(const MsnrbfValue& value, std::int64_t low, std::int64_t high, const Where& where,
               std::int64_t& out) {
    const auto number = value.AsInteger();
    if (!number) return Fail(value.offset, where.Text() + " should be an integer, found " + value.Describe());
    // The comparison is made in 64 bits, before any narrowing, so a large number can't wrap into
    // the allowed range.
    if (*number < low || *number > high) {
      return Fail(value.offset, where.Text() + " is " + std::to_string(*number) + ", outside " +
                                    std::to_string(low) + ".." + std::to_string(high));
    }
    out = *number;
    return true;
  }

  template <typename T>
  bool Int(const MsnrbfValue& value, const Where& where, T& out) {
    std::int64_t number = 0;
    // The limits come from the type of the target field, so the cast below can't change the value:
    // 40000 for a 16-bit field fails as outside -32768..32767.
    if (!Integer(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), where, number))
      return false;
    out = static_cast<T>(number);
    return true;
  }

  bool Boolean(const MsnrbfValue& value, const Where& where, bool& out) {
    const auto flag = value.AsBoolean();
    if (!flag) return Fail(value.offset, where.Text() + " should be a Boolean, found " + value.Describe());
    out = *flag;
    return true;
  }

  bool Float(const MsnrbfValue& value, const Where& where, float& out) {
    const auto real = value.AsReal();
    if (!real) return Fail(value.offset, where.Text() + " should be a Single, found " + value.Describe());
    // Reals are checked as doubles first, so one too large for a Single is an error instead of
    // becoming infinity.
    const auto single = LevelCodec::NarrowToSingle(*real);
    if (!single) return Fail(value.offset, where.Text() + " does not fit a Single");
    out = *single;
    return true;
  }

  // An enum member: a "value__" record (how .NET boxes enums) or a bare integer.
  template <typename E>
  bool Enum(const MsnrbfValue& value, const Where& where, E& out) {
    // Points either at the value itself or at the value__ member of the record it refers to; the
    // checks below then serve both forms, and errors give the offset of the number actually read.
    const MsnrbfValue* number = &value;
    if (value.IsReference()) {
      const auto* object = ClassObject(value, {}, where);
      if (object == nullptr) return false;
      bool failed = false;
      number = FindMember(*object, "value__", {}, failed);
      // Null alone doesn't tell a duplicate from an absent member. After a duplicate the error is
      // already recorded, so only real absence is reported below.
      if (failed) return false;
      if (number == nullptr) return Fail(object->offset, where.Text() + " has no value__ member");
    }
    std::int32_t raw = 0;
    if (!Int(*number, where, raw)) return false;
    // A number that is no value of the enum is refused here, so it can't reach the LevelInfo.
    const auto parsed = EnumFromValue<E>(raw);
    if (!parsed) {
      return Fail(number->offset, where.Text() + " is " + std::to_string(raw) + ", not a " +
                                      std::string(EnumNames<E>::type) + " value");
    }
    out = *parsed;
    return true;
  }

  // Maps `name` of `object` with `read` when it is present; false after a failure.
  template <typename Read>
  bool Optional(const MsnrbfObject& object, std::string_view name, std::string_view alias, Read read) {
    bool failed = false;
    const auto* value = FindMember(object, name, alias, failed);
    if (failed) return false;
    // Absence counts as success and leaves the target untouched, so it keeps the default from its
    // constructor. This lets files with fewer members load.
    return value == nullptr || read(*value);
  }

  bool Numbers(const MsnrbfValue& value, const Where& where, CollectNumbersInfo& out) {
    const auto* object = ClassObject(value, "CollectNumbersInfo", where);
    // The && chain stops at the first failure, and the null test on its left guards the
    // dereference of object.
    return object != nullptr &&
           Optional(*object, "Number", {},
                    [&](const MsnrbfValue& v) { return Int(v, where.Field("Number"), out.Number); }) &&
           Optional(*object, "Count", {},
                    [&](const MsnrbfValue& v) { return Int(v, where.Field("Count"), out.Count); });
  }

  bool MapCell(const MsnrbfObject& object, const Where& where, CellInfo& out) {
    return Optional(object, "Type", {},
                    [&](const MsnrbfValue& v) { return Enum(v, where.Field("Type"), out.Type); }) &&
           Optional(object, "Health", {},
                    [&](const MsnrbfValue& v) { return Int(v, where.Field("Health"), out.Health); }) &&
           Optional(object, "IsOpen", {},
                    [&](const MsnrbfValue& v) { return Boolean(v, where.Field("IsOpen"), out.IsOpen); }) &&
           Optional(object, "HasDragItem", {}, [&](const MsnrbfValue& v) {
             return Boolean(v, where.Field("HasDragItem"), out.HasDragItem);
           });
  }

  bool MapItem(const MsnrbfObject& object, const Where& where, ItemInfo& out) {
    // Type is read as a plain integer and not through Enum, because it may be -1 for a cell that
    // starts without an item.
    return Optional(object, "Number", {},
                    [&](const MsnrbfValue& v) { return Int(v, where.Field("Number"), out.Number); }) &&
           Optional(object, "Type", {},
                    [&](const MsnrbfValue& v) { return Int(v, where.Field("Type"), out.Type); });
  }

  // A two-dimensional array of `elementClass` records, mapped element by element.
  template <typename T, typename MapElement>
  bool Mask(const MsnrbfValue& value, std::string_view elementClass, std::string_view member,
            LevelMask<T>& out, MapElement mapElement) {
    // A null mask is valid and gives an empty one, in contrast to a reference to something that
    // isn't a two-dimensional array, which fails below.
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
                  std::string(member) + " should be a two-dimensional array of " + std::string(elementClass));
    }
    // Elements are addressed from 0 below, so an array with another lower bound is refused. An
    // empty list of bounds passes.
    for (const auto bound : array->lowerBounds) {
      if (bound != 0) return Fail(array->offset, std::string(member) + " has a lower bound other than 0");
    }
    const int rows = array->lengths[0];
    const int columns = array->lengths[1];
    // Must come before the loop, whose index relies on exactly rows times columns elements. The
    // factors are widened first so that the product isn't computed in int.
    if (static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) != array->elements.size()) {
      return Fail(array->offset, std::string(member) + " has a wrong number of elements");
    }
    // Filled aside and moved into out only when complete, so a bad element leaves out as it was.
    LevelMask<T> mask(rows, columns);
    for (int row = 0; row < mask.Rows(); ++row) {
      for (int column = 0; column < mask.Columns(); ++column) {
        const Where where(member, row, column);
        // Elements lie row by row: in a mask 7 columns wide, row 2, column 3 is element 2 * 7 + 3
        // = 17.
        const auto& element =
            array->elements[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                            static_cast<std::size_t>(column)];
        const auto* object = ClassObject(element, elementClass, where);
        if (object == nullptr || !mapElement(*object, where, mask(row, column))) return false;
      }
    }
    out = std::move(mask);
    return true;
  }

  bool MapMission(const MsnrbfValue& value, std::unique_ptr<IMissionInfo>& out) {
    // A level may have no mission record, so null is a success and clears the target.
    if (value.IsNull()) {
      out.reset();
      return true;
    }
    const auto* object = ClassObject(value, {}, Where("MissionInfo"));
    if (object == nullptr) return false;
    const auto className = ClassNameWithoutNamespace(object->ClassName());
    // The class name picks the record, and the record's own member table then decides which
    // members are read and as what kind.
    auto record = CreateMissionInfo(className);
    if (!record) return Fail(object->offset, "MissionInfo is of unknown class " + std::string(className));
    for (const auto& member : record->Members()) {
      const Where where(className, member.name);
      // Starts from the record's current value for two reasons: the alternative it holds selects
      // the reader below, and a numbers slot that stores only one of its two fields keeps the
      // default of the other.
      MissionMemberValue parsed = member.value;
      const bool ok = Optional(*object, member.name, member.property, [&](const MsnrbfValue& stored) {
        if (auto* type = std::get_if<MissionType>(&parsed)) return Enum(stored, where, *type);
        if (auto* count = std::get_if<std::int32_t>(&parsed)) return Int(stored, where, *count);
        if (auto* flag = std::get_if<bool>(&parsed)) return Boolean(stored, where, *flag);
        return Numbers(stored, where, std::get<CollectNumbersInfo>(parsed));
      });
      if (!ok) return false;
      // Runs for absent members too and then writes back the value the record already had. The
      // alternative is still the one Members() gave, so the kind fits.
      record->SetMember(member.name, parsed);
    }
    out = std::move(record);
    return true;
  }

  bool MapLevel(const MsnrbfObject& root, LevelInfo& info) {
    const auto name = ClassNameWithoutNamespace(root.ClassName());
    // The layout is tested as well as the kind, since FindMember reads the member names through it
    // without a test.
    if (root.kind != MsnrbfObject::Kind::Class || !root.layout || name != "LevelInfo") {
      return Fail(root.offset,
                  "the root object is " +
                      (root.layout ? WithArticle(name) + " record" : std::string("not a record")) +
                      ", not a LevelInfo");
    }
    auto int32 = [&](std::string_view member, std::int32_t& out) {
      return Optional(root, member, {}, [&](const MsnrbfValue& v) { return Int(v, Where(member), out); });
    };
    auto boolean = [&](std::string_view member, bool& out) {
      return Optional(root, member, {}, [&](const MsnrbfValue& v) { return Boolean(v, Where(member), out); });
    };
    // Members are looked up by name, so their order in the file doesn't matter. The order here
    // only decides which error is reported when several members are bad, as the chain stops at the
    // first.
    return int32("Level", info.Level) && int32("Star1", info.Star1) && int32("Star2", info.Star2) &&
           int32("Star3", info.Star3) && int32("Moves", info.Moves) &&
           Optional(root, "Mission", {},
                    [&](const MsnrbfValue& v) { return Enum(v, Where("Mission"), info.Mission); }) &&
           Optional(root, "MissionInfo", {},
                    [&](const MsnrbfValue& v) { return MapMission(v, info.MissionInfo); }) &&
           int32("MaxNumber", info.MaxNumber) && int32("BoardHeight", info.BoardHeight) &&
           int32("BoardWidth", info.BoardWidth) &&
           Optional(root, "CellsMask", {},
                    [&](const MsnrbfValue& v) {
                      return Mask(v, "CellInfo", "CellsMask", info.CellsMask,
                                  [this](const MsnrbfObject& o, const Where& w, CellInfo& c) {
                                    return MapCell(o, w, c);
                                  });
                    }) &&
           Optional(root, "ItemsMask", {},
                    [&](const MsnrbfValue& v) {
                      return Mask(v, "ItemInfo", "ItemsMask", info.ItemsMask,
                                  [this](const MsnrbfObject& o, const Where& w, ItemInfo& i) {
                                    return MapItem(o, w, i);
                                  });
                    }) &&
           int32("BackgrondIndex", info.BackgrondIndex) &&
           Optional(root, "LevelHardnessRate", {},
                    [&](const MsnrbfValue& v) {
                      return Float(v, Where("LevelHardnessRate"), info.LevelHardnessRate);
                    }) &&
           int32("LevelHardnessRateCount", info.LevelHardnessRateCount) &&
           Optional(root, "Hardness", {},
                    [&](const MsnrbfValue& v) { return Enum(v, Where("Hardness"), info.Hardness); }) &&
           boolean("BombLineLocked", info.BombLineLocked) && boolean("CrossLocked", info.CrossLocked) &&
           boolean("ColorBombLocked", info.ColorBombLocked);
  }

  const MsnrbfGraph& graph_;
  std::optional<MsnrbfError> error_;
};

// Builds the graph of a LevelInfo the way .NET lays it out: one shared layout per class, enums and
// structs as value-type objects, the root first. Used by LevelCodec::ToGraph only.
class GraphBuilder {
 public:
  // Agrees with nextId_, which also starts at 1, so the first object to take an id is the root.
  GraphBuilder() { graph_.rootId = 1; }

  // Moves the graph out, so the builder is spent afterwards.
  MsnrbfGraph Take() { return std::move(graph_); }

  // The one layout of a class (every object of a class shares it, as the stream does).
  std::shared_ptr<const MsnrbfClassLayout> Layout(const std::string& name, std::vector<std::string> names,
                                                  std::vector<MsnrbfMemberType> types) {
    for (const auto& layout : layouts_) {
      // Member types are compared too, not just the class name, so one layout is shared only by
      // objects that match it in full. All CellInfo records of a mask thus point at a single
      // layout.
      if (layout->className == name && layout->memberNames == names && layout->memberTypes == types)
        return layout;
    }
    auto layout = std::make_shared<const MsnrbfClassLayout>(
        MsnrbfClassLayout{name, std::string(LevelCodec::kLibraryName), std::move(names), std::move(types)});
    layouts_.push_back(layout);
    return layout;
  }

  // A class object with the given id (a fresh one when 0); returns the reference to it.
  MsnrbfValue AddClass(const std::string& name, bool valueType, std::vector<std::string> names,
                       std::vector<MsnrbfMemberType> types, std::vector<MsnrbfValue> values,
                       std::int32_t id = 0) {
    MsnrbfObject object;
    object.kind = MsnrbfObject::Kind::Class;
    // 0 asks for a fresh id, which works because numbering starts at 1. Only the root passes an id
    // of its own.
    object.id = id != 0 ? id : nextId_++;
    object.valueType = valueType;
    object.layout = Layout(name, std::move(names), std::move(types));
    object.members = std::move(values);
    // Copied before the object is moved into the graph, since the reference returned below needs
    // it.
    const auto objectId = object.id;
    graph_.Add(std::move(object));
    return MsnrbfValue::Reference(objectId);
  }

  static MsnrbfMemberType ClassType(std::string name) {
    return MsnrbfMemberType::Class(std::move(name), std::string(LevelCodec::kLibraryName));
  }

  MsnrbfValue EnumValue(std::string typeName, std::int32_t value) {
    // Each use adds an object of its own, even for equal values, and returns a reference to it.
    // GraphMapper::Enum reads this form back through value__.
    return AddClass(std::move(typeName), true, {"value__"},
                    {MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int32)}, {MsnrbfValue::Int32(value)});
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
    // Each pass appends one name, one type and one value, which keeps the three lists aligned by
    // index; a new kind of member must add to both types and values.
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
        // The remaining alternative is the numbers slot, so a further alternative in
        // MissionMemberValue needs a branch above this one or std::get would throw.
        types.push_back(ClassType("CollectNumbersInfo"));
        values.push_back(Numbers(std::get<CollectNumbersInfo>(member.value)));
      }
    }
    return AddClass(std::string(record.ClassName()), false, std::move(names), std::move(types),
                    std::move(values));
  }

  template <typename T, typename ElementValue>
  MsnrbfValue Mask(const LevelMask<T>& mask, const std::string& elementClass, ElementValue elementValue) {
    MsnrbfObject array;
    array.kind = MsnrbfObject::Kind::Array;
    // Taken before the elements are built, so the array's id is lower than theirs although it is
    // added after them. If 7 is next, the array gets 7, the first cell's type 8 and the cell
    // itself 9.
    array.id = nextId_++;
    array.arrayKind = NrbfArrayKind::Rectangular;
    // Rows come first, and the elements must follow row by row, because GraphMapper::Mask computes
    // its index that way.
    array.lengths = {mask.Rows(), mask.Columns()};
    array.elementType = ClassType(elementClass);
    array.elements.reserve(mask.Cells().size());
    for (const auto& cell : mask.Cells()) array.elements.push_back(elementValue(cell));
    const auto id = array.id;
    graph_.Add(std::move(array));
    return MsnrbfValue::Reference(id);
  }

  MsnrbfValue Cell(const CellInfo& cell) {
    // Names, types and values must stay in the same order. The enum's object is created while the
    // arguments are evaluated, so it takes its id before the cell does.
    return AddClass(
        "CellInfo", true, {"Type", "Health", "IsOpen", "HasDragItem"},
        {ClassType("CellType"), MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int16),
         MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean),
         MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean)},
        {EnumValue("CellType", static_cast<std::int32_t>(cell.Type)), MsnrbfValue::Int16(cell.Health),
         MsnrbfValue::Boolean(cell.IsOpen), MsnrbfValue::Boolean(cell.HasDragItem)});
  }

  MsnrbfValue Item(const ItemInfo& item) {
    const auto int16 = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int16);
    // Type goes out as a bare Int16 and not as an enum object, matching MapItem, so the -1 of an
    // empty position can be stored.
    return AddClass("ItemInfo", true, {"Number", "Type"}, {int16, int16},
                    {MsnrbfValue::Int16(item.Number), MsnrbfValue::Int16(item.Type)});
  }

  void Level(const LevelInfo& info) {
    const auto int32 = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int32);
    const auto boolean = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean);
    // The root takes id 1: reserve it before the members add their objects.
    const auto rootId = nextId_++;
    std::vector<std::string> names(kLevelInfoMemberNames.begin(), kLevelInfoMemberNames.end());
    // Must follow the order of kLevelInfoMemberNames and of the values below, 19 entries each;
    // nothing here checks that they agree. The mission's type is the class of its record, or the
    // interface name when the level has none.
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
    // A level without a mission record stores null, which MapMission reads back as no record.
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

    // The root is added last, because its values are references that exist only once the members
    // have been built, but under the id reserved at the start.
    AddClass("LevelInfo", false, std::move(names), std::move(types), std::move(values), rootId);
    graph_.rootId = rootId;
  }

 private:
  MsnrbfGraph graph_;
  std::int32_t nextId_ = 1;
  std::vector<std::shared_ptr<const MsnrbfClassLayout>> layouts_;
};

}  // namespace

MsnrbfResult<LevelInfo> LevelCodec::Decode(std::span<const std::uint8_t> bytes) {
  auto graph = MsnrbfReader::Read(bytes);
  // A failure to read the stream is passed on with its own offset; mapping starts only from a
  // complete graph.
  if (!graph) return graph.Error();
  return FromGraph(graph.Value());
}

MsnrbfResult<LevelInfo> LevelCodec::FromGraph(const MsnrbfGraph& graph) {
  // GraphMapper::Map dereferences the root, so this test has to come first.
  if (graph.Root() == nullptr) return MsnrbfError{0, "the stream has no root object"};
  return GraphMapper(graph).Map();
}

std::optional<float> LevelCodec::NarrowToSingle(double value) {
  // Infinities and NaN exist as Singles too, so they pass through and aren't treated as too large.
  if (!std::isfinite(value)) return static_cast<float>(value);
  constexpr double kLargest = std::numeric_limits<float>::max();
  // Values up to half a step above the largest Single round down to it.
  constexpr double kHalfStep = 0x1p103;
  // Singles just below the largest lie 2^104 apart, so half a step is 2^103. Exactly half a step
  // above is refused as well, since rounding to even would give infinity there. For example,
  // 3.5e38 has no Single.
  if (std::fabs(value) >= kLargest + kHalfStep) return std::nullopt;
  // The limit is returned explicitly because C++ leaves the cast of a double beyond the float
  // range undefined. 3.4028235e38 lies slightly above the largest Single and comes back as that
  // Single, with its sign kept.
  if (std::fabs(value) > kLargest) return static_cast<float>(value > 0 ? kLargest : -kLargest);
  return static_cast<float>(value);
}

MsnrbfGraph LevelCodec::ToGraph(const LevelInfo& info) {
  GraphBuilder builder;
  builder.Level(info);
  return builder.Take();
}

MsnrbfResult<std::vector<std::uint8_t>> LevelCodec::Encode(const LevelInfo& info) {
  // Building the graph reports no errors of its own, so a failure here comes from the writer and
  // is returned as it is.
  return MsnrbfWriter::Write(ToGraph(info));
}

}  // namespace velvoria
