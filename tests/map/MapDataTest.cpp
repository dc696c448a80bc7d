// The map's data files: the shipped record and layout read whole and agree with each other, and broken
// ones are refused with the place named.

#include <gtest/gtest.h>

#include "game/map/MapLayout.h"
#include "game/model/MapInfo.h"

namespace velvoria {
namespace {

// Reads the real data of map 1, so it also fails when an edit to that data breaks the match
// between record and layout. The ASSERT checks stop the test before a missing result is
// dereferenced.
TEST(MapDataTest, TheShippedRecordAndLayoutHoldEveryLevelOnThePicture) {
  std::string error;
  const std::optional<MapInfo> info = MapInfo::Load(1, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->map, 1);
  EXPECT_EQ(info->firstLevel, 1);
  EXPECT_EQ(info->lastLevel, 150);
  ASSERT_FALSE(info->Rewards.empty());
  // Three stars a level over levels 1 to 150 give 450, so a last reward asking for more could
  // never be earned.
  EXPECT_LE(info->Rewards.back().stars, (info->lastLevel - info->firstLevel + 1) * 3);
  const std::optional<MapLayout> layout = MapLayout::Load(1, &error);
  ASSERT_TRUE(layout) << error;
  // The size can be compared with lastLevel directly because firstLevel was found to be 1.
  ASSERT_EQ(int(layout->levels.size()), info->lastLevel);
  float covered = 0;
  for (const MapSection& s : layout->sections) {
    // The comparison is exact and follows list order: the first section starts at 0, and each
    // later one at the summed heights of those before it.
    EXPECT_EQ(s.bottom, covered) << s.sprite << ": the sections stack without gaps";
    covered += s.height;
  }
  EXPECT_EQ(covered, layout->height);
  // Buttons climb the picture and never crowd one another.
  for (std::size_t i = 1; i < layout->levels.size(); ++i) {
    const MapLevelPlace &a = layout->levels[i - 1], &b = layout->levels[i];
    EXPECT_GT((b.position - a.position).Length(), 150.0f) << "levels " << a.level << " and " << b.level;
    // Neighbours may sit level, or up to one unit lower, but no further down.
    EXPECT_GE(b.position.y, a.position.y - 1.0f);
  }
}

TEST(MapDataTest, BrokenRecordsAreRefusedWithThePlaceNamed) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The last case repeats 6 stars: an equal threshold counts as not growing.
  const Case records[] = {
      {"not json", "is not a JSON object"},
      {R"({"map": 1, "firstLevel": 1})", "lastLevel is missing"},
      {R"({"map": 1, "firstLevel": 9, "lastLevel": 3})", "lastLevel comes before firstLevel"},
      {R"({"map": 1, "firstLevel": 1, "lastLevel": 3, "Rewards": [{"type": "DIAMONDS", "count": 1, "stars": 3}]})",
       "Rewards[0].type DIAMONDS is not a reward kind"},
      {R"({"map": 1, "firstLevel": 1, "lastLevel": 3, "Rewards": [{"type": "GOLD", "count": 1, "stars": 6},
           {"type": "GOLD", "count": 1, "stars": 6}]})",
       "Rewards[1].stars does not grow"},
  };
  for (const Case& c : records) {
    // A fresh string per case keeps an earlier message from satisfying this one.
    std::string error;
    EXPECT_FALSE(MapInfo::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // In the last two cases, x 2000 lies outside the width of 1080, and a list starting at level 2
  // breaks the numbering from 1.
  const Case layouts[] = {
      {R"({"width": 1080})", "width or height"},
      {R"({"width": 1080, "height": 100, "sections": [], "levels": {}})", "not a list"},
      {R"({"width": 1080, "height": 100, "sections": [{"sprite": "a", "bottom": 0}], "levels": []})",
       "sections[0] needs"},
      {R"({"width": 1080, "height": 100, "sections": [], "levels": [{"level": 1, "x": 2000, "y": 5}]})",
       "levels[0] needs"},
      {R"({"width": 1080, "height": 100, "sections": [], "levels": [{"level": 2, "x": 20, "y": 5}]})",
       "levels[0] is level 2, not 1"},
  };
  for (const Case& c : layouts) {
    std::string error;
    EXPECT_FALSE(MapLayout::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(MapInfo::Load(7, &error));
  // Here the whole message is compared, not just a part.
  EXPECT_EQ(error, "ScriptableObjects/MapInfo7 is missing");
}

}  // namespace
}  // namespace velvoria
