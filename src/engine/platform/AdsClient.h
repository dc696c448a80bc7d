#pragma once
// The game's view of an advertising service, what the ads provider needs of it and nothing more:
// initialise with an application id; an interstitial object per ad unit (load, loaded?, show, destroy;
// closed and failed-to-load events); one shared rewarded-video object (load with an ad unit, loaded?,
// show; rewarded, closed and failed-to-load events); a banner view of a size at the bottom (load, hide,
// destroy; loaded and closed events). A client reports through the events; the provider only sets flags
// in them and acts in its next frame. The desktop has no ad service: DesktopAdsClient never has an ad;
// ScriptedAdsClient stands in one for tests and demonstrations.

#include <functional>
#include <memory>
#include <string>

namespace velvoria::engine {

// A plain ad request: no targeting, no extras.
struct AdRequest {};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the ad full screen; its close is reported even if the object is destroyed meanwhile.
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  std::function<void()> onClosed;
  std::function<void()> onFailedToLoad;
};

class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void Load(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void()> onRewarded;  // watched to its end: the reward is earned
  std::function<void()> onClosed;
  std::function<void()> onFailedToLoad;
};

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 320;
  int height = 50;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  std::function<void()> onLoaded;
  std::function<void()> onClosed;
};

class AdsClient {
 public:
  virtual ~AdsClient() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  // The one rewarded-video object of the service, shared by whoever shows rewarded videos.
  virtual RewardedVideoAd& RewardedVideo() = 0;
  // A banner anchored at the bottom of the screen.
  virtual std::unique_ptr<BannerView> CreateBottomBanner(const std::string& adUnitId, AdSize size) = 0;
  // Whether this client can ever bring an ad: false where there is no ad service at all (the desktop),
  // so the game gives for the wait alone what a watched video would give.
  virtual bool HasAdService() const { return true; }
};

}  // namespace velvoria::engine
