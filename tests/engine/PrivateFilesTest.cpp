// The player's folders and files are made private whatever the umask: under umask 000 a new folder is
// 0700 and a new file 0600, while folders and files that were there already keep their modes.

#include "engine/core/PrivateFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

// The most permissive umask for the test's length, as a careless session might have.
class OpenUmask {
 public:
  OpenUmask() : saved_(::umask(0)) {}
  ~OpenUmask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

// A fresh folder of the test's own, removed at the end.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/velvoria-private-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

unsigned Mode(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return unsigned(st.st_mode & 07777);
}

TEST(PrivateFilesTest, EveryFolderMadeIsPrivateAndThoseThereAlreadyKeepTheirMode) {
  const OpenUmask open;
  const Scratch scratch;
  const fs::path shared = scratch.Path() / "shared";
  ASSERT_TRUE(fs::create_directory(shared));
  ::chmod(shared.c_str(), 0755);

  std::error_code ec;
  ASSERT_TRUE(CreatePrivateFolders(shared / "velvoria" / "sprites" / "", ec)) << ec.message();
  EXPECT_EQ(Mode(shared / "velvoria"), 0700u);
  EXPECT_EQ(Mode(shared / "velvoria" / "sprites"), 0700u);
  EXPECT_EQ(Mode(shared), 0755u) << "a folder the player chose keeps its mode";
  EXPECT_TRUE(CreatePrivateFolders(shared / "velvoria", ec)) << "an existing folder is fine";
  EXPECT_FALSE(ec);
}

TEST(PrivateFilesTest, AFileInTheWayIsAnError) {
  const Scratch scratch;
  const fs::path file = scratch.Path() / "profile";
  std::ofstream(file) << "not a folder";
  std::error_code ec;
  EXPECT_FALSE(CreatePrivateFolders(file, ec));
  EXPECT_EQ(ec, std::make_error_code(std::errc::not_a_directory));
  EXPECT_FALSE(CreatePrivateFolders(file / "below", ec));
  EXPECT_TRUE(ec);
}

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each mode opened twice on one file: a file it creates is 0600, and the mode does what fopen's does
// (writing truncates, appending adds).
TEST(PrivateFilesTest, FilesOpenedForWritingAreCreatedPrivateAndBehaveAsFopens) {
  const OpenUmask open;
  const Scratch scratch;
  const struct {
    const char* mode;
    const char* afterTwo;
  } cases[] = {{"w", "two"},    {"wb", "two"},    {"w+b", "two"},
               {"a", "onetwo"}, {"ab", "onetwo"}, {"a+", "onetwo"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    const fs::path file = scratch.Path() / ("file-" + std::to_string(++n));
    for (const char* text : {"one", "two"}) {
      std::FILE* out = OpenPrivateFile(file, c.mode);
      ASSERT_NE(out, nullptr);
      EXPECT_GE(std::fputs(text, out), 0);
      std::fclose(out);
    }
    EXPECT_EQ(Read(file), c.afterTwo);
    EXPECT_EQ(Mode(file), 0600u);
  }
  EXPECT_EQ(OpenPrivateFile(scratch.Path() / "missing", "r"), nullptr) << "reading creates nothing";
  EXPECT_FALSE(fs::exists(scratch.Path() / "missing"));
  EXPECT_EQ(OpenPrivateFile(scratch.Path() / "odd", "q"), nullptr);
  EXPECT_EQ(OpenPrivateFile(scratch.Path() / "no" / "folder", "w"), nullptr);
}

TEST(PrivateFilesTest, EnsuringAFileCreatesItEmptyAndPrivateAndLeavesAnExistingOneAlone) {
  const OpenUmask open;
  const Scratch scratch;
  const fs::path fresh = scratch.Path() / "settings.sqlite3";
  ASSERT_TRUE(EnsurePrivateFile(fresh));
  EXPECT_EQ(Mode(fresh), 0600u);
  EXPECT_EQ(fs::file_size(fresh), 0u);

  const fs::path kept = scratch.Path() / "progress";
  std::ofstream(kept) << "saved progress";
  ::chmod(kept.c_str(), 0640);
  EXPECT_TRUE(EnsurePrivateFile(kept));
  EXPECT_EQ(Read(kept), "saved progress") << "never truncated";
  EXPECT_EQ(Mode(kept), 0640u);
  EXPECT_FALSE(EnsurePrivateFile(scratch.Path() / "no" / "folder"));
}

}  // namespace
}  // namespace velvoria::engine
