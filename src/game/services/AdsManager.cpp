/*
 * Passes the game's ad requests on to a shared static list of providers. Awake sets things up: it
 * claims Instance, empties the list and adds the AdMob child. Queries then run through Ask and
 * shows through Pick, and both initialise a provider that is not ready and skip it for that
 * request. When the claimed instance goes, Instance and the list are cleared together.
 */
#include "game/services/AdsManager.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "game/services/AdMobAdsProvider.h"

namespace velvoria::AdsMediator {

AdsManager* AdsManager::Instance = nullptr;
// Holds plain pointers: a provider added from outside must be removed before it is destroyed.
std::vector<IAdsProvider*> AdsManager::providers;

AdsManager::AdsManager() : Node("AdsManager") {}

// Repeats OnDestroy's cleanup; whichever runs first resets Instance, and the other then does
// nothing.
AdsManager::~AdsManager() {
  if (isInstance_ && Instance == this) {
    Instance = nullptr;
    providers.clear();
  }
}

void AdsManager::Awake() {
  // An instance already marked destroyed does not block a successor. When the old one finally
  // goes, Instance no longer points to it, so it leaves the new list alone.
  if (Instance && Instance != this && !Instance->IsDestroyed()) {
    Destroy();
    return;
  }
  Instance = this;
  isInstance_ = true;
  W().Scenes().DontDestroyOnLoad(*this);
  providers.clear();
  auto& admob = AddChild<AdMobAdsProvider>();
  admob.SetBottomBannerPriority(1);
  admob.SetVideoPriority(1);
  // At 0, any added provider with a higher rewarded priority goes before AdMob; at equal priority
  // AdMob wins by being first in the list.
  admob.SetRewardedVideoPriority(0);
  admob.Initialize();
  providers.push_back(&admob);
}

void AdsManager::OnDestroy() {
  if (isInstance_ && Instance == this) {
    Instance = nullptr;
    providers.clear();
  }
}

void AdsManager::AddProvider(IAdsProvider& provider) {
  if (!provider.IsInitialized()) provider.Initialize();
  providers.push_back(&provider);
}

void AdsManager::RemoveProvider(IAdsProvider& provider) {
  // Erases every entry for this provider and does nothing if there is none.
  std::erase(providers, &provider);
}

// A copy of the list is walked: a provider's answer may add or remove providers.
bool AdsManager::Ask(bool (IAdsProvider::*query)()) {
  const std::vector<IAdsProvider*> list = providers;
  for (IAdsProvider* p : list) {
    if (!p->IsInitialized()) {
      p->Initialize();
      continue;
    }
    // The first yes ends the walk, so providers further on are neither asked nor initialised.
    if ((p->*query)()) return true;
  }
  return false;
}

IAdsProvider* AdsManager::Pick(int (IAdsProvider::*priority)() const, bool (IAdsProvider::*loaded)()) {
  std::vector<IAdsProvider*> order = providers;
  // Sorts a copy, leaving the shared order untouched. Priorities 0, 1, 1 for A, B, C give B, C, A:
  // the stable sort keeps B before C.
  std::stable_sort(order.begin(), order.end(), [priority](IAdsProvider* a, IAdsProvider* b) {
    return (a->*priority)() > (b->*priority)();
  });
  for (IAdsProvider* p : order) {
    if (!p->IsInitialized()) {
      p->Initialize();
      continue;
    }
    if ((p->*loaded)()) return p;
  }
  return nullptr;
}

void AdsManager::Send(std::string_view event) {
  // Without a world or an analytics sink the event is dropped, and the show goes ahead regardless.
  if (engine::AnalyticsSink* analytics = GetWorld() ? W().GetServices().analytics : nullptr)
    analytics->LogEvent(event);
}

bool AdsManager::IsTopBannerLoaded() {
  return Ask(&IAdsProvider::IsTopBannerLoaded);
}
bool AdsManager::IsBottomBannerLoaded() {
  return Ask(&IAdsProvider::IsBottomBannerLoaded);
}
bool AdsManager::IsTopBannerActive() {
  return Ask(&IAdsProvider::IsTopBannerActive);
}
bool AdsManager::IsBottomBannerActive() {
  return Ask(&IAdsProvider::IsBottomBannerActive);
}
bool AdsManager::IsVideoLoaded() {
  return Ask(&IAdsProvider::IsVideoLoaded);
}
bool AdsManager::IsRewardedVideoLoaded() {
  return Ask(&IAdsProvider::IsRewardedVideoLoaded);
}

// Unlike Ask, this also asks providers that are not initialised and does not initialise them; an
// empty list gives false.
bool AdsManager::HasAdService() {
  for (IAdsProvider* p : providers)
    if (p->HasAdService()) return true;
  return false;
}

// Sends no analytics event. AdMob never reports a top banner loaded, so with it alone this does
// nothing.
void AdsManager::ShowTopBanner() {
  if (IAdsProvider* p = Pick(&IAdsProvider::TopBannerPriority, &IAdsProvider::IsTopBannerLoaded))
    p->ShowTopBanner();
}

void AdsManager::ShowBottomBanner() {
  if (IAdsProvider* p = Pick(&IAdsProvider::BottomBannerPriority, &IAdsProvider::IsBottomBannerLoaded)) {
    Send(kBannerShowEvent);
    p->ShowBottomBanner();
  }
}

void AdsManager::ShowVideo(std::function<void()> callback) {
  if (IAdsProvider* p = Pick(&IAdsProvider::VideoPriority, &IAdsProvider::IsVideoLoaded)) {
    Send(kVideoShowEvent);
    p->ShowVideo(std::move(callback));
  }
}

void AdsManager::ShowRewardedVideo(std::function<void(bool)> callback) {
  if (IAdsProvider* p = Pick(&IAdsProvider::RewardedVideoPriority, &IAdsProvider::IsRewardedVideoLoaded)) {
    Send(kRewardedShowEvent);
    p->ShowRewardedVideo(std::move(callback));
  }
}

void AdsManager::CloseTopBanner() {
  const std::vector<IAdsProvider*> list = providers;
  for (IAdsProvider* p : list) p->CloseTopBanner();
}

void AdsManager::CloseBottomBanner() {
  // Every provider is told, whichever one showed the banner; walking a copy lets a provider change
  // the list meanwhile.
  const std::vector<IAdsProvider*> list = providers;
  for (IAdsProvider* p : list) p->CloseBottomBanner();
}

}  // namespace velvoria::AdsMediator
