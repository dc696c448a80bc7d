// Replays the fuzzer's stored inputs (fuzz/corpus/) and every crash it ever found (fuzz/regressions/)
// through the property the fuzz target checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "LevelReaderProperty.h"
#include "TestLevels.h"

namespace velvoria {
namespace {

void ReplayFolder(const std::string& folder, bool mustExist) {
  const auto path = testing::SourcePath(folder);
  if (!std::filesystem::exists(path)) {
    EXPECT_FALSE(mustExist) << path << " is missing";
    return;
  }
  for (const auto& entry : std::filesystem::directory_iterator(path)) {
    if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
    SCOPED_TRACE(entry.path().string());
    const auto bytes = testing::ReadBytes(entry.path());
    const auto failure = CheckLevelReaderProperty(bytes);
    EXPECT_FALSE(failure) << *failure;
  }
}

TEST(FuzzRegressions, StoredCorpusKeepsTheReaderProperty) {
  ReplayFolder("fuzz/corpus", true);
}

TEST(FuzzRegressions, FoundCrashesStayFixed) {
  ReplayFolder("fuzz/regressions", true);
}

}  // namespace
}  // namespace velvoria
