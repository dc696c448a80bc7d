// What the level-end windows show of a mission: the complete window's three slots, each target shown
// achieved (its count twice) and a slot without a target hidden; the out-of-moves rows, how far each
// target got (target less what is left), in their order. Bombs come first in the complete window, line
// destroyers first in the out-of-moves window; every stone number has its picture, and a number no stone
// carries keeps an empty icon.

#include <gtest/gtest.h>

#include "game/model/MissionInfo.h"
#include "game/ui/LevelEndMissions.h"

namespace velvoria {
namespace {

LevelInfo Level(std::unique_ptr<IMissionInfo> mission, MissionType type) {
  LevelInfo level;
  level.Star1 = 600;
  level.Mission = type;
  level.MissionInfo = std::move(mission);
  return level;
}

std::string Slot(const std::optional<MissionTarget>& slot) {
  return slot ? slot->sprite + " " + slot->Text() : "hidden";
}

std::string Rows(const std::vector<MissionTarget>& rows) {
  std::string text;
  for (const MissionTarget& row : rows)
    text += (text.empty() ? "" : ", ") + row.sprite + " " + row.Text() + (row.Complete() ? " done" : "");
  return text;
}

TEST(LevelEndMissionsTest, TheCompleteWindowShowsEveryTargetAchieved) {
  const MissionSprites s;
  struct Case {
    const char* what;
    LevelInfo level;
    const char* slots[3];
  };
  Case cases[] = {
      {"no mission: the score against the first star",
       Level(nullptr, MissionType::NONE),
       {"ui_star_goal 1500/600", "hidden", "hidden"}},
      {"substrates",
       Level(std::make_unique<MissionInfoSubstrate>(12), MissionType::DESTROY_SUBSTRATE),
       {"substrate_hp1 12/12", "hidden", "hidden"}},
      {"only the second item",
       Level(std::make_unique<MissionInfoCollectItems>(0, 4, 0), MissionType::COLLECT_ITEMS),
       {"hidden", "collectable_2 4/4", "hidden"}},
      {"bombs before lines",
       Level(std::make_unique<MissionInfoCollectBoosters>(2, 3), MissionType::COLLECT_BOOSTERS),
       {"goal_bomb 2/2", "goal_line_destroyer 3/3", "hidden"}},
      {"the large stones have their pictures",
       Level(std::make_unique<MissionInfoCollectNumbers>(CollectNumbersInfo{64, 5}, CollectNumbersInfo{8, 0},
                                                         CollectNumbersInfo{128, 9}),
             MissionType::COLLECT_NUMBERS),
       {"stone_64 5/5", "hidden", "stone_128 9/9"}},
      {"a number no stone carries has no picture",
       Level(std::make_unique<MissionInfoCollectNumbers>(CollectNumbersInfo{256, 5}, CollectNumbersInfo{8, 0},
                                                         CollectNumbersInfo{2, 9}),
             MissionType::COLLECT_NUMBERS),
       {" 5/5", "hidden", "stone_2 9/9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto slots = CompletedMissionSlots(c.level, 1500, s);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Slot(slots[k]), c.slots[k]) << k + 1;
  }
}

TEST(LevelEndMissionsTest, TheOutOfMovesRowsShowHowFarEachTargetGot) {
  const MissionSprites s;
  struct Case {
    const char* what;
    LevelInfo level;
    std::unique_ptr<IMissionInfo> left;
    const char* rows;
  };
  Case cases[3] = {
      {"no mission", Level(nullptr, MissionType::NONE), nullptr, "ui_star_goal 450/600"},
      {"lines before bombs, a met target done",
       Level(std::make_unique<MissionInfoCollectBoosters>(2, 3), MissionType::COLLECT_BOOSTERS),
       std::make_unique<MissionInfoCollectBoosters>(1, 0), "goal_line_destroyer 3/3 done, goal_bomb 1/2"},
      {"numbers with a count",
       Level(std::make_unique<MissionInfoCollectNumbers>(CollectNumbersInfo{4, 6}, CollectNumbersInfo{16, 0},
                                                         CollectNumbersInfo{32, 2}),
             MissionType::COLLECT_NUMBERS),
       std::make_unique<MissionInfoCollectNumbers>(CollectNumbersInfo{4, 1}, CollectNumbersInfo{16, 0},
                                                   CollectNumbersInfo{32, 2}),
       "stone_4 5/6, stone_32 0/2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Rows(MissionProgressRows(c.level, c.level.Mission, c.left.get(), 450, s)), c.rows);
  }
}

}  // namespace
}  // namespace velvoria
