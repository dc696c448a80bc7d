#include "game/ui/MissionSlots.h"

#include "game/model/MissionInfo.h"

namespace velvoria {

std::string MissionSprites::StoneSprite(int number) const {
  switch (number) {
    case 1:
      return item1Sprite;
    case 2:
      return item2Sprite;
    case 4:
      return item4Sprite;
    case 8:
      return item8Sprite;
    case 16:
      return item16Sprite;
    case 32:
      return item32Sprite;
    default:
      return {};
  }
}

namespace {

// A target whose count is still to do: `rest` of `target`.
MissionTarget Target(std::string sprite, int target, int rest) {
  return {std::move(sprite), target - rest, target};
}

template <class T>
const T* As(const IMissionInfo* info) {
  return dynamic_cast<const T*>(info);
}

}  // namespace

std::array<std::optional<MissionTarget>, 3> CompletedMissionSlots(const LevelInfo& level, int boardScore,
                                                                  const MissionSprites& s) {
  std::array<std::optional<MissionTarget>, 3> slots;
  const IMissionInfo* info = level.MissionInfo.get();
  const auto achieved = [](const std::string& sprite, int count) -> std::optional<MissionTarget> {
    if (count <= 0) return std::nullopt;
    return MissionTarget{sprite, count, count};
  };
  if (!info) {
    slots[0] = MissionTarget{s.starSprite, boardScore, level.Star1};
  } else if (auto* substrate = As<MissionInfoSubstrate>(info)) {
    slots[0] = MissionTarget{s.substrateSprite, substrate->SubstrateCount(), substrate->SubstrateCount()};
  } else if (auto* bees = As<MissionInfoFreeBees>(info)) {
    slots[0] = MissionTarget{s.beeSprite, bees->BeesCount(), bees->BeesCount()};
  } else if (auto* items = As<MissionInfoCollectItems>(info)) {
    slots[0] = achieved(s.collectItem1Sprite, items->Item1Count());
    slots[1] = achieved(s.collectItem2Sprite, items->Item2Count());
    slots[2] = achieved(s.collectItem3Sprite, items->Item3Count());
  } else if (auto* boosters = As<MissionInfoCollectBoosters>(info)) {
    slots[0] = achieved(s.bombSprite, boosters->BombsCount());
    slots[1] = achieved(s.lineDestroyerSprite, boosters->LineDestroyerCount());
  } else if (auto* drag = As<MissionInfoDragItems>(info)) {
    slots[0] = MissionTarget{s.dragItemSprite, drag->ItemsCount(), drag->ItemsCount()};
  } else if (auto* numbers = As<MissionInfoCollectNumbers>(info)) {
    const CollectNumbersInfo targets[] = {numbers->CollectNumbers1(), numbers->CollectNumbers2(),
                                          numbers->CollectNumbers3()};
    for (int k = 0; k < 3; ++k) slots[k] = achieved(s.StoneSprite(targets[k].Number), targets[k].Count);
  }
  return slots;
}

std::vector<MissionTarget> MissionProgressRows(const LevelInfo& level, MissionType currentType,
                                               const IMissionInfo* current, int boardScore,
                                               const MissionSprites& s) {
  std::vector<MissionTarget> rows;
  const IMissionInfo* target = level.MissionInfo.get();
  const auto score = [&] { rows.push_back({s.starSprite, boardScore, level.Star1}); };
  switch (currentType) {
    case MissionType::DESTROY_SUBSTRATE:
      if (auto* t = As<MissionInfoSubstrate>(target), *c = As<MissionInfoSubstrate>(current); t && c)
        rows.push_back(Target(s.substrateSprite, t->SubstrateCount(), c->SubstrateCount()));
      break;
    case MissionType::FREE_BEES:
      if (auto* t = As<MissionInfoFreeBees>(target), *c = As<MissionInfoFreeBees>(current); t && c)
        rows.push_back(Target(s.beeSprite, t->BeesCount(), c->BeesCount()));
      break;
    case MissionType::COLLECT_ITEMS:
      if (auto* t = As<MissionInfoCollectItems>(target), *c = As<MissionInfoCollectItems>(current); t && c) {
        if (t->Item1Count() > 0)
          rows.push_back(Target(s.collectItem1Sprite, t->Item1Count(), c->Item1Count()));
        if (t->Item2Count() > 0)
          rows.push_back(Target(s.collectItem2Sprite, t->Item2Count(), c->Item2Count()));
        if (t->Item3Count() > 0)
          rows.push_back(Target(s.collectItem3Sprite, t->Item3Count(), c->Item3Count()));
      }
      break;
    case MissionType::COLLECT_BOOSTERS:
      if (auto* t = As<MissionInfoCollectBoosters>(target), *c = As<MissionInfoCollectBoosters>(current);
          t && c) {
        if (t->LineDestroyerCount() > 0)
          rows.push_back(Target(s.lineDestroyerSprite, t->LineDestroyerCount(), c->LineDestroyerCount()));
        if (t->BombsCount() > 0) rows.push_back(Target(s.bombSprite, t->BombsCount(), c->BombsCount()));
      }
      break;
    case MissionType::COLLECT_DRAG_ITEMS:
      if (auto* t = As<MissionInfoDragItems>(target), *c = As<MissionInfoDragItems>(current); t && c)
        rows.push_back(Target(s.dragItemSprite, t->ItemsCount(), c->ItemsCount()));
      break;
    case MissionType::COLLECT_NUMBERS:
      if (auto* t = As<MissionInfoCollectNumbers>(target), *c = As<MissionInfoCollectNumbers>(current);
          t && c) {
        const CollectNumbersInfo targets[] = {t->CollectNumbers1(), t->CollectNumbers2(),
                                              t->CollectNumbers3()};
        const CollectNumbersInfo rests[] = {c->CollectNumbers1(), c->CollectNumbers2(), c->CollectNumbers3()};
        for (int k = 0; k < 3; ++k)
          if (targets[k].Count > 0)
            rows.push_back(Target(s.StoneSprite(targets[k].Number), targets[k].Count, rests[k].Count));
      }
      break;
    default:
      score();
      break;
  }
  return rows;
}

}  // namespace velvoria
