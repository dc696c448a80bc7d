/*
 * Serialises an object graph to MS-NRBF bytes, or returns an error with the output position
 * reached. Write runs one Emitter, which writes the header and root and then works through a queue
 * of referenced objects. Values written along the way either appear in place, as strings and value
 * types do, or become a reference whose target joins the queue. Object and library ids come from
 * one shared counter, so the order of calls decides the numbers in the output. Libraries must be
 * written before the record that names them, as the reader accepts only ids it has already seen.
 */
#include "game/msnrbf/MsnrbfWriter.h"

#include <bit>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velvoria {

namespace {

// Equal to the reader's default maxDepth and counted the same way, so in-place nesting accepted
// here also passes there. Raising one calls for raising the other.
constexpr std::size_t kMaxInlineDepth = 64;

// One pass over a graph: writes the root, then the queued referenced objects in first-reference order,
// numbering objects as .NET does. Every method returns false after recording the first failure.
// Used by MsnrbfWriter::Write.
class Emitter {
 public:
  // Keeps a reference, so the graph must outlive the emitter.
  explicit Emitter(const MsnrbfGraph& graph) : graph_(graph) {}

  MsnrbfResult<std::vector<std::uint8_t>> Run() {
    const auto* root = graph_.Root();
    if (root == nullptr) return MsnrbfError{0, "the graph has no root object"};
    // The counter starts at 1, so the root gets stream id 1. Ids from the graph are not reused;
    // streamIds_ maps them to new ones.
    const auto rootId = nextId_++;
    streamIds_[root->id] = rootId;
    U8(static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
    // Root id, header id and version 1.0, in the order ReadHeader expects.
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
    queue_.push_back(root->id);
    while (!queue_.empty() && !error_) {
      const auto id = queue_.front();
      queue_.pop_front();
      // Only ids already found in the graph are queued, so Find cannot return null here. The depth
      // starts again at 0, so a long chain of references does not count as nesting.
      WriteObject(*graph_.Find(id), streamIds_[id], 0);
    }
    if (error_) return *error_;
    U8(static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
    return std::move(out_);
  }

 private:
  bool Fail(std::string message) {
    if (!error_) error_ = MsnrbfError{out_.size(), std::move(message)};
    return false;
  }

  void U8(std::uint8_t value) { out_.push_back(value); }
  void Raw(std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  void I32(std::int32_t value) { Raw(static_cast<std::uint32_t>(value), 4); }
  void String(const std::string& text) {
    // Mirrors ReadString: 300 is written as AC 02, the low seven bits with the continuation bit
    // and then the rest. The do loop still writes one 00 byte for an empty string.
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t part = length & 0x7F;
      length >>= 7;
      if (length != 0) part |= 0x80;
      U8(part);
    } while (length != 0);
    out_.insert(out_.end(), text.begin(), text.end());
  }

  // Each continuation byte carries six bits and the lead byte the rest: 0x20AC becomes E2 82 AC.
  void Utf8(std::uint32_t code) {
    if (code < 0x80) {
      U8(static_cast<std::uint8_t>(code));
    } else if (code < 0x800) {
      U8(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
      U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      U8(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
      U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    } else {
      U8(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
      U8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
      U8(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }
  }

  bool Primitive(NrbfPrimitiveType type, const MsnrbfValue& value) {
    // The type comes from the layout or array while the value carries its own. A mismatch must
    // fail, because the reader would use the declared type and lose its place in the stream.
    if (value.kind != MsnrbfValue::Kind::Primitive || value.primitive != type) {
      return Fail("expected " + WithArticle(PrimitiveTypeName(type)) + ", found " + value.Describe());
    }
    // Conversion to unsigned keeps the two's complement bits and Raw then takes the low bytes, so
    // an Int16 of -2 becomes FE FF.
    const auto bits = static_cast<std::uint64_t>(value.integer);
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        U8(value.integer != 0 ? 1 : 0);
        return true;
      case NrbfPrimitiveType::Byte:
      case NrbfPrimitiveType::SByte:
        Raw(bits, 1);
        return true;
      case NrbfPrimitiveType::Int16:
        Raw(bits, 2);
        return true;
      case NrbfPrimitiveType::Int32:
        Raw(bits, 4);
        return true;
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime:
        Raw(bits, 8);
        return true;
      case NrbfPrimitiveType::UInt16:
        Raw(value.unsignedInteger, 2);
        return true;
      case NrbfPrimitiveType::UInt32:
        Raw(value.unsignedInteger, 4);
        return true;
      case NrbfPrimitiveType::UInt64:
        Raw(value.unsignedInteger, 8);
        return true;
      case NrbfPrimitiveType::Single:
        Raw(std::bit_cast<std::uint32_t>(static_cast<float>(value.real)), 4);
        return true;
      case NrbfPrimitiveType::Double:
        Raw(std::bit_cast<std::uint64_t>(value.real), 8);
        return true;
      case NrbfPrimitiveType::Char:
        if (value.integer < 0 || value.integer > 0x10FFFF) return Fail("a Char outside Unicode");
        Utf8(static_cast<std::uint32_t>(value.integer));
        return true;
      case NrbfPrimitiveType::Decimal:
        String(value.text);
        return true;
      default:
        return Fail("cannot write primitive type " + std::to_string(static_cast<int>(type)));
    }
  }

  void EnsureLibrary(const std::string& name) {
    // An empty name stands for a system class, which has no library record. A name already seen
    // keeps its first id and is not written again.
    if (name.empty() || libraryIds_.count(name) != 0) return;
    const auto id = nextId_++;
    libraryIds_[name] = id;
    U8(static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
    I32(id);
    String(name);
  }

  // Every library the object's record names: its own and those of its member or element types.
  void EnsureLibraries(const MsnrbfObject& object) {
    if (object.kind == MsnrbfObject::Kind::Class && object.layout) {
      EnsureLibrary(object.layout->library);
      for (const auto& type : object.layout->memberTypes) {
        if (type.binaryType == NrbfBinaryType::Class) EnsureLibrary(type.library);
      }
    } else if (object.kind == MsnrbfObject::Kind::Array &&
               object.elementType.binaryType == NrbfBinaryType::Class) {
      EnsureLibrary(object.elementType.library);
    }
  }

  void TypeInfo(const MsnrbfMemberType& type) {
    switch (type.binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        U8(static_cast<std::uint8_t>(type.primitive));
        break;
      case NrbfBinaryType::SystemClass:
        String(type.className);
        break;
      case NrbfBinaryType::Class:
        String(type.className);
        // EnsureLibraries must have run for the object first: operator[] would quietly insert id 0
        // for an unknown name, which no library record defines.
        I32(libraryIds_[type.library]);
        break;
      default:
        break;
    }
  }

  bool WriteObject(const MsnrbfObject& object, std::int32_t streamId, std::size_t depth) {
    // Value types are written in place on each reference, so a cycle made of them would recurse
    // forever without this limit. Cycles through ordinary objects end at the streamIds_ lookup in
    // RecordValue.
    if (depth > kMaxInlineDepth) return Fail("value-type objects nested too deeply (a cycle?)");
    // Must stay ahead of the record type byte, since a library record cannot stand in the middle
    // of another record.
    EnsureLibraries(object);
    switch (object.kind) {
      case MsnrbfObject::Kind::String:
        U8(static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString));
        I32(streamId);
        String(object.text);
        return true;
      case MsnrbfObject::Kind::Array:
        return WriteArray(object, streamId, depth);
      case MsnrbfObject::Kind::Class:
        break;
    }
    if (!object.layout) return Fail("a class object without a layout");
    const auto& layout = *object.layout;
    const bool typed = !layout.memberTypes.empty();
    // Members are matched to names and types by index, so the sizes have to agree before anything
    // is indexed.
    if (layout.memberNames.size() != object.members.size() ||
        (typed && layout.memberTypes.size() != object.members.size())) {
      return Fail("class " + layout.className + " has mismatched member names, types and values");
    }
    // After the first object of a class, later ones carry just their own id and that of the first,
    // not the names and types again.
    if (const auto known = KnownLayout(object.layout)) {
      U8(static_cast<std::uint8_t>(NrbfRecordType::ClassWithId));
      I32(streamId);
      I32(*known);
    } else {
      const bool system = layout.library.empty();
      NrbfRecordType record =
          typed ? (system ? NrbfRecordType::SystemClassWithMembersAndTypes
                          : NrbfRecordType::ClassWithMembersAndTypes)
                : (system ? NrbfRecordType::SystemClassWithMembers : NrbfRecordType::ClassWithMembers);
      U8(static_cast<std::uint8_t>(record));
      I32(streamId);
      String(layout.className);
      I32(static_cast<std::int32_t>(layout.memberNames.size()));
      for (const auto& name : layout.memberNames) String(name);
      if (typed) {
        for (const auto& type : layout.memberTypes) U8(static_cast<std::uint8_t>(type.binaryType));
        // A separate loop, because the reader expects all the kind bytes before any extra
        // information.
        for (const auto& type : layout.memberTypes) TypeInfo(type);
      }
      if (!system) I32(libraryIds_[layout.library]);
      // Recorded before the members are written, so a member of the same class written in place
      // can already refer to it. The reader registers layouts at the same point.
      layouts_.emplace_back(object.layout, streamId);
    }
    for (std::size_t i = 0; i < object.members.size(); ++i) {
      const bool bare = typed && layout.memberTypes[i].binaryType == NrbfBinaryType::Primitive;
      if (bare ? !Primitive(layout.memberTypes[i].primitive, object.members[i])
               : !RecordValue(object.members[i], depth)) {
        if (error_)
          error_->message =
              "member " + layout.memberNames[i] + " of " + layout.className + ": " + error_->message;
        return false;
      }
    }
    return true;
  }

  // The stream id of the first record written with this layout (the same object or an equal one).
  std::optional<std::int32_t> KnownLayout(const std::shared_ptr<const MsnrbfClassLayout>& layout) const {
    // Pointer comparison comes first because it is cheap and matches objects that share a layout,
    // as those read from ClassWithId records do. The second loop finds equal layouts held in
    // separate objects.
    for (const auto& [known, id] : layouts_) {
      if (known == layout) return id;
    }
    for (const auto& [known, id] : layouts_) {
      if (*known == *layout) return id;
    }
    return std::nullopt;
  }

  bool WriteArray(const MsnrbfObject& array, std::int32_t streamId, std::size_t depth) {
    std::uint64_t total = 1;
    for (const auto length : array.lengths) total *= static_cast<std::uint64_t>(length < 0 ? 0 : length);
    // The empty test is needed since the product of no lengths is 1, which would let a single
    // element pass without any dimension.
    if (array.lengths.empty() || total != array.elements.size()) {
      return Fail("an array whose lengths do not match its elements");
    }
    const bool offsets = array.arrayKind == NrbfArrayKind::SingleOffset ||
                         array.arrayKind == NrbfArrayKind::JaggedOffset ||
                         array.arrayKind == NrbfArrayKind::RectangularOffset;
    if (offsets && array.lowerBounds.size() != array.lengths.size()) {
      return Fail("an array without a lower bound per dimension");
    }
    // Arrays go out as BinaryArray whichever array record they were read from, so a stream that is
    // read and written again may differ in its bytes.
    U8(static_cast<std::uint8_t>(NrbfRecordType::BinaryArray));
    I32(streamId);
    U8(static_cast<std::uint8_t>(array.arrayKind));
    I32(static_cast<std::int32_t>(array.lengths.size()));
    for (const auto length : array.lengths) I32(length);
    if (offsets) {
      for (const auto bound : array.lowerBounds) I32(bound);
    }
    U8(static_cast<std::uint8_t>(array.elementType.binaryType));
    TypeInfo(array.elementType);
    if (array.elementType.binaryType == NrbfBinaryType::Primitive) {
      for (const auto& element : array.elements) {
        if (!Primitive(array.elementType.primitive, element)) return false;
      }
      return true;
    }
    // Consecutive nulls are folded into one record: 3 take two bytes and 300 take five. 255 is the
    // most a one-byte count can hold. Nulls are folded only in arrays, as the reader refuses runs
    // among class members.
    for (std::size_t i = 0; i < array.elements.size();) {
      std::size_t nulls = 0;
      while (i + nulls < array.elements.size() && array.elements[i + nulls].IsNull()) ++nulls;
      if (nulls == 0) {
        if (!RecordValue(array.elements[i], depth)) return false;
        ++i;
        continue;
      }
      if (nulls == 1) {
        U8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNull));
      } else if (nulls < 256) {
        U8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256));
        U8(static_cast<std::uint8_t>(nulls));
      } else {
        U8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple));
        I32(static_cast<std::int32_t>(nulls));
      }
      i += nulls;
    }
    return true;
  }

  // A value written as a record: null, boxed primitive, an inline value type or a reference.
  bool RecordValue(const MsnrbfValue& value, std::size_t depth) {
    switch (value.kind) {
      case MsnrbfValue::Kind::Null:
        U8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNull));
        return true;
      case MsnrbfValue::Kind::Primitive:
        U8(static_cast<std::uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
        U8(static_cast<std::uint8_t>(value.primitive));
        return Primitive(value.primitive, value);
      case MsnrbfValue::Kind::Reference:
        break;
    }
    const auto* target = graph_.Find(value.reference);
    if (target == nullptr)
      return Fail("reference to object " + std::to_string(value.reference) + ", not in the graph");
    if (target->valueType) {
      // Looks redundant, as WriteObject calls it too, but here it gives new libraries their ids
      // before the object draws its own. Without it the numbering would change.
      EnsureLibraries(*target);
      // Value types get negative ids and no entry in streamIds_, so they are never the target of a
      // MemberReference and are written again for each use.
      return WriteObject(*target, -(nextId_++), depth + 1);
    }
    const auto known = streamIds_.find(target->id);
    if (known != streamIds_.end()) {
      U8(static_cast<std::uint8_t>(NrbfRecordType::MemberReference));
      I32(known->second);
      return true;
    }
    const auto id = nextId_++;
    // Assigned before the target is written, so later references, including those in a cycle, find
    // the id and do not queue the object twice.
    streamIds_[target->id] = id;
    // A string appears in place where it is first referenced; later uses are references to it.
    if (target->kind == MsnrbfObject::Kind::String) return WriteObject(*target, id, depth + 1);
    U8(static_cast<std::uint8_t>(NrbfRecordType::MemberReference));
    I32(id);
    queue_.push_back(target->id);
    return true;
  }

  const MsnrbfGraph& graph_;
  std::vector<std::uint8_t> out_;
  std::optional<MsnrbfError> error_;
  std::int32_t nextId_ = 1;
  std::map<std::string, std::int32_t> libraryIds_;
  // Graph id to stream id, filled when an object is first referenced, which may be well before it
  // is written.
  std::map<std::int32_t, std::int32_t> streamIds_;
  std::deque<std::int32_t> queue_;
  std::vector<std::pair<std::shared_ptr<const MsnrbfClassLayout>, std::int32_t>> layouts_;
};

}  // namespace

MsnrbfResult<std::vector<std::uint8_t>> MsnrbfWriter::Write(const MsnrbfGraph& graph) {
  return Emitter(graph).Run();
}

}  // namespace velvoria
