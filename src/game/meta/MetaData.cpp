/*
 * Turns JSON text into checked records, giving up at the first fault. The small field readers
 * throw Bad with the path of the offending value, and Parse() catches it and fills in the error of
 * a DataResult. LoadShipped() puts resource loading in front of that and the stderr report behind
 * it. The Shipped functions keep each outcome in a function-local static, so later calls only hand
 * out a pointer.
 */
#include "game/meta/MetaData.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/assets/ResourceLoader.h"

namespace velvoria {

namespace {

using nlohmann::json;

// A failed check: the message names the place in the record.
struct Bad {
  // Holds the path and the complaint together, as in "allQuests[2].TargetCount is missing";
  // Parse() puts the resource name in front.
  std::string where;
};

// Both bounds are inclusive. The number is read as long long and checked before it is narrowed, so
// 4294967297 is refused instead of turning into 1 as a 32-bit int.
int Int(const json& object, const char* key, const std::string& where, int lowest, int highest) {
  if (!object.is_object() || !object.contains(key)) throw Bad{where + "." + key + " is missing"};
  const json& value = object.at(key);
  if (!value.is_number_integer()) throw Bad{where + "." + key + " is not a whole number"};
  const auto n = value.get<long long>();
  if (n < lowest || n > highest)
    throw Bad{where + "." + key + " is " + std::to_string(n) + ", outside " + std::to_string(lowest) +
              " to " + std::to_string(highest)};
  return static_cast<int>(n);
}

std::string Text(const json& object, const char* key, const std::string& where) {
  if (!object.is_object() || !object.contains(key) || !object.at(key).is_string())
    throw Bad{where + "." + key + " is not a text"};
  return object.at(key).get<std::string>();
}

PlayerReward Reward(const json& object, const std::string& where) {
  const std::string type = Text(object, "type", where);
  const std::optional<RewardType> kind = RewardTypeFromName(type);
  if (!kind) throw Bad{where + ".type \"" + type + "\" is no reward kind"};
  return {*kind, Int(object, "count", where, 1, 100000)};
}

// Returns a reference into the parsed document, valid only while the root lives. Unlike Int() and
// Text(), it joins `where` and the key without a dot, so a caller with a path passes one that ends
// in a dot.
const json& Array(const json& object, const char* key, const std::string& where) {
  if (!object.is_object() || !object.contains(key) || !object.at(key).is_array())
    throw Bad{where + key + " is not a list"};
  return object.at(key);
}

template <class T, class F>
DataResult<T> Parse(std::string_view text, std::string_view name, F read) {
  DataResult<T> result;
  // With false as the third argument the parser does not throw on broken text but returns a
  // discarded value, which is tested next.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    result.error = std::string(name) + ": not valid JSON";
    return result;
  }
  try {
    // The value is set only once the reader has returned, so a check that fails halfway leaves it
    // empty and no partial record gets out.
    result.value = read(root);
  } catch (const Bad& bad) {
    result.error = std::string(name) + ": " + bad.where;
  }
  return result;
}

template <class T>
std::optional<T> LoadShipped(const char* name, DataResult<T> (*parse)(std::string_view, std::string_view)) {
  const std::optional<std::string> text = engine::ResourceLoader::Default().LoadText(name);
  // A missing resource is given the same shape as a failed parse, so one report below serves both.
  DataResult<T> result =
      text ? parse(*text, name) : DataResult<T>{std::nullopt, std::string(name) + ": missing"};
  if (!result.value) std::fprintf(stderr, "velvoria: %s\n", result.error.c_str());
  return std::move(result.value);
}

}  // namespace

// List order is kept and matters: Quests stores catalogue indexes in the player's settings, so
// moving entries in the data changes which quest a saved slot refers to.
DataResult<std::vector<Quest>> ParseQuests(std::string_view text, std::string_view name) {
  return Parse<std::vector<Quest>>(text, name, [](const json& root) {
    std::vector<Quest> quests;
    const json& list = Array(root, "allQuests", "");
    int hard = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string where = "allQuests[" + std::to_string(i) + "]";
      const json& entry = list[i];
      Quest quest;
      const std::string type = Text(entry, "type", where);
      const std::optional<QuestType> kind = EnumFromName<QuestType>(type);
      if (!kind) throw Bad{where + ".type \"" + type + "\" is no quest kind"};
      quest.type = *kind;
      quest.TargetCount = Int(entry, "TargetCount", where, 1, 100000000);
      // Text() above has already refused an entry that is not an object, so contains() and at()
      // can be used on it directly.
      if (!entry.contains("isHard") || !entry.at("isHard").is_boolean())
        throw Bad{where + ".isHard is not true or false"};
      quest.isHard = entry.at("isHard").get<bool>();
      const json& rewards = Array(entry, "rewards", where + ".");
      if (rewards.empty()) throw Bad{where + ".rewards is empty"};
      for (std::size_t r = 0; r < rewards.size(); ++r)
        quest.rewards.push_back(Reward(rewards[r], where + ".rewards[" + std::to_string(r) + "]"));
      hard += quest.isHard;
      quests.push_back(std::move(quest));
    }
    // Three slots are filled with different entries of the wanted kind, so each kind needs three.
    const int ordinary = static_cast<int>(quests.size()) - hard;
    // Too few of either kind refuses the whole catalogue: ten quests with 2 hard ones fail,
    // although 8 ordinary ones remain.
    if (hard < 3 || ordinary < 3)
      throw Bad{"allQuests holds " + std::to_string(hard) + " hard and " + std::to_string(ordinary) +
                " ordinary quests; each kind needs at least 3"};
    return quests;
  });
}

// The lowest price accepted is 1, because the shops read 0 as "not for sale". One bad price
// refuses the whole table.
DataResult<ShopPrices> ParsePrices(std::string_view text, std::string_view name) {
  return Parse<ShopPrices>(text, name, [](const json& root) {
    constexpr int kMost = 1000000;
    ShopPrices p;
    p.price1Booster = Int(root, "price1Booster", "", 1, kMost);
    p.price3Boosters = Int(root, "price3Boosters", "", 1, kMost);
    p.price6Boosters = Int(root, "price6Boosters", "", 1, kMost);
    p.price1AdditionaMoves = Int(root, "price1AdditionaMoves", "", 1, kMost);
    p.price3AdditionaMoves = Int(root, "price3AdditionaMoves", "", 1, kMost);
    p.price6AdditionaMoves = Int(root, "price6AdditionaMoves", "", 1, kMost);
    p.refilPrice = Int(root, "refilPrice", "", 1, kMost);
    p.addOnePrice = Int(root, "addOnePrice", "", 1, kMost);
    p.unlimPrice = Int(root, "unlimPrice", "", 1, kMost);
    return p;
  });
}

// A failed load is kept as well: later calls return null without reading or reporting again. A
// pointer that is returned stays valid until static objects are destroyed at exit.
const std::vector<Quest>* ShippedQuests() {
  static const std::optional<std::vector<Quest>> quests =
      LoadShipped("ScriptableObjects/Quests", &ParseQuests);
  return quests ? &*quests : nullptr;
}

const ShopPrices* ShippedPrices() {
  static const std::optional<ShopPrices> prices = LoadShipped("ScriptableObjects/Prices", &ParsePrices);
  return prices ? &*prices : nullptr;
}

const MapInfo* ShippedMapInfo() {
  static const std::optional<MapInfo> map = [] {
    std::string error;
    std::optional<MapInfo> info = MapInfo::Load(1, &error);
    // MapInfo has its own loader, so its error is printed here in the form LoadShipped() uses.
    if (!info) std::fprintf(stderr, "velvoria: %s\n", error.c_str());
    return info;
  }();
  return map ? &*map : nullptr;
}

}  // namespace velvoria
