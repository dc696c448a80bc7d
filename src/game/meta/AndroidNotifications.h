#pragma once
// The reminders of a player who leaves: when the game goes to the background or quits it schedules, through
// the platform's local-notification service, one reminder for the moment the lives are full again and
// one for the moment the video chests can be opened again (none for a moment before 08:00, local time);
// when the game comes back, and when it starts, every scheduled reminder is cancelled. One object for
// the whole process (Instance); a later duplicate destroys itself.

#include <cstdint>

#include "engine/core/Node.h"
#include "engine/platform/Clock.h"

namespace velvoria {

class AndroidNotifications : public engine::Node {
 public:
  explicit AndroidNotifications(const engine::Clock* clock = nullptr);
  ~AndroidNotifications() override;

  static AndroidNotifications* Instance;
  static constexpr const char* kTitle = "Velvoria";
  static constexpr const char* kSmallIcon = "bell";
  static constexpr int kEarliestHour = 8;

  // The application went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Schedule();
  void TrySend(std::int64_t when, const char* messageKey);
  void CancelAll();

  const engine::Clock& clock_;
  bool isInstance_ = false;
  bool scheduled_ = false;
};

}  // namespace velvoria
