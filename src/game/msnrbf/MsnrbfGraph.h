#pragma once
// The generic object graph of an MS-NRBF stream (the .NET binary serialisation format level files use):
// class records, arrays and strings keyed by object id, with member values that are primitives, nulls or
// references. MsnrbfReader builds it from bytes, MsnrbfWriter turns it back into bytes, and LevelCodec
// maps it to and from LevelInfo.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velvoria {

// Record kinds (the first byte of every record).
enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class NrbfPrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class NrbfArrayKind : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// Why a stream could not be read (or a graph not mapped or written): the byte offset of the part that
// failed and what was wrong there.
struct MsnrbfError {
  std::size_t offset = 0;
  std::string message;

  // "offset 123: <message>"
  std::string Describe() const;
};

// A value or the error that prevented it.
template <typename T>
class MsnrbfResult {
 public:
  MsnrbfResult(T value) : state_(std::move(value)) {}
  MsnrbfResult(MsnrbfError error) : state_(std::move(error)) {}

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  T& Value() { return std::get<0>(state_); }
  const T& Value() const { return std::get<0>(state_); }
  const MsnrbfError& Error() const { return std::get<1>(state_); }

 private:
  std::variant<T, MsnrbfError> state_;
};

// The declared type of a class member or of array elements: the BinaryType and its additional info.
struct MsnrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                                  // SystemClass and Class
  std::string library;                                    // Class: the library's name

  static MsnrbfMemberType Primitive(NrbfPrimitiveType type);
  static MsnrbfMemberType Class(std::string name, std::string library);
  auto operator<=>(const MsnrbfMemberType&) const = default;
};

// One member or element value.
struct MsnrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };

  Kind kind = Kind::Null;
  NrbfPrimitiveType primitive = NrbfPrimitiveType::None;
  // Primitive payload: signed kinds, Boolean (0/1), Char (code point), TimeSpan and DateTime in
  // `integer`; the unsigned kinds in `unsignedInteger`; Single and Double in `real`; Decimal in `text`.
  std::int64_t integer = 0;
  std::uint64_t unsignedInteger = 0;
  double real = 0.0;
  std::string text;
  // Reference: the id of the object in the graph.
  std::int32_t reference = 0;
  // Where the value starts in the stream it was read from (0 for values built in memory).
  std::size_t offset = 0;

  static MsnrbfValue Null();
  static MsnrbfValue Boolean(bool value);
  static MsnrbfValue Int16(std::int16_t value);
  static MsnrbfValue Int32(std::int32_t value);
  static MsnrbfValue Single(float value);
  static MsnrbfValue Reference(std::int32_t id);

  bool IsNull() const { return kind == Kind::Null; }
  bool IsReference() const { return kind == Kind::Reference; }
  // The value as a signed 64-bit integer, for any integral primitive that fits (Boolean excluded).
  std::optional<std::int64_t> AsInteger() const;
  // The value of a Single or Double.
  std::optional<double> AsReal() const;
  std::optional<bool> AsBoolean() const;
  // "Int32", "Single", "null", "reference"... for messages.
  std::string Describe() const;

  bool operator==(const MsnrbfValue& other) const;  // compares kind and payload, not offsets
};

// The layout a class record declares: the class, its library and its members. Every object of the
// class in a stream shares one layout (ClassWithId records reuse the first record's).
struct MsnrbfClassLayout {
  std::string className;
  std::string library;  // empty for a system class
  std::vector<std::string> memberNames;
  std::vector<MsnrbfMemberType> memberTypes;  // empty when the record carried no type information

  bool operator==(const MsnrbfClassLayout&) const = default;
};

// A class record, an array or a string of the graph.
struct MsnrbfObject {
  enum class Kind : std::uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  std::int32_t id = 0;
  std::size_t offset = 0;
  // Written inline where it is used (a boxed value type: enum or struct), not by reference.
  bool valueType = false;

  // Class: the shared layout and the member values in layout order.
  std::shared_ptr<const MsnrbfClassLayout> layout;
  std::vector<MsnrbfValue> members;

  // Array: shape, element type and the elements in row-major order.
  NrbfArrayKind arrayKind = NrbfArrayKind::Single;
  std::vector<std::int32_t> lengths;
  std::vector<std::int32_t> lowerBounds;
  MsnrbfMemberType elementType;
  std::vector<MsnrbfValue> elements;

  // String: its text.
  std::string text;

  // The class name (empty for arrays and strings).
  const std::string& ClassName() const;
  // The member called `name`, or null.
  const MsnrbfValue* Member(std::string_view name) const;
};

// The whole graph: every object by id and the id of the root.
class MsnrbfGraph {
 public:
  std::int32_t rootId = 0;
  std::map<std::int32_t, MsnrbfObject> objects;

  const MsnrbfObject* Find(std::int32_t id) const;
  const MsnrbfObject* Root() const { return Find(rootId); }
  // The object a value refers to, or null for a value that is not a reference to a known object.
  const MsnrbfObject* Resolve(const MsnrbfValue& value) const;
  // Adds an object under its id; false if the id is taken.
  bool Add(MsnrbfObject object);
};

// A class name without its namespace ("Game.Levels.LevelInfo" and "LevelInfo" both give "LevelInfo").
std::string_view ClassNameWithoutNamespace(std::string_view name);
// The name of a primitive type, for messages.
std::string_view PrimitiveTypeName(NrbfPrimitiveType type);
// "an Int32", "a Boolean": a name with its indefinite article, for messages.
std::string WithArticle(std::string_view name);

}  // namespace velvoria
