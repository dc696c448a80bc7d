// The level catalogue: a level is decoded at its first request and kept (a file changed behind its back
// is not read again), a missing or damaged file is told apart, the level tool's save and a new resource
// root are read afresh, and the map's difficulty read answers from the kept record.

#include "game/model/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "TestLevels.h"
#include "engine/assets/ResourceLoader.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelsDataManager.h"

namespace velvoria {
namespace {

using engine::ResourceLoader;
namespace fs = std::filesystem;

class LevelCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("velvoria-catalogue-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_ / "Levels");
    ResourceLoader::SetDefaultRoot(root_);
  }
  void TearDown() override {
    ResourceLoader::SetDefaultRoot(ResourceLoader::ShippedDataRoot());
    fs::remove_all(root_);
  }
  // Writes the level's file behind the catalogue's back (not through the level tool's save).
  void WriteFile(int number, const LevelInfo& info) {
    const auto bytes = LevelCodec::Encode(info);
    ASSERT_TRUE(bytes.Ok());
    std::ofstream out(root_ / "Levels" / ("Level" + std::to_string(number) + ".txt"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()), std::streamsize(bytes.Value().size()));
  }
  LevelCatalogue& catalogue = LevelCatalogue::Default();
  fs::path root_;
};

TEST_F(LevelCatalogueTest, ALevelIsDecodedOnceAndKept) {
  LevelInfo level = testing::SampleLevel();
  level.Hardness = LevelHardness::HARD;
  WriteFile(4, level);
  const LevelInfo* first = catalogue.Find(4);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, level);
  // The file changes behind the catalogue's back: the kept record answers, it is not decoded again.
  LevelInfo changed = level;
  changed.Moves = level.Moves + 7;
  changed.Hardness = LevelHardness::EASY;
  WriteFile(4, changed);
  EXPECT_EQ(catalogue.Find(4), first);
  EXPECT_EQ(catalogue.Hardness(4), LevelHardness::HARD);
  catalogue.Forget(4);
  ASSERT_NE(catalogue.Find(4), nullptr);
  EXPECT_EQ(catalogue.Find(4)->Moves, changed.Moves);
  EXPECT_EQ(catalogue.Hardness(4), LevelHardness::EASY);
}

TEST_F(LevelCatalogueTest, AMissingFileIsNoneAndADamagedOneSaysWhere) {
  MsnrbfError error{42, "untouched"};
  EXPECT_EQ(catalogue.Find(9, &error), nullptr);
  EXPECT_EQ(error.offset, 42u) << "no file is no error";
  EXPECT_EQ(catalogue.Hardness(9), std::nullopt);
  std::ofstream(root_ / "Levels" / "Level8.txt", std::ios::binary) << "not a level";
  for (int ask = 0; ask < 2; ++ask) {  // the kept answer says so as the first did
    MsnrbfError damaged{42, "untouched"};
    EXPECT_EQ(catalogue.Find(8, &damaged), nullptr);
    EXPECT_NE(damaged.message, "untouched") << "ask " << ask;
  }
}

TEST_F(LevelCatalogueTest, TheLevelToolsSaveAndANewRootAreReadAfresh) {
  LevelInfo level = testing::SampleLevel();
  ASSERT_TRUE(LevelsDataManager::SaveLevelInfo(level, 5));
  ASSERT_NE(catalogue.Find(5), nullptr);
  level.Moves += 3;
  ASSERT_TRUE(LevelsDataManager::SaveLevelInfo(level, 5));
  ASSERT_NE(catalogue.Find(5), nullptr);
  EXPECT_EQ(catalogue.Find(5)->Moves, level.Moves) << "a saved level is read again";

  // The shipped data holds another level 5; a new root forgets every kept record.
  ResourceLoader::SetDefaultRoot(ResourceLoader::ShippedDataRoot());
  const LevelInfo* shipped = catalogue.Find(5);
  ASSERT_NE(shipped, nullptr);
  EXPECT_EQ(*shipped, *LevelsDataManager::GetLevelInfo(5));
  ResourceLoader::SetDefaultRoot(root_);
  EXPECT_EQ(catalogue.Find(5)->Moves, level.Moves);
}

}  // namespace
}  // namespace velvoria
