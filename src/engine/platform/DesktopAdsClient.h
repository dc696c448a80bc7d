#pragma once
// The desktop's ads client: there is no ad service on the desktop, so every load fails (reported as the
// service would, which only sets off the provider's retries), nothing is ever loaded, and no ad or
// banner is ever shown. It says so (HasAdService), and the game gives what its video chests and gold shop
// would give for a video for the wait alone.

#include "engine/platform/AdsClient.h"

namespace velvoria::engine {

class DesktopAdsClient : public AdsClient {
 public:
  DesktopAdsClient();
  ~DesktopAdsClient() override;

  void Initialize(const std::string&) override {}
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardedVideoAd& RewardedVideo() override;
  std::unique_ptr<BannerView> CreateBottomBanner(const std::string& adUnitId, AdSize size) override;
  bool HasAdService() const override { return false; }

 private:
  std::unique_ptr<RewardedVideoAd> rewarded_;
};

}  // namespace velvoria::engine
