#include "engine/assets/ResourceLoader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    char pattern[] = "/tmp/velvoria-data-root-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Which data folder a program in a folder of a given layout reads: an installed program reads the data
// installed beside it, whatever else is on the machine; anything else reads the checkout's.
TEST(ResourceLoaderDataRoot, TheInstalledDataBesideTheProgramComesBeforeTheCheckout) {
  TempDir prefix;
  fs::create_directories(prefix.path / "bin");
  fs::create_directories(prefix.path / "share" / "velvoria");
  EXPECT_EQ(ResourceLoader::DataRootBeside(prefix.path / "bin"), prefix.path / "share" / "velvoria")
      << "an installed game must not read the data of a checkout that may be older or newer";
}

TEST(ResourceLoaderDataRoot, AProgramWithoutInstalledDataReadsTheCheckout) {
  TempDir prefix;
  fs::create_directories(prefix.path / "bin");
  fs::create_directories(prefix.path / "share");
  // A file where the data folder would be is no data folder.
  std::ofstream(prefix.path / "share" / "velvoria") << "not a folder";
  const fs::path checkout = VELVORIA_DATA_DIR;
  struct Case {
    fs::path programFolder;
    const char* why;
  };
  const Case cases[] = {
      {prefix.path / "bin", "share/velvoria is a file"},
      {prefix.path / "missing", "the folder has no share/velvoria beside it"},
      {fs::path(), "the program's folder is unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResourceLoader::DataRootBeside(c.programFolder), checkout) << c.why;
}

TEST(ResourceLoaderDataRoot, TheRunningTestReadsTheCheckoutsData) {
  // The test programs live in the build tree, where no installed data is beside them.
  if (const char* env = std::getenv("VELVORIA_DATA"); env && *env) GTEST_SKIP() << "VELVORIA_DATA is set";
  EXPECT_EQ(ResourceLoader::ShippedDataRoot(), fs::path(VELVORIA_DATA_DIR));
}

}  // namespace
}  // namespace velvoria::engine
