#pragma once
// The mediator every ad request of the game goes to: it keeps the providers in the order they were
// added and, for each request, asks them in turn (queries) or by the kind's priority, highest first and
// equal ones in list order (shows), using the first initialised provider that has that kind loaded. A
// provider not yet initialised is initialised when a request reaches it, and answers from the next one
// on. Showing sends the analytics event of the kind first ("QuarrowBannerShow", "QuarrowVideoShow",
// "QuarrowRewardedShow"); when no provider has the kind loaded nothing happens at all, and the callback
// never runs, so callers ask the matching Is…Loaded() first. One lives for the whole run in the
// persistent root; a later one destroys itself. It makes the game's AdMob provider on its own object.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "game/services/IAdsProvider.h"

namespace velvoria::AdsMediator {

class AdsManager : public engine::Node {
 public:
  AdsManager();
  ~AdsManager() override;

  static AdsManager* Instance;
  // The providers, in the order they were added; emptied when the living mediator goes.
  static std::vector<IAdsProvider*> providers;

  void AddProvider(IAdsProvider& provider);
  void RemoveProvider(IAdsProvider& provider);

  bool IsTopBannerLoaded();
  bool IsBottomBannerLoaded();
  bool IsTopBannerActive();
  bool IsBottomBannerActive();
  bool IsVideoLoaded();
  bool IsRewardedVideoLoaded();
  void ShowTopBanner();
  void ShowBottomBanner();
  void CloseTopBanner();
  void CloseBottomBanner();
  void ShowVideo(std::function<void()> callback);
  void ShowRewardedVideo(std::function<void(bool)> callback);
  // Whether any provider can ever bring a rewarded video; false on a platform without ads (the desktop),
  // where the video offers give their rewards for the wait alone.
  bool HasAdService();

  // Analytics events of the shows.
  static constexpr std::string_view kBannerShowEvent = "QuarrowBannerShow";
  static constexpr std::string_view kVideoShowEvent = "QuarrowVideoShow";
  static constexpr std::string_view kRewardedShowEvent = "QuarrowRewardedShow";

  // Becomes the Instance (or destroys itself when there is one), keeps to the persistent root and makes
  // its provider.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool Ask(bool (IAdsProvider::*query)());
  // The first initialised provider by `priority` (highest first, list order among equals) whose `loaded`
  // answers true, or null.
  IAdsProvider* Pick(int (IAdsProvider::*priority)() const, bool (IAdsProvider::*loaded)());
  void Send(std::string_view event);

  bool isInstance_ = false;
};

}  // namespace velvoria::AdsMediator
