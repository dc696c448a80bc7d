/*
 * Checks how levels are turned into a binary stream and back. Valid levels go through
 * LevelCodec::Encode and Decode and must come back equal. Other tests take the graph that
 * LevelCodec::ToGraph builds from a sample level, alter its layouts or values, write it with
 * MsnrbfWriter and decode the bytes, expecting either a tolerant reading or an error with a given
 * text. An object's layout and its member values are parallel lists, so an edit that adds or
 * removes a member has to touch both. The tests share no state: each builds its own levels and
 * graphs.
 */
#include "game/model/LevelCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "TestLevels.h"
#include "game/model/MissionInfo.h"
#include "game/msnrbf/MsnrbfReader.h"
#include "game/msnrbf/MsnrbfWriter.h"

namespace velvoria {
namespace {

using testing::SampleLevel;
using testing::SampleLevelWith;

// A failed decode is recorded and answered with an empty LevelInfo. The checks here are EXPECT and
// not ASSERT because ASSERT returns without a value, which a function with a result cannot do.
LevelInfo RoundTrip(const LevelInfo& info) {
  const auto bytes = LevelCodec::Encode(info);
  EXPECT_TRUE(bytes.Ok());
  auto decoded = LevelCodec::Decode(bytes.Value());
  EXPECT_TRUE(decoded.Ok()) << (decoded.Ok() ? "" : decoded.Error().Describe());
  return decoded.Ok() ? std::move(decoded.Value()) : LevelInfo{};
}

// Writes `graph` and decodes the stream, so that errors carry real offsets.
MsnrbfResult<LevelInfo> DecodeGraph(const MsnrbfGraph& graph) {
  const auto bytes = MsnrbfWriter::Write(graph);
  // Recorded here because the refusal tests only look for a failed result: without this check, a
  // graph the writer rejects could be taken for one the decoder rejects.
  EXPECT_TRUE(bytes.Ok()) << (bytes.Ok() ? "" : bytes.Error().Describe());
  if (!bytes.Ok()) return bytes.Error();
  return LevelCodec::Decode(bytes.Value());
}

// Returns a reference into the graph, so edits made through it are what DecodeGraph later writes.
// A root id with no object throws.
MsnrbfObject& Root(MsnrbfGraph& graph) {
  return graph.objects.at(graph.rootId);
}

// Replaces an object's layout with an edited copy.
void EditLayout(MsnrbfObject& object, const std::function<void(MsnrbfClassLayout&)>& edit) {
  // The layout is held through a pointer to const, so it is copied, edited and swapped in. Any
  // other object holding the old layout keeps it unchanged. The object's member values are not
  // touched: a caller that adds or drops a name must do the same to `members`.
  auto layout = *object.layout;
  edit(layout);
  object.layout = std::make_shared<const MsnrbfClassLayout>(std::move(layout));
}

// The index serves memberNames, memberTypes and members alike, as the three run in step. An
// unknown name gives the number of names, one past the last index.
std::size_t MemberIndex(const MsnrbfObject& object, const std::string& name) {
  const auto& names = object.layout->memberNames;
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

// A name the layout lacks ends in an out_of_range exception from `at`, since its index is one past
// the last member.
MsnrbfValue& MemberOf(MsnrbfObject& object, const std::string& name) {
  return object.members.at(MemberIndex(object, name));
}

// The object a member of `object` refers to.
MsnrbfObject& Target(MsnrbfGraph& graph, MsnrbfObject& object, const std::string& member) {
  // The member must hold a reference to an object of this graph; `at` throws on an id the graph
  // does not have.
  return graph.objects.at(MemberOf(object, member).reference);
}

TEST(LevelCodec, CarriesEveryMember) {
  struct Change {
    const char* member;
    std::function<void(LevelInfo&)> apply;
  };
  // The two size changes leave BoardHeight and BoardWidth alone: a mask carries its own dimensions
  // in the stream, so a 2 by 3 mask must come back as 2 by 3 whatever the board members say.
  const Change changes[] = {
      {"Level", [](LevelInfo& l) { l.Level = 99; }},
      {"Star1", [](LevelInfo& l) { l.Star1 = 111; }},
      {"Star2", [](LevelInfo& l) { l.Star2 = 2222; }},
      {"Star3", [](LevelInfo& l) { l.Star3 = 33333; }},
      {"Moves", [](LevelInfo& l) { l.Moves = 44; }},
      {"Mission", [](LevelInfo& l) { l.Mission = MissionType::FREE_BEES; }},
      {"MissionInfo", [](LevelInfo& l) { l.MissionInfo = std::make_unique<MissionInfoDragItems>(6); }},
      {"MaxNumber", [](LevelInfo& l) { l.MaxNumber = 128; }},
      {"BoardHeight", [](LevelInfo& l) { l.BoardHeight = 9; }},
      {"BoardWidth", [](LevelInfo& l) { l.BoardWidth = 2; }},
      {"CellsMask.Type", [](LevelInfo& l) { l.CellsMask(2, 2).Type = CellType::BLOCKED_BEE; }},
      {"CellsMask.Health", [](LevelInfo& l) { l.CellsMask(2, 3).Health = 7; }},
      {"CellsMask.IsOpen", [](LevelInfo& l) { l.CellsMask(3, 1).IsOpen = true; }},
      {"CellsMask.HasDragItem", [](LevelInfo& l) { l.CellsMask(1, 1).HasDragItem = true; }},
      {"CellsMask size", [](LevelInfo& l) { l.CellsMask = LevelMask<CellInfo>(2, 3); }},
      {"ItemsMask.Number", [](LevelInfo& l) { l.ItemsMask(4, 3).Number = 32; }},
      {"ItemsMask.Type", [](LevelInfo& l) { l.ItemsMask(4, 3).Type = 12; }},
      {"ItemsMask size", [](LevelInfo& l) { l.ItemsMask = LevelMask<ItemInfo>(1, 1); }},
      {"BackgrondIndex", [](LevelInfo& l) { l.BackgrondIndex = 5; }},
      {"LevelHardnessRate", [](LevelInfo& l) { l.LevelHardnessRate = 4.125f; }},
      {"LevelHardnessRateCount", [](LevelInfo& l) { l.LevelHardnessRateCount = 1000; }},
      {"Hardness", [](LevelInfo& l) { l.Hardness = LevelHardness::VERY_HARD; }},
      {"BombLineLocked", [](LevelInfo& l) { l.BombLineLocked = true; }},
      {"CrossLocked", [](LevelInfo& l) { l.CrossLocked = false; }},
      {"ColorBombLocked", [](LevelInfo& l) { l.ColorBombLocked = true; }},
  };
  const auto base = SampleLevel();
  for (const auto& change : changes) {
    SCOPED_TRACE(change.member);
    auto changed = base;
    change.apply(changed);
    // Guards the case itself. If the sample already had the new value, or if the comparison of
    // levels overlooked this member, the round trip below would pass without proving anything.
    ASSERT_NE(changed, base);
    EXPECT_EQ(RoundTrip(changed), changed);
  }
}

TEST(LevelCodec, CarriesEachMissionRecordKindAndNone) {
  for (auto& record : testing::EveryMissionRecord()) {
    SCOPED_TRACE(std::string(record->ClassName()));
    // The record moves into the level here, so the trace above copies its class name first and the
    // checks below read it from level.MissionInfo.
    const auto level = SampleLevelWith(std::move(record));
    const auto decoded = RoundTrip(level);
    // Stops before the next line would follow a null pointer.
    ASSERT_NE(decoded.MissionInfo, nullptr);
    EXPECT_EQ(decoded.MissionInfo->ClassName(), level.MissionInfo->ClassName());
    EXPECT_EQ(decoded, level);
  }
  const auto none = SampleLevelWith(nullptr);
  const auto decoded = RoundTrip(none);
  EXPECT_EQ(decoded.MissionInfo, nullptr);
  EXPECT_EQ(decoded.Mission, MissionType::NONE);
  EXPECT_EQ(decoded, none);
}

TEST(LevelCodec, CarriesBoundaryValues) {
  auto level = SampleLevel();
  level.Level = std::numeric_limits<std::int32_t>::max();
  level.Star1 = std::numeric_limits<std::int32_t>::min();
  level.Star2 = -1;
  level.Moves = 0;
  level.BackgrondIndex = std::numeric_limits<std::int32_t>::min();
  level.CellsMask(0, 0).Health = std::numeric_limits<std::int16_t>::min();
  level.CellsMask(0, 1).Health = std::numeric_limits<std::int16_t>::max();
  level.ItemsMask(1, 0) =
      ItemInfo{std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
  level.ItemsMask(1, 1) = ItemInfo{-1, -1};
  level.MissionInfo = std::make_unique<MissionInfoSubstrate>(std::numeric_limits<std::int32_t>::max());
  // These rates are easily lost on the way: the smallest denormal becomes 0 if flushed, and NaN is
  // unequal to itself under a plain ==, so the comparison of levels has to count two NaN rates as
  // equal for this to pass.
  for (const float rate :
       {0.0f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    level.LevelHardnessRate = rate;
    EXPECT_EQ(RoundTrip(level), level) << rate;
  }
  // An empty board is carried as such.
  level.CellsMask = {};
  level.ItemsMask = {};
  // BoardHeight and BoardWidth keep the sample's values, so the empty masks must come from the
  // stored arrays and not be rebuilt from the board size.
  EXPECT_EQ(RoundTrip(level), level);
}

TEST(LevelCodec, StoresZeroForNegativeCountsInTheFile) {
  auto graph = LevelCodec::ToGraph(SampleLevelWith(std::make_unique<MissionInfoCollectBoosters>(3, 4)));
  auto& mission = Target(graph, Root(graph), "MissionInfo");
  // The negative count is put straight into the graph, so it is the decoder that meets it. The -5
  // reads as 0 without an error, and the 4 beside it is left as it was.
  MemberOf(mission, "bombsCount") = MsnrbfValue::Int32(-5);
  const auto decoded = DecodeGraph(graph);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error().Describe();
  // The cast is unchecked and relies on the record having been written as
  // MissionInfoCollectBoosters. The reference points into `decoded`, which must outlive it.
  const auto& record = static_cast<const MissionInfoCollectBoosters&>(*decoded.Value().MissionInfo);
  EXPECT_EQ(record.BombsCount(), 0);
  EXPECT_EQ(record.LineDestroyerCount(), 4);
}

// Enum values outside their lists are refused at the value's offset.
TEST(LevelCodec, RefusesEnumValuesOutsideTheirRange) {
  struct Case {
    const char* what;
    // Yields a reference to the value inside the graph, so that assigning through it changes what
    // is written. The lambdas below spell out their return type for this reason: a deduced one
    // would be a copy.
    std::function<MsnrbfValue&(MsnrbfGraph&)> value;
    std::int32_t bad;
  };
  // `what` is both the trace and the path the error message must contain. Mission is tried with 7
  // and with -1, so the check has to hold at both ends of the list.
  const Case cases[] = {
      {"Mission", [](MsnrbfGraph& g) -> MsnrbfValue& { return Target(g, Root(g), "Mission").members[0]; }, 7},
      {"Mission", [](MsnrbfGraph& g) -> MsnrbfValue& { return Target(g, Root(g), "Mission").members[0]; },
       -1},
      {"Hardness", [](MsnrbfGraph& g) -> MsnrbfValue& { return Target(g, Root(g), "Hardness").members[0]; },
       4},
      {"CellsMask[0,2].Type",
       [](MsnrbfGraph& g) -> MsnrbfValue& {
         // Elements are stored row by row, so with rows of 5 cells index 2 is row 0, column 2,
         // which the message names [0,2]. The element refers to the cell, the cell's Type to an
         // enum object, and that object's first member is the number.
         auto& cell = g.objects.at(Target(g, Root(g), "CellsMask").elements[2].reference);
         return Target(g, cell, "Type").members[0];
       },
       11},
      {"MissionInfoSubstrate.Type",
       [](MsnrbfGraph& g) -> MsnrbfValue& {
         return Target(g, Target(g, Root(g), "MissionInfo"), "Type").members[0];
       },
       99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh graph for each case, so that one bad value never hides behind another.
    auto graph = LevelCodec::ToGraph(SampleLevel());
    c.value(graph) = MsnrbfValue::Int32(c.bad);
    const auto decoded = DecodeGraph(graph);
    ASSERT_FALSE(decoded.Ok());
    EXPECT_NE(decoded.Error().message.find(c.what), std::string::npos) << decoded.Error().Describe();
    EXPECT_NE(decoded.Error().message.find(std::to_string(c.bad)), std::string::npos)
        << decoded.Error().Describe();
    EXPECT_GT(decoded.Error().offset, 0u);
  }
}

TEST(LevelCodec, ErrorOffsetsPointAtTheBadValue) {
  // The bad enum value's four bytes sit at the offset the error names.
  auto enumGraph = LevelCodec::ToGraph(SampleLevel());
  // Four equal bytes read the same in either byte order and are easy to recognise in the stream.
  Target(enumGraph, Root(enumGraph), "Mission").members[0] = MsnrbfValue::Int32(0x5A5A5A5A);
  const auto enumBytes = MsnrbfWriter::Write(enumGraph).Value();
  const auto decoded = LevelCodec::Decode(enumBytes);
  ASSERT_FALSE(decoded.Ok());
  const auto at = decoded.Error().offset;
  // Keeps the reads at `at` and `at + 3` inside the stream.
  ASSERT_LE(at + 4, enumBytes.size());
  EXPECT_EQ(enumBytes[at], 0x5A);
  // With the first and the last byte both checked, an offset one byte too early or too late would
  // put one of them outside the value.
  EXPECT_EQ(enumBytes[at + 3], 0x5A);
}

TEST(LevelCodec, AcceptsBackingFieldsAndNamespaces) {
  auto graph = LevelCodec::ToGraph(SampleLevelWith(std::make_unique<MissionInfoCollectNumbers>(
      CollectNumbersInfo(8, 10), CollectNumbersInfo(16, 3), CollectNumbersInfo())));
  // The expected level is read from the graph before any renaming, so the test compares the two
  // ways of naming and nothing else.
  const auto expected = LevelCodec::FromGraph(graph);
  ASSERT_TRUE(expected.Ok());
  for (auto& [id, object] : graph.objects) {
    // EditLayout follows the layout pointer, so objects without one are passed over.
    if (!object.layout) continue;
    EditLayout(object, [](MsnrbfClassLayout& layout) {
      // Each object gets its own edited copy, so the prefix and the new names are applied once
      // even where objects began with the same layout.
      if (layout.className == "LevelInfo" || layout.className == "MissionInfoCollectNumbers") {
        layout.className = "Game.Data." + layout.className;
      }
      for (auto& name : layout.memberNames) {
        // An enum's number is a plain field and the decoder looks for it under exactly this name.
        if (name == "value__") continue;
        // Members exposed as properties are stored under the property's backing field.
        if (name == "collectNumbers1") name = "CollectNumbers1";
        // "Level" becomes "<Level>k__BackingField", the name the C# compiler gives the hidden
        // field of an automatic property.
        name = "<" + name + ">k__BackingField";
      }
    });
  }
  const auto decoded = DecodeGraph(graph);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error().Describe();
  EXPECT_EQ(decoded.Value(), expected.Value());
}

TEST(LevelCodec, SkipsUnknownMembersAndDefaultsMissingOnes) {
  auto graph = LevelCodec::ToGraph(SampleLevel());
  auto& root = Root(graph);
  EditLayout(root, [](MsnrbfClassLayout& layout) {
    // Name, type and value are each appended, at the end of their lists, so the members before
    // them keep their places.
    layout.memberNames.push_back("DesignerNote");
    layout.memberTypes.push_back(MsnrbfMemberType::Primitive(NrbfPrimitiveType::Double));
  });
  root.members.push_back(MsnrbfValue{});
  root.members.back().kind = MsnrbfValue::Kind::Primitive;
  root.members.back().primitive = NrbfPrimitiveType::Double;
  root.members.back().real = 0.5;
  for (const char* removed : {"Star2", "MissionInfo", "CellsMask", "Hardness"}) {
    // Looked up anew in each round, since every removal shifts the members behind it, and before
    // the edit, since afterwards the name is gone.
    const auto index = MemberIndex(root, removed);
    EditLayout(root, [index](MsnrbfClassLayout& layout) {
      layout.memberNames.erase(layout.memberNames.begin() + static_cast<std::ptrdiff_t>(index));
      layout.memberTypes.erase(layout.memberTypes.begin() + static_cast<std::ptrdiff_t>(index));
    });
    // Must be the same index as in the layout; otherwise each later value would be read under its
    // neighbour's name.
    root.members.erase(root.members.begin() + static_cast<std::ptrdiff_t>(index));
  }
  const auto decoded = DecodeGraph(graph);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error().Describe();
  auto expected = SampleLevel();
  expected.Star2 = 0;
  // Only the record goes. The Mission member is still in the stream and keeps the sample's value,
  // as it is not derived from the record.
  expected.MissionInfo.reset();
  expected.CellsMask = {};
  expected.Hardness = LevelHardness::EASY;
  EXPECT_EQ(decoded.Value(), expected);
}

TEST(LevelCodec, DefaultsMissingMissionMembersFromTheConstructor) {
  auto graph = LevelCodec::ToGraph(SampleLevelWith(std::make_unique<MissionInfoCollectItems>(1, 2, 3)));
  auto& mission = Target(graph, Root(graph), "MissionInfo");
  // Neither value is in the stream any more: the limit of 3 and the type checked below come from
  // the newly made record, while the third item count is still read from its stored member.
  for (const char* removed : {"GameBoardItemsLimit", "Type"}) {
    const auto index = MemberIndex(mission, removed);
    EditLayout(mission, [index](MsnrbfClassLayout& layout) {
      layout.memberNames.erase(layout.memberNames.begin() + static_cast<std::ptrdiff_t>(index));
      layout.memberTypes.erase(layout.memberTypes.begin() + static_cast<std::ptrdiff_t>(index));
    });
    mission.members.erase(mission.members.begin() + static_cast<std::ptrdiff_t>(index));
  }
  const auto decoded = DecodeGraph(graph);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error().Describe();
  const auto& record = static_cast<const MissionInfoCollectItems&>(*decoded.Value().MissionInfo);
  EXPECT_EQ(record.GameBoardItemsLimit, 3);
  EXPECT_EQ(record.Type(), MissionType::COLLECT_ITEMS);
  EXPECT_EQ(record.Item3Count(), 3);
}

TEST(LevelCodec, AcceptsOtherIntegerWidthsThatFit) {
  auto graph = LevelCodec::ToGraph(SampleLevel());
  auto& root = Root(graph);
  // A Level stored as Int64 and a Health stored as Int32 read fine while the values fit.
  EditLayout(root, [](MsnrbfClassLayout& layout) {
    // Index 0 is Level, the first member of the layout. The declared type and the value's own
    // primitive type are changed together, so that the stream agrees with itself.
    layout.memberTypes[0] = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Int64);
  });
  root.members[0].primitive = NrbfPrimitiveType::Int64;
  root.members[0].integer = 12;
  const auto decoded = DecodeGraph(graph);
  ASSERT_TRUE(decoded.Ok()) << decoded.Error().Describe();
  EXPECT_EQ(decoded.Value().Level, 12);
  // 2 to the power 40 is 1099511627776, far above the Int32 maximum of 2147483647, and must be
  // refused, not cut down to its low 32 bits. The one is 64 bits wide because shifting an int that
  // far is undefined.
  root.members[0].integer = std::int64_t{1} << 40;
  const auto tooBig = DecodeGraph(graph);
  ASSERT_FALSE(tooBig.Ok());
  EXPECT_NE(tooBig.Error().message.find("Level is 1099511627776, outside"), std::string::npos);
}

TEST(LevelCodec, RefusesRecordsOfTheWrongShape) {
  struct Case {
    const char* name;
    std::function<void(MsnrbfGraph&)> damage;
    const char* message;
  };
  // Each damage leaves a graph the writer still accepts, so the error comes from the codec's own
  // checks on classes, kinds and shapes.
  const Case cases[] = {
      {"root class",
       [](MsnrbfGraph& g) { EditLayout(Root(g), [](MsnrbfClassLayout& l) { l.className = "MapInfo"; }); },
       "the root object is a MapInfo record, not a LevelInfo"},
      {"mission class",
       [](MsnrbfGraph& g) {
         EditLayout(Target(g, Root(g), "MissionInfo"),
                    [](MsnrbfClassLayout& l) { l.className = "MissionInfoOther"; });
       },
       "unknown class MissionInfoOther"},
      {"member kind",
       [](MsnrbfGraph& g) {
         EditLayout(Root(g), [](MsnrbfClassLayout& l) {
           // Index 4 is Moves, as the expected message shows. The value is changed along with the
           // declared type, so the Boolean is stored consistently and only its use as a count of
           // moves is wrong.
           l.memberTypes[4] = MsnrbfMemberType::Primitive(NrbfPrimitiveType::Boolean);
         });
         Root(g).members[4] = MsnrbfValue::Boolean(true);
       },
       "Moves should be an integer, found a Boolean"},
      {"mask of one dimension",
       [](MsnrbfGraph& g) {
         auto& mask = Target(g, Root(g), "ItemsMask");
         // The elements stay and their number becomes the single length, so just the number of
         // dimensions is wrong.
         mask.lengths = {static_cast<std::int32_t>(mask.elements.size())};
         mask.arrayKind = NrbfArrayKind::Single;
       },
       "ItemsMask should be a two-dimensional array of ItemInfo"},
      {"mask of other records",
       [](MsnrbfGraph& g) {
         auto& cells = Target(g, Root(g), "CellsMask");
         // Only the first cell's layout is renamed, while the others remain CellInfo, so the class
         // must be checked element by element.
         EditLayout(g.objects.at(cells.elements[0].reference),
                    [](MsnrbfClassLayout& l) { l.className = "ItemInfo"; });
       },
       "CellsMask[0,0] should be a CellInfo record, found ItemInfo"},
      {"null mask element",
       [](MsnrbfGraph& g) { Target(g, Root(g), "CellsMask").elements[3] = MsnrbfValue::Null(); },
       "CellsMask[0,3] should be a CellInfo record, found null"},
      {"duplicate member",
       [](MsnrbfGraph& g) { EditLayout(Root(g), [](MsnrbfClassLayout& l) { l.memberNames[2] = "Star1"; }); },
       "member Star1 of LevelInfo appears twice"},
      {"enum without value",
       [](MsnrbfGraph& g) {
         EditLayout(Target(g, Root(g), "Hardness"), [](MsnrbfClassLayout& l) { l.memberNames[0] = "value"; });
       },
       "Hardness has no value__ member"},
      {"numbers slot as integer",
       [](MsnrbfGraph& g) {
         // Turns the sample's substrate record into one of another class by name alone. Its second
         // slot still holds an Int32 where that class expects a record.
         auto& mission = Target(g, Root(g), "MissionInfo");
         EditLayout(mission, [](MsnrbfClassLayout& l) {
           l.className = "MissionInfoCollectNumbers";
           l.memberNames[1] = "collectNumbers1";
         });
       },
       "MissionInfoCollectNumbers.collectNumbers1 should be a CollectNumbersInfo record, found an Int32"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto graph = LevelCodec::ToGraph(SampleLevel());
    c.damage(graph);
    const auto decoded = DecodeGraph(graph);
    ASSERT_FALSE(decoded.Ok());
    // Looks for a fragment, so the message may carry more text around it.
    EXPECT_NE(decoded.Error().message.find(c.message), std::string::npos) << decoded.Error().Describe();
  }
}

TEST(LevelCodec, WritesTheLayoutDotNetWrites) {
  const auto graph = LevelCodec::ToGraph(SampleLevel());
  const auto* root = graph.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ClassName(), "LevelInfo");
  EXPECT_EQ(root->layout->library, LevelCodec::kLibraryName);
  EXPECT_EQ(root->layout->memberNames.front(), "Level");
  EXPECT_EQ(root->layout->memberNames.back(), "ColorBombLocked");
  // The comma in the brackets is the .NET notation for an array of two dimensions.
  EXPECT_EQ(root->layout->memberTypes[MemberIndex(*root, "CellsMask")].className, "CellInfo[,]");
  // With a record present, the member is declared as the record's own class; the case without one
  // follows below.
  EXPECT_EQ(root->layout->memberTypes[MemberIndex(*root, "MissionInfo")].className, "MissionInfoSubstrate");
  const auto* mission = graph.Resolve(*root->Member("Mission"));
  ASSERT_NE(mission, nullptr);
  // .NET stores an enum as a value-type record with the single field value__, so Mission is an
  // object of its own and not a bare number.
  EXPECT_TRUE(mission->valueType);
  EXPECT_EQ(mission->layout->memberNames, std::vector<std::string>{"value__"});
  const auto* cells = graph.Resolve(*root->Member("CellsMask"));
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->arrayKind, NrbfArrayKind::Rectangular);
  // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(cells->lengths, (std::vector<std::int32_t>{6, 5}));
  // No mission: the member is declared as the interface and holds null.
  const auto none = LevelCodec::ToGraph(SampleLevelWith(nullptr));
  EXPECT_EQ(none.Root()->layout->memberTypes[MemberIndex(*none.Root(), "MissionInfo")].className,
            "IMissionInfo");
  EXPECT_TRUE(none.Root()->Member("MissionInfo")->IsNull());
}

TEST(LevelCodec, NarrowsDoublesToSingles) {
  EXPECT_EQ(LevelCodec::NarrowToSingle(0.1), 0.1f);
  // This double lies slightly above the largest float but rounds to it, so it must be accepted;
  // comparing it directly with the float maximum would refuse it.
  EXPECT_EQ(LevelCodec::NarrowToSingle(3.4028235e38), std::numeric_limits<float>::max());
  EXPECT_EQ(LevelCodec::NarrowToSingle(-3.4028235e38), -std::numeric_limits<float>::max());
  // 1e39 is finite but too large for a float, so the result is empty, while the infinity below is
  // a value a float can hold and passes through.
  EXPECT_FALSE(LevelCodec::NarrowToSingle(1e39));
  EXPECT_TRUE(std::isinf(*LevelCodec::NarrowToSingle(std::numeric_limits<double>::infinity())));
}

}  // namespace
}  // namespace velvoria
