/*
 * Checks how level records travel between memory and numbered files under a data root. The fixture
 * points ResourceLoader's default root at a fresh temporary folder before a test and puts the
 * shipped root back afterwards, so the static LevelsDataManager calls work inside that folder. The
 * tests then save and load by number, or place raw bytes by hand to reach the failure paths.
 */
#include "game/model/LevelsDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "TestLevels.h"
#include "engine/assets/ResourceLoader.h"
#include "game/model/LevelCodec.h"

namespace velvoria {
namespace {

using engine::ResourceLoader;

class LevelsDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random suffix keeps two runs on one machine from sharing, and then deleting, the same
    // folder.
    root_ = std::filesystem::temp_directory_path() /
            ("velvoria-levels-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_);
    ResourceLoader::SetDefaultRoot(root_);
  }
  void TearDown() override {
    // The root outlives the fixture, so it is put back before the folder goes; otherwise later
    // tests would load from a removed path.
    ResourceLoader::SetDefaultRoot(ResourceLoader::ShippedDataRoot());
    std::filesystem::remove_all(root_);
  }

  void WriteRaw(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    // An output stream does not create folders, so the parent must exist before the file is
    // opened.
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream out(root_ / relative, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::filesystem::path root_;
};

TEST_F(LevelsDataManagerTest, NamesResourcesByNumber) {
  EXPECT_EQ(LevelsDataManager::ResourceName(7), "Levels/Level7");
  EXPECT_EQ(LevelsDataManager::ResourceName(120), "Levels/Level120");
  EXPECT_EQ(LevelsDataManager::SavePath(7), root_ / "Levels" / "Level7.txt");
}

TEST_F(LevelsDataManagerTest, MissingLevelIsNoneWithoutError) {
  // The slot is filled beforehand so that a write to it would show: a missing level leaves it
  // alone, unlike a damaged one.
  MsnrbfError error{42, "untouched"};
  EXPECT_FALSE(LevelsDataManager::GetLevelInfo(7, &error));
  EXPECT_EQ(error.offset, 42u);
  EXPECT_EQ(error.message, "untouched");
}

TEST_F(LevelsDataManagerTest, SavedLevelsReadBack) {
  const auto level = testing::SampleLevel();
  std::string error;
  ASSERT_TRUE(LevelsDataManager::SaveLevelInfo(level, 7, &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(root_ / "Levels" / "Level7.txt"));
  const auto read = LevelsDataManager::GetLevelInfo(7);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, level);
  // "Level70" begins with "Level7", so this would catch a lookup that matches by prefix.
  EXPECT_FALSE(LevelsDataManager::GetLevelInfo(70));
  EXPECT_FALSE(LevelsDataManager::GetLevelInfo(8));
}

TEST_F(LevelsDataManagerTest, SavingReplacesTheFile) {
  auto level = testing::SampleLevel();
  ASSERT_TRUE(LevelsDataManager::SaveLevelInfo(level, 3));
  level.Moves = 40;
  level.CellsMask = LevelMask<CellInfo>(1, 1);
  ASSERT_TRUE(LevelsDataManager::SaveLevelInfo(level, 3));
  const auto read = LevelsDataManager::GetLevelInfo(3);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, level);
  // One entry means the second save reused the name and left no extra file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ / "Levels"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(LevelsDataManagerTest, DamagedLevelIsNoneWithTheDecoderError) {
  auto bytes = LevelCodec::Encode(testing::SampleLevel()).Value();
  // Half the bytes keep a valid start, so decoding begins normally and then runs out of data.
  bytes.resize(bytes.size() / 2);
  WriteRaw("Levels/Level5.txt", bytes);
  MsnrbfError error;
  EXPECT_FALSE(LevelsDataManager::GetLevelInfo(5, &error));
  EXPECT_NE(error.message.find("truncated"), std::string::npos) << error.Describe();
  EXPECT_LE(error.offset, bytes.size());
  // Without an error slot the damaged level is simply none.
  EXPECT_FALSE(LevelsDataManager::GetLevelInfo(5));
}

TEST_F(LevelsDataManagerTest, SavingIntoAnUnwritablePlaceFails) {
  // A file where the Levels folder should be.
  std::ofstream(root_ / "Levels") << "not a folder";
  std::string error;
  EXPECT_FALSE(LevelsDataManager::SaveLevelInfo(testing::SampleLevel(), 1, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace velvoria
