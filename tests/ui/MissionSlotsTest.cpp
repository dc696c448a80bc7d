// The goal slots of every mission name pictures the game ships, so no slot is left blank: every stone
// number from 1 to 128 and every kind of goal; a number no stone carries has none.

#include "game/ui/MissionSlots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/model/MissionInfo.h"

namespace velvoria {
namespace {

bool Ships(const std::string& sprite) {
  return std::filesystem::exists(std::filesystem::path(VELVORIA_DATA_DIR) / "sprites" / (sprite + ".svg"));
}

TEST(MissionSlotsTest, EveryGoalSlotNamesAShippedPicture) {
  const MissionSprites sprites;
  std::vector<std::unique_ptr<IMissionInfo>> missions;
  missions.push_back(std::make_unique<MissionInfoSubstrate>(3));
  missions.push_back(std::make_unique<MissionInfoFreeBees>(3));
  missions.push_back(std::make_unique<MissionInfoCollectItems>(1, 2, 3));
  missions.push_back(std::make_unique<MissionInfoCollectBoosters>(2, 3));
  missions.push_back(std::make_unique<MissionInfoDragItems>(3));
  missions.push_back(std::make_unique<MissionInfoCollectNumbers>(
      CollectNumbersInfo{1, 1}, CollectNumbersInfo{2, 1}, CollectNumbersInfo{4, 1}));
  missions.push_back(std::make_unique<MissionInfoCollectNumbers>(
      CollectNumbersInfo{8, 1}, CollectNumbersInfo{16, 1}, CollectNumbersInfo{32, 1}));
  missions.push_back(std::make_unique<MissionInfoCollectNumbers>(
      CollectNumbersInfo{64, 1}, CollectNumbersInfo{128, 1}, CollectNumbersInfo{0, 0}));
  missions.push_back(nullptr);  // no mission: the star of the first threshold
  for (const auto& mission : missions) {
    for (const MissionSlot& slot : MissionSlotsOf(mission.get(), 500, sprites)) {
      if (!slot.shown) continue;
      SCOPED_TRACE(slot.kind + " " + std::to_string(slot.number));
      EXPECT_FALSE(slot.sprite.empty());
      EXPECT_TRUE(Ships(slot.sprite)) << slot.sprite;
    }
  }
  EXPECT_EQ(sprites.StoneSprite(256), "");
  EXPECT_EQ(sprites.StoneSprite(3), "");
}

}  // namespace
}  // namespace velvoria
