#include "engine/assets/FileRead.h"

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
    char pattern[] = "/tmp/velvoria-read-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

TEST(FileReadTest, ReadsAWholeFileByteForByte) {
  TempDir dir;
  std::string content(200000, '\0');  // several read chunks, zero bytes included
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = char(i * 7 % 256);
  std::ofstream(dir.path / "data.bin", std::ios::binary) << content;
  std::ofstream(dir.path / "empty.bin", std::ios::binary);

  auto bytes = ReadWholeFile(dir.path / "data.bin");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), content);
  auto empty = ReadWholeFile(dir.path / "empty.bin");
  ASSERT_TRUE(empty) << "an empty file is read, as no bytes";
  EXPECT_TRUE(empty->empty());
}

// Whatever the path names, the answer is none and a reason, never an exception.
TEST(FileReadTest, EveryUnreadablePathGivesAReasonInsteadOfAnException) {
  TempDir dir;
  std::ofstream(dir.path / "big.bin", std::ios::binary) << std::string(5000, 'x');
  struct Case {
    fs::path path;
    std::size_t limit;
    std::string reason;
  };
  const Case cases[] = {
      {dir.path, kMaxReadBytes, "is a folder, not a file"},
      {dir.path / "missing.txt", kMaxReadBytes, "cannot be opened (No such file or directory)"},
      {dir.path / "missing" / "deeper.txt", kMaxReadBytes, "cannot be opened (No such file or directory)"},
      // A read that fails after the file opened, like a damaged disk.
      {"/proc/self/mem", kMaxReadBytes, "cannot be read (Input/output error)"},
      // An endless device stops at the limit.
      {"/dev/zero", 1 << 20, "is larger than 1 MB, too large to read"},
      {dir.path / "big.bin", 4096, "is larger than 4096 bytes, too large to read"},
  };
  for (const Case& c : cases) {
    FileReadError error;
    EXPECT_FALSE(ReadWholeFile(c.path, &error, c.limit)) << c.path;
    EXPECT_EQ(error.reason, c.reason) << c.path;
    EXPECT_FALSE(ReadWholeFile(c.path, nullptr, c.limit)) << "no error wanted: " << c.path;
  }
}

}  // namespace
}  // namespace velvoria::engine
