/*
 * Keeps reminders pending while the player is away. Pause and quit lead to Schedule(), which
 * passes up to two moments to TrySend(); start and resume lead to CancelAll(). The scheduled_ flag
 * joins the two sides, set by one and cleared by the other.
 */
#include "game/meta/AndroidNotifications.h"

#include "engine/core/PersistentInstance.h"
#include "engine/core/World.h"
#include "engine/platform/Notifications.h"
#include "game/model/GameStore.h"
#include "game/progress/LifesManager.h"
#include "game/services/Localisation.h"

namespace velvoria {

AndroidNotifications* AndroidNotifications::Instance = nullptr;

AndroidNotifications::AndroidNotifications(const engine::Clock* clock)
    : Node("AndroidNotifications"), clock_(clock ? *clock : engine::Clock::System()) {}

AndroidNotifications::~AndroidNotifications() {
  if (Instance == this) Instance = nullptr;
}

void AndroidNotifications::Awake() {
  isInstance_ = engine::ClaimPersistentInstance(Instance, *this);
  // A duplicate leaves before CancelAll(), so it does not touch the reminders.
  if (!isInstance_) return;
  CancelAll();
}

void AndroidNotifications::OnDestroy() {
  if (isInstance_ && Instance == this) Instance = nullptr;
}

void AndroidNotifications::OnApplicationPause(bool paused) {
  if (paused)
    Schedule();
  else
    CancelAll();
}

void AndroidNotifications::OnApplicationQuit() {
  Schedule();
}

void AndroidNotifications::CancelAll() {
  // Cleared ahead of the world and service checks, so the next pause can schedule again even if
  // there was nothing to cancel with.
  scheduled_ = false;
  if (!GetWorld()) return;
  if (engine::NotificationService* service = W().GetServices().notifications) service->CancelAll();
}

void AndroidNotifications::Schedule() {
  // Leaving twice without coming back in between (minimised, then quit) keeps the first reminders.
  if (scheduled_) return;
  scheduled_ = true;
  const std::int64_t now = clock_.Now();
  if (const LifesManager* lifes = LifesManager::Instance; lifes && lifes->Lifes() < lifes->MaxLifes())
    TrySend(lifes->GetLifesRefillTime(), "LifesRefiled");
  const std::int64_t reset = GameStore::Active().ReadTicks(StoreKeys::RewardsResetDateTime);
  // A moment already past is skipped, since its delay would be zero or negative.
  if (reset > now) TrySend(reset, "RewardsAvailable");
}

void AndroidNotifications::TrySend(std::int64_t when, const char* messageKey) {
  // The hour tested is the reminder's own, not the present one: 07:59 is dropped rather than moved
  // to 08:00, while 23:30 is sent.
  if (engine::LocalFromTicks(when).hour < kEarliestHour) return;
  if (!GetWorld()) return;
  engine::NotificationService* service = W().GetServices().notifications;
  if (!service) return;
  engine::LocalNotification n;
  const std::int64_t now = clock_.Now();
  n.delay = when - now;
  n.title = kTitle;
  n.message = Localisation::GetString(messageKey);
  n.accentColour = engine::Color::Rgb(0x000000);
  n.smallIcon = kSmallIcon;
  service->Schedule(n, now);
}

}  // namespace velvoria
