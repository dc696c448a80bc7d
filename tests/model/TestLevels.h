/*
 * Builds level records in memory and finds and loads files of the source tree, so that tests start
 * from known values. Both level builders return a new object on each call, which a test may change
 * freely. EveryMissionRecord supplies records that SampleLevelWith can take over one at a time,
 * and SourcePath makes the paths that ReadBytes opens.
 */
#pragma once
// Level records shared by the model tests: a small but complete level with every cell kind, and one
// level per mission record.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/model/LevelInfo.h"
#include "game/model/MissionInfo.h"

namespace velvoria::testing {

// A 6 x 5 board: generators on top, a mixed set of cells and items below.
inline LevelInfo SampleLevel() {
  LevelInfo info;
  info.Level = 7;
  info.Star1 = 500;
  info.Star2 = 1200;
  info.Star3 = 2000;
  info.Moves = 18;
  info.Mission = MissionType::DESTROY_SUBSTRATE;
  // Mission and MissionInfo have to agree, which is why SampleLevelWith replaces both together.
  info.MissionInfo = std::make_unique<MissionInfoSubstrate>(2);
  info.MaxNumber = 16;
  info.BoardHeight = 6;
  info.BoardWidth = 5;
  // Masks are sized and indexed by row, then column, with row 0 at the bottom. The lines below
  // overwrite single cells of this plain board.
  info.CellsMask = LevelMask<CellInfo>(6, 5, CellInfo{CellType::SIMPLE, 0, false, false});
  info.ItemsMask = LevelMask<ItemInfo>(6, 5);
  for (int column = 0; column < 5; ++column) {
    info.CellsMask(5, column).Type = CellType::GENERATOR;
    info.ItemsMask(5, column) = ItemInfo{0, ItemInfo::kNoItem};
  }
  info.CellsMask(0, 0) = CellInfo{CellType::SUBSTRATE, 2, false, false};
  info.CellsMask(0, 1) = CellInfo{CellType::SUBSTRATE, 1, false, false};
  info.CellsMask(1, 2) = CellInfo{CellType::GLASS, 0, false, false};
  info.CellsMask(2, 3) = CellInfo{CellType::DETSROYABLE_BLOCK, 3, false, false};
  info.ItemsMask(2, 3) = ItemInfo{0, ItemInfo::kNoItem};
  info.CellsMask(3, 0) = CellInfo{CellType::OPEN_CLOSE, 0, true, false};
  info.CellsMask(3, 1) = CellInfo{CellType::OPEN_CLOSE, 0, false, false};
  info.CellsMask(4, 4) = CellInfo{CellType::CHAIN, 2, false, true};
  info.CellsMask(0, 4) = CellInfo{CellType::EMPTY, 0, false, false};
  info.ItemsMask(0, 4) = ItemInfo{0, ItemInfo::kNoItem};
  // These three stones of 4 touch one another on the board's hexagonal grid.
  info.ItemsMask(1, 0) = ItemInfo{4, 0};
  info.ItemsMask(1, 1) = ItemInfo{4, 0};
  info.ItemsMask(2, 0) = ItemInfo{4, 0};
  info.ItemsMask(2, 1) = ItemInfo{8, static_cast<std::int16_t>(ItemType::LINE_DESTROYER)};
  info.ItemsMask(3, 2) = ItemInfo{0, static_cast<std::int16_t>(ItemType::COLOR_BOMB)};
  info.BackgrondIndex = 3;
  // 2.75 has an exact float value, so it can be compared for equality after a round trip.
  info.LevelHardnessRate = 2.75f;
  info.LevelHardnessRateCount = 12;
  info.Hardness = LevelHardness::NORMAL;
  info.CrossLocked = true;
  return info;
}

// One record of every mission class, with distinct values in every member.
inline std::vector<std::unique_ptr<IMissionInfo>> EveryMissionRecord() {
  // A unique_ptr cannot be copied out of an initializer list, so the records are moved in one by
  // one.
  std::vector<std::unique_ptr<IMissionInfo>> records;
  records.push_back(std::make_unique<MissionInfoSubstrate>(11));
  records.push_back(std::make_unique<MissionInfoFreeBees>(4));
  // Kept under its own type until the extra members are set, because the vector holds it as a
  // plain IMissionInfo.
  auto items = std::make_unique<MissionInfoCollectItems>(1, 2, 3);
  items->IsNeedDropNewItems = true;
  items->IsNeedDropItem3 = true;
  items->GameBoardItemsLimit = 6;
  records.push_back(std::move(items));
  records.push_back(std::make_unique<MissionInfoCollectBoosters>(5, 9));
  records.push_back(std::make_unique<MissionInfoDragItems>(2));
  records.push_back(std::make_unique<MissionInfoCollectNumbers>(
      CollectNumbersInfo(8, 10), CollectNumbersInfo(16, 4), CollectNumbersInfo(2, 1)));
  return records;
}

// The sample level carrying `record` (and its mission), or no mission for null.
inline LevelInfo SampleLevelWith(std::unique_ptr<IMissionInfo> record) {
  auto info = SampleLevel();
  // The type has to be read before the next line moves the record away.
  info.Mission = record ? record->Type() : MissionType::NONE;
  info.MissionInfo = std::move(record);
  return info;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps line endings as they are. A file that cannot be opened gives an empty
  // vector.
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The build has to define VELVORIA_SOURCE_DIR as a string for this to compile.
inline std::string SourcePath(const std::string& relative) {
  return std::string(VELVORIA_SOURCE_DIR) + "/" + relative;
}

}  // namespace velvoria::testing
