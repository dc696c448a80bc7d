#pragma once
// The game's ads provider: it drives the advertising service through the platform's ads client (the
// world's, or the desktop's own, which never has an ad), keeping an interstitial and the shared rewarded
// video loaded and retrying after failures (30 s for interstitials, 45 s for rewarded videos, then once
// the network is reachable). The client's events only set flags or start a retry; the provider delivers
// the game's callbacks from its own per-frame update, a frame or more after the ad closed. A child of
// the AdsManager, which sets its priorities and initialises it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/AdsClient.h"
#include "game/services/IAdsProvider.h"

namespace velvoria::AdsMediator {

class AdMobAdsProvider : public engine::Node, public IAdsProvider {
 public:
  AdMobAdsProvider();
  ~AdMobAdsProvider() override;

  // Configuration values of the ads service; the desktop has none.
  std::string appId;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardVideoId;
  // Whether the device has a network; the platform's answer unless a test sets another.
  std::function<bool()> networkReachable;
  static constexpr double kInterstitialRetrySeconds = 30.0;
  static constexpr double kRewardedRetrySeconds = 45.0;
  static constexpr double kNetworkPollSeconds = 1.0;
  static constexpr int kBannerHeight = 50;  // density-independent pixels

  // ---- IAdsProvider
  bool IsInitialized() const override { return initialized_; }
  int TopBannerPriority() const override { return topBannerPriority_; }
  void SetTopBannerPriority(int p) override { topBannerPriority_ = p; }
  int BottomBannerPriority() const override { return bottomBannerPriority_; }
  void SetBottomBannerPriority(int p) override { bottomBannerPriority_ = p; }
  int VideoPriority() const override { return videoPriority_; }
  void SetVideoPriority(int p) override { videoPriority_ = p; }
  int RewardedVideoPriority() const override { return rewardedVideoPriority_; }
  void SetRewardedVideoPriority(int p) override { rewardedVideoPriority_ = p; }
  void Initialize() override;
  bool IsTopBannerLoaded() override { return false; }
  bool IsBottomBannerLoaded() override { return true; }
  bool IsTopBannerActive() override { return isTopBannerActive; }
  bool IsBottomBannerActive() override { return isBottomBannerActive; }
  bool IsVideoLoaded() override;
  bool IsRewardedVideoLoaded() override;
  void ShowTopBanner() override {}
  void ShowBottomBanner() override;
  void CloseTopBanner() override {}
  void CloseBottomBanner() override;
  void ShowVideo(std::function<void()> callback) override;
  void ShowRewardedVideo(std::function<void(bool)> callback) override;
  bool HasAdService() override { return Client().HasAdService(); }

  // Delivers the results of the ads that closed in earlier frames.
  void Update() override;

  // What the service has reported and is still to be delivered.
  bool rewardVideoFinished = false;
  bool isInterstitialClosed = false;
  bool isRewardVideoClosed = false;
  bool isTopBannerActive = false;
  bool isBottomBannerActive = false;

 private:
  engine::AdsClient& Client();
  void CreateInterstitial();
  void CreateRewardedVideo();
  void LoadInterstitial();
  void LoadRewardedVideo();
  engine::Routine RetryInterstitial();
  engine::Routine RetryRewardedVideo();
  engine::Routine WaitForNetwork();
  std::int64_t Frame() const;

  bool initialized_ = false;
  int topBannerPriority_ = 0;
  int bottomBannerPriority_ = 0;
  int videoPriority_ = 0;
  int rewardedVideoPriority_ = 0;

  std::unique_ptr<engine::AdsClient> ownClient_;  // when the world has none
  engine::AdsClient* client_ = nullptr;
  std::unique_ptr<engine::BannerView> bottomBannerView;
  std::unique_ptr<engine::InterstitialAd> interstitial;
  // The interstitial being shown, kept until its close has come in (the scene change waits for it).
  std::unique_ptr<engine::InterstitialAd> shownInterstitial_;
  engine::RewardedVideoAd* rewardVideo = nullptr;
  std::function<void()> interstitialClosed;
  std::function<void(bool)> rewardVideoClosed;
  std::int64_t interstitialClosedFrame_ = 0;
  std::int64_t rewardVideoClosedFrame_ = 0;
};

}  // namespace velvoria::AdsMediator
