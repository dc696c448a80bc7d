#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include "../support/PipeTrap.h"
#include "../support/StoreLockHolder.h"
#include "engine/store/SettingsStore.h"

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
struct TempDir {
  fs::path path;
  TempDir() {
    char pattern[] = "/tmp/velvoria-store-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() {
    // A test that stopped early may have left a file immutable; lift that before removing.
    if (geteuid() == 0) (void)!std::system(("chattr -R -i '" + path.string() + "' 2>/dev/null").c_str());
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
};

TEST(SettingsStoreTest, ValuesSurviveAReopenAndMissingFoldersAreCreated) {
  TempDir dir;
  fs::path file = dir.path / "deep" / "er" / "settings.sqlite3";
  {
    SettingsStore store(file);
    EXPECT_EQ(store.Result(), SettingsStore::OpenResult::Ok);
    store.SetInt("Gold", 120);
    store.SetFloat("MusicVolume", 0.25f);
    store.SetString("LastTime", "638412345678901234");
    store.SetString("Quote", "it's \"fine\"; DROP TABLE settings;--");
  }
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("Gold"), 120);
  EXPECT_FLOAT_EQ(again.GetFloat("MusicVolume"), 0.25f);
  EXPECT_EQ(again.GetString("LastTime"), "638412345678901234");
  EXPECT_EQ(again.GetString("Quote"), "it's \"fine\"; DROP TABLE settings;--");
  EXPECT_TRUE(again.HasKey("Gold"));
  EXPECT_FALSE(again.HasKey("Nothing"));
  // Missing keys and keys of another type give the default.
  EXPECT_EQ(again.GetInt("Nothing", 5), 5);
  EXPECT_EQ(again.GetInt("MusicVolume", -1), -1);
  EXPECT_EQ(again.GetString("Gold", "x"), "x");
  again.DeleteKey("Gold");
  EXPECT_FALSE(again.HasKey("Gold"));
}

TEST(SettingsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
  TempDir dir;
  fs::path file = dir.path / "settings.sqlite3";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore store(file);
    for (int i = 0; i < 50; ++i) store.SetInt("Key" + std::to_string(i), i * 3);
    char c = 1;
    (void)!write(ready[1], &c, 1);
    for (;;) pause();  // killed here, the store never closed
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  SettingsStore store(file);
  EXPECT_EQ(store.Result(), SettingsStore::OpenResult::Ok);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store.GetInt("Key" + std::to_string(i), -1), i * 3);
}

// A value written again as it stands commits nothing (the log does not grow); any change of value or
// of type is written, and the last write is what a reopen reads.
TEST(SettingsStoreTest, RewritingAValueAsItStandsCommitsNothingAndChangesStillLand) {
  TempDir dir;
  const fs::path file = dir.path / "settings.sqlite3";
  fs::path wal = file;
  wal += "-wal";
  {
    SettingsStore store(file);
    store.SetInt("Level", 6);
    store.SetFloat("Volume", 0.5f);
    store.SetString("Name", "ab");
    const auto logged = fs::file_size(wal);
    store.SetInt("Level", 6);
    store.SetFloat("Volume", 0.5f);
    store.SetString("Name", "ab");
    EXPECT_EQ(fs::file_size(wal), logged);
    struct Step {
      const char* key;
      char kind;  // 'i', 'f' or 's'
      double number;
      const char* text;
    };
    // Back and forth, across types, and to values that compare equal in another type.
    const Step steps[] = {{"Level", 'i', 7, ""},  {"Level", 'i', 6, ""},    {"Level", 'f', 6.0, ""},
                          {"Volume", 'i', 0, ""}, {"Volume", 'f', 0.5, ""}, {"Name", 's', 0, "ab "},
                          {"Name", 's', 0, "ab"}, {"Name", 'i', 0, ""},     {"Fresh", 's', 0, ""}};
    for (const Step& step : steps) {
      if (step.kind == 'i') store.SetInt(step.key, int(step.number));
      if (step.kind == 'f') store.SetFloat(step.key, float(step.number));
      if (step.kind == 's') store.SetString(step.key, step.text);
    }
    EXPECT_GT(fs::file_size(wal), logged);
  }
  SettingsStore again(file);
  EXPECT_FLOAT_EQ(again.GetFloat("Level", -1.0f), 6.0f);
  EXPECT_EQ(again.GetInt("Level", -1), -1);  // a float now
  EXPECT_FLOAT_EQ(again.GetFloat("Volume", -1.0f), 0.5f);
  EXPECT_EQ(again.GetInt("Name", -1), 0);
  EXPECT_TRUE(again.HasKey("Fresh"));
  EXPECT_EQ(again.GetString("Fresh", "x"), "");
}

TEST(SettingsStoreTest, ACorruptFileIsSetAsideAndAFreshStoreStarts) {
  TempDir dir;
  fs::path file = dir.path / "settings.sqlite3";
  {
    std::ofstream out(file, std::ios::binary);
    out << "this is not a database, just the player's bytes we must keep";
  }
  SettingsStore store(file);
  EXPECT_EQ(store.Result(), SettingsStore::OpenResult::RecoveredFromCorrupt);
  EXPECT_NE(store.Problem().find("corrupt-1"), std::string::npos);
  fs::path aside = dir.path / "settings.sqlite3.corrupt-1";
  ASSERT_TRUE(fs::exists(aside));
  std::ifstream kept(aside);
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "this is not a database, just the player's bytes we must keep");
  store.SetInt("Gold", 3);
  EXPECT_EQ(store.GetInt("Gold"), 3);
}

TEST(SettingsStoreTest, AReadOnlyFileIsReadButNeverWritten) {
  TempDir dir;
  fs::path file = dir.path / "settings.sqlite3";
  { SettingsStore(file).SetInt("Gold", 77); }
  auto before = fs::last_write_time(file);
  // Root ignores permission bits, so there the file is made immutable instead.
  const bool root = geteuid() == 0;
  const std::string immutable = "chattr +i '" + file.string() + "' 2>/dev/null";
  if (root && std::system(immutable.c_str()) != 0) GTEST_SKIP() << "no way to make a file read-only for root";
  if (!root) chmod(file.c_str(), 0444);
  {
    SettingsStore store(file);
    EXPECT_EQ(store.Result(), SettingsStore::OpenResult::InMemoryFallback);
    EXPECT_EQ(store.GetInt("Gold"), 77);
    store.SetInt("Gold", 1);
    EXPECT_EQ(store.GetInt("Gold"), 1);
  }
  if (root) {
    EXPECT_EQ(std::system(("chattr -i '" + file.string() + "'").c_str()), 0);
  }
  EXPECT_EQ(fs::last_write_time(file), before);
  EXPECT_EQ(SettingsStore(file).GetInt("Gold"), 77);
}

// Makes a folder or file read-only for this process: immutable for root, which ignores permission bits,
// else without write permission. False when neither can be done here.
bool MakeReadOnly(const fs::path& path) {
  if (geteuid() == 0) return std::system(("chattr +i '" + path.string() + "' 2>/dev/null").c_str()) == 0;
  return chmod(path.c_str(), fs::is_directory(path) ? 0555 : 0444) == 0;
}
void MakeWritable(const fs::path& path) {
  if (geteuid() == 0) (void)!std::system(("chattr -i '" + path.string() + "' 2>/dev/null").c_str());
  chmod(path.c_str(), fs::is_directory(path) ? 0755 : 0644);
}

// A profile folder that cannot be written (immutable, or another user's) cannot hold the file's
// shared-memory companion either, which reading a WAL file normally needs: the saved values are read
// all the same, changes stay in memory, and the file is never touched.
TEST(SettingsStoreTest, AReadOnlyFolderIsReadButNeverWritten) {
  TempDir dir;
  fs::path folder = dir.path / "profile";
  fs::path file = folder / "settings.sqlite3";
  {
    SettingsStore store(file);
    store.SetInt("PlayLevel", 5);
    store.SetString("Name", "kept");
  }
  ASSERT_FALSE(fs::exists(folder / "settings.sqlite3-shm")) << "a closed store leaves no -shm file";
  const auto before = fs::last_write_time(file);
  if (!MakeReadOnly(folder)) GTEST_SKIP() << "no way to make a folder read-only here";
  ::testing::internal::CaptureStderr();
  {
    SettingsStore store(file);
    EXPECT_EQ(store.Result(), SettingsStore::OpenResult::InMemoryFallback);
    EXPECT_EQ(store.GetInt("PlayLevel"), 5);
    EXPECT_EQ(store.GetString("Name"), "kept");
    store.SetInt("PlayLevel", 6);
    EXPECT_EQ(store.GetInt("PlayLevel"), 6);
    EXPECT_NE(store.Problem().find("cannot be written"), std::string::npos) << store.Problem();
    EXPECT_NE(store.Problem().find("its saved progress is read"), std::string::npos) << store.Problem();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  MakeWritable(folder);
  EXPECT_EQ(fs::last_write_time(file), before);
  EXPECT_EQ(SettingsStore(file).GetInt("PlayLevel"), 5);
}

// Another program's lock on a file in rollback-journal mode (an SQLite shell in a transaction, an older
// copy of the game) keeps the store from switching the file to WAL. The store waits for it a little: a
// lock given up meanwhile costs nothing; a write lock that lets readers in still lets the saved values
// be read; only a lock that keeps even readers out leaves the store empty, and it says so.
TEST(SettingsStoreTest, ALockInRollbackJournalModeIsWaitedForThenReadThrough) {
  struct Case {
    const char* what;
    const char* lock;
    bool releaseWhileWaiting;
    SettingsStore::OpenResult result;
    int level;  // the saved 5, or none (0)
    const char* says;
  };
  const Case cases[] = {
      {"exclusive lock given up", "BEGIN EXCLUSIVE", true, SettingsStore::OpenResult::Ok, 5, ""},
      {"write lock held", "BEGIN IMMEDIATE", false, SettingsStore::OpenResult::InMemoryFallback, 5,
       "its saved progress is read"},
      {"exclusive lock held", "BEGIN EXCLUSIVE", false, SettingsStore::OpenResult::InMemoryFallback, 0,
       "and cannot be read (database is locked)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::path file = dir.path / "settings.sqlite3";
    { SettingsStore(file).SetInt("PlayLevel", 5); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK);
    // An uncommitted change: readers still see the saved 5.
    ASSERT_EQ(sqlite3_exec(other, "UPDATE settings SET value = 9", nullptr, nullptr, nullptr), SQLITE_OK);
    int waits = 0;
    SettingsStore::LockWait wait;
    wait.limit = std::chrono::milliseconds(c.releaseWhileWaiting ? 1000 : 50);
    wait.whileWaiting = [&] {
      ++waits;
      if (c.releaseWhileWaiting && other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        other = nullptr;
      }
    };
    std::string problem;
    ::testing::internal::CaptureStderr();
    {
      SettingsStore store(file, wait);
      problem = store.Problem();
      EXPECT_EQ(store.Result(), c.result) << store.Problem();
      EXPECT_EQ(store.GetInt("PlayLevel"), c.level);
      EXPECT_NE(store.Problem().find(c.says), std::string::npos) << store.Problem();
      store.SetInt("Lifes", 3);
      EXPECT_EQ(store.GetInt("Lifes"), 3);
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (c.result == SettingsStore::OpenResult::Ok) {
      EXPECT_EQ(err, "");
      EXPECT_GT(waits, 0) << "the store met the lock and waited for it";
      EXPECT_EQ(SettingsStore(file).GetInt("Lifes"), 3) << "the store was the player's file";
    } else {
      EXPECT_EQ(err, "velvoria: " + problem + "\n");
    }
    if (other) {
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    }
    EXPECT_EQ(SettingsStore(file).GetInt("PlayLevel"), 5) << "the file still holds the saved value";
  }
}

// A named pipe in place of the store's file, its write-ahead log or its journal held the start before
// any window. None is handed to SQLite: the run plays on in memory, the problem names the pipe, and the
// saved file is left as it was, so its progress reads again once the pipe is gone.
TEST(SettingsStoreTest, APipeInPlaceOfTheFileOrItsLogPlaysInMemoryAndKeepsTheSavedFile) {
  for (const char* side : {"", "-wal", "-journal"}) {
    SCOPED_TRACE(std::string("pipe at settings.sqlite3") + side);
    TempDir dir;
    const fs::path file = dir.path / "settings.sqlite3";
    if (*side) {
      SettingsStore saved(file);
      saved.SetInt("Gold", 120);
    }
    const std::uintmax_t savedSize = *side ? fs::file_size(file) : 0;
    fs::path pipePath = file;
    pipePath += side;
    {
      velvoria::test_support::PipeTrap pipe(pipePath);
      ASSERT_TRUE(pipe.Made());
      ::testing::internal::CaptureStderr();
      SettingsStore store(file);
      ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(pipe.Opened(), 0) << "the pipe is never opened";
      EXPECT_EQ(store.Result(), SettingsStore::OpenResult::InMemoryFallback);
      EXPECT_NE(store.Problem().find(pipePath.string() + " is a named pipe, not a regular file"),
                std::string::npos)
          << store.Problem();
      store.SetInt("Gold", 7);
      EXPECT_EQ(store.GetInt("Gold"), 7) << "the run plays on";
      EXPECT_TRUE(fs::is_fifo(pipePath)) << "nothing is moved or replaced";
      if (*side) {
        EXPECT_EQ(fs::file_size(file), savedSize) << "the saved file is untouched";
      }
    }
    if (!*side) continue;
    fs::remove(pipePath);
    SettingsStore again(file);
    EXPECT_EQ(again.Result(), SettingsStore::OpenResult::Ok);
    EXPECT_EQ(again.GetInt("Gold"), 120) << "the saved progress is all there";
  }
}

TEST(SettingsStoreTest, AFolderThatCannotBeMadeFallsBackToMemory) {
  TempDir dir;
  fs::path blocker = dir.path / "file";
  std::ofstream(blocker) << "x";
  SettingsStore store(blocker / "sub" / "settings.sqlite3");
  EXPECT_EQ(store.Result(), SettingsStore::OpenResult::InMemoryFallback);
  store.SetInt("Gold", 9);
  EXPECT_EQ(store.GetInt("Gold"), 9);
}

// A file whose write lock another connection holds past a write's wait: the game plays on with its
// writes kept aside, the file untouched meanwhile, and they land once the lock has gone.
TEST(SettingsStoreTest, ALockedFileKeepsPlayingWithoutTouchingItThenTakesTheWrites) {
  TempDir dir;
  fs::path file = dir.path / "settings.sqlite3";
  { SettingsStore(file).SetInt("Gold", 5); }
  // Another connection (another program, say) holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("Gold"), 5);
  store.SetInt("Gold", 6);
  store.SetInt("Lifes", 2);
  EXPECT_EQ(store.Result(), SettingsStore::OpenResult::Ok);
  EXPECT_EQ(store.GetInt("Gold"), 6);
  EXPECT_EQ(store.GetInt("Lifes"), 2);
  EXPECT_EQ(SettingsStore(file).GetInt("Gold"), 5);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Once a frame the engine tries again: the writes land with nothing more written.
  store.RetryPendingWrites();
  EXPECT_EQ(store.PendingWrites(), 0u);
  EXPECT_EQ(SettingsStore(file).GetInt("Gold"), 6);
  store.SetInt("Level1Stars", 1);
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("Gold"), 6);
  EXPECT_EQ(again.GetInt("Lifes"), 2);
  EXPECT_EQ(again.GetInt("Level1Stars"), 1);
}

// A lock held past the old 100 ms a write waited, then a level won: nothing is given up. A write waits
// for a lock that goes; one that outlasts the wait is kept aside (the game reads it, nothing is said) and
// lands with the next write once the lock is gone; the file holds every value in the end.
TEST(SettingsStoreTest, AWriteWaitsForAPassingLockAndRetriesOneThatOutlastsIt) {
  TempDir dir;
  const fs::path file = dir.path / "settings.sqlite3";
  int waits = 0;
  testing::StoreLockHolder* holder = nullptr;
  SettingsStore::LockWait wait;
  wait.writeLimit = std::chrono::seconds(10);
  // Each wait is a 10 ms step: the lock is given up after 150 ms of waiting.
  wait.whileWaiting = [&] {
    if (++waits == 15 && holder) holder->Release(false);
  };
  ::testing::internal::CaptureStderr();
  {
    SettingsStore store(file, wait);
    store.SetInt("Gold", 100);
    {
      testing::StoreLockHolder lock(file);
      ASSERT_TRUE(lock.Held());
      holder = &lock;
      store.SetString("LevelInProgress", "board");
      EXPECT_GE(waits, 15);
      holder = nullptr;
    }
    EXPECT_EQ(store.Result(), SettingsStore::OpenResult::Ok);
    EXPECT_EQ(store.PendingWrites(), 0u);
    // The level won afterwards is stored.
    store.SetInt("Level1Stars", 3);
    store.DeleteKey("LevelInProgress");
    EXPECT_EQ(SettingsStore(file).GetInt("Level1Stars"), 3);
  }
  {
    // A lock that outlasts a write's wait.
    wait.writeLimit = std::chrono::milliseconds(30);
    wait.whileWaiting = nullptr;
    SettingsStore store(file, wait);
    {
      testing::StoreLockHolder lock(file);
      ASSERT_TRUE(lock.Held());
      store.SetInt("Gold", 90);
      store.DeleteKey("Level1Stars");
      EXPECT_EQ(store.PendingWrites(), 2u);
      EXPECT_EQ(store.GetInt("Gold"), 90);
      EXPECT_FALSE(store.HasKey("Level1Stars"));
    }
    store.SetInt("Level2Stars", 2);
    EXPECT_EQ(store.PendingWrites(), 0u);
    EXPECT_EQ(store.Result(), SettingsStore::OpenResult::Ok);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("Gold"), 90);
  EXPECT_FALSE(again.HasKey("Level1Stars"));
  EXPECT_EQ(again.GetInt("Level2Stars"), 2);
  EXPECT_FALSE(again.HasKey("LevelInProgress"));
}

// A transaction's writes land in one commit: a kill before its end leaves none of them, nested ones join
// the outermost, reads inside see what it wrote. One begun while another program holds the file keeps
// its writes aside together and commits them together once the lock has gone.
TEST(SettingsStoreTest, ATransactionLandsWholeOrNotAtAll) {
  TempDir dir;
  const fs::path file = dir.path / "settings.sqlite3";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore store(file);
    store.SetInt("Gold", 100);
    SettingsStore::Transaction purchase(store);
    store.SetInt("Gold", 60);
    {
      SettingsStore::Transaction nested(store);
      store.SetInt("PowerHit", 3);
    }
    if (store.GetInt("Gold") != 60 || store.GetInt("PowerHit") != 3) _exit(1);
    raise(SIGKILL);  // before the purchase's end
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child saw its own writes: status " << status;
  {
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("Gold"), 100);
    EXPECT_FALSE(store.HasKey("PowerHit"));
    store.Batch([&] {
      store.SetInt("Gold", 60);
      store.SetInt("PowerHit", 3);
    });
  }
  EXPECT_EQ(SettingsStore(file).GetInt("Gold"), 60);
  EXPECT_EQ(SettingsStore(file).GetInt("PowerHit"), 3);

  SettingsStore::LockWait wait;
  wait.writeLimit = std::chrono::milliseconds(30);
  SettingsStore store(file, wait);
  {
    testing::StoreLockHolder lock(file);
    ASSERT_TRUE(lock.Held());
    store.Batch([&] {
      store.SetInt("Gold", 20);
      store.SetInt("PowerHit", 6);
    });
    EXPECT_EQ(store.PendingWrites(), 2u) << "both kept aside, none lost";
    EXPECT_EQ(store.GetInt("Gold"), 20);
    EXPECT_EQ(store.Result(), SettingsStore::OpenResult::Ok) << "a passing lock ends no saving";
  }
  store.RetryPendingWrites();
  EXPECT_EQ(store.PendingWrites(), 0u);
  SettingsStore again(file);
  EXPECT_EQ(again.GetInt("Gold"), 20);
  EXPECT_EQ(again.GetInt("PowerHit"), 6);
}

// Writes still locked out when the store closes get a last wait; those that still cannot be written
// are lost, and stderr names them, once.
TEST(SettingsStoreTest, WritesStillLockedOutAtCloseAreNamedOnStderr) {
  TempDir dir;
  const fs::path file = dir.path / "settings.sqlite3";
  { SettingsStore(file).SetInt("Gold", 5); }
  testing::StoreLockHolder lock(file);
  ASSERT_TRUE(lock.Held());
  SettingsStore::LockWait wait;
  wait.limit = std::chrono::milliseconds(30);
  wait.writeLimit = std::chrono::milliseconds(30);
  ::testing::internal::CaptureStderr();
  {
    SettingsStore store(file, wait);
    store.SetInt("Gold", 6);
    store.SetInt("Lifes", 4);
    EXPECT_EQ(store.GetInt("Gold"), 6);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("could not save \"Gold\", \"Lifes\""), std::string::npos) << err;
  EXPECT_NE(err.find("locked"), std::string::npos) << err;
  lock.Release();
  EXPECT_EQ(SettingsStore(file).GetInt("Gold"), 5);
}

// A read-only profile whose write-ahead log still holds the newest commits (the game was killed) and has
// no -shm file beside it: the log is read too, so the progress shown is the newest, and the file and its
// log are left untouched.
TEST(SettingsStoreTest, AReadOnlyProfileWithALogAndNoShmFileReadsTheLogToo) {
  TempDir dir;
  const fs::path folder = dir.path / "profile";
  const fs::path file = folder / "settings.sqlite3";
  fs::path wal = file, shm = file;
  wal += "-wal";
  shm += "-shm";
  { SettingsStore(file).SetInt("Gold", 5); }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore store(file);
    store.SetInt("Gold", 9);
    store.SetString("Name", "newest");
    (void)!write(ready[1], "x", 1);
    for (;;) pause();  // killed here: the commits stay in the log
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  close(ready[1]);
  ASSERT_GT(fs::file_size(wal), 0u);
  fs::remove(shm);
  const auto walSize = fs::file_size(wal);
  if (!MakeReadOnly(folder)) GTEST_SKIP() << "no way to make a folder read-only here";
  ::testing::internal::CaptureStderr();
  {
    SettingsStore store(file);
    EXPECT_EQ(store.Result(), SettingsStore::OpenResult::InMemoryFallback);
    EXPECT_EQ(store.GetInt("Gold"), 9);
    EXPECT_EQ(store.GetString("Name"), "newest");
    EXPECT_NE(store.Problem().find("its saved progress is read,"), std::string::npos) << store.Problem();
  }
  (void)::testing::internal::GetCapturedStderr();
  MakeWritable(folder);
  EXPECT_FALSE(fs::exists(shm));
  EXPECT_EQ(fs::file_size(wal), walSize);
  EXPECT_EQ(SettingsStore(file).GetInt("Gold"), 9);
}

}  // namespace
}  // namespace velvoria::engine
