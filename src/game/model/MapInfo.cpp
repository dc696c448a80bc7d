/*
 * Turns the JSON text of a map record into a MapInfo and refuses the whole record at the first
 * field that breaks a rule. Parse checks the three level numbers first and then the rewards in
 * list order. ReadInt does the range checks for both, and each refusal goes through Fail, so the
 * caller gets a single reason. Load only builds the resource name and leaves the reading to
 * LoadDataFile.
 */
#include "game/model/MapInfo.h"

#include <nlohmann/json.hpp>

#include "game/model/DataFile.h"

namespace velvoria {

namespace {

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// A whole number of the object at `key`, at least `least`.
bool ReadInt(const nlohmann::json& object, const char* key, int least, int& out, std::string* error,
             const std::string& where) {
  auto it = object.find(key);
  // A number written with a decimal point is refused too: 3 passes, 3.0 does not.
  if (it == object.end() || !it->is_number_integer())
    return Fail(error, where + key + " is missing or not a whole number");
  // Read as 64 bits so the range test comes before the narrowing; 3000000000 is refused here
  // instead of wrapping into an int.
  const long long value = it->get<long long>();
  if (value < least || value > 1000000) return Fail(error, where + key + " is out of range");
  out = static_cast<int>(value);
  return true;
}

}  // namespace

bool IsRewardTypeName(std::string_view name) {
  for (std::string_view known : kRewardTypeNames)
    if (name == known) return true;
  return false;
}

std::string MapInfo::ResourceName(int map) {
  return "ScriptableObjects/MapInfo" + std::to_string(map);
}

std::optional<MapInfo> MapInfo::Parse(const std::string& text, std::string* error) {
  // The false turns off exceptions, so broken text comes back as a discarded value for the next
  // test.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Fail(error, "is not a JSON object");
    return std::nullopt;
  }
  MapInfo info;
  if (!ReadInt(json, "map", 1, info.map, error, "") ||
      !ReadInt(json, "firstLevel", 1, info.firstLevel, error, "") ||
      !ReadInt(json, "lastLevel", 1, info.lastLevel, error, ""))
    return std::nullopt;
  if (info.lastLevel < info.firstLevel) {
    Fail(error, "lastLevel comes before firstLevel");
    return std::nullopt;
  }
  // Rewards may be absent, which leaves the list empty; present but not an array is an error.
  auto rewards = json.find("Rewards");
  if (rewards != json.end()) {
    if (!rewards->is_array()) {
      Fail(error, "Rewards is not a list");
      return std::nullopt;
    }
    for (std::size_t i = 0; i < rewards->size(); ++i) {
      const nlohmann::json& r = (*rewards)[i];
      const std::string where = "Rewards[" + std::to_string(i) + "].";
      StarsReward reward;
      // The order matters: indexing a const object with an absent key is undefined, so contains
      // has to come before r["type"].
      if (!r.is_object() || !r.contains("type") || !r["type"].is_string()) {
        Fail(error, where + "type is missing or not a name");
        return std::nullopt;
      }
      reward.type = r["type"].get<std::string>();
      if (!IsRewardTypeName(reward.type)) {
        Fail(error, where + "type " + reward.type + " is not a reward kind");
        return std::nullopt;
      }
      if (!ReadInt(r, "count", 1, reward.count, error, where) ||
          !ReadInt(r, "stars", 1, reward.stars, error, where))
        return std::nullopt;
      // Stars must strictly grow: 5, 10, 10 fails at Rewards[2]. The first reward has only the
      // minimum of 1 to meet.
      if (!info.Rewards.empty() && reward.stars <= info.Rewards.back().stars) {
        Fail(error, where + "stars does not grow from the reward before");
        return std::nullopt;
      }
      info.Rewards.push_back(std::move(reward));
    }
  }
  return info;
}

std::optional<MapInfo> MapInfo::Load(int map, std::string* error) {
  return LoadDataFile<MapInfo>(ResourceName(map), error);
}

}  // namespace velvoria
