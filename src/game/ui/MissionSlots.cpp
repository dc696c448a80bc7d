/*
 * Translates a level's mission into what the interface shows: up to three picture-and-count slots
 * and the key of the describing text. MissionSlotsOf and MissionDescriptionKey each switch on the
 * mission's type, so a new type needs a case in both. A null mission means a level won by score.
 * Nothing is kept between calls; the sprite names come from the MissionSprites passed in.
 */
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
    case 64:
      return item64Sprite;
    case 128:
      return item128Sprite;
    // Only the powers of two from 1 to 128 have a picture; any other number, such as 3, gives an
    // empty name.
    default:
      return {};
  }
}

namespace {

MissionSlot Slot(const char* kind, std::string sprite, int count, bool onlyAboveZero) {
  MissionSlot slot;
  slot.kind = kind;
  // With onlyAboveZero a count of 0 hides the slot; without it the slot is shown even at 0, as for
  // a mission's sole goal.
  slot.shown = !onlyAboveZero || count > 0;
  slot.sprite = std::move(sprite);
  slot.count = count;
  return slot;
}

}  // namespace

std::array<MissionSlot, 3> MissionSlotsOf(const IMissionInfo* mission, int star1,
                                          const MissionSprites& sprites) {
  std::array<MissionSlot, 3> slots;
  if (!mission) {
    slots[0] = Slot("score", sprites.starMissionSprite, star1, false);
    return slots;
  }
  // The type picks the case and the cast then checks the object's class. If the two disagree, the
  // slots keep their default values and nothing is dereferenced.
  switch (mission->Type()) {
    case MissionType::DESTROY_SUBSTRATE:
      if (auto* m = dynamic_cast<const MissionInfoSubstrate*>(mission))
        slots[0] = Slot("substrate", sprites.substrateSprite, m->SubstrateCount(), false);
      break;
    case MissionType::FREE_BEES:
      if (auto* m = dynamic_cast<const MissionInfoFreeBees*>(mission))
        slots[0] = Slot("bee", sprites.beeSprite, m->BeesCount(), false);
      break;
    case MissionType::COLLECT_ITEMS:
      if (auto* m = dynamic_cast<const MissionInfoCollectItems*>(mission)) {
        // Each item keeps its own slot: counts 5, 0 and 3 show slots 0 and 2 and hide slot 1.
        // Closing the gap is left to the caller, as LevelStartTarget does when it lays out the
        // row.
        slots[0] = Slot("item1", sprites.collectItem1Sprite, m->Item1Count(), true);
        slots[1] = Slot("item2", sprites.collectItem2Sprite, m->Item2Count(), true);
        slots[2] = Slot("item3", sprites.collectItem3Sprite, m->Item3Count(), true);
      }
      break;
    case MissionType::COLLECT_BOOSTERS:
      if (auto* m = dynamic_cast<const MissionInfoCollectBoosters*>(mission)) {
        slots[0] = Slot("bomb", sprites.bombSprite, m->BombsCount(), true);
        slots[1] = Slot("lineDestroyer", sprites.lineDestroyerSprite, m->LineDestroyerCount(), true);
      }
      break;
    case MissionType::COLLECT_DRAG_ITEMS:
      if (auto* m = dynamic_cast<const MissionInfoDragItems*>(mission))
        slots[0] = Slot("dragItem", sprites.dragItemSprite, m->ItemsCount(), false);
      break;
    case MissionType::COLLECT_NUMBERS:
      if (auto* m = dynamic_cast<const MissionInfoCollectNumbers*>(mission)) {
        // These point into the mission, so they are used only within this call.
        const CollectNumbersInfo* infos[] = {&m->CollectNumbers1(), &m->CollectNumbers2(),
                                             &m->CollectNumbers3()};
        for (int i = 0; i < 3; ++i) {
          // Number 8 with Count 3 gives the item8Sprite picture and a count of 3. Visibility
          // depends on Count alone, so a number without a picture is still shown, with an empty
          // sprite name.
          slots[i] = Slot("number", sprites.StoneSprite(infos[i]->Number), infos[i]->Count, true);
          // Set after the assignment above, which replaces the whole slot and would wipe it.
          slots[i].number = infos[i]->Number;
        }
      }
      break;
    default:
      break;
  }
  return slots;
}

const char* MissionDescriptionKey(const IMissionInfo* mission) {
  // A level without a mission shares its key with the types that have no case below.
  if (!mission) return "OneStarMission";
  switch (mission->Type()) {
    case MissionType::DESTROY_SUBSTRATE:
      return "SubstratesMission";
    case MissionType::FREE_BEES:
      return "ButterfliesMission";
    case MissionType::COLLECT_ITEMS:
      return "CollectMission";
    case MissionType::COLLECT_BOOSTERS:
      return "TriggerSpecialMission";
    case MissionType::COLLECT_DRAG_ITEMS:
      return "DrugMission";
    case MissionType::COLLECT_NUMBERS:
      return "DestroyRunesMission";
    default:
      return "OneStarMission";
  }
}

}  // namespace velvoria
