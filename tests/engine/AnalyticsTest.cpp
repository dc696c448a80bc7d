// The analytics log: one line per event, added to the file across runs; a named pipe in the log's place
// (whose open for writing would wait for a reader, holding the game at its first event) is left alone
// and the events go nowhere.
#include "engine/platform/Analytics.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../support/PipeTrap.h"

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    char pattern[] = "/tmp/velvoria-analytics-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AnalyticsTest, EventsAreAddedToTheLogAcrossRuns) {
  TempDir dir;
  const fs::path log = dir.path / "deeper" / "analytics.log";
  {
    LogFileAnalytics analytics(log);
    EXPECT_FALSE(fs::exists(log)) << "no file before the first event";
    analytics.LogLevelStart(3);
  }
  {
    LogFileAnalytics analytics(log);
    analytics.LogEvent("ChestVideoWatched");
  }
  const std::string text = Read(log);
  EXPECT_NE(text.find(" level_start 3\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" ChestVideoWatched\n"), std::string::npos) << text;
  EXPECT_LT(text.find("level_start"), text.find("ChestVideoWatched")) << "added, in order";
}

TEST(AnalyticsTest, APipeInPlaceOfTheLogIsNotOpened) {
  TempDir dir;
  test_support::PipeTrap pipe(dir.path / "analytics.log", test_support::PipeTrap::Catches::Writers);
  ASSERT_TRUE(pipe.Made());
  {
    LogFileAnalytics analytics(pipe.Path());
    analytics.LogLevelStart(1);
    analytics.LogLevelComplete(1);
  }
  EXPECT_EQ(pipe.Opened(), 0);
  EXPECT_TRUE(fs::is_fifo(pipe.Path())) << "left as it is";
}

}  // namespace
}  // namespace velvoria::engine
