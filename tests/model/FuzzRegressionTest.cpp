// Replays the fuzzer's stored inputs through the property the fuzz target checks: the seeds it starts
// from (fuzz/corpus/ and the shipped levels, as scripts/fuzz-levels seeds it) and every crash it ever
// found (fuzz/regressions/, which holds only its README until the fuzzer finds one).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LevelReaderProperty.h"
#include "TestLevels.h"

namespace velvoria {
namespace {

// Checks every input file of the folders (below the source root; a README is not an input) and
// returns how many it checked. A missing folder is a failure: the fuzzer and this test share them.
std::size_t Replay(const std::vector<std::string>& folders) {
  std::size_t replayed = 0;
  for (const auto& folder : folders) {
    const auto path = testing::SourcePath(folder);
    if (!std::filesystem::is_directory(path)) {
      ADD_FAILURE() << path << " is missing";
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
      SCOPED_TRACE(entry.path().string());
      const auto failure = CheckLevelReaderProperty(testing::ReadBytes(entry.path()));
      EXPECT_FALSE(failure) << *failure;
      ++replayed;
    }
  }
  return replayed;
}

TEST(FuzzRegressions, StoredCorpusKeepsTheReaderProperty) {
  EXPECT_GT(Replay({"fuzz/corpus"}), 0u) << "fuzz/corpus holds no input";
  EXPECT_GT(Replay({"data/Levels"}), 0u) << "data/Levels holds no level file";
}

// With no crash found yet the regressions folder is empty, so the seeds are replayed with it: the test
// always checks something, and finding no input at all fails it.
TEST(FuzzRegressions, FoundCrashesStayFixed) {
  EXPECT_GT(Replay({"fuzz/regressions", "fuzz/corpus"}), 0u)
      << "found no fuzz input in fuzz/regressions or fuzz/corpus";
}

}  // namespace
}  // namespace velvoria
