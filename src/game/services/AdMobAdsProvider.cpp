/*
 * Turns an ads client's events into flags and timed retries, and gives the game its results from
 * Update. Each kind of full-screen ad goes round a loop of load, show, close and load again, with
 * a failed load entering it once more through a retry routine. Interstitials are owned here and
 * made anew for each show, while the rewarded video is one object of the client that is used again
 * and again.
 */
#include "game/services/AdMobAdsProvider.h"

#include "engine/core/World.h"
#include "engine/platform/DesktopAdsClient.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"

namespace velvoria::AdsMediator {

AdMobAdsProvider::AdMobAdsProvider() : Node("AdMobAdsProvider"), networkReachable(engine::NetworkReachable) {}

AdMobAdsProvider::~AdMobAdsProvider() {
  // The shared rewarded video belongs to the client, which outlives us: it must not call back in.
  if (rewardVideo) {
    rewardVideo->onRewarded = nullptr;
    rewardVideo->onClosed = nullptr;
    rewardVideo->onFailedToLoad = nullptr;
  }
}

// Outside a world this is 0, so a close noted there waits until a frame count above 0 is seen.
std::int64_t AdMobAdsProvider::Frame() const {
  return GetWorld() ? W().GetTime().FrameCount() : 0;
}

// Chosen at the first call and kept from then on. The provider must therefore be in its world
// before Initialize, or it stays with its own desktop client even if it joins a world later.
engine::AdsClient& AdMobAdsProvider::Client() {
  if (!client_) {
    client_ = GetWorld() ? W().GetServices().ads : nullptr;
    if (!client_) {
      ownClient_ = std::make_unique<engine::DesktopAdsClient>();
      client_ = ownClient_.get();
    }
  }
  return *client_;
}

void AdMobAdsProvider::Initialize() {
  Client().Initialize(appId);
  // Set at once, without waiting for an ad: being initialised does not mean that anything is
  // loaded.
  initialized_ = true;
  CreateInterstitial();
  CreateRewardedVideo();
}

// ---- Interstitials

void AdMobAdsProvider::CreateInterstitial() {
  // After ShowVideo the pointer has been moved away and is null, so an ad on screen is not
  // destroyed here.
  if (interstitial) interstitial->Destroy();
  interstitial = Client().CreateInterstitial(interstitialId);
  // Both handlers are in place before the load starts, so an early failure still leads to a retry.
  interstitial->onClosed = [this] {
    isInterstitialClosed = true;
    interstitialClosedFrame_ = Frame();
  };
  interstitial->onFailedToLoad = [this] { StartRoutine(RetryInterstitial()); };
  LoadInterstitial();
}

void AdMobAdsProvider::LoadInterstitial() {
  if (interstitial) interstitial->Load(engine::AdRequest{});
}

bool AdMobAdsProvider::IsVideoLoaded() {
  return interstitial && interstitial->IsLoaded();
}

void AdMobAdsProvider::ShowVideo(std::function<void()> callback) {
  // Without a loaded ad the callback is dropped, never called; a caller that waits for it has to
  // ask IsVideoLoaded first.
  if (!IsVideoLoaded()) return;
  interstitialClosed = std::move(callback);
  interstitial->Show();
  // The next one starts loading at once; the shown one is kept aside until it reports its close.
  if (shownInterstitial_) shownInterstitial_->Destroy();
  // Moved out before CreateInterstitial, which would otherwise destroy the ad being shown.
  shownInterstitial_ = std::move(interstitial);
  CreateInterstitial();
}

engine::Routine AdMobAdsProvider::RetryInterstitial() {
  co_await engine::WaitRealtime(kInterstitialRetrySeconds);
  co_await WaitForNetwork();
  // Asked again after the wait, since another load may have succeeded meanwhile. If this one fails
  // too, onFailedToLoad starts the next round.
  if (!interstitial || !interstitial->IsLoaded()) LoadInterstitial();
}

// Asks the device at most once a second: an offline machine is not asked every frame.
engine::Routine AdMobAdsProvider::WaitForNetwork() {
  while (networkReachable && !networkReachable()) co_await engine::WaitRealtime(kNetworkPollSeconds);
}

// ---- Rewarded videos

void AdMobAdsProvider::CreateRewardedVideo() {
  rewardVideo = &Client().RewardedVideo();
  rewardVideo->onRewarded = [this] { rewardVideoFinished = true; };
  rewardVideo->onClosed = [this] {
    isRewardVideoClosed = true;
    rewardVideoClosedFrame_ = Frame();
    // The next load waits for the close because the same object is shown and loaded; interstitials
    // need no such wait.
    LoadRewardedVideo();
  };
  rewardVideo->onFailedToLoad = [this] { StartRoutine(RetryRewardedVideo()); };
  LoadRewardedVideo();
}

void AdMobAdsProvider::LoadRewardedVideo() {
  if (rewardVideo) rewardVideo->Load(engine::AdRequest{}, rewardVideoId);
}

bool AdMobAdsProvider::IsRewardedVideoLoaded() {
  return rewardVideo && rewardVideo->IsLoaded();
}

void AdMobAdsProvider::ShowRewardedVideo(std::function<void(bool)> callback) {
  if (!IsRewardedVideoLoaded()) return;
  rewardVideoClosed = std::move(callback);
  // Cleared for each show, or a reward from the last video would count for one closed early.
  rewardVideoFinished = false;
  rewardVideo->Show();
}

engine::Routine AdMobAdsProvider::RetryRewardedVideo() {
  co_await engine::WaitRealtime(kRewardedRetrySeconds);
  co_await WaitForNetwork();
  if (!rewardVideo || !rewardVideo->IsLoaded()) LoadRewardedVideo();
}

// ---- The bottom banner

void AdMobAdsProvider::ShowBottomBanner() {
  if (bottomBannerView) bottomBannerView->Destroy();
  // The screen's width in density-independent pixels: pixels / (dots per inch / 160), whole.
  const engine::Camera* camera = GetWorld() ? W().GetServices().camera : nullptr;
  const float pixels = camera ? camera->Viewport().x : 0.0f;
  // 1000 pixels at 420 dots per inch give 1000 / 2.625 = 380.95, cut to 380. Without a camera the
  // width is 0.
  const engine::AdSize size{int(pixels / (engine::DisplayDotsPerInch() / 160.0f)), kBannerHeight};
  bottomBannerView = Client().CreateBottomBanner(bannerId, size);
  bottomBannerView->onLoaded = [this] { isBottomBannerActive = true; };
  bottomBannerView->onClosed = [this] { isBottomBannerActive = false; };
  bottomBannerView->Load(engine::AdRequest{});
}

void AdMobAdsProvider::CloseBottomBanner() {
  if (!bottomBannerView) return;
  bottomBannerView->Hide();
  bottomBannerView->Destroy();
  bottomBannerView.reset();
}

// ---- Delivery

void AdMobAdsProvider::Update() {
  const std::int64_t frame = Frame();
  // An ad closed in frame 100 is delivered in frame 101 at the earliest.
  if (isInterstitialClosed && frame > interstitialClosedFrame_) {
    // The flag is cleared and the old ad destroyed before the callback runs; done afterwards, this
    // could wipe out an ad that the callback has just shown.
    isInterstitialClosed = false;
    if (shownInterstitial_) {
      shownInterstitial_->Destroy();
      shownInterstitial_.reset();
    }
    // A copy: the callback may show the next ad and replace the stored one.
    if (auto callback = interstitialClosed) callback();
  }
  if (isRewardVideoClosed && frame > rewardVideoClosedFrame_) {
    isRewardVideoClosed = false;
    // Read only now, so a reward reported after the close but in the same frame still counts.
    if (auto callback = rewardVideoClosed) callback(rewardVideoFinished);
  }
}

}  // namespace velvoria::AdsMediator
