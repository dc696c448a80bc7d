#pragma once
// The video-chest window: nine chests, each opened by one rewarded video watched to its end, at most
// three per deal with waits between them (VideoChests). Its loop runs every 0.1 s for the life of the
// scene, also while the window is hidden, since it lights the map's video button whenever a chest can
// be opened; so the window is made hidden with the map scene and never destroyed before it. Where no ad
// can ever be shown (the desktop) a chest opens on a tap once its wait is over, as a watched video would
// open it.

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "game/meta/VideoChests.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/VideoRewardButton.h"
#include "game/ui/WindowVideoReward.h"

namespace velvoria {

class WindowVideoRewards : public AnimatedWindow {
 public:
  // The ladder's clock (the run's local clock when null).
  explicit WindowVideoRewards(const engine::Clock* clock = nullptr);
  std::string_view ClassName() const override { return "WindowVideoRewards"; }

  engine::Label* descriptionText = nullptr;
  WindowVideoReward* windowVideoReward = nullptr;  // the scene's chest popup (found when null)
  // The map's video button's highlight (MapMenu sets it): on while a chest can be opened.
  std::function<void(bool)> mapVideoButton;
  std::array<VideoRewardButton*, VideoChests::kChests> videoRewardButtons{};
  int currentRewardNumber = 0;

  void OnRewardButton(int chest);
  void OnRewardButton1() { OnRewardButton(1); }
  void OnRewardButton2() { OnRewardButton(2); }
  void OnRewardButton3() { OnRewardButton(3); }
  void OnRewardButton4() { OnRewardButton(4); }
  void OnRewardButton5() { OnRewardButton(5); }
  void OnRewardButton6() { OnRewardButton(6); }
  void OnRewardButton7() { OnRewardButton(7); }
  void OnRewardButton8() { OnRewardButton(8); }
  void OnRewardButton9() { OnRewardButton(9); }
  void OnRewardWindowClosed();

  VideoChests& Chests() { return *chests_; }
  bool VideoAvailable() const { return chests_->VideoAvailable(); }

  void Start() override;
  void Update() override;

 protected:
  void SetUp() override;

 private:
  engine::Routine Availability();
  engine::Routine RevealUnopened();
  void SetupButtons();
  // A chest's video ended (watched or not); without ads a chest opens as if one had been watched.
  void OnVideoResult(bool watched, bool video = true);
  WindowVideoReward* Popup();

  std::unique_ptr<VideoChests> chests_;
  bool setupNextFrame_ = false;
  int seenDeals_ = -1;
};

}  // namespace velvoria
