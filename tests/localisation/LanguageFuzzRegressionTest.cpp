// Replays the language-file fuzzer's inputs through the property its target checks: the seeds it starts
// from (fuzz/language-corpus/ and the shipped language files, as scripts/fuzz-levels seeds it) and every
// input it ever found breaking the reader (fuzz/language-regressions/, only its README until it finds
// one).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LanguageFileProperty.h"
#include "engine/assets/FileRead.h"

namespace velvoria {
namespace {

// Checks every input file of the folders (below the source root; a README is not an input) and returns
// how many it checked. A missing folder is a failure: the fuzzer and this test share them.
std::size_t Replay(const std::vector<std::string>& folders) {
  std::size_t replayed = 0;
  for (const auto& folder : folders) {
    const std::filesystem::path path = std::filesystem::path(VELVORIA_SOURCE_DIR) / folder;
    if (!std::filesystem::is_directory(path)) {
      ADD_FAILURE() << path << " is missing";
      continue;
    }
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
      SCOPED_TRACE(entry.path().string());
      const auto bytes = engine::ReadWholeFile(entry.path());
      if (!bytes) {
        ADD_FAILURE() << "cannot be read";
        continue;
      }
      const auto failure = CheckLanguageFileProperty(*bytes);
      EXPECT_FALSE(failure) << *failure;
      ++replayed;
    }
  }
  return replayed;
}

TEST(LanguageFuzzRegressions, SeedsAndShippedFilesKeepTheReaderProperty) {
  EXPECT_GT(Replay({"fuzz/language-corpus"}), 0u) << "fuzz/language-corpus holds no input";
  EXPECT_GT(Replay({"data/Localisation"}), 38u) << "the shipped language files";
}

TEST(LanguageFuzzRegressions, FoundInputsStayFixed) {
  Replay({"fuzz/language-regressions"});
}

}  // namespace
}  // namespace velvoria
