#pragma once
// One source of advertisements for the mediator: whether it is initialised, its priority for each kind of
// ad (higher goes first), and, per kind, whether one is loaded or active and the call that shows it.
// AdMobAdsProvider is the game's only one; tests add scripted providers.

#include <functional>

namespace velvoria::AdsMediator {

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;

  virtual bool IsInitialized() const = 0;
  virtual int TopBannerPriority() const = 0;
  virtual void SetTopBannerPriority(int priority) = 0;
  virtual int BottomBannerPriority() const = 0;
  virtual void SetBottomBannerPriority(int priority) = 0;
  virtual int VideoPriority() const = 0;
  virtual void SetVideoPriority(int priority) = 0;
  virtual int RewardedVideoPriority() const = 0;
  virtual void SetRewardedVideoPriority(int priority) = 0;
  virtual void Initialize() = 0;
  virtual bool IsTopBannerLoaded() = 0;
  virtual bool IsBottomBannerLoaded() = 0;
  virtual bool IsTopBannerActive() = 0;
  virtual bool IsBottomBannerActive() = 0;
  // An interstitial is ready.
  virtual bool IsVideoLoaded() = 0;
  virtual bool IsRewardedVideoLoaded() = 0;
  virtual void ShowTopBanner() = 0;
  virtual void ShowBottomBanner() = 0;
  virtual void CloseTopBanner() = 0;
  virtual void CloseBottomBanner() = 0;
  // Shows an interstitial; `callback` runs after it has closed.
  virtual void ShowVideo(std::function<void()> callback) = 0;
  // Shows a rewarded video; `callback` hears whether it was watched to its end (the reward earned).
  virtual void ShowRewardedVideo(std::function<void(bool)> callback) = 0;
  // Whether it can ever have an ad to show (false where its platform has no ad service).
  virtual bool HasAdService() { return true; }
};

}  // namespace velvoria::AdsMediator
