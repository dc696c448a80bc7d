#include "game/progress/LifesManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/PersistentInstance.h"
#include "engine/core/World.h"
#include "game/progress/LevelResume.h"

namespace velvoria {

namespace {

// "m:ss" with the whole minutes (any number of them) and the seconds of a duration.
std::string MinutesAndSeconds(std::int64_t ticks) {
  const std::int64_t seconds = std::max<std::int64_t>(ticks, 0) / engine::kTicksPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

// "h:mm:ss" with the whole hours (any number of them), minutes and seconds of a duration.
std::string HoursMinutesAndSeconds(std::int64_t ticks) {
  const std::int64_t seconds = std::max<std::int64_t>(ticks, 0) / engine::kTicksPerSecond;
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace

LifesManager* LifesManager::Instance = nullptr;

LifesManager::LifesManager(const engine::Clock* clock)
    : engine::Node("LifesManager"), clock_(clock ? *clock : engine::Clock::System()) {}

LifesManager::~LifesManager() {
  if (Instance == this) Instance = nullptr;
}

void LifesManager::RemoveAllListeners() {
  LifesCountChanged.Clear();
  UnlimChanged.Clear();
}

GameStore LifesManager::Store() const {
  if (GetWorld() && W().GetServices().store) return GameStore(W().GetServices().store);
  return GameStore::Active();
}

void LifesManager::Awake() {
  isInstance_ = engine::ClaimPersistentInstance(Instance, *this);
  if (!isInstance_) return;
  maxLifes = kMaxLifes;
  lifeResetTime = kLifeResetTime;
  Load();
  // The last run ended during a level whose life was reserved: the level is lost, unless its board was
  // kept, in which case the player is offered to go on with it and the answer settles the life.
  if (needRemoveLife && !LevelResume::IsStored(Store())) {
    Store().Commit([this] {
      RemoveOneLife();
      SetNeedRemoveLife(false);
    });
  }
}

void LifesManager::OnDestroy() {
  if (!isInstance_) return;
  rewriteLifeSpendTime = false;
  if (Instance == this) Instance = nullptr;
  isInstance_ = false;
}

void LifesManager::Load() {
  const GameStore store = Store();
  lifes = store.ReadInt(StoreKeys::Lifes);
  unlimitedLifes = store.ReadFlag(StoreKeys::UnlimitedLifes);
  lifeSpendTime = store.ReadTicks(StoreKeys::LifeSpendTime);
  unlimStartTime = store.ReadTicks(StoreKeys::UnlimStartTime);
  unlimDuration = store.ReadTicks(StoreKeys::UnlimDuration);
  needRemoveLife = store.ReadFlag(StoreKeys::NeedRemoveLife);
  RefreshTimeSinceSpendLife(Now());
}

void LifesManager::Update() {
  const std::int64_t now = Now();
  if (lifes < maxLifes) {
    // The device's clock went back (set by hand, or the end of daylight-saving time) to before the
    // period began: the period starts again from the present rather than waiting for the clock to
    // catch up, so lives never stop coming back for longer than one period.
    if (lifeSpendTime > now) SetLifeSpendTime(now);
    timeSinceSpendLife = now - lifeSpendTime;
    if (timeSinceSpendLife > lifeResetTime) {
      // The next period counts from the end of this one, so after a long absence the missing lives
      // come back one per frame.
      Store().Commit([this] {
        SetLifeSpendTime(lifeSpendTime + lifeResetTime);
        SetLifes(lifes + 1);
      });
    }
  }
  if (unlimitedLifes) {
    // The same for an unlimited period: it never has more left than its length.
    if (unlimStartTime > now) SetUnlimStartTime(now);
    if (now - unlimStartTime > unlimDuration) {
      SetUnlimitedLifes(false);
      LifesCountChanged.Raise(lifes);  // displays put the count back in place of the infinity sign
    }
  }
}

void LifesManager::RefreshTimeSinceSpendLife(std::int64_t now) {
  timeSinceSpendLife = std::max<std::int64_t>(0, now - lifeSpendTime);
}

std::int64_t LifesManager::LifeResetTimer() const {
  return std::clamp<std::int64_t>(lifeResetTime - timeSinceSpendLife, 0, lifeResetTime);
}

std::int64_t LifesManager::UnlimLifesTimer() const {
  const std::int64_t elapsed = std::max<std::int64_t>(0, Now() - unlimStartTime);
  return std::max<std::int64_t>(0, unlimDuration - elapsed);
}

void LifesManager::SetLifes(int count) {
  lifes = static_cast<int>(StoreKeys::Lifes.Bounded(count));
  Store().WriteInt(StoreKeys::Lifes, lifes);
  LifesCountChanged.Raise(lifes);
}

void LifesManager::SetUnlimitedLifes(bool unlimited) {
  unlimitedLifes = unlimited;
  UnlimChanged.Raise(unlimited);
  Store().WriteFlag(StoreKeys::UnlimitedLifes, unlimited);
}

void LifesManager::SetLifeSpendTime(std::int64_t moment) {
  lifeSpendTime = StoreKeys::LifeSpendTime.Bounded(moment);
  RefreshTimeSinceSpendLife(Now());
  Store().WriteTicks(StoreKeys::LifeSpendTime, lifeSpendTime);
}

void LifesManager::SetUnlimStartTime(std::int64_t moment) {
  unlimStartTime = StoreKeys::UnlimStartTime.Bounded(moment);
  Store().WriteTicks(StoreKeys::UnlimStartTime, unlimStartTime);
}

void LifesManager::SetUnlimDuration(std::int64_t duration) {
  unlimDuration = StoreKeys::UnlimDuration.Bounded(duration);
  Store().WriteTicks(StoreKeys::UnlimDuration, unlimDuration);
}

void LifesManager::SetNeedRemoveLife(bool need) {
  needRemoveLife = need;
  Store().WriteFlag(StoreKeys::NeedRemoveLife, need);
}

void LifesManager::AddLifes(int count) {
  SetLifes(static_cast<int>(StoreKeys::Lifes.Bounded(std::int64_t{lifes} + count)));
}

void LifesManager::RefilLifes() {
  if (lifes < maxLifes) SetLifes(maxLifes);
}

void LifesManager::SetUnlimLifes(std::int64_t duration) {
  const GameStore::Action action(Store());
  SetUnlimStartTime(Now());
  SetUnlimDuration(duration);
  SetUnlimitedLifes(true);
  RefilLifes();
}

void LifesManager::RemoveOneLife() {
  if (unlimitedLifes) return;
  const GameStore::Action action(Store());
  // The regeneration period starts with the first missing life.
  if (lifes == maxLifes) SetLifeSpendTime(Now());
  if (lifes > 0) SetLifes(lifes - 1);
}

void LifesManager::SpendLifeAtLevelStart() {
  if (unlimitedLifes) return;
  const GameStore::Action action(Store());
  SetNeedRemoveLife(true);
  if (lifes != maxLifes) return;
  rewriteLifeSpendTime = true;
  SetLifeSpendTime(Now());
  if (!GetWorld() || IsDestroyed()) return;
  if (rewriteRoutine_ && IsRoutineRunning(rewriteRoutine_)) StopRoutine(rewriteRoutine_);
  rewriteRoutine_ = StartRoutine(RewriteLifeSpendTime());
}

engine::Routine LifesManager::RewriteLifeSpendTime() {
  while (rewriteLifeSpendTime) {
    co_await engine::WaitRealtime(2.0);
    if (!rewriteLifeSpendTime) break;
    SetLifeSpendTime(Now());
  }
}

void LifesManager::OnLevelFailed() {
  // The lost level is one commit: the kept board dropped, the reservation settled, the life taken.
  const GameStore::Action action(Store());
  LevelResume::Clear(Store());  // the level is over: nothing is left to resume
  SetNeedRemoveLife(false);
  rewriteLifeSpendTime = false;  // the rewriting routine ends at its next wake-up
  if (lifes <= 0) return;
  if (lifes == maxLifes) SetLifeSpendTime(Now());
  RemoveOneLife();
}

void LifesManager::OnLevelComplete() {
  DropReservation();
}

void LifesManager::DropReservation() {
  rewriteLifeSpendTime = false;
  SetNeedRemoveLife(false);
}

std::int64_t LifesManager::GetLifesRefillTime() const {
  const std::int64_t now = Now();
  if (lifes >= maxLifes) return now;
  return now + LifeResetTimer() + lifeResetTime * (maxLifes - lifes - 1);
}

std::string LifesManager::LifesCountText() const {
  return unlimitedLifes ? std::string("<size=150%>\u221E") : std::to_string(lifes);
}

std::string LifesManager::LifesTimerText(std::string_view fullText) const {
  if (unlimitedLifes) return HoursMinutesAndSeconds(UnlimLifesTimer());
  if (lifes < maxLifes) return MinutesAndSeconds(LifeResetTimer());
  return std::string(fullText);
}

}  // namespace velvoria
