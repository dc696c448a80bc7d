/*
 * Empties every listener list of the static bus. A new event needs its own line here, or its
 * listeners survive the reset. A raise already running still finishes, because it walks a copy.
 */
#include "game/model/EventManager.h"

namespace velvoria {

void EventManager::RemoveAllListeners() {
  MissionsUpdate.Clear();
  MissionInit.Clear();
  ScoreChanged.Clear();
  MovesChanged.Clear();
  LevelComplete.Clear();
  LevelFailed.Clear();
  BoosterButtonPressed.Clear();
  BoosterUseStart.Clear();
  BoosterUseEnd.Clear();
  AdditionalMovesUsed.Clear();
  AddMovesVideoShowed.Clear();
  NoMatches.Clear();
  ExplosionHitCell.Clear();
  TargetMessageHide.Clear();
  PlusMoves.Clear();
  SpendMove.Clear();
  ButterflyReachTop.Clear();
  SubstrateReachTop.Clear();
  CollectableReachTop.Clear();
  StoneEffectReachedTop.Clear();
  ScreenSizeChanged.Clear();
}

}  // namespace velvoria
