#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sqlite3.h>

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

TEST(SettingsStoreTest, AFolderThatCannotBeMadeFallsBackToMemory) {
  TempDir dir;
  fs::path blocker = dir.path / "file";
  std::ofstream(blocker) << "x";
  SettingsStore store(blocker / "sub" / "settings.sqlite3");
  EXPECT_EQ(store.Result(), SettingsStore::OpenResult::InMemoryFallback);
  store.SetInt("Gold", 9);
  EXPECT_EQ(store.GetInt("Gold"), 9);
}

TEST(SettingsStoreTest, ALockedFileKeepsPlayingInMemoryWithoutTouchingIt) {
  TempDir dir;
  fs::path file = dir.path / "settings.sqlite3";
  { SettingsStore(file).SetInt("Gold", 5); }
  // Another connection (another copy of the game, say) holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("Gold"), 5);
  store.SetInt("Gold", 6);
  store.SetInt("Lifes", 2);
  EXPECT_EQ(store.Result(), SettingsStore::OpenResult::InMemoryFallback);
  EXPECT_EQ(store.GetInt("Gold"), 6);
  EXPECT_EQ(store.GetInt("Lifes"), 2);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(SettingsStore(file).GetInt("Gold"), 5);
}

}  // namespace
}  // namespace velvoria::engine
