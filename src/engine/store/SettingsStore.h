#pragma once
// The persistent key-value settings store: integer, float and text values by key, on SQLite.
// Every write is committed at once, so nothing written is lost if the process dies (a value written
// again as it stands commits nothing), unless it is made inside a Transaction: then every write of it
// goes to the file in one commit as it ends, all of them or none. Game code reaches the store of the running
// game through Active(); tests open their own stores in temporary folders.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace velvoria::engine {

class SettingsStore {
 public:
  // How the store came up: Ok for the player's file, or the fallback that was taken.
  enum class OpenResult { Ok, RecoveredFromCorrupt, InMemoryFallback };

  // How long opening waits for another program's lock on the file (another copy of the game, an
  // SQLite shell in the middle of a transaction) before it gives up on writing the file.
  struct LockWait {
    std::chrono::milliseconds limit{1000};
    // How long a write waits for another program's lock (a backup, an SQLite shell) before it is kept
    // aside and tried again with the next write; the game's frame stalls meanwhile, so this is short.
    std::chrono::milliseconds writeLimit{500};
    // Called each time the store waits a moment for the lock (tests release their lock here).
    std::function<void()> whileWaiting;
  };

  // Opens (creating the folder and file if needed) the store at `file`. A corrupt file is moved aside
  // to "<file>.corrupt-<n>" and a fresh store starts. A file that cannot be written (read-only, in a
  // read-only folder, owned by another user, or still locked after the wait) is never written: its
  // saved values are read into an in-memory store the game plays on, and only a file that cannot even
  // be read leaves that store empty. Each fallback reports one clear line on stderr.
  explicit SettingsStore(const std::filesystem::path& file);
  SettingsStore(const std::filesystem::path& file, LockWait lockWait);
  // An in-memory store (nothing persists): used when no profile folder can be had.
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  OpenResult Result() const { return result_; }
  // Writes kept aside for another program's lock, not yet in the file.
  std::size_t PendingWrites() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }
  const std::filesystem::path& File() const { return file_; }
  // Why the store fell back, or empty when it opened normally.
  const std::string& Problem() const { return problem_; }

  // Reads: a missing key, a key stored with another type, or one whose value is not of its type's form
  // (an integer that is text, a blob, NULL, a fraction or wider than 32 bits) yields the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  // Writes: committed before they return. A write that meets another program's lock waits for it a
  // while; one still locked out is kept aside (reads see it) and committed once the lock has gone (with
  // the next write, the next RetryPendingWrites, or when the store closes). Only a write finally lost (still
  // locked out at close, or a file that stopped taking writes) is reported on stderr; the game goes on with
  // the value in memory either way.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits the writes kept aside for a lock if it has gone, without waiting (the engine calls it once a
  // frame, so they land even when nothing more is written).
  void RetryPendingWrites();

  // One commit for many writes: from the outermost Transaction's start to its end, writes (and deletes)
  // are held in one SQLite transaction (BEGIN IMMEDIATE ... COMMIT), so a kill or a crash before the end
  // leaves the file as it was before the start. Reads in between see the writes already made. Nested
  // transactions join the outermost one. A transaction that cannot be begun or committed (the file
  // locked, the disk full) moves the store to its in-memory fallback with every write of it kept, as a
  // failed single write does, and the file keeps the values from before the transaction.
  class Transaction {
   public:
    explicit Transaction(SettingsStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    SettingsStore& store_;
  };
  // Runs `writes` inside one Transaction.
  void Batch(const std::function<void()>& writes);
  bool InTransaction() const { return transactionDepth_ > 0; }

  // The store the running game uses (set by the application, reset by tests). May be null.
  static SettingsStore* Active();
  static void SetActive(SettingsStore* store);

 private:
  struct Value {
    int kind = 0;
    int storage = 1;  // the SQLite type the value column holds (SQLITE_INTEGER, _FLOAT, _TEXT, ...)
    std::int64_t integer = 0;
    double number = 0.0;
    std::string text;
    // Whether the row holds a proper value of `wanted`: its kind, and a value of that form (an integer
    // in the 32 bits an integer key has, a number for a float).
    bool Holds(int wanted) const;
  };
  bool Open(const std::filesystem::path& file, std::string& error);
  bool OpenMemory();
  // Fills the in-memory store with what the file at `file` holds, opened read-only; says why not.
  bool LoadReadOnly(const std::filesystem::path& file, std::string& error);
  // Copies the file and its write-ahead log into a private folder and reads them there, for a log whose
  // shared-memory file cannot be made beside it (a read-only folder): the log's commits are read too.
  bool LoadCopy(const std::filesystem::path& file, std::string& error);
  // SQLite's busy handler: waits in short steps up to waitLimit_.
  static int WaitForLock(void* store, int attempts);
  // Commits the writes kept aside, in one transaction, waiting up to `wait` for a lock. False while
  // another program still holds the file.
  bool CommitPending(std::chrono::milliseconds wait);
  void Close();
  void BeginTransaction();
  void EndTransaction();
  // The file stopped taking writes for good (a write, begin or commit failed other than for a passing
  // lock): the game plays on with an in-memory copy of what this connection reads, the open
  // transaction's writes included; the file keeps what it had committed.
  void FallBackToMemory(const std::string& why);
  void Write(const std::string& key, int type, const std::string& text, double number);
  std::optional<Value> Read(const std::string& key) const;
  // Prepared statements kept for the store's life: reads and writes are on the game's hot paths.
  enum { kReadStatement, kWriteStatement, kStatementCount };
  sqlite3_stmt* Cached(int which, const char* sql) const;
  void FinalizeCache();

  sqlite3* db_ = nullptr;
  mutable sqlite3_stmt* cache_[kStatementCount] = {};
  std::filesystem::path file_;
  OpenResult result_ = OpenResult::Ok;
  std::string problem_;
  LockWait lockWait_;
  bool waitedForLock_ = false;
  int transactionDepth_ = 0;
  bool deferred_ = false;  // the open transaction could not take the file's lock: its writes are kept aside
  std::chrono::milliseconds waitLimit_{0};
  // Writes kept aside while another program holds the file: the value, or none for a deleted key.
  std::map<std::string, std::optional<Value>> pending_;
  bool pendingDeleteAll_ = false;
  // What of the file could not be read into the fallback (its newest commits), or empty.
  std::string unreadPart_;
};

}  // namespace velvoria::engine
