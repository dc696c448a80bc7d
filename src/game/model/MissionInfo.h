#pragma once
// The six mission records: substrates, bees, mission items, boosters, drag items and numbers to collect.
// Plain data owned by the level record; the board changes them in place as the game reports progress.
// Every count setter stores 0 for a negative value, so counts never go below 0.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/model/CollectNumbersInfo.h"
#include "game/model/IMissionInfo.h"

namespace velvoria {

// Shared part of the six records: the Type member, cloning and the class name.
// Each record derives from it with itself as Derived; nothing else uses it.
template <typename Derived>
class MissionInfoBase : public IMissionInfo {
 public:
  MissionType Type() const override { return type; }
  void SetType(MissionType value) override { type = value; }
  std::string_view ClassName() const override { return Derived::kClassName; }
  std::unique_ptr<IMissionInfo> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  explicit MissionInfoBase(MissionType own) : type(own) {}
  MissionType type;
};

// Mission DESTROY_SUBSTRATE: how many substrates are still to break.
// Counted down by the board as substrates break; complete at 0.
class MissionInfoSubstrate final : public MissionInfoBase<MissionInfoSubstrate> {
 public:
  static constexpr std::string_view kClassName = "MissionInfoSubstrate";
  explicit MissionInfoSubstrate(std::int32_t substrateCount = 0);

  std::int32_t SubstrateCount() const { return substrateCount; }
  void SetSubstrateCount(std::int32_t value) { substrateCount = value < 0 ? 0 : value; }

  bool IsMissionComplete() const override { return substrateCount == 0; }
  std::int32_t GetHashCode() const override;
  std::vector<MissionMember> Members() const override;
  bool SetMember(std::string_view name, const MissionMemberValue& value) override;

 private:
  std::int32_t substrateCount = 0;
};

// Mission FREE_BEES: how many trapped bees are still to free.
// Counted down by the board as bees fly free; complete at 0.
class MissionInfoFreeBees final : public MissionInfoBase<MissionInfoFreeBees> {
 public:
  static constexpr std::string_view kClassName = "MissionInfoFreeBees";
  explicit MissionInfoFreeBees(std::int32_t beesCount = 0);

  std::int32_t BeesCount() const { return beesCount; }
  void SetBeesCount(std::int32_t value) { beesCount = value < 0 ? 0 : value; }

  bool IsMissionComplete() const override { return beesCount == 0; }
  std::int32_t GetHashCode() const override;
  std::vector<MissionMember> Members() const override;
  bool SetMember(std::string_view name, const MissionMemberValue& value) override;

 private:
  std::int32_t beesCount = 0;
};

// Mission COLLECT_ITEMS: how many of each of the three mission items are still to collect, plus the
// generators' working flags and the cap on mission items on the board. Complete when all three are 0.
class MissionInfoCollectItems final : public MissionInfoBase<MissionInfoCollectItems> {
 public:
  static constexpr std::string_view kClassName = "MissionInfoCollectItems";
  MissionInfoCollectItems(std::int32_t item1Count = 0, std::int32_t item2Count = 0,
                          std::int32_t item3Count = 0);

  // Working flags of the generators, recomputed before every filling pass.
  bool IsNeedDropNewItems = false;
  bool IsNeedDropItem1 = false;
  bool IsNeedDropItem2 = false;
  bool IsNeedDropItem3 = false;
  // How many mission items may lie on the board at once.
  std::int32_t GameBoardItemsLimit = 3;

  std::int32_t Item1Count() const { return item1Count; }
  std::int32_t Item2Count() const { return item2Count; }
  std::int32_t Item3Count() const { return item3Count; }
  void SetItem1Count(std::int32_t value) { item1Count = value < 0 ? 0 : value; }
  void SetItem2Count(std::int32_t value) { item2Count = value < 0 ? 0 : value; }
  void SetItem3Count(std::int32_t value) { item3Count = value < 0 ? 0 : value; }

  bool IsMissionComplete() const override { return item1Count == 0 && item2Count == 0 && item3Count == 0; }
  std::int32_t GetHashCode() const override;
  std::vector<MissionMember> Members() const override;
  bool SetMember(std::string_view name, const MissionMemberValue& value) override;

 private:
  std::int32_t item1Count = 0;
  std::int32_t item2Count = 0;
  std::int32_t item3Count = 0;
};

// Mission COLLECT_BOOSTERS: how many bombs and line destroyers are still to use up.
// Counted down as they go off or are combined; complete when both are 0.
class MissionInfoCollectBoosters final : public MissionInfoBase<MissionInfoCollectBoosters> {
 public:
  static constexpr std::string_view kClassName = "MissionInfoCollectBoosters";
  MissionInfoCollectBoosters(std::int32_t bombsCount = 0, std::int32_t lineDestroyerCount = 0);

  std::int32_t BombsCount() const { return bombsCount; }
  std::int32_t LineDestroyerCount() const { return lineDestroyerCount; }
  void SetBombsCount(std::int32_t value) { bombsCount = value < 0 ? 0 : value; }
  void SetLineDestroyerCount(std::int32_t value) { lineDestroyerCount = value < 0 ? 0 : value; }

  bool IsMissionComplete() const override { return bombsCount == 0 && lineDestroyerCount == 0; }
  std::int32_t GetHashCode() const override;
  std::vector<MissionMember> Members() const override;
  bool SetMember(std::string_view name, const MissionMemberValue& value) override;

 private:
  std::int32_t bombsCount = 0;
  std::int32_t lineDestroyerCount = 0;
};

// Mission COLLECT_DRAG_ITEMS: how many drag items are still to bring to a drag target.
// Counted down as targets collect them; complete at 0.
class MissionInfoDragItems final : public MissionInfoBase<MissionInfoDragItems> {
 public:
  static constexpr std::string_view kClassName = "MissionInfoDragItems";
  explicit MissionInfoDragItems(std::int32_t itemsCount = 0);

  std::int32_t ItemsCount() const { return itemsCount; }
  void SetItemsCount(std::int32_t value) { itemsCount = value < 0 ? 0 : value; }

  bool IsMissionComplete() const override { return itemsCount == 0; }
  std::int32_t GetHashCode() const override;
  std::vector<MissionMember> Members() const override;
  bool SetMember(std::string_view name, const MissionMemberValue& value) override;

 private:
  std::int32_t itemsCount = 0;
};

// Mission COLLECT_NUMBERS: up to three slots of a stone number and how many are still wanted.
// Counted down as stones of those numbers leave the board; complete when every slot's Count is 0.
class MissionInfoCollectNumbers final : public MissionInfoBase<MissionInfoCollectNumbers> {
 public:
  static constexpr std::string_view kClassName = "MissionInfoCollectNumbers";
  MissionInfoCollectNumbers(CollectNumbersInfo collectNumbers1 = {}, CollectNumbersInfo collectNumbers2 = {},
                            CollectNumbersInfo collectNumbers3 = {});

  const CollectNumbersInfo& CollectNumbers1() const { return collectNumbers1; }
  const CollectNumbersInfo& CollectNumbers2() const { return collectNumbers2; }
  const CollectNumbersInfo& CollectNumbers3() const { return collectNumbers3; }
  // Writing a slot copies the record in, then sets its Count to 0 if it was negative.
  void SetCollectNumbers1(const CollectNumbersInfo& value) { collectNumbers1 = Clamped(value); }
  void SetCollectNumbers2(const CollectNumbersInfo& value) { collectNumbers2 = Clamped(value); }
  void SetCollectNumbers3(const CollectNumbersInfo& value) { collectNumbers3 = Clamped(value); }

  bool IsMissionComplete() const override {
    return collectNumbers1.Count == 0 && collectNumbers2.Count == 0 && collectNumbers3.Count == 0;
  }
  std::int32_t GetHashCode() const override;
  std::vector<MissionMember> Members() const override;
  bool SetMember(std::string_view name, const MissionMemberValue& value) override;

 private:
  static CollectNumbersInfo Clamped(CollectNumbersInfo value) {
    if (value.Count < 0) value.Count = 0;
    return value;
  }

  CollectNumbersInfo collectNumbers1;
  CollectNumbersInfo collectNumbers2;
  CollectNumbersInfo collectNumbers3;
};

// The six record class names, in MissionType order (DESTROY_SUBSTRATE first).
inline constexpr std::array<std::string_view, 6> kMissionClassNames = {
    MissionInfoSubstrate::kClassName,    MissionInfoFreeBees::kClassName,
    MissionInfoCollectItems::kClassName, MissionInfoCollectBoosters::kClassName,
    MissionInfoDragItems::kClassName,    MissionInfoCollectNumbers::kClassName};

// The record class that belongs to a mission; empty for NONE and for values outside the list.
std::string_view MissionClassName(MissionType mission);
// A record of the named class with zero counts and its own defaults, or null for an unknown name.
std::unique_ptr<IMissionInfo> CreateMissionInfo(std::string_view className);

}  // namespace velvoria
