/*
 * Turns the bytes of an MS-NRBF stream into an object graph, or into an error with the byte offset
 * of the first problem. Read builds one Parser per call, which reads the header and then loops
 * over top-level records until MessageEnd. Class and array records recurse for the values they
 * hold, and whatever defines an object goes through NewObject into graph_. The methods share a
 * cursor, a value count and tables of libraries and class layouts, so records must be read in
 * stream order. References may point forward, so they are checked at the end.
 */
#include "game/msnrbf/MsnrbfReader.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velvoria {

namespace {

// Bytes a primitive of this type needs at least (Char and Decimal vary in length).
std::size_t MinimumSize(NrbfPrimitiveType type) {
  // ReadElements divides the bytes left by this result, so it must never be 0 or more than the
  // real encoding takes. The default of 1 is exact for Boolean, Byte and SByte, and a lower bound
  // for Char and for Decimal, whose length prefix alone takes a byte.
  switch (type) {
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
      return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
      return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
      return 8;
    default:
      return 1;
  }
}

// MS-NRBF leaves code 4 unassigned and gives 17 and 18 to Null and String, which ReadPrimitive has
// no case for. Checking here lets ReadPrimitiveType cast the byte to the enum without producing an
// unexpected value.
bool IsValuePrimitive(std::uint8_t code) {
  return code >= 1 && code <= 16 && code != 4;
}

// One pass over a stream: reads records into the graph, checking every count against the bytes left.
// Every Read* returns false after recording the first failure in error_. Used by MsnrbfReader::Read.
class Parser {
 public:
  // The span is not copied, so the bytes must outlive the parser. Strings are copied out of it, so
  // the finished graph does not point into the input.
  Parser(std::span<const std::uint8_t> bytes, const MsnrbfReader::Limits& limits)
      : in_(bytes), limits_(limits) {}

  // Good for one call only: it moves graph_ out. A false result from ReadStream must have gone
  // through Fail, because error_ is dereferenced without a check.
  MsnrbfResult<MsnrbfGraph> Run() {
    if (!ReadStream()) return *error_;
    return std::move(graph_);
  }

 private:
  bool Fail(std::size_t at, std::string message) {
    // The first error wins, so the reported offset is the innermost one even if a caller further
    // up were to fail as well. Returning false lets callers write return Fail(...).
    if (!error_) error_ = MsnrbfError{at, std::move(message)};
    return false;
  }
  // Relies on pos_ never passing in_.size(); otherwise the unsigned subtraction would wrap to a
  // huge number and disable the length checks built on it.
  std::size_t Remaining() const { return in_.size() - pos_; }

  // Checks without consuming anything. Comparing against Remaining() instead of adding count to
  // pos_ means a large count cannot overflow.
  bool Need(std::size_t count, const char* what) {
    if (Remaining() >= count) return true;
    return Fail(pos_, std::string("truncated: ") + what + " needs " + std::to_string(count) + " byte" +
                          (count == 1 ? "" : "s") + ", " + std::to_string(Remaining()) + " left");
  }

  bool ReadU8(std::uint8_t& out, const char* what) {
    if (!Need(1, what)) return false;
    out = in_[pos_++];
    return true;
  }

  bool ReadRaw(std::uint64_t& out, std::size_t size, const char* what) {
    if (!Need(size, what)) return false;
    out = 0;
    // Assembles the bytes little-endian whatever the host order: E8 03 gives 0xE8 | 0x03 << 8 =
    // 1000. The size must be at most 8, or the shift would exceed the width of the result.
    for (std::size_t i = 0; i < size; ++i) out |= static_cast<std::uint64_t>(in_[pos_ + i]) << (8 * i);
    pos_ += size;
    return true;
  }

  bool ReadI32(std::int32_t& out, const char* what) {
    std::uint64_t raw = 0;
    if (!ReadRaw(raw, 4, what)) return false;
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
    return true;
  }

  // A count that must be 0 or more and no larger than `perItem` bytes per item allow.
  bool ReadCount(std::int32_t& out, const char* what, std::size_t perItem) {
    // Keeps the offset of the count itself, so that an error points at the damaged number and not
    // at the bytes after it.
    const auto at = pos_;
    if (!ReadI32(out, what)) return false;
    if (out < 0) return Fail(at, std::string(what) + " is negative (" + std::to_string(out) + ")");
    // Divides instead of multiplying so the test cannot overflow. With 10 bytes left and perItem
    // 4, a count of 2 passes and 3 fails. A perItem of 0 turns the test off; array lengths use
    // that, since one short null-run record can stand for many elements, and their callers test
    // maxValues instead.
    if (perItem > 0 && static_cast<std::size_t>(out) > Remaining() / perItem) {
      return Fail(at, "truncated or damaged: " + std::string(what) + " " + std::to_string(out) +
                          " is more than the " + std::to_string(Remaining()) + " bytes left can hold");
    }
    return true;
  }

  static bool ValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      const auto lead = static_cast<unsigned char>(text[i]);
      std::size_t length = 0;
      std::uint32_t code = 0;
      if (lead < 0x80) {
        ++i;
        continue;
      } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
      } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
      } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
      } else {
        return false;
      }
      // Stops a sequence cut off by the end of the text before the loop below would read past it.
      if (i + length > text.size()) return false;
      for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        code = (code << 6) | (next & 0x3F);
      }
      // Indexed by sequence length, the smallest code point that really needs that many bytes. It
      // refuses overlong forms: C0 80 decodes to 0, which is below 0x80. The same test refuses
      // UTF-16 surrogates and anything above 0x10FFFF.
      const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
      if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
      i += length;
    }
    return true;
  }

  // LengthPrefixedString: a 7-bit variable-length byte count, then that many UTF-8 bytes.
  bool ReadString(std::string& out, const char* what) {
    const auto at = pos_;
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      std::uint8_t part = 0;
      if (!ReadU8(part, what)) return false;
      // The fifth byte may add only three bits, 28 + 3 = 31, and the mask also covers its
      // continuation bit. The loop therefore ends at this byte at the latest, and the shift never
      // reaches 32.
      if (shift == 28 && (part & 0xF8) != 0) {
        return Fail(at, std::string("the length of ") + what + " does not fit 31 bits");
      }
      // Low seven bits come first: AC 02 gives 0x2C + (2 << 7) = 300.
      length |= static_cast<std::uint32_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    // Tested before the assign, so a forged length cannot cause a large allocation or a read
    // beyond the input.
    if (length > Remaining()) {
      return Fail(at, std::string("truncated: ") + what + " of " + std::to_string(length) + " bytes, " +
                          std::to_string(Remaining()) + " left");
    }
    out.assign(reinterpret_cast<const char*>(in_.data() + pos_), length);
    if (!ValidUtf8(out)) return Fail(at, std::string(what) + " is not valid UTF-8");
    pos_ += length;
    return true;
  }

  bool CountValues(std::size_t count, std::size_t at) {
    // values_ never exceeds the limit, so the subtraction cannot wrap, and a huge count cannot
    // overflow a sum. NewObject draws on the same budget, so an object defined in place costs two:
    // one for the value that holds it and one for itself.
    if (count > limits_.maxValues - values_) {
      return Fail(at, "more than " + std::to_string(limits_.maxValues) + " values in the stream");
    }
    values_ += count;
    return true;
  }

  bool ReadPrimitiveType(NrbfPrimitiveType& out, const char* what) {
    const auto at = pos_;
    std::uint8_t code = 0;
    if (!ReadU8(code, what)) return false;
    if (!IsValuePrimitive(code)) return Fail(at, "invalid primitive type " + std::to_string(code));
    out = static_cast<NrbfPrimitiveType>(code);
    return true;
  }

  bool ReadPrimitive(NrbfPrimitiveType type, MsnrbfValue& out) {
    const auto at = pos_;
    // Clears whatever the caller's value held, so that fields this type does not use keep their
    // defaults. Signed types, Boolean, Byte and Char land in integer, UInt16 to UInt64 in
    // unsignedInteger, Single and Double in real, and Decimal in text. The writer picks the same
    // fields, so both sides must change together.
    out = MsnrbfValue{};
    out.kind = MsnrbfValue::Kind::Primitive;
    out.primitive = type;
    out.offset = at;
    std::uint64_t raw = 0;
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        if (!ReadRaw(raw, 1, "a Boolean")) return false;
        if (raw > 1) return Fail(at, "Boolean value " + std::to_string(raw) + " is neither 0 nor 1");
        out.integer = static_cast<std::int64_t>(raw);
        return true;
      case NrbfPrimitiveType::Byte:
        if (!ReadRaw(raw, 1, "a Byte")) return false;
        out.integer = static_cast<std::int64_t>(raw);
        return true;
      case NrbfPrimitiveType::SByte:
        if (!ReadRaw(raw, 1, "an SByte")) return false;
        // The narrowing cast brings back the sign: byte FE becomes -2. Int16 and Int32 do the same
        // at their own widths.
        out.integer = static_cast<std::int8_t>(raw);
        return true;
      case NrbfPrimitiveType::Int16:
        if (!ReadRaw(raw, 2, "an Int16")) return false;
        out.integer = static_cast<std::int16_t>(raw);
        return true;
      case NrbfPrimitiveType::UInt16:
        if (!ReadRaw(raw, 2, "a UInt16")) return false;
        out.unsignedInteger = raw;
        return true;
      case NrbfPrimitiveType::Int32:
        if (!ReadRaw(raw, 4, "an Int32")) return false;
        out.integer = static_cast<std::int32_t>(static_cast<std::uint32_t>(raw));
        return true;
      case NrbfPrimitiveType::UInt32:
        if (!ReadRaw(raw, 4, "a UInt32")) return false;
        out.unsignedInteger = raw;
        return true;
      case NrbfPrimitiveType::Single:
        if (!ReadRaw(raw, 4, "a Single")) return false;
        // Every finite float is exactly representable as a double, so the writer's cast back to
        // float restores the same number.
        out.real = static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(raw)));
        return true;
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime:
        // TimeSpan and DateTime stay raw 64-bit numbers, so whatever a DateTime packs into its
        // upper bits survives until it is written again.
        if (!ReadRaw(raw, 8, "a 64-bit value")) return false;
        out.integer = static_cast<std::int64_t>(raw);
        return true;
      case NrbfPrimitiveType::UInt64:
        if (!ReadRaw(raw, 8, "a UInt64")) return false;
        out.unsignedInteger = raw;
        return true;
      case NrbfPrimitiveType::Double:
        if (!ReadRaw(raw, 8, "a Double")) return false;
        out.real = std::bit_cast<double>(raw);
        return true;
      case NrbfPrimitiveType::Char: {
        std::uint8_t lead = 0;
        if (!ReadU8(lead, "a Char")) return false;
        // The lead byte tells how many continuation bytes follow. A stray continuation byte such
        // as 80 falls into the last case, and ValidUtf8 then refuses it if three more bytes are
        // there to look at.
        const std::size_t extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : 3;
        if (!Need(extra, "a Char")) return false;
        const std::string_view text(reinterpret_cast<const char*>(in_.data() + at), extra + 1);
        if (!ValidUtf8(text)) return Fail(at, "Char is not a valid UTF-8 character");
        // Keeps the payload bits of the lead byte: 0x3F >> 2 is 0x0F for a three-byte character.
        // E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC. ReadU8 has already stepped over
        // the lead, so pos_ is at the first continuation byte.
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (std::size_t k = 0; k < extra; ++k) code = (code << 6) | (in_[pos_ + k] & 0x3F);
        pos_ += extra;
        out.integer = code;
        return true;
      }
      case NrbfPrimitiveType::Decimal:
        // A Decimal travels as a length-prefixed string and is kept as text without being checked
        // for being a number.
        return ReadString(out.text, "a Decimal");
      default:
        return Fail(at, "invalid primitive type " + std::to_string(static_cast<int>(type)));
    }
  }

  bool ReadLibrary(std::size_t at) {
    std::int32_t id = 0;
    std::string name;
    if (!ReadI32(id, "a BinaryLibrary id") || !ReadString(name, "a library name")) return false;
    if (!libraries_.emplace(id, std::move(name)).second) {
      return Fail(at, "library id " + std::to_string(id) + " is defined twice");
    }
    return true;
  }

  bool LibraryName(std::int32_t id, std::size_t at, std::string& out) {
    const auto it = libraries_.find(id);
    // Unlike object references, library ids cannot point forward: the name is copied into the
    // layout or type at once, so the BinaryLibrary record must already have been read.
    if (it == libraries_.end()) {
      return Fail(at,
                  "library id " + std::to_string(id) + " is not defined by an earlier BinaryLibrary record");
    }
    out = it->second;
    return true;
  }

  bool ReadLibraryId(std::string& out) {
    const auto at = pos_;
    std::int32_t id = 0;
    return ReadI32(id, "a library id") && LibraryName(id, at, out);
  }

  bool ReadClassInfo(std::int32_t& id, MsnrbfClassLayout& layout) {
    std::int32_t count = 0;
    // One byte per member is the least a name can take, namely its length prefix. That bounds the
    // resize below by the bytes left.
    if (!ReadI32(id, "an object id") || !ReadString(layout.className, "a class name") ||
        !ReadCount(count, "member count", 1)) {
      return false;
    }
    layout.memberNames.resize(static_cast<std::size_t>(count));
    for (auto& name : layout.memberNames) {
      if (!ReadString(name, "a member name")) return false;
    }
    return true;
  }

  // The additional info that follows a BinaryType byte.
  bool ReadTypeInfo(NrbfBinaryType binaryType, MsnrbfMemberType& out) {
    out = MsnrbfMemberType{};
    out.binaryType = binaryType;
    switch (binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        return ReadPrimitiveType(out.primitive, "a primitive type");
      case NrbfBinaryType::SystemClass:
        return ReadString(out.className, "a system class name");
      case NrbfBinaryType::Class:
        return ReadString(out.className, "a class name") && ReadLibraryId(out.library);
      // The other kinds are followed by no extra information.
      default:
        return true;
    }
  }

  bool ReadBinaryType(NrbfBinaryType& out) {
    const auto at = pos_;
    std::uint8_t code = 0;
    if (!ReadU8(code, "a binary type")) return false;
    if (code > 7) return Fail(at, "invalid binary type " + std::to_string(code));
    out = static_cast<NrbfBinaryType>(code);
    return true;
  }

  bool ReadMemberTypes(MsnrbfClassLayout& layout) {
    // The stream holds the kind bytes of all members first and then the extra information of all
    // members, so the two loops cannot be merged.
    std::vector<NrbfBinaryType> kinds(layout.memberNames.size());
    for (auto& kind : kinds) {
      if (!ReadBinaryType(kind)) return false;
    }
    layout.memberTypes.resize(kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (!ReadTypeInfo(kinds[i], layout.memberTypes[i])) return false;
    }
    return true;
  }

  // Reserves `id` for the object read at `at`; duplicate and zero ids are refused.
  MsnrbfObject* NewObject(std::int32_t id, std::size_t at, MsnrbfObject::Kind kind) {
    if (id == 0) {
      Fail(at, "object id 0 is not allowed");
      return nullptr;
    }
    // The budget is charged before the insertion, so a stream over the limit adds no further
    // object.
    if (!CountValues(1, at)) return nullptr;
    const auto [it, added] = graph_.objects.try_emplace(id);
    if (!added) {
      Fail(at, "object id " + std::to_string(id) + " is defined twice");
      return nullptr;
    }
    auto& object = it->second;
    object.kind = kind;
    object.id = id;
    object.offset = at;
    // Callers keep this pointer while nested records insert more objects, so graph_.objects must
    // be a container that does not move its elements on insertion.
    return &object;
  }

  bool ReadMembers(MsnrbfObject& object, const std::shared_ptr<const MsnrbfClassLayout>& shared,
                   std::size_t depth) {
    const auto& layout = *shared;
    object.layout = shared;
    object.members.reserve(layout.memberNames.size());
    for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
      MsnrbfValue value;
      // An empty memberTypes means the record carried no types. A null type then makes ReadValue
      // expect a full record for each member.
      const MsnrbfMemberType* type = layout.memberTypes.empty() ? nullptr : &layout.memberTypes[i];
      if (!ReadValue(type, depth, value)) return false;
      object.members.push_back(std::move(value));
    }
    return true;
  }

  bool ReadClassRecord(NrbfRecordType type, std::size_t at, std::size_t depth, std::int32_t& id) {
    std::shared_ptr<const MsnrbfClassLayout> shared;
    if (type == NrbfRecordType::ClassWithId) {
      std::int32_t metadataId = 0;
      if (!ReadI32(id, "an object id")) return false;
      const auto metadataAt = pos_;
      if (!ReadI32(metadataId, "a metadata id")) return false;
      // The metadata id is the object id of an earlier class record. The layout pointer is shared,
      // not copied, so many objects of one class hold a single layout.
      const auto it = layouts_.find(metadataId);
      if (it == layouts_.end()) {
        return Fail(metadataAt, "ClassWithId refers to object " + std::to_string(metadataId) +
                                    ", which no earlier class record defines");
      }
      shared = it->second;
    } else {
      MsnrbfClassLayout layout;
      if (!ReadClassInfo(id, layout)) return false;
      const bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                         type == NrbfRecordType::ClassWithMembersAndTypes;
      if (typed && !ReadMemberTypes(layout)) return false;
      const bool inLibrary =
          type == NrbfRecordType::ClassWithMembers || type == NrbfRecordType::ClassWithMembersAndTypes;
      // The library id comes after the member types, so this has to stay below ReadMemberTypes.
      if (inLibrary && !ReadLibraryId(layout.library)) return false;
      shared = std::make_shared<const MsnrbfClassLayout>(std::move(layout));
    }
    auto* object = NewObject(id, at, MsnrbfObject::Kind::Class);
    if (object == nullptr) return false;
    // Registered before the members are read, because a member defined in place may be a
    // ClassWithId that names this very object. ClassWithId objects are registered too, so a later
    // record may use their ids as metadata.
    layouts_.emplace(id, shared);
    return ReadMembers(*object, shared, depth);
  }

  // Elements of an array: bare values for a primitive element type, records otherwise.
  bool ReadElements(MsnrbfObject& object, const MsnrbfMemberType* elementType, std::uint64_t total,
                    std::size_t depth) {
    if (elementType != nullptr && elementType->binaryType == NrbfBinaryType::Primitive) {
      const auto size = MinimumSize(elementType->primitive);
      // The elements are known to fit before the resize below. With 100 bytes left, at most 25
      // Int32 values pass. For Char and Decimal this is only a lower bound, and ReadPrimitive
      // checks again as it goes.
      if (total > Remaining() / size) {
        return Fail(pos_, "truncated: an array of " + std::to_string(total) + " " +
                              std::string(PrimitiveTypeName(elementType->primitive)) + " values needs " +
                              std::to_string(total * size) + " bytes, " + std::to_string(Remaining()) +
                              " left");
      }
      if (!CountValues(static_cast<std::size_t>(total), pos_)) return false;
      object.elements.resize(static_cast<std::size_t>(total));
      for (auto& element : object.elements) {
        if (!ReadPrimitive(elementType->primitive, element)) return false;
      }
      return true;
    }
    // Each record takes at least one byte, so beyond the bytes left only null runs can add
    // elements. Capping the reserve keeps a large declared length from allocating memory up front.
    object.elements.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total, Remaining())));
    while (object.elements.size() < total) {
      const auto at = pos_;
      MsnrbfValue value;
      std::uint32_t nullRun = 0;
      if (!ReadRecordValue(depth, value, &nullRun)) return false;
      // nullRun stays 0 for an ordinary record, which fills one element. With 10 elements declared
      // and 7 present, a run of 4 fails, since 4 > 3.
      const std::uint64_t count = nullRun > 0 ? nullRun : 1;
      if (count > total - object.elements.size()) {
        return Fail(at, "a run of " + std::to_string(count) + " nulls overruns the array's " +
                            std::to_string(total) + " elements");
      }
      if (nullRun > 0) {
        // ReadRecordValue has already counted the run as one value, so only the rest is added
        // here, before the insert allocates.
        if (!CountValues(nullRun - 1, at)) return false;
        object.elements.insert(object.elements.end(), nullRun, value);
      } else {
        object.elements.push_back(std::move(value));
      }
    }
    return true;
  }

  bool ReadBinaryArray(std::size_t at, std::size_t depth, std::int32_t& id) {
    std::uint8_t kindCode = 0;
    std::int32_t rank = 0;
    if (!ReadI32(id, "an object id")) return false;
    const auto kindAt = pos_;
    if (!ReadU8(kindCode, "an array kind")) return false;
    if (kindCode > 5) return Fail(kindAt, "invalid array kind " + std::to_string(kindCode));
    const auto kind = static_cast<NrbfArrayKind>(kindCode);
    const auto rankAt = pos_;
    if (!ReadI32(rank, "an array rank")) return false;
    const bool multi = kind == NrbfArrayKind::Rectangular || kind == NrbfArrayKind::RectangularOffset;
    // Only the rectangular kinds may have several dimensions; for the others the rank must be
    // exactly 1. The upper limit also bounds the vector of lengths below.
    if (rank < 1 || rank > limits_.maxRank || (!multi && rank != 1)) {
      return Fail(rankAt, "invalid rank " + std::to_string(rank) + " for this kind of array");
    }
    std::vector<std::int32_t> lengths(static_cast<std::size_t>(rank));
    std::uint64_t total = 1;
    for (auto& length : lengths) {
      if (!ReadCount(length, "an array length", 0)) return false;
      total *= static_cast<std::uint64_t>(length);
      // Testing after each factor keeps the product from overflowing: total is at most maxValues
      // before it is multiplied by a length below 2^31. A dimension of 0 makes the total 0, while
      // the remaining lengths are still read.
      if (total > limits_.maxValues) {
        return Fail(rankAt, "an array of more than " + std::to_string(limits_.maxValues) + " elements");
      }
    }
    std::vector<std::int32_t> lowerBounds;
    if (kind == NrbfArrayKind::SingleOffset || kind == NrbfArrayKind::JaggedOffset ||
        kind == NrbfArrayKind::RectangularOffset) {
      lowerBounds.resize(lengths.size());
      for (auto& bound : lowerBounds) {
        if (!ReadI32(bound, "an array lower bound")) return false;
      }
    }
    MsnrbfMemberType elementType;
    NrbfBinaryType binaryType{};
    if (!ReadBinaryType(binaryType) || !ReadTypeInfo(binaryType, elementType)) return false;
    auto* object = NewObject(id, at, MsnrbfObject::Kind::Array);
    if (object == nullptr) return false;
    object->arrayKind = kind;
    object->lengths = std::move(lengths);
    object->lowerBounds = std::move(lowerBounds);
    object->elementType = elementType;
    return ReadElements(*object, &elementType, total, depth);
  }

  bool ReadSingleArray(NrbfRecordType type, std::size_t at, std::size_t depth, std::int32_t& id) {
    std::int32_t length = 0;
    if (!ReadI32(id, "an object id")) return false;
    const auto lengthAt = pos_;
    if (!ReadCount(length, "an array length", 0)) return false;
    MsnrbfMemberType elementType;
    if (type == NrbfRecordType::ArraySinglePrimitive) {
      elementType.binaryType = NrbfBinaryType::Primitive;
      if (!ReadPrimitiveType(elementType.primitive, "an element type")) return false;
    } else {
      // These records imply their element type, so it is filled in here. ReadElements and users of
      // the graph then see the same shape as for a BinaryArray.
      elementType.binaryType =
          type == NrbfRecordType::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
    }
    if (static_cast<std::uint64_t>(length) > limits_.maxValues) {
      return Fail(lengthAt, "an array of more than " + std::to_string(limits_.maxValues) + " elements");
    }
    auto* object = NewObject(id, at, MsnrbfObject::Kind::Array);
    if (object == nullptr) return false;
    object->arrayKind = NrbfArrayKind::Single;
    object->lengths = {length};
    object->elementType = elementType;
    return ReadElements(*object, &elementType, static_cast<std::uint64_t>(length), depth);
  }

  // A record that defines an object (class, array or string), at any depth. `id` receives its id.
  bool ReadObjectRecord(NrbfRecordType type, std::size_t at, std::size_t depth, std::int32_t& id) {
    // Top-level records start at 0 and each record inside another adds one, so with a limit of 64
    // the 65th nested level fails. This bounds the recursion and with it the stack.
    if (depth > limits_.maxDepth) {
      return Fail(at, "records nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
    }
    switch (type) {
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
        return ReadClassRecord(type, at, depth, id);
      case NrbfRecordType::BinaryObjectString: {
        std::string text;
        if (!ReadI32(id, "an object id") || !ReadString(text, "a string")) return false;
        auto* object = NewObject(id, at, MsnrbfObject::Kind::String);
        if (object == nullptr) return false;
        object->text = std::move(text);
        return true;
      }
      case NrbfRecordType::BinaryArray:
        return ReadBinaryArray(at, depth, id);
      // DefinesObject has let through only the three single-dimension array records besides the
      // cases above. A code added there needs its own case here.
      default:
        return ReadSingleArray(type, at, depth, id);
    }
  }

  static bool DefinesObject(std::uint8_t code) {
    return (code >= 1 && code <= 7) || (code >= 15 && code <= 17);
  }

  // The last branch covers known records in the wrong place, such as a MessageEnd where a value is
  // due; `where` completes that sentence.
  std::string UnexpectedRecord(std::uint8_t code, const char* where) {
    if (code == 21 || code == 22) return "remoting record " + std::to_string(code) + " in a level file";
    if (code > 22 || (code > 17 && code < 21)) return "unknown record type " + std::to_string(code);
    return "record type " + std::to_string(code) + " is not allowed " + where;
  }

  // A value held as a record: an object defined in place, a reference, a null (or, inside an array, a
  // run of nulls, whose length goes to *nullRun) or a boxed primitive. Libraries may come first.
  bool ReadRecordValue(std::size_t depth, MsnrbfValue& out, std::uint32_t* nullRun) {
    for (;;) {
      const auto at = pos_;
      std::uint8_t code = 0;
      if (!ReadU8(code, "a record")) return false;
      // Reset on each turn, so the offset is that of the value and not of a library before it.
      // ObjectNull below returns this value as it is, so a default MsnrbfValue has to mean null.
      out = MsnrbfValue{};
      out.offset = at;
      if (code == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) {
        if (!ReadLibrary(at)) return false;
        continue;
      }
      if (!CountValues(1, at)) return false;
      if (DefinesObject(code)) {
        std::int32_t id = 0;
        if (!ReadObjectRecord(static_cast<NrbfRecordType>(code), at, depth + 1, id)) return false;
        out.kind = MsnrbfValue::Kind::Reference;
        out.reference = id;
        return true;
      }
      switch (static_cast<NrbfRecordType>(code)) {
        case NrbfRecordType::MemberReference: {
          std::int32_t id = 0;
          if (!ReadI32(id, "a referenced id")) return false;
          out.kind = MsnrbfValue::Kind::Reference;
          out.reference = id;
          // Noted for the check at the end of ReadStream, since the object may be defined later.
          // Objects defined in place need no entry, because NewObject has just added them.
          references_.emplace_back(id, at);
          return true;
        }
        case NrbfRecordType::ObjectNull:
          return true;
        case NrbfRecordType::MemberPrimitiveTyped: {
          NrbfPrimitiveType type{};
          if (!ReadPrimitiveType(type, "a primitive type")) return false;
          if (!ReadPrimitive(type, out)) return false;
          // ReadPrimitive set the offset to the payload; for a boxed value it is moved back to the
          // start of its record.
          out.offset = at;
          return true;
        }
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple: {
          // Class members pass a null pointer, because a run could not be spread over members of
          // different types.
          if (nullRun == nullptr) return Fail(at, "a run of nulls outside an array");
          std::int32_t count = 0;
          if (code == static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256)) {
            std::uint8_t small = 0;
            if (!ReadU8(small, "a null count")) return false;
            count = small;
          } else if (!ReadI32(count, "a null count")) {
            return false;
          }
          // A run of 0 must be refused: ReadElements takes a nullRun of 0 to mean an ordinary
          // value and would add one element.
          if (count < 1) return Fail(at, "a run of " + std::to_string(count) + " nulls");
          *nullRun = static_cast<std::uint32_t>(count);
          return true;
        }
        default:
          return Fail(at, UnexpectedRecord(code, "as a value"));
      }
    }
  }

  // A member value: bare for a Primitive member, a record otherwise (also when the layout has no types).
  bool ReadValue(const MsnrbfMemberType* type, std::size_t depth, MsnrbfValue& out) {
    if (type != nullptr && type->binaryType == NrbfBinaryType::Primitive) {
      // Bare values bypass ReadRecordValue, so they are counted here. Other members are counted
      // there, and counting them here as well would charge them twice.
      if (!CountValues(1, pos_)) return false;
      return ReadPrimitive(type->primitive, out);
    }
    return ReadRecordValue(depth, out, nullptr);
  }

  bool ReadHeader() {
    std::uint8_t code = 0;
    if (!ReadU8(code, "the stream header")) return false;
    if (code != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
      return Fail(0, "not an MS-NRBF stream: it starts with record type " + std::to_string(code) +
                         " instead of a stream header");
    }
    std::int32_t headerId = 0;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    if (!ReadI32(graph_.rootId, "the root id") || !ReadI32(headerId, "the header id")) return false;
    const auto versionAt = pos_;
    if (!ReadI32(major, "the major version") || !ReadI32(minor, "the minor version")) return false;
    if (major != 1 || minor != 0) {
      return Fail(versionAt,
                  "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    }
    return true;
  }

  bool ReadStream() {
    if (!ReadHeader()) return false;
    for (;;) {
      const auto at = pos_;
      if (Remaining() == 0) return Fail(at, "truncated: the stream ends before its MessageEnd record");
      std::uint8_t code = 0;
      if (!ReadU8(code, "a record")) return false;
      if (code == static_cast<std::uint8_t>(NrbfRecordType::MessageEnd)) break;
      if (code == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) {
        if (!ReadLibrary(at)) return false;
        continue;
      }
      if (!DefinesObject(code)) return Fail(at, UnexpectedRecord(code, "at the top level"));
      std::int32_t id = 0;
      if (!ReadObjectRecord(static_cast<NrbfRecordType>(code), at, 0, id)) return false;
    }
    // MessageEnd must be the last byte. Leftover data is treated as damage, not ignored.
    if (Remaining() != 0) {
      return Fail(pos_, std::to_string(Remaining()) + " bytes follow the MessageEnd record");
    }
    // Runs only now because a reference may come before its object.
    for (const auto& [id, at] : references_) {
      if (graph_.Find(id) == nullptr) {
        return Fail(at, "reference to object " + std::to_string(id) + ", which the stream never defines");
      }
    }
    if (graph_.Root() == nullptr) {
      // Offset 1 is where the root id stands, right after the header's record type byte.
      return Fail(1, "the root object " + std::to_string(graph_.rootId) + " is never defined");
    }
    return true;
  }

  std::span<const std::uint8_t> in_;
  MsnrbfReader::Limits limits_;
  std::size_t pos_ = 0;
  std::size_t values_ = 0;
  MsnrbfGraph graph_;
  std::optional<MsnrbfError> error_;
  std::map<std::int32_t, std::string> libraries_;
  // Keyed by object id, for ClassWithId to look up.
  std::map<std::int32_t, std::shared_ptr<const MsnrbfClassLayout>> layouts_;
  // Referenced id and the offset of the reference, for the error message.
  std::vector<std::pair<std::int32_t, std::size_t>> references_;
};

}  // namespace

MsnrbfResult<MsnrbfGraph> MsnrbfReader::Read(std::span<const std::uint8_t> bytes) {
  return Read(bytes, Limits{});
}

MsnrbfResult<MsnrbfGraph> MsnrbfReader::Read(std::span<const std::uint8_t> bytes, const Limits& limits) {
  return Parser(bytes, limits).Run();
}

}  // namespace velvoria
