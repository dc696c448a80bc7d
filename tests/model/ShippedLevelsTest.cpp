// The levels the game ships: every source compiles, the committed level files are what the sources
// compile to, and every level passes the checks the build runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LevelSource.h"
#include "TestLevels.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelValidation.h"

namespace velvoria {
namespace {

// Reads in text mode, unlike the ReadBytes used for compiled levels. A file that cannot be opened
// gives an empty string and no error here.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShippedLevels, LevelsOneToFortyExist) {
  for (int level = 1; level <= 40; ++level) {
    EXPECT_TRUE(std::filesystem::exists(
        testing::SourcePath("data/levels-src/Level" + std::to_string(level) + ".level")))
        << level;
    EXPECT_TRUE(
        std::filesystem::exists(testing::SourcePath("data/Levels/Level" + std::to_string(level) + ".txt")))
        << level;
  }
}

TEST(ShippedLevels, LevelFilesAreTheCompiledSources) {
  int count = 0;
  // Walking the directory instead of counting to 40 means that a source added beyond level 40 is
  // checked too.
  for (const auto& entry : std::filesystem::directory_iterator(testing::SourcePath("data/levels-src"))) {
    if (entry.path().extension() != ".level") continue;
    ++count;
    const auto name = entry.path().stem().string();
    SCOPED_TRACE(name);
    LevelInfo source;
    std::string error;
    ASSERT_TRUE(LevelSource::Parse(ReadText(entry.path()), source, error)) << error;
    // Ties the file name to the number inside: a source whose Level is 12 has to be called
    // Level12.level.
    EXPECT_EQ("Level" + std::to_string(source.Level), name);
    const auto expected = LevelCodec::Encode(source);
    ASSERT_TRUE(expected.Ok());
    const auto shipped = testing::ReadBytes(testing::SourcePath("data/Levels/" + name + ".txt"));
    EXPECT_EQ(shipped, expected.Value())
        << "data/Levels/" << name << ".txt is out of date: build and commit it";
    // Each problem is a non-fatal failure of its own, so one run reports them all and goes on to
    // the next level.
    for (const auto& problem : LevelValidation::Problems(source)) ADD_FAILURE() << problem;
  }
  // Without this, an empty directory would pass because the loop body never ran.
  EXPECT_GE(count, 40);
}

// Goes the opposite way to the test above, from compiled bytes to source text and back. The
// records are compared, not the text, so the formatting of a source does not matter.
TEST(ShippedLevels, SourcesWrittenBackParseToTheSameLevel) {
  for (int level = 1; level <= 40; ++level) {
    SCOPED_TRACE(level);
    const auto decoded = LevelCodec::Decode(
        testing::ReadBytes(testing::SourcePath("data/Levels/Level" + std::to_string(level) + ".txt")));
    ASSERT_TRUE(decoded.Ok()) << decoded.Error().Describe();
    std::string text;
    std::string error;
    ASSERT_TRUE(LevelSource::Write(decoded.Value(), text, error)) << error;
    LevelInfo reread;
    ASSERT_TRUE(LevelSource::Parse(text, reread, error)) << error << "\n" << text;
    EXPECT_EQ(reread, decoded.Value());
  }
}

}  // namespace
}  // namespace velvoria
