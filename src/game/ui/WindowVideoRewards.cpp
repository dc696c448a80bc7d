/*
 * Runs the video-chest window: it lays out the chests, passes taps on to VideoChests and shows the
 * outcome in the chest popup. VideoChests holds the rewards, the waits and the deals, while this
 * class turns its answers into button states and texts. A tap leads through OnRewardButton to
 * OnVideoResult, and the popup's closing comes back through OnRewardWindowClosed. Beside that, the
 * Availability loop ticks the waits, and Update redraws the buttons when asked to or after a new
 * deal.
 */
#include "game/ui/WindowVideoRewards.h"

#include "game/services/Localisation.h"
#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

namespace {

// A chest may open now: a video to watch, or no ad service at all, where the wait alone opens it.
bool ChestOpenable() {
  return RewardedVideoLoaded() || WithoutAds();
}

}  // namespace

WindowVideoRewards::WindowVideoRewards(const engine::Clock* clock)
    : AnimatedWindow("WindowVideoRewards", {960, 1320}),
      chests_(std::make_unique<VideoChests>(clock ? clock : &LocalClock())) {
  AddWindowFrame(*this, "VideoChests");
  descriptionText = &AddNumber(*this, "Description", {800, 150}, {0, 440}, 46, kBody);
  descriptionText->outlineWidth = 0;
  for (int i = 0; i < VideoChests::kChests; ++i) {
    // Chests are numbered from 1, the button array from 0. The lambda copies the number, as i
    // changes with the loop.
    const int chest = i + 1;
    auto& button = AddChild<VideoRewardButton>(chest, [this, chest] { OnRewardButton(chest); });
    // Three to a row, from the top left: i = 5 is column 2, row 1, so it stands at (285, -120).
    button.SetLocalPosition({-285.0f + 285.0f * float(i % 3), 195.0f - 315.0f * float(i / 3)});
    videoRewardButtons[static_cast<std::size_t>(i)] = &button;
  }
}

// Finds the popup on first need and keeps it. The closing handler is set only where there is none,
// so one set elsewhere stays.
WindowVideoReward* WindowVideoRewards::Popup() {
  if (!windowVideoReward) windowVideoReward = FindInScene<WindowVideoReward>(*this);
  if (windowVideoReward && !windowVideoReward->onClosed)
    windowVideoReward->onClosed = [this] { OnRewardWindowClosed(); };
  return windowVideoReward;
}

void WindowVideoRewards::Start() {
  AnimatedWindow::Start();
  chests_->Start();
  // Read after the chests have started, so that Update takes only later deals for new ones.
  seenDeals_ = chests_->Deals();
  setupNextFrame_ = true;
  Popup();
  StartRoutine(Availability());
}

void WindowVideoRewards::Update() {
  AnimatedWindow::Update();
  // The flag gathers several requests into one redraw; the deal count catches deals made without
  // setting it.
  if (setupNextFrame_ || chests_->Deals() != seenDeals_) {
    setupNextFrame_ = false;
    seenDeals_ = chests_->Deals();
    SetupButtons();
  }
}

void WindowVideoRewards::SetUp() {
  // A deal whose openings are used up is replaced when the window is set up, before the buttons
  // are drawn.
  if (chests_->OpenCount() >= VideoChests::kOpensPerDeal) {
    chests_->ResetAllRewards();
    chests_->SetResetTime();
  }
  setupNextFrame_ = true;
}

void WindowVideoRewards::SetupButtons() {
  const bool loaded = ChestOpenable();
  const bool withoutAds = WithoutAds();
  for (int chest = 1; chest <= VideoChests::kChests; ++chest) {
    VideoRewardButton& button = *videoRewardButtons[static_cast<std::size_t>(chest - 1)];
    button.videoBadge->alpha = withoutAds ? 0.0f : 1.0f;
    if (chests_->IsOpen(chest))
      button.SetupOpenReward(chests_->Reward(chest));
    else
      button.SetupCloseReward(loaded && chests_->VideoAvailable());
  }
}

engine::Routine WindowVideoRewards::Availability() {
  for (;;) {
    // Taken before Tick, which can change it; the comparison below needs the old value.
    const bool wasAvailable = chests_->VideoAvailable();
    switch (chests_->Tick(ChestOpenable())) {
      case VideoChests::Availability::Waiting:
        if (mapVideoButton) mapVideoButton(false);
        descriptionText->text = VideoChests::CountdownText(
            chests_->WaitLeft(), Localisation::GetString("NextTry"), Localisation::GetString("Hours"),
            Localisation::GetString("Minutes"), Localisation::GetString("Seconds"));
        break;
      case VideoChests::Availability::Available:
        if (mapVideoButton) mapVideoButton(true);
        descriptionText->text = Localisation::GetString(WithoutAds() ? "TapChest" : "WatchVideo");
        if (IsOpen()) SetupButtons();
        break;
      case VideoChests::Availability::VideoNotLoaded:
        if (mapVideoButton) mapVideoButton(false);
        descriptionText->text = Localisation::GetString("VideoNotLoaded");
        break;
    }
    // The chests turn locked the moment no video can be shown any more.
    if (wasAvailable && !chests_->VideoAvailable() && IsOpen()) SetupButtons();
    // Hands control back between rounds; without this the endless loop would never let a frame
    // through.
    co_await engine::WaitRealtime(0.1);
  }
}

void WindowVideoRewards::OnRewardButton(int chest) {
  if (!chests_->CanOpen(chest, ChestOpenable())) return;
  // Kept for OnVideoResult, which is not told the chest and may run only after the video has
  // ended.
  currentRewardNumber = chest;
  if (WithoutAds()) {
    // Takes the same path as a watched video, but video = false keeps the watched event out of the
    // log.
    OnVideoResult(true, /*video=*/false);
    return;
  }
  ShowRewardedVideo(*this, [this](bool watched) { OnVideoResult(watched); });
}

void WindowVideoRewards::OnVideoResult(bool watched, bool video) {
  const int chest = currentRewardNumber;
  WindowVideoReward* popup = Popup();
  // A video closed early opens nothing: the chest stays as it was and can be tried again.
  if (!watched) {
    if (popup) popup->ShowFailMessage();
    return;
  }
  if (video) LogEvent(*this, "ChestVideoWatched");
  // Records the opening and yields the reward, so it comes before the popup and the button that
  // show it.
  const PlayerReward reward = chests_->OnWatched(chest);
  setupNextFrame_ = true;
  if (popup) popup->ShowRewardMessage(reward);
  videoRewardButtons[static_cast<std::size_t>(chest - 1)]->SetupJustOpenReward(reward);
}

// VideoChests decides what follows a closed popup: showing what the other chests held, redrawing
// after a new deal, or nothing.
void WindowVideoRewards::OnRewardWindowClosed() {
  switch (chests_->OnPopupClosed()) {
    case VideoChests::AfterPopup::RevealUnopened:
      StartRoutine(RevealUnopened());
      break;
    case VideoChests::AfterPopup::DealtAnew:
      setupNextFrame_ = true;
      break;
    case VideoChests::AfterPopup::Nothing:
      break;
  }
}

engine::Routine WindowVideoRewards::RevealUnopened() {
  co_await engine::WaitRealtime(0.5);
  // Open chests are skipped, so they keep the look they got when they were opened.
  for (int chest = 1; chest <= VideoChests::kChests; ++chest)
    if (!chests_->IsOpen(chest))
      videoRewardButtons[static_cast<std::size_t>(chest - 1)]->ShowNotOpenReward(chests_->Reward(chest));
}

}  // namespace velvoria
