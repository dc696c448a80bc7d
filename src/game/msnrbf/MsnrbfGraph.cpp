/*
 * Builds, reads and looks up the values and objects that make up a parsed .NET binary stream, and
 * words them for messages. The factories start from a default value or type and fill just the
 * fields their kind uses; the As... readers check kind and primitive type before touching a
 * payload field, and give no value on a mismatch instead of converting. Lookups start from an id:
 * Resolve turns a reference value into an id for Find, and Member then picks a value out of the
 * object by pairing layout names with member values by position.
 */
#include "game/msnrbf/MsnrbfGraph.h"

#include <bit>

namespace velvoria {

std::string MsnrbfError::Describe() const {
  return "offset " + std::to_string(offset) + ": " + message;
}

MsnrbfMemberType MsnrbfMemberType::Primitive(NrbfPrimitiveType type) {
  MsnrbfMemberType result;
  result.binaryType = NrbfBinaryType::Primitive;
  result.primitive = type;
  return result;
}

// The primitive field stays None here, as className and library stay empty in Primitive(); the
// defaulted comparison covers every field, so a stray value in an unused one would make equal
// types differ.
MsnrbfMemberType MsnrbfMemberType::Class(std::string name, std::string library) {
  MsnrbfMemberType result;
  result.binaryType = NrbfBinaryType::Class;
  result.className = std::move(name);
  result.library = std::move(library);
  return result;
}

MsnrbfValue MsnrbfValue::Null() {
  return MsnrbfValue{};
}

MsnrbfValue MsnrbfValue::Boolean(bool value) {
  MsnrbfValue result;
  result.kind = Kind::Primitive;
  result.primitive = NrbfPrimitiveType::Boolean;
  result.integer = value ? 1 : 0;
  return result;
}

MsnrbfValue MsnrbfValue::Int16(std::int16_t value) {
  MsnrbfValue result;
  result.kind = Kind::Primitive;
  result.primitive = NrbfPrimitiveType::Int16;
  result.integer = value;
  return result;
}

MsnrbfValue MsnrbfValue::Int32(std::int32_t value) {
  MsnrbfValue result;
  result.kind = Kind::Primitive;
  result.primitive = NrbfPrimitiveType::Int32;
  result.integer = value;
  return result;
}

MsnrbfValue MsnrbfValue::Single(float value) {
  MsnrbfValue result;
  result.kind = Kind::Primitive;
  result.primitive = NrbfPrimitiveType::Single;
  // Widening a float to double is exact, so casting back gives the same number.
  result.real = static_cast<double>(value);
  return result;
}

MsnrbfValue MsnrbfValue::Reference(std::int32_t id) {
  MsnrbfValue result;
  result.kind = Kind::Reference;
  result.reference = id;
  return result;
}

std::optional<std::int64_t> MsnrbfValue::AsInteger() const {
  if (kind != Kind::Primitive) return std::nullopt;
  switch (primitive) {
    // Byte is read from the signed field along with the signed kinds; just the three wider
    // unsigned types use unsignedInteger.
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte:
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::Int64:
      return integer;
    case NrbfPrimitiveType::UInt16:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::UInt64:
      // Only a UInt64 can fail this: 9223372036854775807 passes, one more gives no value rather
      // than a negative number.
      if (unsignedInteger > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<std::int64_t>(unsignedInteger);
    // Boolean, Char, TimeSpan and DateTime also live in the integer field but are refused here.
    default:
      return std::nullopt;
  }
}

std::optional<double> MsnrbfValue::AsReal() const {
  if (kind != Kind::Primitive) return std::nullopt;
  if (primitive != NrbfPrimitiveType::Single && primitive != NrbfPrimitiveType::Double) return std::nullopt;
  return real;
}

std::optional<bool> MsnrbfValue::AsBoolean() const {
  if (kind != Kind::Primitive || primitive != NrbfPrimitiveType::Boolean) return std::nullopt;
  return integer != 0;
}

std::string MsnrbfValue::Describe() const {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Reference:
      return "an object reference";
    case Kind::Primitive:
      break;
  }
  return WithArticle(PrimitiveTypeName(primitive));
}

// Reals are compared by bit pattern, so a NaN equals an identical NaN, while 0.0 and -0.0 differ.
bool MsnrbfValue::operator==(const MsnrbfValue& other) const {
  return kind == other.kind && primitive == other.primitive && integer == other.integer &&
         unsignedInteger == other.unsignedInteger &&
         std::bit_cast<std::uint64_t>(real) == std::bit_cast<std::uint64_t>(other.real) &&
         text == other.text && reference == other.reference;
}

const std::string& MsnrbfObject::ClassName() const {
  // The function returns a reference, so the empty name needs storage that outlives the call.
  static const std::string none;
  return layout ? layout->className : none;
}

const MsnrbfValue* MsnrbfObject::Member(std::string_view name) const {
  if (!layout) return nullptr;
  // Stops at the shorter list, so an object with fewer values than its layout has names is not
  // read past its end.
  for (std::size_t i = 0; i < layout->memberNames.size() && i < members.size(); ++i) {
    if (layout->memberNames[i] == name) return &members[i];
  }
  return nullptr;
}

const MsnrbfObject* MsnrbfGraph::Find(std::int32_t id) const {
  const auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

const MsnrbfObject* MsnrbfGraph::Resolve(const MsnrbfValue& value) const {
  if (!value.IsReference()) return nullptr;
  return Find(value.reference);
}

bool MsnrbfGraph::Add(MsnrbfObject object) {
  // The id is copied first because arguments are evaluated in no fixed order, and the move could
  // otherwise come before the read.
  const auto id = object.id;
  return objects.emplace(id, std::move(object)).second;
}

std::string_view ClassNameWithoutNamespace(std::string_view name) {
  // A plus sign separates a nested class from its outer one, so "Game.Outer+Inner" gives "Inner".
  // The result is a view into the caller's text and must not outlive it.
  const auto cut = name.find_last_of(".+");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

std::string WithArticle(std::string_view name) {
  const bool vowel =
      !name.empty() && std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(name);
}

std::string_view PrimitiveTypeName(NrbfPrimitiveType type) {
  switch (type) {
    case NrbfPrimitiveType::Boolean:
      return "Boolean";
    case NrbfPrimitiveType::Byte:
      return "Byte";
    case NrbfPrimitiveType::Char:
      return "Char";
    case NrbfPrimitiveType::Decimal:
      return "Decimal";
    case NrbfPrimitiveType::Double:
      return "Double";
    case NrbfPrimitiveType::Int16:
      return "Int16";
    case NrbfPrimitiveType::Int32:
      return "Int32";
    case NrbfPrimitiveType::Int64:
      return "Int64";
    case NrbfPrimitiveType::SByte:
      return "SByte";
    case NrbfPrimitiveType::Single:
      return "Single";
    case NrbfPrimitiveType::TimeSpan:
      return "TimeSpan";
    case NrbfPrimitiveType::DateTime:
      return "DateTime";
    case NrbfPrimitiveType::UInt16:
      return "UInt16";
    case NrbfPrimitiveType::UInt32:
      return "UInt32";
    case NrbfPrimitiveType::UInt64:
      return "UInt64";
    case NrbfPrimitiveType::Null:
      return "Null";
    case NrbfPrimitiveType::String:
      return "String";
    // None and numbers without an enumerator, such as 4, end up at the fallback text.
    case NrbfPrimitiveType::None:
      break;
  }
  return "unknown primitive";
}

}  // namespace velvoria
