#pragma once
// What the shops sell for gold and what a purchase does: booster packs of 1, 3 and 6 (extra moves at
// their own prices), a refill of lives, one more life, an hour of unlimited lives, and the free life of
// the day for a video at 0 lives. Prices come from one data file (MetaData). A purchase the player cannot
// pay changes nothing and says so; opening the gold shop then is the window's part.

#include <cstdint>

#include "engine/platform/Clock.h"
#include "game/meta/MetaData.h"
#include "game/model/Enums.h"

namespace velvoria {

enum class Purchase { Bought, NotEnoughGold, Unavailable };

namespace Shops {

inline constexpr int goldReward = 5;  // gold for one video in the gold shop

// The price of a pack of n (1, 3 or 6) of a booster kind; 0 when there are no prices or no such pack.
int PackPrice(BoosterType type, int n, const ShopPrices* prices = ShippedPrices());
// Pays the pack and adds n to the kind's count.
Purchase BuyBoosterPack(BoosterType type, int n, const ShopPrices* prices = ShippedPrices());

// The life shop: lives up to the maximum, one life (may pass the maximum), one hour unlimited.
Purchase BuyRefill(const ShopPrices* prices = ShippedPrices());
Purchase BuyOneLife(const ShopPrices* prices = ShippedPrices());
Purchase BuyUnlimited(const ShopPrices* prices = ShippedPrices());

// The free video life: offered at 0 lives when a video can be shown and its date ("LifesVideoDate", the
// day from which it is offered again) is today or earlier. A date later than tomorrow (the clock went
// back) is pulled back to tomorrow, so the offer never waits more than a day.
std::int64_t LifesVideoDate(const engine::Clock& clock);
bool FreeLifeOffered(const engine::Clock& clock, bool videoLoaded);
// A free-life video watched to its end: one life, and the offer returns tomorrow.
void OnFreeLifeWatched(const engine::Clock& clock);

// The gold shop's video watched to its end.
void OnGoldVideoWatched();

// Where no ad can ever be shown (the desktop) the gold shop gives its gold for a wait instead of a video:
// once, then again when the shortest chest wait (20 minutes) has passed since ("GoldGiftDateTime"). A
// stored moment later than now (the clock went back) counts as now, so the wait never grows.
inline constexpr std::int64_t goldGiftWait = 20 * engine::kTicksPerMinute;
// What is left of the wait; 0 when the gold may be taken.
std::int64_t GoldGiftWaitLeft(const engine::Clock& clock);
// Gives the gold and starts the wait; Unavailable (nothing given) while the wait runs.
Purchase TakeGoldGift(const engine::Clock& clock);

}  // namespace Shops

}  // namespace velvoria
