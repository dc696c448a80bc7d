/*
 * Writes a mission record as JSON by walking its Members list and choosing the JSON form from the
 * kind each value holds, so it needs no knowledge of the separate record classes.
 */
#include "game/model/MissionJson.h"

#include <string>

namespace velvoria {

nlohmann::ordered_json MissionJson(const IMissionInfo* record) {
  if (record == nullptr) return nullptr;
  // The ordered type keeps insertion order, which puts "class" first.
  nlohmann::ordered_json json;
  json["class"] = std::string(record->ClassName());
  for (const auto& member : record->Members()) {
    const std::string name(member.name);
    if (const auto* type = std::get_if<MissionType>(&member.value)) {
      json[name] = std::string(EnumName(*type));
    } else if (const auto* count = std::get_if<std::int32_t>(&member.value)) {
      json[name] = *count;
    } else if (const auto* flag = std::get_if<bool>(&member.value)) {
      json[name] = *flag;
    } else {
      // The kind left after the three tests; std::get would throw if the variant held yet another.
      const auto& slot = std::get<CollectNumbersInfo>(member.value);
      json[name] = nlohmann::ordered_json{{"Number", slot.Number}, {"Count", slot.Count}};
    }
  }
  return json;
}

}  // namespace velvoria
