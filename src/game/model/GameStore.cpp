/*
 * Turns a StoreKey entry and a number into a named key of the settings store, and checks values on
 * both ways through. Reads replace whatever they refuse with the entry's default, while numeric
 * writes are bounded first, so the two sides agree on the range. Ticks travel as text through
 * TicksText and ParseTicks. Each access tests for a null store first, and Action groups writes by
 * holding a store transaction for its lifetime.
 */
#include "game/model/GameStore.h"

#include <charconv>
#include <cmath>

#include "engine/store/SettingsStore.h"

namespace velvoria {

GameStore GameStore::Active() {
  return GameStore(engine::SettingsStore::Active());
}

// Defined here because the header only forward-declares SettingsStore and so cannot name its
// Transaction.
struct GameStore::Action::Held {
  explicit Held(engine::SettingsStore& store) : transaction(store) {}
  engine::SettingsStore::Transaction transaction;
};

GameStore::Action::Action(const GameStore& store) {
  if (store.store_) held_ = std::make_unique<Held>(*store.store_);
}

// Must stay in this file: unique_ptr needs the complete Held to delete it, which ends the
// transaction.
GameStore::Action::~Action() = default;

void GameStore::Commit(const std::function<void()>& action) const {
  // Needs a name: an unnamed temporary would end the transaction before the action runs.
  const Action held(*this);
  if (action) action();
}

int GameStore::ReadInt(const StoreKey& key, int number) const {
  const int fallback = static_cast<int>(key.defaultValue);
  if (!store_) return fallback;
  const int value = store_->GetInt(key.Name(number), fallback);
  // Out of range gives the default, not the nearest end as in WriteInt.
  return value < key.lowest || value > key.highest ? fallback : value;
}

bool GameStore::ReadFlag(const StoreKey& key, int number) const {
  const int fallback = static_cast<int>(key.defaultValue);
  if (!store_) return fallback != 0;
  return store_->GetInt(key.Name(number), fallback) != 0;
}

float GameStore::ReadFloat(const StoreKey& key, int number) const {
  if (!store_) return key.defaultFloat;
  const float value = store_->GetFloat(key.Name(number), key.defaultFloat);
  // NaN compares false with both bounds, so the finite test has to catch it.
  if (!std::isfinite(value) || value < key.lowestFloat || value > key.highestFloat) return key.defaultFloat;
  return value;
}

std::int64_t GameStore::ReadTicks(const StoreKey& key, int number) const {
  if (!store_) return key.defaultValue;
  std::int64_t ticks = 0;
  // An absent key yields the default's own text, so both outcomes of the parse lead back to the
  // default.
  if (!ParseTicks(store_->GetString(key.Name(number), TicksText(key.defaultValue)), ticks))
    return key.defaultValue;
  return ticks < key.lowest || ticks > key.highest ? key.defaultValue : ticks;
}

std::string GameStore::ReadText(const StoreKey& key, int number) const {
  if (!store_) return {};
  return store_->GetString(key.Name(number), "");
}

bool GameStore::Has(const StoreKey& key, int number) const {
  return store_ && store_->HasKey(key.Name(number));
}

void GameStore::WriteInt(const StoreKey& key, int number, int value) const {
  if (store_) store_->SetInt(key.Name(number), static_cast<int>(key.Bounded(value)));
}

void GameStore::WriteFlag(const StoreKey& key, int number, bool value) const {
  if (store_) store_->SetInt(key.Name(number), value ? 1 : 0);
}

void GameStore::WriteFloat(const StoreKey& key, int number, float value) const {
  if (store_) store_->SetFloat(key.Name(number), key.BoundedFloat(value));
}

void GameStore::WriteTicks(const StoreKey& key, int number, std::int64_t ticks) const {
  if (store_) store_->SetString(key.Name(number), TicksText(key.Bounded(ticks)));
}

void GameStore::WriteText(const StoreKey& key, const std::string& text) const {
  if (store_) store_->SetString(key.Name(), text);
}

void GameStore::Remove(const StoreKey& key, int number) const {
  if (store_ && store_->HasKey(key.Name(number))) store_->DeleteKey(key.Name(number));
}

std::string GameStore::Problem() const {
  if (!store_) return "no settings store: nothing is kept";
  if (store_->Result() == engine::SettingsStore::OpenResult::InMemoryFallback) return store_->Problem();
  return {};
}

std::string GameStore::TicksText(std::int64_t ticks) {
  return std::to_string(ticks);
}

bool GameStore::ParseTicks(const std::string& text, std::int64_t& ticks) {
  // from_chars accepts a minus sign, so "-0" would otherwise pass as 0.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
  // "1e9" stops after the 1, so ptr falls short of end. `ticks` may already be overwritten when
  // this returns false.
  return ec == std::errc() && ptr == end && ticks >= 0 && ticks <= engine::kMaxMomentTicks;
}

}  // namespace velvoria
