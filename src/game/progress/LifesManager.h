#pragma once
// The player's lives: a level costs one, reserved at its first move and settled when it ends; lives come
// back one every 15 minutes up to five, can be added beyond that by rewards, and are not counted at all
// during an unlimited-lives period. One manager for the whole process (Instance), made by the app before
// the first scene and kept across scene loads; a later duplicate destroys itself. Its state lives in the
// settings store; every frame it gives back a life that is due and ends an unlimited period that is over.
// All time comes from one Clock (the device's local clock, a test's, or the --now run clock).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/platform/Clock.h"
#include "game/model/GameEvent.h"
#include "game/model/GameStore.h"

namespace velvoria {

class LifesManager : public engine::Node {
 public:
  // Reads the time from `clock` (the device's clock when null), which must outlive the manager.
  explicit LifesManager(const engine::Clock* clock = nullptr);
  ~LifesManager() override;

  static LifesManager* Instance;

  static constexpr int kMaxLifes = 5;
  static constexpr std::int64_t kLifeResetTime = 15 * engine::kTicksPerMinute;

  // Read-only views; times and durations in ticks of 100 ns.
  int Lifes() const { return lifes; }
  int MaxLifes() const { return maxLifes; }
  bool UnlimitedLifes() const { return unlimitedLifes; }
  bool NeedRemoveLife() const { return needRemoveLife; }
  std::int64_t LifeSpendTime() const { return lifeSpendTime; }
  std::int64_t UnlimStartTime() const { return unlimStartTime; }
  std::int64_t UnlimDuration() const { return unlimDuration; }
  // Time left until the next life: the regeneration period less the time it has run (as of the last
  // frame or change), never below 0.
  std::int64_t LifeResetTimer() const;
  // Time left of the unlimited period, never below 0.
  std::int64_t UnlimLifesTimer() const;
  const engine::Clock& GetClock() const { return clock_; }

  // Setters that write their key at once. SetLifes raises LifesCountChanged with the new count (lives
  // below 0 are stored as 0); SetUnlimitedLifes raises UnlimChanged, then writes.
  void SetLifes(int count);
  void SetUnlimitedLifes(bool unlimited);
  void SetLifeSpendTime(std::int64_t moment);
  void SetUnlimStartTime(std::int64_t moment);
  void SetUnlimDuration(std::int64_t duration);
  void SetNeedRemoveLife(bool need);

  // Rewards and shops: lives added without an upper bound; lives filled up to the maximum; an
  // unlimited period of `duration` starting now (replacing, not extending, one that runs), which also
  // fills the lives up.
  void AddLifes(int count);
  void RefilLifes();
  void SetUnlimLifes(std::int64_t duration);
  // The first move of a level: the life is reserved (nothing during an unlimited period). With full
  // lives the regeneration start follows the present (rewritten every 2 s) while the level is played.
  void SpendLifeAtLevelStart();
  // A level lost, or quit or restarted after its first move: the reserved life is taken.
  void OnLevelFailed();
  // A level won: the reservation is dropped and no life is taken.
  void OnLevelComplete();
  // The reservation is dropped without a life taken (a won level, or a kept level that cannot go on).
  void DropReservation();
  // The moment at which the lives will be full again (now when they are).
  std::int64_t GetLifesRefillTime() const;

  // The texts of the lives display: the count ("<size=150%>∞" during an unlimited period), and the
  // countdown: "h:mm:ss" left of an unlimited period, "m:ss" to the next life, or `fullText` (the
  // localised "Full", key kFullKey) with full lives.
  std::string LifesCountText() const;
  std::string LifesTimerText(std::string_view fullText) const;
  static constexpr std::string_view kFullKey = "Full";

  // Events: the new count of lives, and the new unlimited flag.
  static inline GameEvent<int> LifesCountChanged;
  static inline GameEvent<bool> UnlimChanged;
  // Drops every listener of both events (tests).
  static void RemoveAllListeners();

  // Awake: becomes Instance (or destroys itself as a duplicate), moves to the objects kept across scene
  // loads, loads the stored state and takes the life of a level the last run left unfinished, unless that
  // level's board was kept (LevelResume): the offer to resume it settles the life instead.
  void Awake() override;
  // Update, every frame: one due life back, then the end of an unlimited period that is over.
  void Update() override;
  void OnDestroy() override;

 private:
  GameStore Store() const;
  std::int64_t Now() const { return clock_.Now(); }
  void Load();
  void RemoveOneLife();
  void RefreshTimeSinceSpendLife(std::int64_t now);
  engine::Routine RewriteLifeSpendTime();

  const engine::Clock& clock_;
  int maxLifes = kMaxLifes;
  int lifes = static_cast<int>(StoreKeys::Lifes.defaultValue);
  std::int64_t lifeSpendTime = 0;
  std::int64_t unlimStartTime = 0;
  std::int64_t unlimDuration = 0;
  bool unlimitedLifes = false;
  bool needRemoveLife = false;
  std::int64_t lifeResetTime = kLifeResetTime;
  std::int64_t timeSinceSpendLife = 0;
  bool rewriteLifeSpendTime = false;
  engine::RoutineHandle rewriteRoutine_;
  bool isInstance_ = false;
};

}  // namespace velvoria
