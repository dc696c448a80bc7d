/*
 * Stands in for an ad service by handing out ads that are never loaded and whose Show does
 * nothing. Interstitials and banners are made anew for the caller to own, while the one rewarded
 * video belongs to the client.
 */
#include "engine/platform/DesktopAdsClient.h"

namespace velvoria::engine {

namespace {

class NoInterstitial : public InterstitialAd {
 public:
  void Load(const AdRequest&) override {
    // The handler runs before Load returns, so one that called Load again directly would recurse
    // without end.
    if (onFailedToLoad) onFailedToLoad();
  }
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}
};

class NoRewardedVideo : public RewardedVideoAd {
 public:
  void Load(const AdRequest&, const std::string&) override {
    if (onFailedToLoad) onFailedToLoad();
  }
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

// A banner that never loads: its loaded event never comes, so it never counts as active.
class NoBanner : public BannerView {
 public:
  void Load(const AdRequest&) override {}
  void Hide() override {}
  void Destroy() override {}
};

}  // namespace

DesktopAdsClient::DesktopAdsClient() : rewarded_(std::make_unique<NoRewardedVideo>()) {}
DesktopAdsClient::~DesktopAdsClient() = default;

std::unique_ptr<InterstitialAd> DesktopAdsClient::CreateInterstitial(const std::string&) {
  return std::make_unique<NoInterstitial>();
}

RewardedVideoAd& DesktopAdsClient::RewardedVideo() {
  // The reference is valid only while the client lives.
  return *rewarded_;
}

std::unique_ptr<BannerView> DesktopAdsClient::CreateBottomBanner(const std::string&, AdSize) {
  return std::make_unique<NoBanner>();
}

}  // namespace velvoria::engine
