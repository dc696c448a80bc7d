#pragma once
// The authored records of the meta-game, read from data resources: the quest catalogue
// ("ScriptableObjects/Quests"), the shop prices ("ScriptableObjects/Prices"), and the map's layout record
// for its stars-reward steps ("ScriptableObjects/MapInfo1", read by MapInfo). Each reader checks the
// whole record and either returns it or says what is wrong and where; the callers then run without it (no
// quests, no purchases, no steps) and report the problem once on stderr, so a damaged file never touches
// the player's saved progress.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/Rewards.h"
#include "game/model/Enums.h"
#include "game/model/MapInfo.h"

namespace velvoria {

// A catalogue entry of the daily quests.
struct Quest {
  QuestType type = QuestType::DestroyStones1;
  int TargetCount = 1;
  bool isHard = false;
  std::vector<PlayerReward> rewards;  // the window shows the first; claiming gives them all
};

// The nine prices of the shops, in gold.
struct ShopPrices {
  int price1Booster = 0, price3Boosters = 0, price6Boosters = 0;
  int price1AdditionaMoves = 0, price3AdditionaMoves = 0, price6AdditionaMoves = 0;
  int refilPrice = 0, addOnePrice = 0, unlimPrice = 0;
};

template <class T>
struct DataResult {
  std::optional<T> value;
  std::string error;  // names the resource and the place when value is empty
};

// Parsers of the records' JSON text (`name` is the resource, for the messages).
DataResult<std::vector<Quest>> ParseQuests(std::string_view text, std::string_view name);
DataResult<ShopPrices> ParsePrices(std::string_view text, std::string_view name);

// The shipped records, read once from the default resource loader and kept; a record that cannot be
// read is reported on stderr at its first use and reads as none.
const std::vector<Quest>* ShippedQuests();
const ShopPrices* ShippedPrices();
const MapInfo* ShippedMapInfo();

}  // namespace velvoria
