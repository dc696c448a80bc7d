/*
 * Runs the map scene's menu: it picks at most one window to open by itself, turns button presses
 * into window requests, and leaves for the game scene. A level press stores its choice in
 * LevelOptions and opens the play window; OnPlayButton later starts whatever is stored there.
 * Start also reads the one-time flags in MapSceneOptions, which tell it whether a level was just
 * beaten. Windows go through the inherited stack, which drops requests while a window is moving,
 * so delayed steps check for that first.
 */
#include "game/map/MapMenu.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "game/model/GameStore.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelOptions.h"
#include "game/model/MapSceneOptions.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/MetaWindowParts.h"
#include "game/ui/WindowBoosterShop.h"
#include "game/ui/WindowStarsReward.h"

namespace velvoria {

namespace {

// These choices are static and outlive the scene, so they are cleared when the map starts and at
// each accepted level choice; otherwise boosters picked for one level would carry over to the
// next.
void ClearStartBoosters() {
  LevelOptions::LineDestroyerBooster = false;
  LevelOptions::CrossDestroyerBooster = false;
  LevelOptions::ColorBombBooster = false;
}

bool HasLives() {
  LifesManager* lives = LifesManager::Instance;
  // Without a lives manager (a bare test scene) nothing stops play.
  return !lives || lives->UnlimitedLifes() || lives->Lifes() > 0;
}

// Without an ads manager this is false, which also keeps the gold shop from opening by itself.
bool RewardedVideoLoaded() {
  AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
  return ads && ads->IsRewardedVideoLoaded();
}

bool ShowQuests() {
  return GameStore::Active().ReadFlag(StoreKeys::ShowQuests);
}
void ClearShowQuests() {
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);
}

}  // namespace

MapMenu::MapMenu() : SceneMenu("MapMenu") {
  // Beating this level brings up the game-complete window, and it also ends the range over which
  // stars are added up.
  mapInfo.lastLevel = 150;
}

// The first living menu becomes Instance. A second one destroys itself with isInstance_ still
// false, so its Start and OnDestroy do nothing; an Instance already marked destroyed is replaced.
void MapMenu::Awake() {
  SceneMenu::Awake();
  if (Instance && Instance != this && !Instance->IsDestroyed()) {
    Destroy();
    return;
  }
  Instance = this;
  isInstance_ = true;
}

void MapMenu::OnDestroy() {
  // Cleared only while it still points here, so a menu that has since taken over keeps its place.
  if (isInstance_ && Instance == this) Instance = nullptr;
}

void MapMenu::Start() {
  if (!isInstance_) return;
  ClearStartBoosters();
  // The map opens on the numbered levels; the daily level is picked again with its own button.
  LevelOptions::DailyLevelDate = 0;
  // Must come before ChooseAutomaticWindow, which places or moves the avatar. The map's own Start
  // calls LayOut too, but only the first call has an effect.
  if (Map* m = map.Get()) m->LayOut();
  ChooseAutomaticWindow();
  // Both flags are used up here, after ChooseAutomaticWindow has read them. Clearing them earlier
  // would lose the avatar's walk and the play window; leaving them set would repeat both on the
  // next visit.
  MapSceneOptions::AfterNewLevelComplete = false;
  MapSceneOptions::ShowPlayWindow = false;
  RefreshStarsRewardButton();
  if (engine::Node* video = vieoRewardButton.Get()) video->SetActive(PlayerDataManager::LastOpenLevel() > 4);
  // Long screens have room for the bottom banner under the map's buttons.
  const engine::Vec2 screen = map ? map->CanvasRect().Size() : engine::Vec2{1080, 1920};
  AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
  // On a screen 1080 wide the limit falls at a height of about 1659, so 1080 by 1920 (about 1.78)
  // gets the banner. The width test keeps the division from running on zero.
  if (screen.x > 0 && screen.y / screen.x >= 1.536f && ads && ads->IsBottomBannerLoaded())
    ads->ShowBottomBanner();
}

// ---- The window that opens on its own.

void MapMenu::ChooseAutomaticWindow() {
  Map* m = map.Get();
  const int last = PlayerDataManager::LastOpenLevel();
  const int stars = PlayerDataManager::GetAllStars(mapInfo.firstLevel, mapInfo.lastLevel);
  const int playLevel = LevelOptions::Level();
  // A row applies only when its window exists in this scene.
  auto has = [](const auto& window) { return window.Get() != nullptr; };

  // Ordinary opening: the avatar stands still and the first matching row wins. A row that fails
  // leaves its flag alone and can win on a later visit: with last at 23 and no video loaded, the
  // shop row is passed over and the stars row is tried.
  if (!MapSceneOptions::AfterNewLevelComplete) {
    if (m) m->PlaceAvatar();
    constexpr float kDelay = 0.5f;
    if (last == 5 && !PlayerDataManager::VideoPanelShown() && has(windowVideoRewards)) {
      PlayerDataManager::SetVideoPanelShown(true);
      OpenLater(windowVideoRewards.Get(), kDelay);
    } else if (last >= kQuestsUnlockLevel && ShowQuests() && has(windowQuests)) {
      ClearShowQuests();
      OpenLater(windowQuests.Get(), kDelay);
    } else if (last > 22 && !PlayerDataManager::ShopWindowShown() && RewardedVideoLoaded() &&
               has(windowGoldShop)) {
      PlayerDataManager::SetShopWindowShown(true);
      OpenLater(windowGoldShop.Get(), kDelay);
    } else if (stars >= 30 && !PlayerDataManager::StarsRewardWindowShown() && has(windowStarsReward)) {
      PlayerDataManager::SetStarsRewardWindowShown(true);
      OpenLater(windowStarsReward.Get(), kDelay);
    }
    return;
  }

  // A new level was just beaten ("PlayLevel" is that level).
  if (playLevel == mapInfo.lastLevel) {
    // After the final level the avatar is placed without a walk, and the window opens at once
    // instead of after a delay.
    if (m) m->PlaceAvatar();
    if (AnimatedWindow* complete = windowGameComlete.Get()) {
      automatic_ = complete;
      ShowWindow(*complete);
    }
    return;
  }
  if (m) m->MoveAvatar(awatarMoveTime);
  // Half a second after the avatar reaches the new level, so the window does not cover its walk.
  const float delay = awatarMoveTime + 0.5f;
  // Asks for a rating only right after one of these three levels, and only with a network.
  // Otherwise the rows below get their turn.
  if ((playLevel == 12 || playLevel == 30 || playLevel == 50) && !PlayerDataManager::GameRated() &&
      engine::NetworkReachable() && has(windowRate)) {
    OpenLater(windowRate.Get(), delay);
  } else if (last >= kQuestsUnlockLevel && ShowQuests() && has(windowQuests)) {
    ClearShowQuests();
    OpenLater(windowQuests.Get(), delay);
  } else if (last == 5 && !PlayerDataManager::VideoPanelShown() && has(windowVideoRewards)) {
    PlayerDataManager::SetVideoPanelShown(true);
    OpenLater(windowVideoRewards.Get(), delay);
  } else if (playLevel >= 23 && !PlayerDataManager::ShopWindowShown() && RewardedVideoLoaded() &&
             has(windowGoldShop)) {
    PlayerDataManager::SetShopWindowShown(true);
    OpenLater(windowGoldShop.Get(), delay);
  } else if (stars >= 30 && !PlayerDataManager::StarsRewardWindowShown() && has(windowStarsReward)) {
    PlayerDataManager::SetStarsRewardWindowShown(true);
    OpenLater(windowStarsReward.Get(), delay);
  } else if (MapSceneOptions::ShowPlayWindow && has(windowPlay)) {
    // The level is switched just before the window shows, not now: until then LevelOptions still
    // holds the beaten level, and a dropped request leaves it that way.
    OpenLater(windowPlay.Get(), delay, [] { LevelOptions::SetLevel(PlayerDataManager::LastOpenLevel()); });
  }
}

// Dims the map at once, although the window itself comes only after the delay.
void MapMenu::OpenLater(AnimatedWindow* window, float delay, std::function<void()> beforeShow) {
  if (!window) return;
  automatic_ = window;
  if (UIBackground* dim = background.Get()) dim->Show();
  // The routine holds a NodeRef rather than the raw pointer because the window may be destroyed
  // during the wait; ShowAfter then finds null and ends.
  StartRoutine(ShowAfter(engine::NodeRef<AnimatedWindow>(window), delay, std::move(beforeShow)));
}

engine::Routine MapMenu::ShowAfter(engine::NodeRef<AnimatedWindow> window, float delay,
                                   std::function<void()> beforeShow) {
  co_await engine::Wait(delay);
  AnimatedWindow* w = window.Get();
  if (!w) co_return;
  // A request while a window moves is dropped, as every window request is.
  if (IsWindowsMoving()) co_return;
  // Runs only once the window is known to exist and nothing is moving, so its side effects never
  // happen for a window that is not requested.
  if (beforeShow) beforeShow();
  ShowWindow(*w);
}

// ---- Requests.

void MapMenu::ShowWindowIfAny(AnimatedWindow* window) {
  // Windows are optional in a scene; a request for an absent one does nothing.
  if (window) ShowWindow(*window);
}

// A level the catalogue does not know is ignored. Lives are checked before anything is stored, so
// a player without lives sees the lives shop and the earlier choice stays intact.
void MapMenu::OnLevelButton(int level) {
  if (!LevelCatalogue::Default().Find(level)) return;
  if (!HasLives()) {
    ShowLifesShop();
    return;
  }
  LevelOptions::SetLevel(level);
  // Zero means a numbered level; a date left from an earlier daily choice would otherwise still be
  // in force.
  LevelOptions::DailyLevelDate = 0;
  ClearStartBoosters();
  ShowPlayWindow();
}

void MapMenu::OnDailyLevelButton(const DailyDate& date) {
  if (!HasLives()) {
    ShowLifesShop();
    return;
  }
  // The date marks the choice as a daily level, and the stored numbered level is left as it was.
  LevelOptions::DailyLevelDate = date.Number();
  ClearStartBoosters();
  ShowPlayWindow();
}

void MapMenu::OnLifesShopButton() {
  LifesManager* lives = LifesManager::Instance;
  // With unlimited lives there is nothing to buy, so the press is ignored.
  if (lives && lives->UnlimitedLifes()) return;
  ShowLifesShop();
}

void MapMenu::ShowLifesShop() {
  ShowWindowIfAny(windowLifesShop.Get());
}
void MapMenu::ShowPlayWindow() {
  ShowWindowIfAny(windowPlay.Get());
}

void MapMenu::ShowGoldShop() {
  // Without ads the shop opens to give its gold or to say when it comes.
  if (RewardedVideoLoaded() || MetaUi::WithoutAds()) ShowWindowIfAny(windowGoldShop.Get());
}

void MapMenu::ShowBoostesShow(BoosterType type) {
  ShowWindowIfAny(windowBoostersShop.Get());
  WindowBoosterShop::SetBoosterType(type);
}

void MapMenu::OnStarsRewardButton() {
  ShowWindowIfAny(windowStarsReward.Get());
}
void MapMenu::OnDailyRewadButton() {
  ShowWindowIfAny(windowVideoRewards.Get());
}
void MapMenu::OnRateButton() {
  ShowWindowIfAny(windowRate.Get());
}
void MapMenu::OnOptionButton() {
  ShowWindowIfAny(windowOptions.Get());
}
void MapMenu::OnFacebookInfoButton() {
  ShowWindowIfAny(windowFacebookInfo.Get());
}
void MapMenu::OnBoosterInfoButton() {
  ShowWindowIfAny(windowBoosterInfo.Get());
}
void MapMenu::OnHelpButton() {
  ShowWindowIfAny(windowHelp.Get());
}
void MapMenu::OnBagButton() {
  ShowWindowIfAny(windowBag.Get());
}
void MapMenu::OnQuitButton() {
  ShowWindowIfAny(windowQuit.Get());
}

void MapMenu::OnQuestsButton() {
  // The player is opening the quests by hand, so the automatic row need not open them on a later
  // visit.
  ClearShowQuests();
  ShowWindowIfAny(windowQuests.Get());
}

void MapMenu::OnQuestsPlayeButton() {
  // A press while a window moves is dropped with its close (else the level would open whenever the
  // window was closed later); a second press while the first is on its way adds nothing.
  if (questsPlayPending_ || IsWindowsMoving() || !CurrentWindow()) return;
  questsPlayPending_ = true;
  CloseCurrentWindow();
  StartRoutine(PlayAfterQuests());
}

engine::Routine MapMenu::PlayAfterQuests() {
  co_await engine::NextFrame();
  // The play window can be requested only when the stack is empty and still, since a request made
  // during the closing move would be dropped.
  co_await engine::WaitUntil([this] { return !CurrentWindow() && !IsWindowsMoving(); });
  // Reset before the level is requested, so the quests button works again even if that request
  // leads to the lives shop or to nothing.
  questsPlayPending_ = false;
  OnLevelButton(PlayerDataManager::LastOpenLevel());
}

void MapMenu::OnClaimStarsRewardButton() {
  RefreshStarsRewardButton();
}

void MapMenu::RefreshStarsRewardButton() {
  // The progress display is looked up among the button's descendants; a scene without the button
  // or the display is left alone.
  if (engine::Node* button = starsRewardButton.Get())
    if (auto* progress = button->FindChildOfType<StarsRewardButton>()) progress->Setup();
}

void MapMenu::OnPlayButton() {
  // Lives are checked again because their number may have changed while the play window stood
  // open.
  if (!HasLives()) {
    ShowLifesShop();
    return;
  }
  if (engine::AnalyticsSink* analytics = GetWorld() ? W().GetServices().analytics : nullptr)
    analytics->LogLevelStart(LevelOptions::Level());
  LoadScene(SceneIndexes::Game);
}

void MapMenu::LoadScene(int scene) {
  if (AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance) ads->CloseBottomBanner();
  if (SoundManager* sound = SoundManager::Instance) sound->StopMusic();
  auto operation = W().Scenes().LoadSceneAsync(scene);
  // The panel is given the load operation already under way, so loading goes ahead even in a scene
  // without a panel.
  if (LoadingPanel* panel = loadingPanel.Get()) panel->ShowLoadingPanel(operation);
}

// True means the request was dealt with here, by opening the quit window or by dropping it while
// another window moves. False, when there is no quit window or it is already open, leaves the
// decision to the caller.
bool MapMenu::OnQuitRequest() {
  AnimatedWindow* quit = windowQuit.Get();
  if (!quit || quit->IsOpen()) return false;
  if (!IsWindowsMoving()) {
    ShowWindow(*quit);
  }
  return true;
}

void MapMenu::OnQuitYesButton() {
  if (GetWorld() && W().GetServices().quit) W().GetServices().quit();
}

// ---- The stack's hooks and the back key.

void MapMenu::OnFirstWindowOpening() {
  // The corner buttons slide away once for the whole stack and return in OnLastWindowClosed, so
  // windows opened on top of others do not move them again.
  for (auto& button : mapButtons)
    if (MapButton* b = button.Get()) b->HideButton();
}

void MapMenu::OnLastWindowClosed() {
  for (auto& button : mapButtons)
    if (MapButton* b = button.Get()) b->ShowButton();
}

// Handles one layer per press, from the top down: loading panel, popups, current window, then the
// quit window. It returns true on every path, and during loading the press is swallowed so that
// nothing opens or closes.
bool MapMenu::OnBack() {
  if (LoadingPanel* panel = loadingPanel.Get(); panel && panel->ActiveSelf()) return true;
  // The two popups that open outside the stack close first.
  for (AnimatedWindow* popup : {windowVideoReward.Get(), windowReward.Get()}) {
    if (!popup || !popup->IsActive()) continue;
    // A popup that is the stack's current window has to close through the stack to keep its record
    // right; one shown outside it is hidden directly.
    if (CurrentWindow() == popup)
      CloseCurrentWindow();
    else
      HideToTop(*popup);
    return true;
  }
  if (CurrentWindow()) {
    CloseCurrentWindow();
    return true;
  }
  OnQuitButton();
  return true;
}

}  // namespace velvoria
