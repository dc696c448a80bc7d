#pragma once
// A mission record as JSON: {"class": "MissionInfoSubstrate", "Type": ..., "substrateCount": 12}, members
// in declared order, null for no record. The level tool's dump and the game's --dump-json both write it.

#include <nlohmann/json.hpp>

#include "game/model/IMissionInfo.h"

namespace velvoria {

nlohmann::ordered_json MissionJson(const IMissionInfo* record);

}  // namespace velvoria
