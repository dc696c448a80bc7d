/*
 * Tests MsnrbfReader with well-formed streams put together by hand, damaged ones that must fail
 * with a known message at a known byte, and whole level files that are cut short or altered and
 * sent through LevelCodec. The Stream builder collects the bytes, MsnrbfReader::Read turns them
 * into a graph, and the tests walk that graph by member name and Resolve. ObjectMemberRoot stops
 * just where a member value is due, so a case can place its bad record there. Expected offsets are
 * counted from what these helpers emit, so a change to a helper's output moves them.
 */
#include "game/msnrbf/MsnrbfReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "TestLevels.h"
#include "game/model/LevelCodec.h"

namespace velvoria {
namespace {

// Builds MS-NRBF streams byte by byte for the reader tests, so each case shows the records it holds.
// Used by the tests in this file.
class Stream {
 public:
  // Returns the stream itself so that writes can be chained in the order of the bytes.
  Stream& U8(std::uint8_t value) {
    bytes.push_back(value);
    return *this;
  }
  Stream& Record(NrbfRecordType type) { return U8(static_cast<std::uint8_t>(type)); }
  Stream& I16(std::int16_t value) { return Raw(static_cast<std::uint16_t>(value), 2); }
  Stream& I32(std::int32_t value) { return Raw(static_cast<std::uint32_t>(value), 4); }
  Stream& I64(std::int64_t value) { return Raw(static_cast<std::uint64_t>(value), 8); }
  // Emits the low byte first, as MS-NRBF is little-endian. The signed callers cast to the unsigned
  // type of the same width first: I16(-300) becomes 0xFED4 and is written as D4 FE.
  Stream& Raw(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) U8(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  // The length prefix counts bytes, not characters, in groups of seven bits with the lowest group
  // first; the high bit says that another group follows. A length of 200 gives C8 01. The do-while
  // makes an empty string still write one zero byte.
  Stream& Str(const std::string& text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t part = length & 0x7F;
      length >>= 7;
      U8(length != 0 ? part | 0x80 : part);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Writes 17 bytes: the tag, then root id at offset 1, header id at 5, major version at 9 and
  // minor version at 13. Literal offsets in the damaged cases rely on this.
  Stream& Header(std::int32_t root = 1) {
    return Record(NrbfRecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
  }
  // Takes 9 bytes with the default name: tag, four-byte id, length byte and three letters. A class
  // record naming this id has to come later in the stream.
  Stream& Library(std::int32_t id, const std::string& name = "Lib") {
    return Record(NrbfRecordType::BinaryLibrary).I32(id).Str(name);
  }
  // ClassWithMembersAndTypes with primitive Int32 members only.
  Stream& IntClass(std::int32_t id, const std::string& name, const std::vector<std::string>& members,
                   std::int32_t library = 2) {
    Record(NrbfRecordType::ClassWithMembersAndTypes)
        .I32(id)
        .Str(name)
        .I32(static_cast<std::int32_t>(members.size()));
    // The metadata goes in separate passes: all names, then all binary type tags (0 is Primitive),
    // then all primitive type codes, then the library id. Member values are left to the caller,
    // who appends one I32 per member right after this call.
    for (const auto& member : members) Str(member);
    for (std::size_t i = 0; i < members.size(); ++i) U8(0);
    for (std::size_t i = 0; i < members.size(); ++i) U8(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
    return I32(library);
  }
  Stream& End() { return Record(NrbfRecordType::MessageEnd); }

  // Public because the damaged cases take its size before adding a record, which gives the offset
  // that record will start at.
  std::vector<std::uint8_t> bytes;
};

// A class "Root" (id 1) with one member "m" of BinaryType Object, whose value the caller writes next.
Stream ObjectMemberRoot() {
  Stream s;
  s.Header().Library(2);
  s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(1).Str("Root").I32(1).Str("m");
  // An Object member has no extra type information, so the library id follows its tag at once. The
  // stream is now 47 bytes long and the next byte written begins the record for "m".
  s.U8(static_cast<std::uint8_t>(NrbfBinaryType::Object)).I32(2);
  return s;
}

MsnrbfGraph ReadOk(const std::vector<std::uint8_t>& bytes) {
  auto result = MsnrbfReader::Read(bytes);
  // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. After a
  // failure the caller gets an empty graph, which is why the tests check Root() before using it.
  EXPECT_TRUE(result.Ok()) << (result.Ok() ? "" : result.Error().Describe());
  return result.Ok() ? std::move(result.Value()) : MsnrbfGraph{};
}

TEST(MsnrbfReader, ReadsEveryPrimitiveType) {
  Stream s;
  s.Header().Library(2);
  // This order rules the whole test: names, type tags and type codes are written from it in turn,
  // and the raw values below must follow it too, as they carry no tag of their own.
  const std::vector<std::pair<std::string, NrbfPrimitiveType>> members = {
      {"b", NrbfPrimitiveType::Boolean},  {"u8", NrbfPrimitiveType::Byte},
      {"c", NrbfPrimitiveType::Char},     {"m", NrbfPrimitiveType::Decimal},
      {"d", NrbfPrimitiveType::Double},   {"i16", NrbfPrimitiveType::Int16},
      {"i32", NrbfPrimitiveType::Int32},  {"i64", NrbfPrimitiveType::Int64},
      {"s8", NrbfPrimitiveType::SByte},   {"f", NrbfPrimitiveType::Single},
      {"t", NrbfPrimitiveType::TimeSpan}, {"dt", NrbfPrimitiveType::DateTime},
      {"u16", NrbfPrimitiveType::UInt16}, {"u32", NrbfPrimitiveType::UInt32},
      {"u64", NrbfPrimitiveType::UInt64}};
  s.Record(NrbfRecordType::ClassWithMembersAndTypes)
      .I32(1)
      .Str("All")
      .I32(static_cast<std::int32_t>(members.size()));
  for (const auto& member : members) s.Str(member.first);
  for (std::size_t i = 0; i < members.size(); ++i) s.U8(0);
  for (const auto& member : members) s.U8(static_cast<std::uint8_t>(member.second));
  s.I32(2);
  // C3 A9 is one Char in UTF-8, decoding to U+00E9, hence the 0xE9 expected below. The Decimal
  // travels as a length-prefixed string, and the Double as its eight raw IEEE bytes.
  s.U8(1)
      .U8(200)
      .U8(0xC3)
      .U8(0xA9)
      .Str("-12.50")
      .Raw(std::bit_cast<std::uint64_t>(-2.25), 8)
      .I16(-300)
      .I32(-70000);
  // 0xFE is -2 as a signed byte. 1.5 is exact in both float and double, so the Single can be
  // compared without a tolerance.
  s.I64(-5000000000).U8(0xFE).Raw(std::bit_cast<std::uint32_t>(1.5f), 4).I64(1234).I64(5678);
  s.Raw(65535, 2).Raw(4000000000u, 4).Raw(0xFFFFFFFFFFFFFFFFull, 8).End();

  const auto graph = ReadOk(s.bytes);
  const auto* root = graph.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Member("b")->AsBoolean(), true);
  EXPECT_EQ(root->Member("u8")->AsInteger(), 200);
  EXPECT_EQ(root->Member("c")->integer, 0xE9);
  EXPECT_EQ(root->Member("m")->text, "-12.50");
  EXPECT_EQ(root->Member("d")->AsReal(), -2.25);
  EXPECT_EQ(root->Member("i16")->AsInteger(), -300);
  EXPECT_EQ(root->Member("i32")->AsInteger(), -70000);
  EXPECT_EQ(root->Member("i64")->AsInteger(), -5000000000);
  EXPECT_EQ(root->Member("s8")->AsInteger(), -2);
  EXPECT_EQ(root->Member("f")->AsReal(), 1.5);
  EXPECT_EQ(root->Member("t")->integer, 1234);
  EXPECT_EQ(root->Member("dt")->integer, 5678);
  EXPECT_EQ(root->Member("u16")->AsInteger(), 65535);
  EXPECT_EQ(root->Member("u32")->AsInteger(), 4000000000);
  EXPECT_EQ(root->Member("u64")->unsignedInteger, 0xFFFFFFFFFFFFFFFFull);
  // The largest 64-bit unsigned value does not fit a signed 64-bit integer, so AsInteger must
  // yield nothing instead of wrapping to -1.
  EXPECT_FALSE(root->Member("u64")->AsInteger());
}

TEST(MsnrbfReader, ReadsClassRecordKindsAndReusesLayouts) {
  Stream s;
  s.Header().Library(2);
  // Root: ClassWithMembersAndTypes whose members hold, in place, a ClassWithId reusing its own layout's
  // sibling, an untyped ClassWithMembers, a SystemClassWithMembers and a SystemClassWithMembersAndTypes.
  s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(1).Str("Ns.Root").I32(5);
  s.Str("first").Str("second").Str("untyped").Str("system").Str("systemTyped");
  // Binary type tags for the five members: 4 is Class, 2 is Object and 3 is SystemClass.
  s.U8(4).U8(4).U8(2).U8(3).U8(3);
  // Extra type information comes only for members that need it: a Class gives name and library id,
  // a SystemClass just its name, and the Object member "untyped" gives nothing.
  s.Str("Ns.Pair").I32(2).Str("Ns.Pair").I32(2).Str("System.Thing").Str("System.Other");
  s.I32(2);
  s.IntClass(3, "Ns.Pair", {"x", "y"}).I32(10).I32(20);
  // Object 4 borrows the names and types of object 3, so only its values 30 and 40 follow. Object
  // 3 must already have been read for this to work.
  s.Record(NrbfRecordType::ClassWithId).I32(4).I32(3).I32(30).I32(40);
  // This record kind lists names but no types, so the value of "z" must describe itself: the next
  // record carries type code 8 (Int32) ahead of 99.
  s.Record(NrbfRecordType::ClassWithMembers).I32(5).Str("Loose").I32(1).Str("z").I32(2);
  s.Record(NrbfRecordType::MemberPrimitiveTyped).U8(8).I32(99);
  // System classes carry no library id, which is why the layout's library is expected to be empty
  // below.
  s.Record(NrbfRecordType::SystemClassWithMembers).I32(6).Str("System.Thing").I32(1).Str("n");
  s.Record(NrbfRecordType::ObjectNull);
  s.Record(NrbfRecordType::SystemClassWithMembersAndTypes)
      .I32(7)
      .Str("System.Other")
      .I32(1)
      .Str("v")
      .U8(0)
      .U8(1);
  // The layout declares "v" as a primitive Boolean, so its value is one bare byte without a record
  // tag.
  s.U8(1);
  s.End();

  const auto graph = ReadOk(s.bytes);
  const auto* root = graph.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ClassName(), "Ns.Root");
  EXPECT_EQ(root->layout->library, "Lib");
  const auto* second = graph.Resolve(*root->Member("second"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ClassName(), "Ns.Pair");
  EXPECT_EQ(second->Member("y")->AsInteger(), 40);
  const auto* untyped = graph.Resolve(*root->Member("untyped"));
  ASSERT_NE(untyped, nullptr);
  EXPECT_TRUE(untyped->layout->memberTypes.empty());
  EXPECT_EQ(untyped->Member("z")->AsInteger(), 99);
  const auto* system = graph.Resolve(*root->Member("system"));
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->layout->library.empty());
  EXPECT_TRUE(system->Member("n")->IsNull());
  EXPECT_EQ(graph.Resolve(*root->Member("systemTyped"))->Member("v")->AsBoolean(), true);
  EXPECT_EQ(ClassNameWithoutNamespace(root->ClassName()), "Root");
}

TEST(MsnrbfReader, ReadsEveryArrayKindAndResolvesForwardReferences) {
  Stream s;
  s.Header().Library(2);
  s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(1).Str("Holder").I32(5);
  s.Str("ints").Str("objects").Str("strings").Str("grid").Str("jagged");
  // 7 is PrimitiveArray, 5 ObjectArray, 6 StringArray and 2 Object. Of these only PrimitiveArray
  // needs extra information, the Int32 code written next.
  s.U8(7).U8(5).U8(6).U8(2).U8(2);
  s.U8(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
  s.I32(2);
  // All five members refer to objects written after the root.
  for (int id : {10, 11, 12, 13, 14}) s.Record(NrbfRecordType::MemberReference).I32(id);
  s.Record(NrbfRecordType::ArraySinglePrimitive).I32(10).I32(3).U8(8).I32(7).I32(8).I32(9);
  // The eight slots are filled by five records: one null in slot 0, a run of three in 1 to 3, the
  // root in 4, a run of two in 5 and 6, and a string in 7.
  s.Record(NrbfRecordType::ArraySingleObject).I32(11).I32(8);
  s.Record(NrbfRecordType::ObjectNull);
  s.Record(NrbfRecordType::ObjectNullMultiple256).U8(3);
  s.Record(NrbfRecordType::MemberReference).I32(1);
  s.Record(NrbfRecordType::ObjectNullMultiple).I32(2);
  s.Record(NrbfRecordType::BinaryObjectString).I32(15).Str("in place");
  s.Record(NrbfRecordType::ArraySingleString).I32(12).I32(3);
  s.Record(NrbfRecordType::BinaryObjectString).I32(16).Str("one");
  // Points back to string 15, which was defined inside the object array, so ids must be shared
  // across the whole stream and not kept per array.
  s.Record(NrbfRecordType::MemberReference).I32(15);
  s.Record(NrbfRecordType::ObjectNull);
  // Kind 5 is RectangularOffset: rank 2, lengths 2 and 3, then one lower bound per dimension, then
  // element type Primitive with code 7 (Int16). The 2 x 3 shape means six bare values follow, 11
  // to 66.
  s.Record(NrbfRecordType::BinaryArray).I32(13).U8(5).I32(2).I32(2).I32(3).I32(0).I32(0).U8(0).U8(7);
  for (int v = 1; v <= 6; ++v) s.I16(static_cast<std::int16_t>(v * 11));
  // Kind 1 is a jagged array with rank 1 and length 2, whose elements are themselves primitive
  // arrays of Int32. Its first element reuses array 10.
  s.Record(NrbfRecordType::BinaryArray).I32(14).U8(1).I32(1).I32(2).U8(7).U8(8);
  s.Record(NrbfRecordType::MemberReference).I32(10);
  s.Record(NrbfRecordType::ObjectNull);
  s.End();

  const auto graph = ReadOk(s.bytes);
  const auto* root = graph.Root();
  ASSERT_NE(root, nullptr);
  const auto* ints = graph.Resolve(*root->Member("ints"));
  ASSERT_NE(ints, nullptr);
  ASSERT_EQ(ints->elements.size(), 3u);
  EXPECT_EQ(ints->elements[2].AsInteger(), 9);
  const auto* objects = graph.Resolve(*root->Member("objects"));
  ASSERT_NE(objects, nullptr);
  ASSERT_EQ(objects->elements.size(), 8u);
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u}) EXPECT_TRUE(objects->elements[i].IsNull()) << i;
  EXPECT_EQ(graph.Resolve(objects->elements[4]), root);
  EXPECT_EQ(graph.Resolve(objects->elements[7])->text, "in place");
  const auto* strings = graph.Resolve(*root->Member("strings"));
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(graph.Resolve(strings->elements[1])->text, "in place");
  const auto* grid = graph.Resolve(*root->Member("grid"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->arrayKind, NrbfArrayKind::RectangularOffset);
  EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
  EXPECT_EQ(grid->elements[5].AsInteger(), 66);
  const auto* jagged = graph.Resolve(*root->Member("jagged"));
  ASSERT_NE(jagged, nullptr);
  // Compares pointers: both routes must lead to the one object, not to equal copies.
  EXPECT_EQ(graph.Resolve(jagged->elements[0]), ints);
}

// Damaged and hostile streams: each must fail with the offset of the part that is wrong.
TEST(MsnrbfReader, RefusesDamagedStreamsNamingTheOffset) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t offset;
    // Only a part of the error text, so the wording around it may change.
    const char* message;
  };
  const auto root = [] { return ObjectMemberRoot(); };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, 0, "truncated"});
  cases.push_back(
      {"not a header", Stream().Record(NrbfRecordType::BinaryLibrary).bytes, 0, "not an MS-NRBF"});
  // Major version 2 sits after the tag and two four-byte ids, at offset 1 + 4 + 4 = 9.
  cases.push_back(
      {"version",
       Stream().Record(NrbfRecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End().bytes, 9,
       "version 2.0"});
  cases.push_back({"no end", Stream().Header().bytes, 17, "before its MessageEnd"});
  // The library id is the last field of the class record: 17 header bytes, tag 1, id 4, name 2 and
  // member count 4 put it at 28.
  cases.push_back({"undefined library", Stream().Header().IntClass(1, "A", {}, 2).bytes, 28, "library id 2"});
  {
    // Plain auto copies the stream out of the chain; a reference would dangle once the temporary
    // Stream is gone.
    auto s = Stream().Header().Library(2).IntClass(1, "A", {}).End().U8(0);
    cases.push_back({"trailing", s.bytes, s.bytes.size() - 1, "follow the MessageEnd"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size();
    s.Record(NrbfRecordType::ArraySinglePrimitive).I32(3).I32(0x7FFFFFFF).U8(8).End();
    cases.push_back({"huge primitive array", s.bytes, at + 5, "array of more than"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size();
    // 1000 Int32 values need 4000 bytes. The offset is that of the first value, past tag, id,
    // length and type code (1 + 4 + 4 + 1), not the place where the data gives out, so the size
    // must be checked before the values are read.
    s.Record(NrbfRecordType::ArraySinglePrimitive).I32(3).I32(1000).U8(8).I32(1).End();
    cases.push_back({"primitive array longer than the stream", s.bytes, at + 10, "needs 4000 bytes"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size();
    // 65536 * 65536 is 2^32, which would wrap to 0 in 32 bits, so the element count has to be
    // worked out in a wider type or checked as it grows. The error points at the rank, six bytes
    // in.
    s.Record(NrbfRecordType::BinaryArray).I32(3).U8(2).I32(2).I32(65536).I32(65536).U8(2).End();
    cases.push_back({"huge rectangular array", s.bytes, at + 6, "array of more than"});
  }
  {
    auto s = root();
    s.Record(NrbfRecordType::ArraySingleObject).I32(3).I32(10);
    const auto at = s.bytes.size();
    // The array has ten slots, so the run must be measured against the slots left before any nulls
    // are added.
    s.Record(NrbfRecordType::ObjectNullMultiple).I32(0x7FFFFFFF).End();
    cases.push_back({"null run past the array", s.bytes, at, "overruns the array"});
  }
  {
    auto s = Stream().Header().Library(2);
    const auto at = s.bytes.size() + 7;
    s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(1).Str("A").I32(0x7FFFFFFF).End();
    cases.push_back({"huge member count", s.bytes, at, "member count 2147483647 is more than"});
  }
  {
    auto s = Stream().Header().Library(2);
    const auto at = s.bytes.size() + 5;
    // Five groups of seven one-bits make a 35-bit length. The last byte, 7F, has no continuation
    // bit, so the prefix is well ended and just its value is too large.
    s.Record(NrbfRecordType::ClassWithMembersAndTypes)
        .I32(1)
        .U8(0xFF)
        .U8(0xFF)
        .U8(0xFF)
        .U8(0xFF)
        .U8(0x7F)
        .End();
    cases.push_back({"string length beyond 31 bits", s.bytes, at, "does not fit 31 bits"});
  }
  {
    auto s = Stream().Header().Library(2);
    const auto at = s.bytes.size() + 5;
    // FF 7F decodes to 127 + 127 * 128 = 16383, a valid length that the few remaining bytes cannot
    // supply.
    s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(1).U8(0xFF).U8(0x7F).End();
    cases.push_back({"string longer than the stream", s.bytes, at, "truncated: a class name of 16383 bytes"});
  }
  {
    auto s = root();
    std::size_t at = 0;
    for (int depth = 0; depth < 80; ++depth) {
      // The root's own record is at depth 0; the 65th nested one is too deep.
      if (depth == 64) at = s.bytes.size();
      // Each pass opens a class inside the "m" of the one before. Ids 3 + depth stay distinct, so
      // the duplicate id check cannot fire before the depth limit does.
      s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(3 + depth).Str("N").I32(1).Str("m").U8(2).I32(2);
    }
    s.Record(NrbfRecordType::ObjectNull);
    cases.push_back({"deep nesting", s.bytes, at, "nested deeper than 64"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size();
    s.IntClass(1, "Again", {}).End();
    cases.push_back({"duplicate id", s.bytes, at, "object id 1 is defined twice"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size();
    // Forward references are legal, so this one is known to be dangling only once the whole stream
    // has been read; the error must still give the place of the reference.
    s.Record(NrbfRecordType::MemberReference).I32(42).End();
    cases.push_back({"dangling reference", s.bytes, at, "object 42, which the stream never defines"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size() + 5;
    s.Record(NrbfRecordType::ClassWithId).I32(3).I32(77).End();
    cases.push_back({"unknown metadata", s.bytes, at, "ClassWithId refers to object 77"});
  }
  {
    auto s = root();
    s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(3).Str("B").I32(1).Str("f").U8(0).U8(1).I32(2);
    const auto at = s.bytes.size();
    s.U8(2).End();
    cases.push_back({"boolean 2", s.bytes, at, "Boolean value 2"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size() + 5;
    // C3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte, as those run from 80 to
    // BF. The offset is that of the string's length prefix.
    s.Record(NrbfRecordType::BinaryObjectString).I32(3).Str("\xC3\x28").End();
    cases.push_back({"invalid UTF-8", s.bytes, at, "not valid UTF-8"});
  }
  {
    auto s = Stream().Header();
    const auto at = s.bytes.size();
    s.Record(NrbfRecordType::ObjectNull).End();
    cases.push_back({"null at the top level", s.bytes, at, "not allowed at the top level"});
  }
  {
    auto s = Stream().Header();
    const auto at = s.bytes.size();
    s.U8(21).End();
    cases.push_back({"method call", s.bytes, at, "remoting record 21"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size();
    // A member holds exactly one value, so a run of three nulls has no meaning here.
    s.Record(NrbfRecordType::ObjectNullMultiple256).U8(3).End();
    cases.push_back({"null run as a member", s.bytes, at, "run of nulls outside an array"});
  }
  // The header promises root 5 while the stream defines just object 1. This too shows only at the
  // end, yet the offset is 1, where the root id stands in the header.
  cases.push_back({"root never defined", Stream().Header(5).Library(2).IntClass(1, "A", {}).End().bytes, 1,
                   "root object 5 is never defined"});
  {
    auto s = Stream().Header().Library(2);
    const auto at = s.bytes.size() + 13;
    // The offset of 13 skips tag, id, name, member count and member name: 1 + 4 + 2 + 4 + 2. Valid
    // binary type tags run from 0 to 7.
    s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(1).Str("A").I32(1).Str("m").U8(9).End();
    cases.push_back({"binary type 9", s.bytes, at, "invalid binary type 9"});
  }
  {
    auto s = Stream().Header().Library(2);
    const auto at = s.bytes.size() + 14;
    s.Record(NrbfRecordType::ClassWithMembersAndTypes).I32(1).Str("A").I32(1).Str("m").U8(0).U8(4).End();
    cases.push_back({"primitive type 4", s.bytes, at, "invalid primitive type 4"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size() + 5;
    s.Record(NrbfRecordType::BinaryArray).I32(3).U8(6).End();
    cases.push_back({"array kind 6", s.bytes, at, "invalid array kind 6"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size() + 6;
    // Kind 0 is a single-dimension array and must have rank 1; the rank follows tag, id and kind,
    // six bytes in.
    s.Record(NrbfRecordType::BinaryArray).I32(3).U8(0).I32(2).End();
    cases.push_back({"single array of rank 2", s.bytes, at, "invalid rank 2"});
  }
  {
    auto s = root();
    const auto at = s.bytes.size() + 1;
    s.Record(NrbfRecordType::BinaryObjectString).I32(0).Str("x").End();
    cases.push_back({"object id 0", s.bytes, at - 1, "object id 0"});
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = MsnrbfReader::Read(c.bytes);
    // ASSERT ends the test at the first stream that is accepted, since Error() is read next. The
    // two EXPECTs after it let a wrong message and a wrong offset be reported together, and the
    // trace names the case.
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error().message.find(c.message), std::string::npos) << result.Error().Describe();
    EXPECT_EQ(result.Error().offset, c.offset) << result.Error().Describe();
  }
}

TEST(MsnrbfReader, CountsEveryValueAgainstTheLimit) {
  // A few bytes of nulls runs may not expand into more values than the limit allows.
  auto s = ObjectMemberRoot();
  s.Record(NrbfRecordType::ArraySingleObject).I32(3).I32(200000);
  // The complete stream is only 62 bytes long, so its size says nothing of the 200000 values it
  // unfolds into.
  s.Record(NrbfRecordType::ObjectNullMultiple).I32(200000).End();
  MsnrbfReader::Limits limits;
  limits.maxValues = 100000;
  const auto result = MsnrbfReader::Read(s.bytes, limits);
  ASSERT_FALSE(result.Ok());
  EXPECT_NE(result.Error().message.find("more than 100000"), std::string::npos) << result.Error().Describe();
  // The same bytes pass under the default limits, which proves that the lowered maxValues caused
  // the failure.
  EXPECT_TRUE(MsnrbfReader::Read(s.bytes).Ok());
}

std::vector<std::uint8_t> RealLevelFile() {
  auto encoded = LevelCodec::Encode(testing::SampleLevelWith(std::make_unique<MissionInfoCollectNumbers>(
      CollectNumbersInfo(8, 10), CollectNumbersInfo(4, 2), CollectNumbersInfo())));
  EXPECT_TRUE(encoded.Ok());
  return encoded.Value();
}

TEST(MsnrbfReader, EveryTruncationOfALevelFileFails) {
  // Level 16 is a shipped level with blocks, a drag target and drag items.
  const auto bytes = testing::ReadBytes(testing::SourcePath("data/Levels/Level16.txt"));
  // The uncut file must decode first; otherwise the failures below would prove nothing about the
  // cuts.
  ASSERT_TRUE(LevelCodec::Decode(bytes).Ok());
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    const auto result = LevelCodec::Decode(cut);
    ASSERT_FALSE(result.Ok()) << "a file cut to " << length << " bytes was accepted";
    // Equality is allowed: an error found right at the end of the cut data has offset == length.
    EXPECT_LE(result.Error().offset, length);
    EXPECT_NE(result.Error().message.find("truncated"), std::string::npos) << result.Error().Describe();
  }
}

TEST(MsnrbfReader, BitFlipsNeverCrashAndErrorsStayInsideTheFile) {
  const auto bytes = RealLevelFile();
  std::size_t refused = 0;
  // Every byte changed once: one bit flipped (a different bit from byte to byte), every fifth inverted.
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    {
      // Byte 10 is inverted with FF since 10 % 5 is 0, while byte 11 gets mask 08 because 11 % 8
      // is 3.
      const unsigned mask = at % 5 == 0 ? 0xFFu : 1u << (at % 8);
      // A fresh copy for each position keeps the changes from adding up.
      auto damaged = bytes;
      damaged[at] = static_cast<std::uint8_t>(damaged[at] ^ mask);
      const auto result = LevelCodec::Decode(damaged);
      // Success is a legal outcome too, as a changed byte may still be a valid value; only
      // refusals are checked further.
      if (!result.Ok()) {
        ++refused;
        EXPECT_LE(result.Error().offset, damaged.size());
        EXPECT_FALSE(result.Error().message.empty());
      }
    }
  }
  // Many changes break the structure; the rest change a value in place.
  EXPECT_GT(refused, bytes.size() / 4);
}

}  // namespace
}  // namespace velvoria
