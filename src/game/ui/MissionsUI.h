#pragma once
// The mission panel of the game screen's top bar: up to three goal slots, each a picture with the count
// still wanted under it, ticked off once it reaches 0. It counts down on its own as the flying objects
// arrive (bees, substrates, mission items, stones), so a count drops when its flight lands, not when
// the board counts it; drag items and special items follow the mission record. A level without a
// mission shows the score of one star, ticked once the score passes it. It also says where those
// flights should land: on the slot's picture.

#include <array>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"
#include "game/model/IMissionInfo.h"
#include "game/ui/MissionSlots.h"

namespace velvoria {

class MissionsUI : public engine::UiNode {
 public:
  explicit MissionsUI(std::string name = "MissionsUI", engine::Vec2 size = {400.0f, 170.0f});

  MissionSprites sprites;

  // The three slots: picture, count and tick. A slot is shown or hidden with the picture's parent.
  std::array<engine::Image*, 3> missionImages{};
  std::array<engine::Label*, 3> missionTexts{};
  std::array<engine::Image*, 3> missionChecks{};

  int star1 = 0;
  bool noMission = false;

  // The counts shown. Setting a count to a new value pops its picture and plays the mission sound; a
  // value of 0 or less ticks the slot.
  int MissonCount1() const { return counts_[0]; }
  int MissonCount2() const { return counts_[1]; }
  int MissonCount3() const { return counts_[2]; }
  void SetMissonCount1(int value) { SetCount(0, value); }
  void SetMissonCount2(int value) { SetCount(1, value); }
  void SetMissonCount3(int value) { SetCount(2, value); }
  bool SlotShown(int slot) const;
  bool SlotChecked(int slot) const;

  // A goal slot as the player sees it: what it asks for (MissionSlot::kind), the stone number of a
  // numbers slot (else 0), the count its text shows (0 once ticked) and its picture (empty for none).
  struct ShownSlot {
    std::string kind;
    int number = 0;
    int count = 0;
    std::string picture;
  };
  // The slots on screen, in order.
  std::vector<ShownSlot> SlotsOnScreen() const;

  // Where flights land, in world space.
  engine::Vec2 GetSingleTargetPosition() const;
  engine::Vec2 GetCollectItemsPosition(ItemType itemType) const;
  engine::Vec2 GetCollectStonePosition(int stoneNumber) const;

  // Event handlers (heard while active).
  void OnMissionInit(int star1, int star2, int star3, IMissionInfo* missionInfo);
  void OnMissionsUpdate(IMissionInfo* missionInfo);
  void OnScoreChanged(int score);
  void OnButterflyReachTop();
  void OnSubstrateReachTop();
  void OnCollectableReachTop(ItemType itemType);
  void OnCollectStoneEffectReachedTop(int stoneNumber);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetCount(int slot, int value);
  void PlaySlot(int slot);
  void ShowSlot(int slot, bool shown);
  void ArrangeSlots();
  engine::Vec2 SlotWorldPosition(int slot) const;
  int CountingSlot(int stoneNumber) const;

  std::array<int, 3> counts_{};
  std::array<int, 3> numbers_{};  // the stone number of each slot of a numbers mission
  std::array<std::string, 3> kinds_{};
  MissionType missionType_ = MissionType::NONE;
  bool subscribed_ = false;
};

// A point of the interface canvas in world space (through the scene's camera).
engine::Vec2 CanvasPointToWorld(const engine::Node& anyNode, engine::Vec2 canvas);

}  // namespace velvoria
