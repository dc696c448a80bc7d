#include "engine/store/SettingsStore.h"

#include <sqlite3.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/PrivateFiles.h"

namespace velvoria::engine {

namespace {

enum Kind { kInt = 0, kFloat = 1, kText = 2 };

SettingsStore*& ActiveStore() {
  static SettingsStore* store = nullptr;
  return store;
}

// One prepared statement, finalized on every path.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return rc_ == SQLITE_OK && stmt_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// The kill tests' stand-in for a kill between two of the store's commits: with VELVORIA_KILL_AT_COMMIT=N
// in the environment, the process is killed (SIGKILL, as from outside) as its Nth commit to a file is
// about to be made, so the first N-1 are in the file and nothing after them. Counting commits, not
// time, puts each kill at the same point of a run however loaded the machine is.
int KillAtCommitHook(void*) {
  static int left = [] {
    const char* text = std::getenv("VELVORIA_KILL_AT_COMMIT");
    return text ? std::atoi(text) : 0;
  }();
  if (left > 0 && --left == 0) raise(SIGKILL);
  return 0;
}

// Another connection holds the lock this one needs.
bool IsLockedOut(int rc) {
  return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

void Report(const std::string& message) {
  std::fprintf(stderr, "velvoria: %s\n", message.c_str());
}

// Copies every stored value from one open database to another (both with the settings table).
// Returns whether the whole table was read; `error` (when given) says why not.
bool CopySettings(sqlite3* from, sqlite3* to, std::string* error = nullptr) {
  Statement rows(from, "SELECT key, kind, value FROM settings");
  Statement insert(to, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?, ?, ?)");
  int rc = SQLITE_ERROR;
  while (rows.Ok() && insert.Ok() && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    for (int c = 0; c < 3; ++c) sqlite3_bind_value(insert.get(), c + 1, sqlite3_column_value(rows.get(), c));
    sqlite3_step(insert.get());
    sqlite3_reset(insert.get());
  }
  if (rc == SQLITE_DONE) return true;
  if (error) *error = sqlite3_errmsg(!rows.Ok() || insert.Ok() ? from : to);
  return false;
}

// The file as an SQLite URI ("file:" and the path with the characters URIs reserve escaped).
std::string FileUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* digits = "0123456789ABCDEF";
      uri += '%';
      uri += digits[(static_cast<unsigned char>(c) >> 4) & 15];
      uri += digits[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri;
}

// Why a folder cannot be written, or empty when it can (as far as the system says beforehand).
std::string FolderNotWritable(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
  if (::access(path.c_str(), W_OK) == 0) return {};
  return "the folder " + path.string() + " cannot be written (" + std::strerror(errno) + ")";
}

// Why the store's file or one of its companions (its write-ahead log, its journal) is no regular file,
// or empty: a named pipe or a device in their place would hold the open or the first read for ever, so
// they are never handed to SQLite.
std::string NotRegularStoreFile(const std::filesystem::path& file) {
  for (const char* side : {"", "-wal", "-journal"}) {
    std::filesystem::path path = file;
    path += side;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) continue;
    const char* kind = S_ISDIR(info.st_mode)                              ? "a folder"
                       : S_ISFIFO(info.st_mode)                           ? "a named pipe"
                       : S_ISSOCK(info.st_mode)                           ? "a socket"
                       : (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) ? "a device"
                                                                          : "something else";
    return path.string() + " is " + kind + ", not a regular file";
  }
  return {};
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

}  // namespace

// A row another program wrote can say one kind and hold anything (text, a blob, NULL, a fraction, a
// 64-bit number), which SQLite would turn into some other value.
bool SettingsStore::Value::Holds(int wanted) const {
  if (kind != wanted) return false;
  if (wanted == kInt)
    return storage == SQLITE_INTEGER && integer >= std::numeric_limits<std::int32_t>::min() &&
           integer <= std::numeric_limits<std::int32_t>::max();
  if (wanted == kFloat) return storage == SQLITE_FLOAT || storage == SQLITE_INTEGER;
  return true;
}

SettingsStore::SettingsStore() {
  OpenMemory();
  result_ = OpenResult::InMemoryFallback;
  problem_ = "no settings file: progress is kept for this run only";
}

SettingsStore::SettingsStore(const std::filesystem::path& file) : SettingsStore(file, LockWait{}) {}

SettingsStore::SettingsStore(const std::filesystem::path& file, LockWait lockWait)
    : file_(file), lockWait_(std::move(lockWait)) {
  std::error_code ec;
  if (file.has_parent_path()) CreatePrivateFolders(file.parent_path(), ec);
  if (ec) {
    problem_ = "cannot create the folder " + file.parent_path().string() + " (" + ec.message() + ")";
  } else {
    std::string error;
    if (Open(file, error)) return;
    if (error == "corrupt") {
      // Keep the damaged file for the player (or support) and start afresh beside it.
      std::filesystem::path aside;
      for (int n = 1;; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
      }
      std::filesystem::rename(file, aside, ec);
      for (const char* side : {"-wal", "-shm"}) {
        std::filesystem::path from = file, to = aside;
        from += side;
        to += side;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, to, ignored);
      }
      if (!ec && Open(file, error)) {
        result_ = OpenResult::RecoveredFromCorrupt;
        problem_ = "the settings file " + file.string() + " was damaged; it was kept as " + aside.string() +
                   " and a fresh one started";
        Report(problem_);
        return;
      }
      problem_ = "the settings file " + file.string() + " is damaged and could not be set aside";
    } else {
      const std::string folder = FolderNotWritable(file.parent_path());
      problem_ =
          "cannot write the settings file " + file.string() + " (" + (folder.empty() ? error : folder) + ")";
    }
  }
  // Fallback: an in-memory store seeded with whatever can still be read, the file left untouched.
  OpenMemory();
  result_ = OpenResult::InMemoryFallback;
  std::string readError;
  if (!std::filesystem::exists(file, ec))
    problem_ += "; progress is kept for this run only";
  else if (LoadReadOnly(file, readError) && unreadPart_.empty())
    problem_ += "; its saved progress is read, and changes are kept for this run only";
  else if (!unreadPart_.empty())
    problem_ += "; its saved progress is read only up to its last checkpoint (" + unreadPart_ +
                "), and changes are kept for this run only";
  else
    problem_ +=
        " and cannot be read (" + readError + "); this run plays on new progress, kept in memory only";
  Report(problem_);
}

bool SettingsStore::LoadReadOnly(const std::filesystem::path& file, std::string& error) {
  // Opened read-only first. A WAL file needs its shared-memory file (-shm) beside it, which a folder
  // that cannot be written cannot get. Such a file is read from a private copy of it and its log, so the
  // commits still in the log are read too; with no log to read it opens as immutable instead, which needs
  // no -shm file (and is exact then: nothing can be writing to a file whose -shm file cannot exist).
  if (std::string why = NotRegularStoreFile(file); !why.empty()) {
    error = why;
    return false;
  }
  for (const bool immutable : {false, true}) {
    if (immutable) {
      std::filesystem::path wal = file;
      wal += "-wal";
      std::error_code ec;
      if (std::filesystem::file_size(wal, ec) > 0 && !ec) {
        std::string copyError;
        if (LoadCopy(file, copyError)) return true;
        // Better the checkpointed progress than none, said plainly.
        unreadPart_ = "the newest changes, in " + wal.string() + ", could not be read: " + copyError;
      }
    }
    const std::string name = immutable ? FileUri(file) + "?immutable=1" : file.string();
    sqlite3* disk = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &disk, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    bool read = false;
    if (rc == SQLITE_OK) {
      // A lock already waited for while opening is waited for only a moment more.
      if (waitedForLock_)
        sqlite3_busy_timeout(disk, 100);
      else
        sqlite3_busy_handler(disk, &SettingsStore::WaitForLock, this);
      read = CopySettings(disk, db_, &error);
      rc = sqlite3_errcode(disk);
    } else {
      error = disk ? sqlite3_errmsg(disk) : sqlite3_errstr(rc);
    }
    sqlite3_close(disk);
    if (read) return true;
    // Only a file that cannot be opened for want of its -shm file is tried again; one that is locked,
    // damaged or no store at all would not read better without locks.
    if ((rc & 0xff) != SQLITE_CANTOPEN) return false;
  }
  unreadPart_.clear();
  return false;
}

bool SettingsStore::LoadCopy(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "velvoria-read-XXXXXX").string();
  if (ec || !::mkdtemp(pattern.data())) {
    error = std::string("no private folder to read it in (") + std::strerror(errno) + ")";
    return false;
  }
  const std::filesystem::path folder = pattern;
  const std::filesystem::path copy = folder / "settings.sqlite3";
  std::filesystem::path wal = file, walCopy = copy;
  wal += "-wal";
  walCopy += "-wal";
  bool read = false;
  if (std::filesystem::copy_file(file, copy, ec) && std::filesystem::copy_file(wal, walCopy, ec)) {
    sqlite3* disk = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &disk, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
      read = CopySettings(disk, db_, &error);
    else
      error = disk ? sqlite3_errmsg(disk) : "cannot open the copy";
    sqlite3_close(disk);
  } else {
    error = "cannot copy it (" + ec.message() + ")";
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return read;
}

int SettingsStore::WaitForLock(void* self, int attempts) {
  constexpr int kStepMs = 10;
  auto& store = *static_cast<SettingsStore*>(self);
  if (std::chrono::milliseconds(std::int64_t(attempts) * kStepMs) >= store.waitLimit_) return 0;
  store.waitedForLock_ = true;
  if (store.lockWait_.whileWaiting) store.lockWait_.whileWaiting();
  sqlite3_sleep(kStepMs);
  return 1;
}

SettingsStore::~SettingsStore() {
  if (Active() == this) SetActive(nullptr);
  // Writes kept aside for a lock get one last, longer wait; what still cannot be written is lost, and
  // said.
  if (db_ && !CommitPending(lockWait_.limit)) {
    std::string keys;
    for (const auto& [key, value] : pending_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    if (pendingDeleteAll_)
      keys += keys.empty() ? "the reset of every value" : " and the reset of every value";
    Report("could not save " + keys + ": " + file_.string() + " stayed locked by another program");
  }
  Close();
}

void SettingsStore::FinalizeCache() {
  for (auto& stmt : cache_) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
}

void SettingsStore::Close() {
  FinalizeCache();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SettingsStore::OpenMemory() {
  Close();
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK) return false;
  return sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SettingsStore::Open(const std::filesystem::path& file, std::string& error) {
  Close();
  if (std::string why = NotRegularStoreFile(file); !why.empty()) {
    error = why;
    return false;
  }
  // Made private before SQLite makes it with its own mode; its WAL and shared-memory files take this one.
  EnsurePrivateFile(file);
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code) {
    error = IsCorruption(code) ? "corrupt" : (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    Close();
    return false;
  };
  if (rc != SQLITE_OK) return fail(rc);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    error = "the file is read-only";
    Close();
    return false;
  }
  // Another program's lock (a transaction in a rollback-journal file blocks the switch to WAL) is waited
  // for a little; the game's own writes later wait for a lock as long as LockWait says.
  waitLimit_ = lockWait_.limit;
  sqlite3_busy_handler(db_, &SettingsStore::WaitForLock, this);
  if (std::getenv("VELVORIA_KILL_AT_COMMIT")) sqlite3_commit_hook(db_, &KillAtCommitHook, nullptr);
  // WAL with normal sync: a commit is in the file (the write-ahead log) when it returns, so it survives
  // the process being killed at any moment; only the log's checkpoints into the main file wait for the
  // disk. What a power cut can cost is the last commits before it, never the file's consistency: the
  // log is replayed up to its last whole commit. A full sync on every commit would make each write wait
  // for the disk (milliseconds each, at start-up and on every move's result).
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema}) {
    rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  Statement check(db_, "PRAGMA quick_check");
  if (!check.Ok()) return fail(sqlite3_errcode(db_));
  rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return fail(rc);
  const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
  if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") return fail(SQLITE_CORRUPT);
  return true;
}

sqlite3_stmt* SettingsStore::Cached(int which, const char* sql) const {
  if (!cache_[which]) sqlite3_prepare_v2(db_, sql, -1, &cache_[which], nullptr);
  if (cache_[which]) {
    sqlite3_reset(cache_[which]);
    sqlite3_clear_bindings(cache_[which]);
  }
  return cache_[which];
}

std::optional<SettingsStore::Value> SettingsStore::Read(const std::string& key) const {
  if (!db_) return std::nullopt;
  if (auto kept = pending_.find(key); kept != pending_.end()) return kept->second;
  if (pendingDeleteAll_) return std::nullopt;
  sqlite3_stmt* q = Cached(kReadStatement, "SELECT kind, value FROM settings WHERE key = ?");
  if (!q) return std::nullopt;
  sqlite3_bind_text(q, 1, key.data(), int(key.size()), SQLITE_STATIC);
  std::optional<Value> result;
  if (sqlite3_step(q) == SQLITE_ROW) {
    Value v;
    v.kind = sqlite3_column_int(q, 0);
    v.storage = sqlite3_column_type(q, 1);
    v.integer = sqlite3_column_int64(q, 1);
    v.number = sqlite3_column_double(q, 1);
    if (const unsigned char* t = sqlite3_column_text(q, 1))
      v.text.assign(reinterpret_cast<const char*>(t), std::size_t(sqlite3_column_bytes(q, 1)));
    result = std::move(v);
  }
  sqlite3_reset(q);  // ends the read transaction
  return result;
}

void SettingsStore::Write(const std::string& key, int kind, const std::string& text, double number) {
  if (!db_) return;
  // A value written again as it stands is left alone: no commit, and nothing for the log to hold.
  if (const std::optional<Value> stored = Read(key); stored && stored->Holds(kind)) {
    if (kind == kText  ? stored->text == text
        : kind == kInt ? stored->integer == static_cast<std::int64_t>(number)
                       : stored->number == number)
      return;
  }
  Value value{kind,
              kind == kText  ? SQLITE_TEXT
              : kind == kInt ? SQLITE_INTEGER
                             : SQLITE_FLOAT,
              static_cast<std::int64_t>(number), number, text};
  if (deferred_ || PendingWrites() > 0) {
    // The file was locked at the last write: this one joins those kept aside, and all are tried again
    // without waiting (the engine tries once a frame too), so a long lock (a backup) stalls no frame.
    pending_[key] = std::move(value);
    CommitPending(std::chrono::milliseconds(0));
    return;
  }
  int rc = SQLITE_ERROR;
  if (sqlite3_stmt* w =
          Cached(kWriteStatement, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?, ?, ?)")) {
    sqlite3_bind_text(w, 1, key.data(), int(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(w, 2, kind);
    if (kind == kText)
      sqlite3_bind_text(w, 3, text.data(), int(text.size()), SQLITE_STATIC);
    else if (kind == kInt)
      sqlite3_bind_int64(w, 3, static_cast<std::int64_t>(number));
    else
      sqlite3_bind_double(w, 3, number);
    waitLimit_ = lockWait_.writeLimit;
    rc = sqlite3_step(w);
    sqlite3_reset(w);
    if (rc == SQLITE_DONE) return;
  }
  if (IsLockedOut(rc)) {
    // Another program holds the file for longer than a write waits: keep the value aside and commit it
    // once the lock has gone. Nothing is lost yet, so nothing is said.
    pending_[key] = std::move(value);
    return;
  }
  const std::string why = "could not save \"" + key + "\": " + sqlite3_errmsg(db_);
  if (result_ == OpenResult::InMemoryFallback) {
    Report(why);
    return;
  }
  FallBackToMemory(why);
  Write(key, kind, text, number);
}

bool SettingsStore::CommitPending(std::chrono::milliseconds wait) {
  if (PendingWrites() == 0) return true;
  // An open transaction commits them with its own writes when it ends.
  if (!db_ || transactionDepth_ > 0) return false;
  waitLimit_ = wait;
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && pendingDeleteAll_)
    rc = sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    Statement change(db_, value ? "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?, ?, ?)"
                                : "DELETE FROM settings WHERE key = ?");
    if (!change.Ok()) {
      rc = sqlite3_errcode(db_);
      break;
    }
    sqlite3_bind_text(change.get(), 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (value) {
      sqlite3_bind_int(change.get(), 2, value->kind);
      if (value->kind == kText)
        sqlite3_bind_text(change.get(), 3, value->text.data(), int(value->text.size()), SQLITE_TRANSIENT);
      else if (value->kind == kInt)
        sqlite3_bind_int64(change.get(), 3, value->integer);
      else
        sqlite3_bind_double(change.get(), 3, value->number);
    }
    rc = sqlite3_step(change.get());
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
  }
  const std::string why = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (IsLockedOut(rc)) return false;
  FallBackToMemory("could not save the changes kept aside: " + why);
  return CommitPending(wait);
}

void SettingsStore::FallBackToMemory(const std::string& why) {
  Report(why);
  if (result_ == OpenResult::InMemoryFallback) return;
  // Keep playing on a copy in memory, so this run stays consistent and the file is left as it was. The
  // copy is read through the file's own connection, so it holds what an open transaction has written;
  // the transaction itself is rolled back, and the file keeps its last commit.
  FinalizeCache();
  sqlite3* disk = db_;
  db_ = nullptr;
  OpenMemory();
  CopySettings(disk, db_);
  if (!sqlite3_get_autocommit(disk)) sqlite3_exec(disk, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(disk);
  result_ = OpenResult::InMemoryFallback;
  problem_ = "saving failed; progress is kept for this run only";
  if (transactionDepth_ > 0 && db_) sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(store) {
  store_.BeginTransaction();
}

SettingsStore::Transaction::~Transaction() {
  store_.EndTransaction();
}

void SettingsStore::Batch(const std::function<void()>& writes) {
  Transaction transaction(*this);
  if (writes) writes();
}

void SettingsStore::BeginTransaction() {
  if (transactionDepth_++ > 0 || !db_) return;
  // IMMEDIATE takes the write lock now, so no commit of another connection can come between this
  // transaction's reads and its writes.
  waitLimit_ = lockWait_.writeLimit;
  const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  if (IsLockedOut(rc)) {
    // Another program holds the file: the transaction's writes are kept aside together and committed
    // together once the lock has gone.
    deferred_ = true;
    return;
  }
  FallBackToMemory(std::string("could not begin saving: ") + sqlite3_errmsg(db_));
}

void SettingsStore::EndTransaction() {
  if (transactionDepth_ <= 0 || --transactionDepth_ > 0 || !db_) return;
  if (deferred_) {
    deferred_ = false;
    CommitPending(std::chrono::milliseconds(0));
    return;
  }
  if (sqlite3_get_autocommit(db_)) return;  // nothing open (a failed begin on the memory fallback)
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    CommitPending(std::chrono::milliseconds(0));  // writes kept aside from before, if any
    return;
  }
  const std::string why = std::string("could not save: ") + sqlite3_errmsg(db_);
  // Depth is 0 again: the fallback copies what the transaction wrote and opens no new one.
  FallBackToMemory(why);
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto v = Read(key);
  return v && v->Holds(kInt) ? static_cast<int>(v->integer) : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto v = Read(key);
  return v && v->Holds(kFloat) ? static_cast<float>(v->number) : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto v = Read(key);
  return v && v->kind == kText ? v->text : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const {
  return Read(key).has_value();
}

void SettingsStore::SetInt(const std::string& key, int value) {
  Write(key, kInt, {}, value);
}
void SettingsStore::SetFloat(const std::string& key, float value) {
  Write(key, kFloat, {}, value);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, kText, value, 0);
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (!db_) return;
  if (deferred_ || PendingWrites() > 0) {
    pending_[key] = std::nullopt;
    CommitPending(std::chrono::milliseconds(0));
    return;
  }
  Statement d(db_, "DELETE FROM settings WHERE key = ?");
  if (!d.Ok()) return;
  sqlite3_bind_text(d.get(), 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
  waitLimit_ = lockWait_.writeLimit;
  const int rc = sqlite3_step(d.get());
  if (IsLockedOut(rc)) pending_[key] = std::nullopt;
}

void SettingsStore::RetryPendingWrites() {
  if (PendingWrites() > 0) CommitPending(std::chrono::milliseconds(0));
}

void SettingsStore::DeleteAll() {
  if (!db_) return;
  pending_.clear();
  pendingDeleteAll_ = true;
  CommitPending(lockWait_.writeLimit);
}

SettingsStore* SettingsStore::Active() {
  return ActiveStore();
}
void SettingsStore::SetActive(SettingsStore* store) {
  ActiveStore() = store;
}

}  // namespace velvoria::engine
