#pragma once
// The interface of the six mission records a level may carry (LevelInfo.MissionInfo). The board counts a
// record down in place, the mission display shows it and the level end asks IsMissionComplete(). The
// member table (Members/SetMember) lets the level codec and the level tool read and write any record.

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "game/model/CollectNumbersInfo.h"
#include "game/model/Enums.h"

namespace velvoria {

// The value of one record member: the mission type, a 32-bit integer, a flag or a numbers slot.
using MissionMemberValue = std::variant<MissionType, std::int32_t, bool, CollectNumbersInfo>;

// One member of a record as level files store it.
struct MissionMember {
  std::string_view name;      // declared name, the one stored in level files ("substrateCount")
  std::string_view property;  // the name it is exposed under ("SubstrateCount"; same as name if none)
  MissionMemberValue value;
};

class IMissionInfo {
 public:
  virtual ~IMissionInfo() = default;

  // The mission this record belongs to; each record sets its own when constructed.
  virtual MissionType Type() const = 0;
  virtual void SetType(MissionType type) = 0;
  // Whether the record's goal is met (the score is the board's business).
  virtual bool IsMissionComplete() const = 0;
  // A hash code built from the record's counts in declared order.
  virtual std::int32_t GetHashCode() const = 0;

  // The class name under which level files store the record.
  virtual std::string_view ClassName() const = 0;
  // The members in declared order, with their current values.
  virtual std::vector<MissionMember> Members() const = 0;
  // Sets a member, found by its declared or exposed name, through the record's own setter (counts store
  // 0 for negative values). False when the record has no such member or the value is of another kind.
  virtual bool SetMember(std::string_view name, const MissionMemberValue& value) = 0;
  virtual std::unique_ptr<IMissionInfo> Clone() const = 0;

  // Same class and equal members.
  bool Equals(const IMissionInfo& other) const;
};

}  // namespace velvoria
