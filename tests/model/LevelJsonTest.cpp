/*
 * Pins the JSON form of a level in both directions: member order, enums spelled by name, masks as
 * arrays of rows, and the errors for documents of another shape. The tests build levels from the
 * shared samples, then either look into the JSON tree or read it back into a fresh LevelInfo. The
 * refusal cases spoil one spot of a good document, so an error can be tied to that spot.
 */
#include "LevelJson.h"

#include <gtest/gtest.h>

#include <functional>

#include "TestLevels.h"

namespace velvoria {
namespace {

using Json = nlohmann::ordered_json;

TEST(LevelJson, KeysAreTheMembersInDeclaredOrder) {
  const auto json = LevelJson::ToJson(testing::SampleLevel());
  std::vector<std::string> keys;
  // ordered_json iterates in the order of insertion, so this sees the order in which members were
  // written. The plain json type sorts its keys and could not show it.
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"Level", "Star1", "Star2", "Star3", "Moves", "Mission", "MissionInfo",
                                      "MaxNumber", "BoardHeight", "BoardWidth", "CellsMask", "ItemsMask",
                                      "BackgrondIndex", "LevelHardnessRate", "LevelHardnessRateCount",
                                      "Hardness", "BombLineLocked", "CrossLocked", "ColorBombLocked"}));
}

TEST(LevelJson, ShowsEnumsByNameAndMasksRowByRow) {
  const auto json = LevelJson::ToJson(testing::SampleLevel());
  EXPECT_EQ(json["Mission"], "DESTROY_SUBSTRATE");
  EXPECT_EQ(json["Hardness"], "NORMAL");
  // 2.75 has an exact binary form, so the float member and this double literal compare equal
  // without rounding.
  EXPECT_EQ(json["LevelHardnessRate"], 2.75);
  ASSERT_EQ(json["CellsMask"].size(), 6u);
  ASSERT_EQ(json["CellsMask"][0].size(), 5u);
  // Row 0 is the bottom row, each row from column 0.
  EXPECT_EQ(json["CellsMask"][0][0],
            (Json{{"Type", "SUBSTRATE"}, {"Health", 2}, {"IsOpen", false}, {"HasDragItem", false}}));
  EXPECT_EQ(json["CellsMask"][5][0]["Type"], "GENERATOR");
  EXPECT_EQ(json["CellsMask"][3][0]["IsOpen"], true);
  EXPECT_EQ(json["ItemsMask"][2][1], (Json{{"Number", 8}, {"Type", 1}}));
  EXPECT_EQ(json["ItemsMask"][0][4]["Type"], -1);
  EXPECT_EQ(json["MissionInfo"],
            (Json{{"class", "MissionInfoSubstrate"}, {"Type", "DESTROY_SUBSTRATE"}, {"substrateCount", 2}}));
  // Without a mission record the member is still written, as null, so the set of members stays the
  // same for such levels.
  EXPECT_TRUE(LevelJson::ToJson(testing::SampleLevelWith(nullptr))["MissionInfo"].is_null());
}

TEST(LevelJson, ShowsTheNumbersMission) {
  const auto json = LevelJson::ToJson(testing::SampleLevelWith(std::make_unique<MissionInfoCollectNumbers>(
      CollectNumbersInfo(8, 10), CollectNumbersInfo(), CollectNumbersInfo())));
  const auto& mission = json["MissionInfo"];
  // The class name leads the object, ahead of the record's own members, since it says which
  // members follow.
  EXPECT_EQ(mission.begin().key(), "class");
  EXPECT_EQ(mission["class"], "MissionInfoCollectNumbers");
  EXPECT_EQ(mission["collectNumbers1"], (Json{{"Number", 8}, {"Count", 10}}));
  EXPECT_EQ(mission["collectNumbers3"], (Json{{"Number", 0}, {"Count", 0}}));
}

TEST(LevelJson, FloatsAreShownShortestAndReadBackExactly) {
  auto level = testing::SampleLevel();
  // Widened to a double, 0.1f is about 0.10000000149011612, and dumping that would show all the
  // digits. The writer has to use the shortest decimal that still reads back as the same float.
  level.LevelHardnessRate = 0.1f;
  EXPECT_EQ(LevelJson::ToJson(level)["LevelHardnessRate"].dump(), "0.1");
  LevelInfo back;
  std::string error;
  ASSERT_TRUE(LevelJson::FromText(LevelJson::ToText(level), back, error)) << error;
  EXPECT_EQ(back.LevelHardnessRate, 0.1f);
}

TEST(LevelJson, DumpThenReadIsTheIdentity) {
  for (auto& record : testing::EveryMissionRecord()) {
    const auto level = testing::SampleLevelWith(std::move(record));
    LevelInfo back;
    std::string error;
    ASSERT_TRUE(LevelJson::FromText(LevelJson::ToText(level), back, error)) << error;
    // Level equality looks into the mission record too, so a count lost on the way through the
    // text fails here.
    EXPECT_EQ(back, level);
  }
  const auto none = testing::SampleLevelWith(nullptr);
  LevelInfo back;
  std::string error;
  ASSERT_TRUE(LevelJson::FromJson(LevelJson::ToJson(none), back, error)) << error;
  EXPECT_EQ(back, none);
}

TEST(LevelJson, RefusesDocumentsOfAnotherShape) {
  struct Case {
    const char* name;
    std::function<void(Json&)> damage;
    const char* message;
  };
  // Each message is a fragment to be found in the error, mostly with the path to the bad spot. The
  // numbers are chosen past a limit: 4294967296 is 2 to the 32nd and fits no 32-bit integer, 40000
  // is above the signed 16-bit maximum of 32767, and 1e300 is far above the largest float, about
  // 3.4e38. Erasing one entry of row 1 leaves 4 cells against the 5 of row 0.
  const Case cases[] = {
      {"missing member", [](Json& j) { j.erase("Moves"); }, "missing member \"Moves\""},
      {"unknown member", [](Json& j) { j["Colour"] = 1; }, "unknown member \"Colour\""},
      {"wrong kind", [](Json& j) { j["Level"] = "one"; }, "Level: should be an integer"},
      {"out of range", [](Json& j) { j["Star1"] = 4294967296; }, "Star1: 4294967296 is outside"},
      {"enum name", [](Json& j) { j["Hardness"] = "MEDIUM"; }, "Hardness: \"MEDIUM\" is not one of EASY"},
      {"enum as number", [](Json& j) { j["Mission"] = 1; }, "Mission: should be a MissionType name"},
      {"cell health", [](Json& j) { j["CellsMask"][0][1]["Health"] = 40000; },
       "CellsMask[0][1].Health: 40000"},
      {"ragged rows", [](Json& j) { j["ItemsMask"][1].erase(0); }, "ItemsMask[1]: has 4 cells, row 0 has 5"},
      {"cell member", [](Json& j) { j["CellsMask"][2][2].erase("IsOpen"); },
       "CellsMask[2][2]: missing member \"IsOpen\""},
      {"mission class", [](Json& j) { j["MissionInfo"]["class"] = "MissionInfoNothing"; },
       "unknown mission record class \"MissionInfoNothing\""},
      {"mission member", [](Json& j) { j["MissionInfo"]["beesCount"] = 1; },
       "unknown member \"beesCount\" of MissionInfoSubstrate"},
      {"mission missing member", [](Json& j) { j["MissionInfo"].erase("substrateCount"); },
       "missing member \"substrateCount\""},
      {"float too big", [](Json& j) { j["LevelHardnessRate"] = 1e300; },
       "LevelHardnessRate: does not fit a float"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages its own fresh document, so one fault cannot cover up the next.
    auto json = LevelJson::ToJson(testing::SampleLevel());
    c.damage(json);
    LevelInfo out;
    std::string error;
    EXPECT_FALSE(LevelJson::FromJson(json, out, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  LevelInfo out;
  std::string error;
  EXPECT_FALSE(LevelJson::FromText("{\"Level\": ", out, error));
  EXPECT_EQ(error, "not valid JSON");
  // This is valid JSON, but the top value is an array instead of an object with the level's
  // members, so it must be refused for its shape.
  EXPECT_FALSE(LevelJson::FromText("[1, 2]", out, error));
}

}  // namespace
}  // namespace velvoria
