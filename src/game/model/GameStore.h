#pragma once
// The settings store as the game uses it: typed reads and writes of the keys in StoreKeys.h, in their
// stored encodings (flags as 0 or 1, moments and durations as the decimal text of their ticks). Every
// part of the game that keeps something across runs goes through here, on the running game's store or
// on one a test or a scene hands it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/model/StoreKeys.h"

namespace velvoria::engine {
class SettingsStore;
}

namespace velvoria {

class GameStore {
 public:
  // A null store reads every key as its default and drops writes.
  explicit GameStore(engine::SettingsStore* store) : store_(store) {}
  // The running game's store (SettingsStore::Active()).
  static GameStore Active();

  engine::SettingsStore* Store() const { return store_; }

  // Reads; `number` picks the key of a numbered entry and is ignored by the others. The default comes
  // back when there is no store, the key is absent, it holds a value of another type, text that is not
  // a decimal number, or a value outside the entry's range.
  int ReadInt(const StoreKey& key, int number = 0) const;
  bool ReadFlag(const StoreKey& key, int number = 0) const;
  float ReadFloat(const StoreKey& key, int number = 0) const;
  std::int64_t ReadTicks(const StoreKey& key, int number = 0) const;  // moments and durations
  std::string ReadText(const StoreKey& key, int number = 0) const;    // empty when absent
  bool Has(const StoreKey& key, int number = 0) const;

  // The one door of a player's action (a purchase, a claim, a booster's hit, a level's result): every
  // write `action` makes, here or through PlayerDataManager, LifesManager and the rest on this store,
  // goes to the file in one commit as it ends, all of them or none, so a kill in the middle leaves
  // the player's progress as before the action. An action started inside another joins it.
  void Commit(const std::function<void()>& action) const;
  // The same door held open while it lives, for an action whose writes come over several frames (a
  // booster paid as it hits, committed with the board it leaves). Its writes commit as it ends, or as
  // the action around it ends.
  class Action {
   public:
    explicit Action(const GameStore& store);
    ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

   private:
    struct Held;
    std::unique_ptr<Held> held_;
  };

  // Writes, committed before they return (see SettingsStore) unless an action is open. A value outside the
  // entry's range is stored as the nearest end of it (a float that is not a finite number as the default), so
  // the store never holds what its readers would refuse.
  void WriteInt(const StoreKey& key, int value) const { WriteInt(key, 0, value); }
  void WriteInt(const StoreKey& key, int number, int value) const;
  void WriteFlag(const StoreKey& key, bool value) const { WriteFlag(key, 0, value); }
  void WriteFlag(const StoreKey& key, int number, bool value) const;
  void WriteFloat(const StoreKey& key, float value) const { WriteFloat(key, 0, value); }
  void WriteFloat(const StoreKey& key, int number, float value) const;
  void WriteTicks(const StoreKey& key, std::int64_t ticks) const { WriteTicks(key, 0, ticks); }
  void WriteTicks(const StoreKey& key, int number, std::int64_t ticks) const;
  void WriteText(const StoreKey& key, const std::string& text) const;
  // Removes the key, so that it reads as absent (the keys whose presence means something).
  void Remove(const StoreKey& key, int number = 0) const;

  // Why what is written does not reach the player's file (no store at all, or a store kept in memory
  // after its file could not be used), or empty when it does.
  std::string Problem() const;

  // The stored text of a moment or duration, and its reading: the whole text must be the decimal digits
  // of a count from 0 to kMaxMomentTicks ("-5", " 12", "1e9" and "" are not).
  static std::string TicksText(std::int64_t ticks);
  static bool ParseTicks(const std::string& text, std::int64_t& ticks);

 private:
  engine::SettingsStore* store_;
};

}  // namespace velvoria
