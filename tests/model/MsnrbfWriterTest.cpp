/*
 * Tests MsnrbfWriter by building object graphs in memory, writing them and mostly reading the
 * bytes back with MsnrbfReader, so many checks lean on the reader as well. Small helpers make
 * layouts and objects, and RichGraph ties them together by id into a graph with shared, cyclic and
 * inline objects. Further tests check fixed bytes of the output and break fresh graphs in one
 * place each to get a certain error. The writer gives out ids of its own, so results are compared
 * through Resolve or between references of the graph read back, not with the ids used here.
 */
#include "game/msnrbf/MsnrbfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/msnrbf/MsnrbfReader.h"

namespace velvoria {
namespace {

// Names and types are matched by position. The layout is shared and constant, so several objects
// can hold the same one, as both points in RichGraph do.
std::shared_ptr<const MsnrbfClassLayout> Layout(std::string name, std::vector<std::string> names,
                                                std::vector<MsnrbfMemberType> types,
                                                std::string library = "Lib") {
  // The struct takes the library second, whereas this helper takes it last so that it can have a
  // default.
  return std::make_shared<const MsnrbfClassLayout>(
      MsnrbfClassLayout{std::move(name), std::move(library), std::move(names), std::move(types)});
}

// Members follow the order of the names in the layout. With valueType set, the writer is expected
// to store the object in place under a negative id.
MsnrbfObject ClassObject(std::int32_t id, std::shared_ptr<const MsnrbfClassLayout> layout,
                         std::vector<MsnrbfValue> members, bool valueType = false) {
  MsnrbfObject object;
  object.kind = MsnrbfObject::Kind::Class;
  object.id = id;
  object.valueType = valueType;
  object.layout = std::move(layout);
  object.members = std::move(members);
  return object;
}

// Elements form one flat list whatever the rank, so their count should equal the product of the
// lengths: {2, 2} goes with four elements.
MsnrbfObject ArrayObject(std::int32_t id, MsnrbfMemberType elementType, std::vector<std::int32_t> lengths,
                         std::vector<MsnrbfValue> elements, NrbfArrayKind kind = NrbfArrayKind::Single) {
  MsnrbfObject object;
  object.kind = MsnrbfObject::Kind::Array;
  object.id = id;
  object.arrayKind = kind;
  object.lengths = std::move(lengths);
  object.elementType = std::move(elementType);
  object.elements = std::move(elements);
  return object;
}

MsnrbfValue Text(const MsnrbfGraph& graph, const MsnrbfValue& value) {
  const auto* object = graph.Resolve(value);
  MsnrbfValue result;
  // A reference that does not resolve leaves the text unset, so the caller sees a failed
  // comparison instead of a null dereference.
  if (object != nullptr) result.text = object->text;
  return result;
}

// A graph with strings, shared references, inline value types, runs of nulls and a system class.
MsnrbfGraph RichGraph() {
  MsnrbfGraph graph;
  // Deliberately not 1: the header test expects root id 1 in the output, which shows that the
  // writer renumbers objects.
  graph.rootId = 100;
  const auto point = Layout("Point", {"x", "y"},
                            {MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int32),
                             MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int32)});
  // Members with the default type here receive values of different kinds: a string, an array and a
  // bare Int32.
  const auto root =
      Layout("Root", {"name", "again", "p1", "p2", "list", "shared", "boxed", "system"},
             {MsnrbfMemberType{NrbfBinaryType::String, {}, {}, {}}, MsnrbfMemberType{},
              MsnrbfMemberType::Class("Point", "Lib"), MsnrbfMemberType::Class("Point", "Lib"),
              MsnrbfMemberType{NrbfBinaryType::ObjectArray, {}, {}, {}}, MsnrbfMemberType{},
              MsnrbfMemberType{}, MsnrbfMemberType{NrbfBinaryType::SystemClass, {}, "System.Thing", {}}});
  MsnrbfValue boxed = MsnrbfValue::Int32(77);
  // The root may name objects that are added later, because references are plain ids that are
  // looked up on use.
  graph.Add(
      ClassObject(100, root,
                  {MsnrbfValue::Reference(200), MsnrbfValue::Reference(200), MsnrbfValue::Reference(300),
                   MsnrbfValue::Reference(301), MsnrbfValue::Reference(400), MsnrbfValue::Reference(500),
                   boxed, MsnrbfValue::Reference(600)}));
  MsnrbfObject name;
  name.kind = MsnrbfObject::Kind::String;
  name.id = 200;
  // Five characters but six bytes in UTF-8, so a length prefix counting characters would cut the
  // string short.
  name.text = "h\xC3\xA9llo";
  graph.Add(name);
  graph.Add(ClassObject(300, point, {MsnrbfValue::Int32(1), MsnrbfValue::Int32(2)}, true));
  graph.Add(ClassObject(301, point, {MsnrbfValue::Int32(3), MsnrbfValue::Int32(4)}, true));
  // With slots 0, 2 and 299 filled, 297 nulls remain: a lone one in slot 1 and a run of 296 in
  // slots 3 to 298, too long for a one-byte run count.
  std::vector<MsnrbfValue> list(300, MsnrbfValue::Null());
  list[0] = MsnrbfValue::Reference(500);
  // Points back to the root and so closes a cycle, which the writer must handle without descending
  // into the root again.
  list[2] = MsnrbfValue::Reference(100);
  list[299] = MsnrbfValue::Reference(500);
  graph.Add(ArrayObject(400, MsnrbfMemberType{}, {300}, list));
  graph.Add(ArrayObject(
      500, MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int16), {2, 2},
      {MsnrbfValue::Int16(-1), MsnrbfValue::Int16(2), MsnrbfValue::Int16(-3), MsnrbfValue::Int16(4)},
      NrbfArrayKind::Rectangular));
  graph.Add(ClassObject(
      600, Layout("System.Thing", {"flag"}, {MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean)}, ""),
      {MsnrbfValue::Boolean(true)}));
  return graph;
}

TEST(MsnrbfWriter, WrittenGraphsReadBackTheSame) {
  const auto original = RichGraph();
  const auto bytes = MsnrbfWriter::Write(original);
  ASSERT_TRUE(bytes.Ok()) << bytes.Error().Describe();
  const auto read = MsnrbfReader::Read(bytes.Value());
  ASSERT_TRUE(read.Ok()) << read.Error().Describe();
  const auto& graph = read.Value();
  const auto* root = graph.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ClassName(), "Root");
  EXPECT_EQ(Text(graph, *root->Member("name")).text, "h\xC3\xA9llo");
  // Both members point at the one string, written once.
  EXPECT_EQ(root->Member("name")->reference, root->Member("again")->reference);
  EXPECT_EQ(graph.Resolve(*root->Member("p2"))->Member("y")->AsInteger(), 4);
  // The member's declared type does not say Int32, so the type has to travel with the value for
  // this comparison to hold.
  EXPECT_EQ(*root->Member("boxed"), MsnrbfValue::Int32(77));
  const auto* list = graph.Resolve(*root->Member("list"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->elements.size(), 300u);
  EXPECT_EQ(graph.Resolve(list->elements[2]), root);
  // The grid is reached both from the list and from "shared"; equal references show that it was
  // not duplicated.
  EXPECT_EQ(list->elements[0].reference, root->Member("shared")->reference);
  EXPECT_EQ(
      std::count_if(list->elements.begin(), list->elements.end(), [](const auto& v) { return v.IsNull(); }),
      297);
  const auto* grid = graph.Resolve(*root->Member("shared"));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 2}));
  EXPECT_EQ(grid->elements[2].AsInteger(), -3);
  const auto* system = graph.Resolve(*root->Member("system"));
  ASSERT_NE(system, nullptr);
  EXPECT_TRUE(system->layout->library.empty());
  EXPECT_EQ(system->Member("flag")->AsBoolean(), true);
}

TEST(MsnrbfWriter, UsesDotNetsLayout) {
  const auto bytes = MsnrbfWriter::Write(RichGraph());
  ASSERT_TRUE(bytes.Ok());
  const auto& b = bytes.Value();
  // Header with root id 1 and header id -1, then the library, then the root's class record.
  const std::vector<std::uint8_t> header = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  // Guards the reads of b[17] and b.back() below: 17 header bytes plus at least the library tag
  // and the end tag.
  ASSERT_GE(b.size(), header.size() + 2);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), b.begin()));
  EXPECT_EQ(b[17], static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
  EXPECT_EQ(b.back(), static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
  // The second Point reuses the first one's layout, and value types carry negative ids.
  const auto read = MsnrbfReader::Read(b);
  ASSERT_TRUE(read.Ok());
  const auto* root = read.Value().Root();
  EXPECT_LT(root->Member("p1")->reference, 0);
  EXPECT_LT(root->Member("p2")->reference, 0);
  // Compares the layout pointers, so two separate layouts with equal content would not pass.
  EXPECT_EQ(read.Value().Resolve(*root->Member("p1"))->layout,
            read.Value().Resolve(*root->Member("p2"))->layout);
}

TEST(MsnrbfWriter, RefusesGraphsItCannotWrite) {
  {
    MsnrbfGraph graph;
    EXPECT_FALSE(MsnrbfWriter::Write(graph).Ok());
  }
  {
    auto graph = RichGraph();
    // Member p2 still refers to 301. The error must name both the lost object and the member that
    // wanted it.
    graph.objects.erase(301);
    const auto result = MsnrbfWriter::Write(graph);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error().message.find("object 301"), std::string::npos) << result.Error().message;
    EXPECT_NE(result.Error().message.find("member p2 of Root"), std::string::npos) << result.Error().message;
  }
  {
    auto graph = RichGraph();
    // Puts a Boolean in "x" of the first point, whose layout declares Int32.
    graph.objects[300].members[0] = MsnrbfValue::Boolean(true);
    const auto result = MsnrbfWriter::Write(graph);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error().message.find("expected an Int32, found a Boolean"), std::string::npos)
        << result.Error().message;
  }
  {
    auto graph = RichGraph();
    // Leaves one value for a layout with two names, which could not be written as a complete
    // record.
    graph.objects[300].members.pop_back();
    EXPECT_FALSE(MsnrbfWriter::Write(graph).Ok());
  }
  {
    // Two value types holding each other can only be written forever.
    MsnrbfGraph graph;
    graph.rootId = 1;
    const auto loop = Layout("Loop", {"next"}, {MsnrbfMemberType{}});
    // The root enters the loop 1 -> 2 -> 3 -> 2. Since 2 and 3 are value types they are stored in
    // place, so each would contain the other again, and a depth limit must stop it. The cycle in
    // RichGraph is fine because it passes through an ordinary object, written once and then
    // referred to.
    graph.Add(ClassObject(1, loop, {MsnrbfValue::Reference(2)}));
    graph.Add(ClassObject(2, loop, {MsnrbfValue::Reference(3)}, true));
    graph.Add(ClassObject(3, loop, {MsnrbfValue::Reference(2)}, true));
    const auto result = MsnrbfWriter::Write(graph);
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error().message.find("nested too deeply"), std::string::npos);
  }
}

}  // namespace
}  // namespace velvoria
