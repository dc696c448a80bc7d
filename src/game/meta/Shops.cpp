/*
 * Sells lives and booster packs for gold and hands out the timed free life and free gold. A
 * purchase goes through Pay, which checks and takes the gold, and what was bought is added inside
 * the same GameStore commit. The free offers store a moment or date instead and compare it with
 * the clock. Reading either of them can also write: a stored value too far in the future is pulled
 * back first.
 */
#include "game/meta/Shops.h"

#include <functional>

#include "game/meta/Quests.h"
#include "game/model/GameStore.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria::Shops {

namespace {

// Takes `price` gold when the player has it.
Purchase Pay(int price) {
  // A price of 0 means nothing is for sale, not a free item: PackPrice returns 0 for a pack of 2
  // or for null prices, and the purchase ends here as Unavailable.
  if (price <= 0) return Purchase::Unavailable;
  const int gold = PlayerDataManager::Gold();
  if (gold < price) return Purchase::NotEnoughGold;
  PlayerDataManager::SetGold(gold - price);
  return Purchase::Bought;
}

// A purchase is one action: the gold and what it buys are stored in one commit.
Purchase PayAndGrant(int price, const std::function<void()>& grant) {
  // Stays Unavailable unless Pay runs and decides otherwise; the result leaves the commit through
  // this captured variable.
  Purchase paid = Purchase::Unavailable;
  GameStore::Active().Commit([&] {
    paid = Pay(price);
    if (paid == Purchase::Bought) grant();
  });
  return paid;
}

}  // namespace

int PackPrice(BoosterType type, int n, const ShopPrices* prices) {
  if (!prices) return 0;
  const bool moves = type == BoosterType::ADDITIONLA_MOVES;
  switch (n) {
    case 1:
      return moves ? prices->price1AdditionaMoves : prices->price1Booster;
    case 3:
      return moves ? prices->price3AdditionaMoves : prices->price3Boosters;
    case 6:
      return moves ? prices->price6AdditionaMoves : prices->price6Boosters;
    default:
      return 0;
  }
}

Purchase BuyBoosterPack(BoosterType type, int n, const ShopPrices* prices) {
  // A kind without a store key has no count to add to, so it is refused before gold is taken.
  if (PlayerDataManager::BoosterKey(type).empty()) return Purchase::Unavailable;
  Purchase paid = Purchase::Unavailable;
  GameStore::Active().Commit([&] {
    paid = Pay(PackPrice(type, n, prices));
    // By now n is 1, 3 or 6, since other sizes have price 0 and Pay refused them.
    if (paid == Purchase::Bought)
      PlayerDataManager::SetBoosterCount(type, PlayerDataManager::GetBoosterCount(type) + n);
  });
  return paid;
}

Purchase BuyRefill(const ShopPrices* prices) {
  LifesManager* lifes = LifesManager::Instance;
  // Must come before the price is read: prices is dereferenced on the next line, and the grant
  // uses lifes unchecked.
  if (!lifes || !prices) return Purchase::Unavailable;
  return PayAndGrant(prices->refilPrice, [lifes] { lifes->RefilLifes(); });
}

Purchase BuyOneLife(const ShopPrices* prices) {
  LifesManager* lifes = LifesManager::Instance;
  if (!lifes || !prices) return Purchase::Unavailable;
  return PayAndGrant(prices->addOnePrice, [lifes] { lifes->AddLifes(1); });
}

Purchase BuyUnlimited(const ShopPrices* prices) {
  LifesManager* lifes = LifesManager::Instance;
  if (!lifes || !prices) return Purchase::Unavailable;
  return PayAndGrant(prices->unlimPrice, [lifes] { lifes->SetUnlimLifes(engine::kTicksPerHour); });
}

std::int64_t LifesVideoDate(const engine::Clock& clock) {
  const GameStore store = GameStore::Active();
  const std::int64_t tomorrow = LocalDate(clock.Now()) + engine::kTicksPerDay;
  std::int64_t date = store.ReadTicks(StoreKeys::LifesVideoDate);
  // With a stored date five days ahead, tomorrow is written back and returned, so the offer is
  // closed today and open again tomorrow.
  if (date > tomorrow) {
    date = tomorrow;
    store.WriteTicks(StoreKeys::LifesVideoDate, date);
  }
  return date;
}

bool FreeLifeOffered(const engine::Clock& clock, bool videoLoaded) {
  const LifesManager* lifes = LifesManager::Instance;
  // The date is checked last, so the store is read, and perhaps corrected, only when the other
  // conditions already hold.
  return lifes && lifes->Lifes() == 0 && videoLoaded && LifesVideoDate(clock) <= LocalDate(clock.Now());
}

void OnFreeLifeWatched(const engine::Clock& clock) {
  const GameStore store = GameStore::Active();
  store.Commit([&] {
    if (LifesManager* lifes = LifesManager::Instance) lifes->AddLifes(1);
    store.WriteTicks(StoreKeys::LifesVideoDate, LocalDate(clock.Now()) + engine::kTicksPerDay);
  });
}

void OnGoldVideoWatched() {
  PlayerDataManager::SetGold(PlayerDataManager::Gold() + goldReward);
}

std::int64_t GoldGiftWaitLeft(const engine::Clock& clock) {
  const GameStore store = GameStore::Active();
  const std::int64_t now = clock.Now();
  std::int64_t given = store.ReadTicks(StoreKeys::GoldGiftDateTime);
  // A moment in the future would make elapsed negative and the wait longer than goldGiftWait. Set
  // to now, it gives exactly the full 20 minutes; a gift taken 5 minutes ago leaves 15.
  if (given > now) {
    given = now;
    store.WriteTicks(StoreKeys::GoldGiftDateTime, given);
  }
  const std::int64_t elapsed = now - given;
  return elapsed >= goldGiftWait ? 0 : goldGiftWait - elapsed;
}

Purchase TakeGoldGift(const engine::Clock& clock) {
  if (GoldGiftWaitLeft(clock) > 0) return Purchase::Unavailable;
  const GameStore store = GameStore::Active();
  // The new start of the wait and the gold belong together, so one is not stored without the
  // other.
  store.Commit([&] {
    store.WriteTicks(StoreKeys::GoldGiftDateTime, clock.Now());
    PlayerDataManager::SetGold(PlayerDataManager::Gold() + goldReward);
  });
  return Purchase::Bought;
}

}  // namespace velvoria::Shops
