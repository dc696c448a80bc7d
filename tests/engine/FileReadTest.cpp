#include "engine/assets/FileRead.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "../support/PipeTrap.h"

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

// A Unix socket bound at `path`, closed with the object (its file goes with the folder).
struct UnixSocket {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  explicit UnixSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~UnixSocket() {
    if (fd >= 0) ::close(fd);
  }
  bool bound = false;
};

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
  // A link is followed to the file it names.
  fs::create_symlink(dir.path / "data.bin", dir.path / "link.bin");
  auto linked = ReadWholeFile(dir.path / "link.bin");
  ASSERT_TRUE(linked);
  EXPECT_EQ(linked->size(), content.size());
}

// Whatever the path names, the answer is none and a reason, never an exception.
TEST(FileReadTest, EveryUnreadablePathGivesAReasonInsteadOfAnException) {
  TempDir dir;
  std::ofstream(dir.path / "big.bin", std::ios::binary) << std::string(5000, 'x');
  // A pipe with no writer: opening it for reading the usual way would wait for one forever.
  ASSERT_EQ(::mkfifo((dir.path / "pipe").c_str(), 0600), 0);
  fs::create_symlink(dir.path / "pipe", dir.path / "link-to-pipe");
  // 100 MB that take no disk: refused by its size, before a byte is read.
  std::ofstream(dir.path / "huge.bin", std::ios::binary);
  fs::resize_file(dir.path / "huge.bin", std::uintmax_t(100) << 20);
  UnixSocket socket(dir.path / "socket");
  ASSERT_TRUE(socket.bound);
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
      // Only regular files are read: an endless device, a pipe, a link to one, a socket.
      {"/dev/zero", kMaxReadBytes, "is a device, not a regular file"},
      {"/dev/null", kMaxReadBytes, "is a device, not a regular file"},
      {dir.path / "pipe", kMaxReadBytes, "is a named pipe, not a regular file"},
      {dir.path / "link-to-pipe", kMaxReadBytes, "is a named pipe, not a regular file"},
      {dir.path / "big.bin", 4096, "is larger than 4096 bytes, too large to read"},
      {dir.path / "socket", kMaxReadBytes, "is a socket, not a regular file"},
      {dir.path / "huge.bin", kMaxReadBytes, "is larger than 16 MB, too large to read"},
  };
  for (const Case& c : cases) {
    FileReadError error;
    EXPECT_FALSE(ReadWholeFile(c.path, &error, c.limit)) << c.path;
    EXPECT_EQ(error.reason, c.reason) << c.path;
    EXPECT_FALSE(ReadWholeFile(c.path, nullptr, c.limit)) << "no error wanted: " << c.path;
  }
}

// The game's own files are written only where a regular file is or none yet: a pipe (whose open for
// writing waits for a reader), a device, a folder or a socket is refused, the pipe never opened; a
// file is emptied or added to as asked.
TEST(FileReadTest, WritingOpensOnlyRegularFilesWithoutWaiting) {
  TempDir dir;
  velvoria::test_support::PipeTrap pipe(dir.path / "pipe",
                                        velvoria::test_support::PipeTrap::Catches::Writers);
  ASSERT_TRUE(pipe.Made());
  fs::create_symlink("/dev/null", dir.path / "link-to-null");
  UnixSocket socket(dir.path / "socket");
  ASSERT_TRUE(socket.bound);
  const std::pair<fs::path, std::string> refused[] = {
      {dir.path / "pipe", "is a named pipe, not a regular file"},
      {dir.path / "link-to-null", "is a device, not a regular file"},
      {dir.path, "is a folder, not a file"},
      {dir.path / "socket", "is a socket, not a regular file"},
      {dir.path / "missing" / "log.txt", "cannot be opened for writing (No such file or directory)"},
  };
  for (const auto& [path, reason] : refused)
    for (const bool append : {false, true}) {
      FileReadError error;
      EXPECT_EQ(OpenRegularFileToWrite(path, append, &error), -1) << path;
      EXPECT_EQ(error.reason, reason) << path;
    }
  EXPECT_EQ(pipe.Opened(), 0) << "the pipe is never opened";

  const fs::path log = dir.path / "log.txt";
  auto write = [&](bool append, const std::string& text) {
    const int fd = OpenRegularFileToWrite(log, append);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
    ::close(fd);
  };
  write(false, "first\n");
  write(true, "second\n");
  auto read = ReadWholeFile(log);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), "first\nsecond\n");
  write(false, "anew\n");
  read = ReadWholeFile(log);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(read->begin(), read->end()), "anew\n");
}

}  // namespace
}  // namespace velvoria::engine
