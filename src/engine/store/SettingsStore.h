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
  const std::filesystem::path& File() const { return file_; }
  // Why the store fell back, or empty when it opened normally.
  const std::string& Problem() const { return problem_; }

  // Reads: a missing key, a key stored with another type, or one whose value is not of its type's form
  // (an integer that is text, a blob, NULL, a fraction or wider than 32 bits) yields the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  // Writes: committed before they return. A failed write is reported on stderr; the value is kept
  // in memory for this run so the game goes on consistently.
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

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
  struct Value;
  bool Open(const std::filesystem::path& file, std::string& error);
  bool OpenMemory();
  // Fills the in-memory store with what the file at `file` holds, opened read-only; says why not.
  bool LoadReadOnly(const std::filesystem::path& file, std::string& error);
  // SQLite's busy handler while opening: waits in short steps up to the lock-wait limit.
  static int WaitForLock(void* store, int attempts);
  void Close();
  void BeginTransaction();
  void EndTransaction();
  // Leaves the file for an in-memory copy of what this connection reads (the open transaction's writes
  // included), after a write, begin or commit to the file failed; the file keeps what it had committed.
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
};

}  // namespace velvoria::engine
