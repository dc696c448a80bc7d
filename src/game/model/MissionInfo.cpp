/*
 * Implements the six mission records on top of one idea: Members lists a record's fields in a
 * fixed order, and SetMember and Equals both work from that list. SetMember looks a name up
 * through SetByTable, which checks the kind of the value and passes back the position, and the
 * record then writes the field at that position. Counts go through the clamping setters, in
 * constructors as well as in SetMember. The hashes are computed from the counts directly, and the
 * last two functions map missions to class names and class names to new records.
 */
#include "game/model/MissionInfo.h"

namespace velvoria {

namespace {

// C#-style unchecked arithmetic: 32-bit wrap-around without signed overflow.
std::int32_t Wrap(std::uint32_t value) {
  return static_cast<std::int32_t>(value);
}
// Negative values become large unsigned ones, and adding them modulo 2^32 still subtracts:
// HashOf(-1) is 391 - 1 = 390.
std::uint32_t U(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

// The three overloads are the same fold written out: start at 17, then for each value multiply by
// 23 and add it. HashOf(5) is 17 * 23 + 5 = 396, and HashOf(1, 2, 3) is 207417. The order of the
// values matters.
std::int32_t HashOf(std::int32_t first) {
  return Wrap(17u * 23u + U(first));
}
std::int32_t HashOf(std::int32_t first, std::int32_t second) {
  return Wrap(17u * 23u * 23u + 23u * U(first) + U(second));
}
std::int32_t HashOf(std::int32_t first, std::int32_t second, std::int32_t third) {
  return Wrap(17u * 23u * 23u * 23u + 23u * 23u * U(first) + 23u * U(second) + U(third));
}

// Either spelling finds a member, the field's or the property's: "substrateCount" and
// "SubstrateCount" reach the same one.
bool Named(const MissionMember& member, std::string_view name) {
  return member.name == name || member.property == name;
}

// Finds the member called `name` in `members` and, if `value` holds the kind that member holds, hands
// the value to `apply`. Keeps every SetMember to one table lookup plus the record's own setters.
template <typename Apply>
bool SetByTable(const std::vector<MissionMember>& members, std::string_view name,
                const MissionMemberValue& value, Apply&& apply) {
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!Named(members[i], name)) continue;
    // A wrong kind is refused before apply runs, so the std::get calls in the callers cannot throw
    // as long as their positions agree with Members. There is no conversion: a bool does not set a
    // count.
    if (members[i].value.index() != value.index()) return false;
    apply(i);
    return true;
  }
  return false;
}

}  // namespace

// Compares class name first, then the member lists pair by pair. A variant comparison covers both
// the kind and the content, and everything in Members counts, including the type and any working
// flags.
bool IMissionInfo::Equals(const IMissionInfo& other) const {
  if (ClassName() != other.ClassName()) return false;
  const auto mine = Members();
  const auto theirs = other.Members();
  // Equal sizes are needed before the loop, which indexes both lists with the same i.
  if (mine.size() != theirs.size()) return false;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i].name != theirs[i].name || mine[i].value != theirs[i].value) return false;
  }
  return true;
}

// Number comes first in the fold, so Number 4 with Count 10 gives 8993 + 92 + 10 = 9095, while the
// swapped pair gives another value.
std::int32_t CollectNumbersInfo::GetHashCode() const {
  return HashOf(Number, Count);
}

MissionInfoSubstrate::MissionInfoSubstrate(std::int32_t substrateCount)
    : MissionInfoBase(MissionType::DESTROY_SUBSTRATE) {
  // Goes through the setter so that a negative starting count is stored as 0.
  SetSubstrateCount(substrateCount);
}

// The mission type is not part of the hash: a count of 12 gives 403 here and in the other records
// with one count. Equals tells them apart by class name.
std::int32_t MissionInfoSubstrate::GetHashCode() const {
  return HashOf(substrateCount);
}

// The order is a contract with SetMember below, which picks the setter by position. A member
// inserted here shifts the numbers there.
std::vector<MissionMember> MissionInfoSubstrate::Members() const {
  return {{"Type", "Type", type}, {"substrateCount", "SubstrateCount", substrateCount}};
}

bool MissionInfoSubstrate::SetMember(std::string_view name, const MissionMemberValue& value) {
  // Members returns copies, used only to find the position; the lambda captures this and writes to
  // the record itself.
  return SetByTable(Members(), name, value, [&](std::size_t i) {
    if (i == 0) SetType(std::get<MissionType>(value));
    if (i == 1) SetSubstrateCount(std::get<std::int32_t>(value));
  });
}

MissionInfoFreeBees::MissionInfoFreeBees(std::int32_t beesCount) : MissionInfoBase(MissionType::FREE_BEES) {
  SetBeesCount(beesCount);
}

std::int32_t MissionInfoFreeBees::GetHashCode() const {
  return HashOf(beesCount);
}

std::vector<MissionMember> MissionInfoFreeBees::Members() const {
  return {{"Type", "Type", type}, {"beesCount", "BeesCount", beesCount}};
}

// Returns false for an unknown name or a value of the wrong kind, and the record is then
// unchanged.
bool MissionInfoFreeBees::SetMember(std::string_view name, const MissionMemberValue& value) {
  return SetByTable(Members(), name, value, [&](std::size_t i) {
    if (i == 0) SetType(std::get<MissionType>(value));
    if (i == 1) SetBeesCount(std::get<std::int32_t>(value));
  });
}

MissionInfoCollectItems::MissionInfoCollectItems(std::int32_t item1Count, std::int32_t item2Count,
                                                 std::int32_t item3Count)
    : MissionInfoBase(MissionType::COLLECT_ITEMS) {
  SetItem1Count(item1Count);
  SetItem2Count(item2Count);
  SetItem3Count(item3Count);
}

// Only the three counts are hashed, while Equals also compares the flags and the limit. Equal
// records still hash alike, but records differing just in a flag share a hash.
std::int32_t MissionInfoCollectItems::GetHashCode() const {
  return HashOf(item1Count, item2Count, item3Count);
}

// Nine entries, positions 0 to 8, matched by the switch in SetMember. The flags and the limit come
// before the type, so the type sits at 5 here and not at 0.
std::vector<MissionMember> MissionInfoCollectItems::Members() const {
  return {{"IsNeedDropNewItems", "IsNeedDropNewItems", IsNeedDropNewItems},
          {"IsNeedDropItem1", "IsNeedDropItem1", IsNeedDropItem1},
          {"IsNeedDropItem2", "IsNeedDropItem2", IsNeedDropItem2},
          {"IsNeedDropItem3", "IsNeedDropItem3", IsNeedDropItem3},
          {"GameBoardItemsLimit", "GameBoardItemsLimit", GameBoardItemsLimit},
          {"Type", "Type", type},
          {"item1Count", "Item1Count", item1Count},
          {"item2Count", "Item2Count", item2Count},
          {"item3Count", "Item3Count", item3Count}};
}

bool MissionInfoCollectItems::SetMember(std::string_view name, const MissionMemberValue& value) {
  return SetByTable(Members(), name, value, [&](std::size_t i) {
    switch (i) {
      case 0:
        IsNeedDropNewItems = std::get<bool>(value);
        break;
      case 1:
        IsNeedDropItem1 = std::get<bool>(value);
        break;
      case 2:
        IsNeedDropItem2 = std::get<bool>(value);
        break;
      case 3:
        IsNeedDropItem3 = std::get<bool>(value);
        break;
      case 4:
        // Stored as given: the limit is a plain field with no setter, so a negative value is kept,
        // unlike the counts.
        GameBoardItemsLimit = std::get<std::int32_t>(value);
        break;
      case 5:
        SetType(std::get<MissionType>(value));
        break;
      case 6:
        SetItem1Count(std::get<std::int32_t>(value));
        break;
      case 7:
        SetItem2Count(std::get<std::int32_t>(value));
        break;
      // Position 8, the only one left after the cases above. A tenth member in the list would land
      // here as well unless it gets its own case.
      default:
        SetItem3Count(std::get<std::int32_t>(value));
        break;
    }
  });
}

MissionInfoCollectBoosters::MissionInfoCollectBoosters(std::int32_t bombsCount,
                                                       std::int32_t lineDestroyerCount)
    : MissionInfoBase(MissionType::COLLECT_BOOSTERS) {
  SetBombsCount(bombsCount);
  SetLineDestroyerCount(lineDestroyerCount);
}

std::int32_t MissionInfoCollectBoosters::GetHashCode() const {
  return HashOf(bombsCount, lineDestroyerCount);
}

// Bombs before line destroyers, the order used by the constructor and the hash too.
std::vector<MissionMember> MissionInfoCollectBoosters::Members() const {
  return {{"Type", "Type", type},
          {"bombsCount", "BombsCount", bombsCount},
          {"lineDestroyerCount", "LineDestroyerCount", lineDestroyerCount}};
}

bool MissionInfoCollectBoosters::SetMember(std::string_view name, const MissionMemberValue& value) {
  return SetByTable(Members(), name, value, [&](std::size_t i) {
    if (i == 0) SetType(std::get<MissionType>(value));
    if (i == 1) SetBombsCount(std::get<std::int32_t>(value));
    if (i == 2) SetLineDestroyerCount(std::get<std::int32_t>(value));
  });
}

MissionInfoDragItems::MissionInfoDragItems(std::int32_t itemsCount)
    : MissionInfoBase(MissionType::COLLECT_DRAG_ITEMS) {
  SetItemsCount(itemsCount);
}

std::int32_t MissionInfoDragItems::GetHashCode() const {
  return HashOf(itemsCount);
}

std::vector<MissionMember> MissionInfoDragItems::Members() const {
  return {{"Type", "Type", type}, {"itemsCount", "ItemsCount", itemsCount}};
}

bool MissionInfoDragItems::SetMember(std::string_view name, const MissionMemberValue& value) {
  return SetByTable(Members(), name, value, [&](std::size_t i) {
    if (i == 0) SetType(std::get<MissionType>(value));
    if (i == 1) SetItemsCount(std::get<std::int32_t>(value));
  });
}

MissionInfoCollectNumbers::MissionInfoCollectNumbers(CollectNumbersInfo collectNumbers1,
                                                     CollectNumbersInfo collectNumbers2,
                                                     CollectNumbersInfo collectNumbers3)
    : MissionInfoBase(MissionType::COLLECT_NUMBERS) {
  SetCollectNumbers1(collectNumbers1);
  SetCollectNumbers2(collectNumbers2);
  SetCollectNumbers3(collectNumbers3);
}

// Each slot is folded to its own hash first, and the three results are folded again. Moving the
// same number and count to another slot therefore changes the hash.
std::int32_t MissionInfoCollectNumbers::GetHashCode() const {
  return HashOf(collectNumbers1.GetHashCode(), collectNumbers2.GetHashCode(), collectNumbers3.GetHashCode());
}

std::vector<MissionMember> MissionInfoCollectNumbers::Members() const {
  return {{"Type", "Type", type},
          {"collectNumbers1", "CollectNumbers1", collectNumbers1},
          {"collectNumbers2", "CollectNumbers2", collectNumbers2},
          {"collectNumbers3", "CollectNumbers3", collectNumbers3}};
}

bool MissionInfoCollectNumbers::SetMember(std::string_view name, const MissionMemberValue& value) {
  // A slot is replaced as a whole, Number and Count together; its Count alone cannot be set by
  // name. A slot of Number 4 and Count -2 is stored with Count 0.
  return SetByTable(Members(), name, value, [&](std::size_t i) {
    if (i == 0) SetType(std::get<MissionType>(value));
    if (i == 1) SetCollectNumbers1(std::get<CollectNumbersInfo>(value));
    if (i == 2) SetCollectNumbers2(std::get<CollectNumbersInfo>(value));
    if (i == 3) SetCollectNumbers3(std::get<CollectNumbersInfo>(value));
  });
}

std::string_view MissionClassName(MissionType mission) {
  const auto index = static_cast<std::int64_t>(mission);
  // Mission values start at 1 and the array at 0: value 1 takes entry 0 and value 6 takes entry 5.
  // 0, 7 and negative values return an empty name, which CreateMissionInfo answers with null.
  if (index < 1 || index > static_cast<std::int64_t>(kMissionClassNames.size())) return {};
  return kMissionClassNames[static_cast<std::size_t>(index - 1)];
}

// The name must match exactly, case included. The caller owns the new record, whose constructor
// defaults give zero counts, so IsMissionComplete is true for a single-count record until a count
// is set.
std::unique_ptr<IMissionInfo> CreateMissionInfo(std::string_view className) {
  if (className == MissionInfoSubstrate::kClassName) return std::make_unique<MissionInfoSubstrate>();
  if (className == MissionInfoFreeBees::kClassName) return std::make_unique<MissionInfoFreeBees>();
  if (className == MissionInfoCollectItems::kClassName) return std::make_unique<MissionInfoCollectItems>();
  if (className == MissionInfoCollectBoosters::kClassName)
    return std::make_unique<MissionInfoCollectBoosters>();
  if (className == MissionInfoDragItems::kClassName) return std::make_unique<MissionInfoDragItems>();
  if (className == MissionInfoCollectNumbers::kClassName)
    return std::make_unique<MissionInfoCollectNumbers>();
  return nullptr;
}

}  // namespace velvoria
