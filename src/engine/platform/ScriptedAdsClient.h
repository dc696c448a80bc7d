#pragma once
// Stand-in ads for tests and demonstrations (--ads demo): every load succeeds after `loadSeconds` of
// real time (or fails, with `failLoads`), and showing an ad puts a plain full-screen card over every
// scene for `showSeconds` with a countdown and a close button ("AdCloseButton"). Left to run out, a
// rewarded video counts as watched (rewarded, then closed); closed early it is only closed, and so is an
// interstitial either way. A loaded bottom banner is a strip along the window's bottom edge. The card
// takes the back key as a real ad does (closing it early). Everything runs on real time, so ads play
// while the game is paused.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/NodeRef.h"
#include "engine/platform/AdsClient.h"

namespace velvoria::engine {

class World;
class AdsCardHost;

class ScriptedAdsClient : public AdsClient {
 public:
  explicit ScriptedAdsClient(World& world);
  ~ScriptedAdsClient() override;
  ScriptedAdsClient(const ScriptedAdsClient&) = delete;
  ScriptedAdsClient& operator=(const ScriptedAdsClient&) = delete;

  double loadSeconds = 0.5;
  double showSeconds = 2.0;
  bool failLoads = false;
  // The card's and the banner's word; the game sets its localised "Advertisement".
  std::string cardTitle = "Advertisement";

  // What happened, for tests.
  const std::string& AppId() const { return appId_; }
  int LoadsRequested() const { return loads_; }
  int Shows() const { return shows_; }
  bool Showing() const;
  bool BannerShown() const;

  void Initialize(const std::string& appId) override { appId_ = appId; }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardedVideoAd& RewardedVideo() override;
  std::unique_ptr<BannerView> CreateBottomBanner(const std::string& adUnitId, AdSize size) override;

  // Used by the client's ads and its host node.
  struct Pending {
    double due;
    std::function<void()> done;
  };
  void After(double seconds, std::function<void()> done);
  void ShowCard(std::function<void()> onWatched, std::function<void()> onClosed);
  double Now() const;
  void CountLoad() { ++loads_; }
  AdsCardHost* Host() const;

 private:
  World& world_;
  NodeRef<AdsCardHost> host_;
  std::unique_ptr<RewardedVideoAd> rewarded_;
  std::string appId_;
  int loads_ = 0;
  int shows_ = 0;
};

}  // namespace velvoria::engine
