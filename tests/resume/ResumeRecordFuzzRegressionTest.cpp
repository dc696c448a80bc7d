// Replays the resume-record fuzzer's inputs through the property its target checks: the seeds it starts
// from (fuzz/resume-corpus/) and every input it ever found breaking the reader (fuzz/resume-regressions/,
// only its README until it finds one); and the reader's bounds at their edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ResumeRecordProperty.h"

namespace velvoria {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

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
      std::ifstream in(entry.path(), std::ios::binary);
      if (!in) {
        ADD_FAILURE() << "cannot be opened";
        continue;
      }
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const auto failure = CheckResumeRecordProperty(Bytes(text));
      EXPECT_FALSE(failure) << *failure;
      ++replayed;
    }
  }
  return replayed;
}

TEST(ResumeRecordFuzzRegressions, SeedsKeepTheReaderProperty) {
  EXPECT_GT(Replay({"fuzz/resume-corpus"}), 0u) << "fuzz/resume-corpus holds no input";
}

TEST(ResumeRecordFuzzRegressions, FoundInputsStayFixed) {
  Replay({"fuzz/resume-regressions"});
}

// The depth bound counts brackets of arrays and objects alike, and none inside strings: a board's own
// text with brackets in its mission's strings still reads, one nested a level past the bound does not.
TEST(ResumeRecordFuzzRegressions, TheDepthBoundCountsOnlyTheNesting) {
  const std::string cells = R"("cells":[[1,0,1,0,2,0,0]])";
  const std::string head =
      R"({"version":1,"level":3,"levelFingerprint":"x","width":1,"height":1,"score":0,"moves":4,)"
      R"("moveNumber":2,"additionalMovesUsed":false,"rand":[1,2,3,4],"itemsRand":[5,6,7,8],)";
  const auto nested = [](int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
  };
  struct Case {
    const char* what;
    std::string mission;
    bool reads;
  };
  // The record itself and the mission object take two of the levels.
  const Case cases[] = {
      {"brackets in strings", R"({"class":"[[[[{{{{\"]]]]","a":"\\"})", true},
      {"nested up to the bound", R"({"class":"x","a":)" + nested(BoardState::kMaxDepth - 2) + "}", true},
      {"nested one past it", R"({"class":"x","a":)" + nested(BoardState::kMaxDepth - 1) + "}", false},
      {"closing more than it opens", R"({"class":"x","a":"b"}]]]]}{{{{)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = head + R"("mission":)" + c.mission + "," + cells + "}";
    std::string error;
    EXPECT_EQ(BoardState::FromText(text, error).has_value(), c.reads) << error;
    EXPECT_FALSE(CheckResumeRecordProperty(Bytes(text))) << *CheckResumeRecordProperty(Bytes(text));
  }
}

}  // namespace
}  // namespace velvoria
