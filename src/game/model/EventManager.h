#pragma once
// The game's static event bus: one listener list per event, no instance. The board and the screens talk
// through it without holding references to each other; components subscribe when they become active and
// unsubscribe when they become inactive. Each event's raiser is named On followed by the event's name.

#include "game/model/Enums.h"
#include "game/model/GameEvent.h"
#include "game/model/IMissionInfo.h"

namespace velvoria {

class HexaCell;

class EventManager {
 public:
  // The events, in their declared order.
  static inline GameEvent<IMissionInfo*> MissionsUpdate;
  static inline GameEvent<int, int, int, IMissionInfo*> MissionInit;
  static inline GameEvent<int> ScoreChanged;
  static inline GameEvent<int> MovesChanged;
  static inline GameEvent<int> LevelComplete;
  static inline GameEvent<IMissionInfo*, int> LevelFailed;
  static inline GameEvent<BoosterType> BoosterButtonPressed;
  static inline GameEvent<BoosterType> BoosterUseStart;
  static inline GameEvent<> BoosterUseEnd;
  static inline GameEvent<> AdditionalMovesUsed;
  static inline GameEvent<> AddMovesVideoShowed;
  static inline GameEvent<> NoMatches;
  static inline GameEvent<HexaCell&> ExplosionHitCell;
  static inline GameEvent<> TargetMessageHide;
  static inline GameEvent<> PlusMoves;
  static inline GameEvent<> SpendMove;
  static inline GameEvent<> ButterflyReachTop;
  static inline GameEvent<> SubstrateReachTop;
  static inline GameEvent<ItemType> CollectableReachTop;
  static inline GameEvent<int> StoneEffectReachedTop;
  static inline GameEvent<> ScreenSizeChanged;

  // The raisers (MissionsUpdate's is OnMissionUpdate).
  static void OnMissionUpdate(IMissionInfo* missionInfo) { MissionsUpdate.Raise(missionInfo); }
  static void OnMissionInit(int star1, int star2, int star3, IMissionInfo* missionInfo) {
    MissionInit.Raise(star1, star2, star3, missionInfo);
  }
  static void OnScoreChanged(int score) { ScoreChanged.Raise(score); }
  static void OnMovesChanged(int moves) { MovesChanged.Raise(moves); }
  static void OnLevelComplete(int score) { LevelComplete.Raise(score); }
  static void OnLevelFailed(IMissionInfo* missionInfo, int score) { LevelFailed.Raise(missionInfo, score); }
  static void OnBoosterButtonPressed(BoosterType type) { BoosterButtonPressed.Raise(type); }
  static void OnBoosterUseStart(BoosterType type) { BoosterUseStart.Raise(type); }
  static void OnBoosterUseEnd() { BoosterUseEnd.Raise(); }
  static void OnAdditionalMovesUsed() { AdditionalMovesUsed.Raise(); }
  static void OnAddMovesVideoShowed() { AddMovesVideoShowed.Raise(); }
  static void OnNoMatches() { NoMatches.Raise(); }
  static void OnExplosionHitCell(HexaCell& cell) { ExplosionHitCell.Raise(cell); }
  static void OnTargetMessageHide() { TargetMessageHide.Raise(); }
  static void OnPlusMoves() { PlusMoves.Raise(); }
  static void OnSpendMove() { SpendMove.Raise(); }
  static void OnButterflyReachTop() { ButterflyReachTop.Raise(); }
  static void OnSubstrateReachTop() { SubstrateReachTop.Raise(); }
  static void OnCollectableReachTop(ItemType itemType) { CollectableReachTop.Raise(itemType); }
  static void OnStoneEffectReachedTop(int stoneNumber) { StoneEffectReachedTop.Raise(stoneNumber); }
  static void OnScreenSizeChanged() { ScreenSizeChanged.Raise(); }

  // Drops every listener of every event: for tests, which start each case from an empty bus.
  static void RemoveAllListeners();
};

}  // namespace velvoria
