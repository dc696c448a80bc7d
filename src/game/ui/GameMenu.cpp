#include "game/ui/GameMenu.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Camera.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/model/GameStore.h"
#include "game/model/LevelOptions.h"
#include "game/model/MapSceneOptions.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/LevelStartTarget.h"
#include "game/ui/LifesAndCoins.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MetaWindowParts.h"
#include "game/ui/MissionsUI.h"
#include "game/ui/WindowBoosterShop.h"
#include "game/ui/WindowLevelComplete.h"

namespace velvoria {

namespace {

using AdsMediator::AdsManager;

// The level that does not show interstitials on leaving it.
constexpr int kLevelWithoutAds = 12;
// Scene changes between two interstitials.
constexpr int kChangesPerInterstitial = 3;

// The level being played: the board's (a --level-file run plays a level that is not the one to play
// from the map), or the level to play while there is no board.
int PlayedLevel() {
  return GameBoard::Instance ? GameBoard::Instance->LevelNumber() : LevelOptions::Level();
}

}  // namespace

GameMenu* GameMenu::Instance = nullptr;

GameMenu::GameMenu() : SceneMenu("GameMenu") {}

// Kept in the store and not in a member, so the count outlasts this menu and adds up over scene
// changes.
int GameMenu::AdsCounter() {
  return GameStore::Active().ReadInt(StoreKeys::AdsCounter);
}

void GameMenu::SetAdsCounter(int count) {
  GameStore::Active().WriteInt(StoreKeys::AdsCounter, count);
}

// Hands the stack each window that the scene has filled in; empty references are skipped.
void GameMenu::HoldWindows() {
  for (auto* field : {&playWindow, &lifesShopWindow, &goldShopWindow, &boostersShopWindow,
                      &preLevelInfoWindow, &inGameInfoWindow, &windowLevelComplete, &windowPreFailed,
                      &windowLevelFailed, &windowOptions, &windowPreQuitMessage, &windowHelp}) {
    if (AnimatedWindow* window = field->Get()) HoldWindow(*window);
  }
}

// ---- Lifecycle

void GameMenu::Awake() {
  // A second menu removes itself without setting isInstance_, which Start and OnEnable check, so
  // it neither subscribes nor shows the dim.
  if (Instance && Instance != this) {
    Destroy();
    return;
  }
  Instance = this;
  isInstance_ = true;
}

void GameMenu::Start() {
  if (!isInstance_) return;
  StartRoutine(TargetBackgroundRoutine());
}

void GameMenu::OnEnable() {
  if (!isInstance_ || subscribed_) return;
  EventManager::LevelComplete.Subscribe(this, &GameMenu::OnLevelComplete);
  EventManager::LevelFailed.Subscribe(this, &GameMenu::OnLevelFailed);
  EventManager::NoMatches.Subscribe(this, &GameMenu::OnNoMatches);
  MissionTargets::Current = this;
  subscribed_ = true;
}

void GameMenu::OnDisable() {
  if (!subscribed_) return;
  EventManager::LevelComplete.Unsubscribe(this, &GameMenu::OnLevelComplete);
  EventManager::LevelFailed.Unsubscribe(this, &GameMenu::OnLevelFailed);
  EventManager::NoMatches.Unsubscribe(this, &GameMenu::OnNoMatches);
  // Cleared only while it still points here, so a menu that has taken over the mission targets
  // keeps them.
  if (MissionTargets::Current == this) MissionTargets::Current = nullptr;
  subscribed_ = false;
  // A menu that goes away during a pause must not leave the game's clock stopped.
  SetGameTimeScale(1.0f);
}

void GameMenu::OnDestroy() {
  // Does nothing if the menu was already disabled, since subscribed_ is false by then.
  OnDisable();
  if (Instance == this) Instance = nullptr;
}

engine::Routine GameMenu::TargetBackgroundRoutine() {
  // The board has started by the next frame; a level resumed after an interruption goes on without its
  // goal shown again (the banner leaves itself out too).
  co_await engine::NextFrame();
  if (GameBoard::Instance && GameBoard::Instance->Resuming()) co_return;
  if (UIBackground* dim = targetBackground.Get()) dim->Show();
  co_await engine::Wait(2.5);
  // The reference is resolved again because the dim may have gone during the wait.
  if (UIBackground* dim = targetBackground.Get()) dim->Hide();
}

// ---- Helpers

bool GameMenu::IsLevelStartShowing() const {
  const LevelStartTarget* banner = levelStartTarget.Get();
  return banner && banner->IsActive;
}

bool GameMenu::InterfaceBusy() const {
  if (changingScene_ || IsLevelStartShowing() || !OpenWindows().empty()) return true;
  const engine::UiNode* blocker = reycastBlocker.Get();
  return blocker && blocker->ActiveSelf();
}

// True only if the window is the current one after the request. An empty reference or another
// moving window gives false, and callers use that to leave out their side effects.
bool GameMenu::ShowWindowAccepted(engine::NodeRef<AnimatedWindow>& field) {
  AnimatedWindow* window = field.Get();
  if (!window || IsWindowsMoving()) return false;
  ShowWindow(*window);
  return CurrentWindow() == window;
}

bool GameMenu::IsWindowActive(const engine::NodeRef<AnimatedWindow>& window) const {
  const AnimatedWindow* w = window.Get();
  return w && w->IsActive();
}

// With no board the level counts as not ended.
bool GameMenu::LevelEnded() const {
  const GameBoard* board = GameBoard::Instance;
  return board && (board->State() == GameState::LEVEL_COMPLETE || board->State() == GameState::LEVEL_FAILED);
}

void GameMenu::SetGameTimeScale(float scale) {
  if (engine::World* world = GetWorld()) world->GetTime().SetTimeScale(scale);
}

void GameMenu::SetBlocker(bool active) {
  if (engine::UiNode* blocker = reycastBlocker.Get()) blocker->SetActive(active);
}

void GameMenu::ShowLifesAndCoins() {
  if (LifesAndCoins* panel = lifesAndCoins.Get()) panel->Show();
}

void GameMenu::HideLifesAndCoins() {
  if (LifesAndCoins* panel = lifesAndCoins.Get()) panel->Hide();
}

void GameMenu::SettleFailedLevel() {
  // A level ended before its first move was never started: it costs no life.
  const GameBoard* played = GameBoard::Instance;
  if (LifesManager* lifes = LifesManager::Instance; lifes && played && !played->FirstMove())
    lifes->OnLevelFailed();
  if (engine::AnalyticsSink* analytics = W().GetServices().analytics) analytics->LogLevelFail(PlayedLevel());
  if (GameBoard* board = GameBoard::Instance) board->AddQuestCount(QuestType::GetScorePoints, board->Score());
}

// These flags live outside the menu and would otherwise carry over into the next attempt.
void GameMenu::ClearPreLevelBoosters() {
  LevelOptions::LineDestroyerBooster = false;
  LevelOptions::CrossDestroyerBooster = false;
  LevelOptions::ColorBombBooster = false;
}

// ---- The stack's additions

void GameMenu::OnWindowRequestAccepted() {
  SetBlocker(true);
}

void GameMenu::OnLastWindowClosed() {
  // A shop opened over the out-of-moves window gives the player back to it: the board stays blocked
  // and the lives and gold stay in view.
  if (IsWindowActive(windowPreFailed)) return;
  SetBlocker(false);
  HideLifesAndCoins();
}

// The back key, in the order of its rules; the stack has already checked that no window moves and no
// button press plays.
bool GameMenu::OnBack() {
  if (IsLevelStartShowing()) return false;
  if (const LoadingPanel* panel = loadingPanel.Get(); panel && panel->ActiveInHierarchy()) return false;
  if (changingScene_) return false;
  if (IsWindowActive(windowPreFailed) && Stack().empty()) {
    OnClosePrefailedButton();
  } else if (IsWindowActive(windowOptions)) {
    OnClosePauseButton();
  } else if (IsWindowActive(preLevelInfoWindow) || IsWindowActive(inGameInfoWindow) ||
             IsWindowActive(goldShopWindow) || IsWindowActive(boostersShopWindow) ||
             IsWindowActive(lifesShopWindow) || IsWindowActive(windowHelp)) {
    CloseCurrentWindow();
  } else if (IsWindowActive(windowPreQuitMessage)) {
    OnQuitCloseButton();
  } else if (IsWindowActive(windowLevelComplete)) {
    OnCompleteCloseButton();
  } else if (IsWindowActive(windowLevelFailed)) {
    OnCloseLevelFailedButton();
  } else if (IsWindowActive(playWindow)) {
    OnClosePlayWindow();
  } else if (Stack().empty()) {
    OnPauseButton();
  } else {
    return false;
  }
  return true;
}

// ---- Pause and quit

// Game time stops and the board is blocked only when the pause window really opens: a request
// dropped because another window moves leaves the game running.
void GameMenu::OnPauseButton() {
  // Once the board is in LEVEL_COMPLETE or LEVEL_FAILED, a pause would get in the way of the
  // result windows.
  if (LevelEnded()) return;
  if (!ShowWindowAccepted(windowOptions)) return;
  SetGameTimeScale(0.0f);
  SetBlocker(true);
}

void GameMenu::OnClosePauseButton() {
  CloseCurrentWindow();
  SetGameTimeScale(1.0f);
  SetBlocker(false);
}

void GameMenu::OnQuitButton() {
  if (!windowPreQuitMessage) return;
  ShowLifesAndCoins();
  ShowWindowAccepted(windowPreQuitMessage);
}

void GameMenu::OnQuitCloseButton() {
  HideLifesAndCoins();
  CloseCurrentWindow();
}

void GameMenu::OnQuitOkButton() {
  if (changingScene_) return;
  GameBoard* board = GameBoard::Instance;
  if (board && !board->FirstMove()) {
    if (LifesManager* lifes = LifesManager::Instance) lifes->OnLevelFailed();
  }
  if (engine::AnalyticsSink* analytics = W().GetServices().analytics) analytics->LogLevelQuit(PlayedLevel());
  if (board) board->AddQuestCount(QuestType::GetScorePoints, board->Score());
  LoadSceneWithAds(SceneIndexes::Map);
}

// The life is taken only once the play window is really there: a dropped request would otherwise
// leave the player at the quit message with the life gone, and quitting then would take a second.
void GameMenu::OnQuitTryAgainButton() {
  if (!ShowWindowAccepted(playWindow)) return;
  const GameBoard* board = GameBoard::Instance;
  if (board && !board->FirstMove()) {
    if (LifesManager* lifes = LifesManager::Instance) lifes->OnLevelFailed();
  }
  ClearPreLevelBoosters();
}

void GameMenu::OnHelpButton() {
  ShowWindowAccepted(windowHelp);
}

// ---- Level complete

void GameMenu::OnLevelComplete(int score) {
  WindowLevelComplete::Score = score;
  if (engine::AnalyticsSink* analytics = W().GetServices().analytics)
    analytics->LogLevelComplete(PlayedLevel());
  // A tutorial level that has been won teaches nothing new on a replay.
  if (TutorialManager::IsInitialized()) TutorialManager::TutorialShowm(PlayedLevel());
  ShowWindowAccepted(windowLevelComplete);
}

void GameMenu::OnCompleteNextButton() {
  // Checked here as well as in LoadSceneWithAds, so that a press during another scene change does
  // not set ShowPlayWindow.
  if (changingScene_) return;
  MapSceneOptions::ShowPlayWindow = true;
  LoadSceneWithAds(SceneIndexes::Map);
}

void GameMenu::OnCompleteCloseButton() {
  LoadSceneWithAds(SceneIndexes::Map);
}

// ---- Level failed and the out-of-moves offer

void GameMenu::OnLevelFailed(IMissionInfo* missionInfo, int score) {
  (void)missionInfo;
  (void)score;
  ShowLifesAndCoins();
  const GameBoard* board = GameBoard::Instance;
  // Extra moves are offered once a level, and never on a board where no move can be made.
  if (board && (board->AdditionalMovesUsed() || board->NoMovePossible())) {
    SettleFailedLevel();
    ShowWindowAccepted(windowLevelFailed);
    return;
  }
  AnimatedWindow* offer = windowPreFailed.Get();
  if (!offer) return;
  SetBlocker(true);
  if (UIBackground* dim = preFailedBackground.Get()) dim->Show();
  offer->ShowWindow(WinAnimDirection::FROM_TOP);
}

// Leaves the blocker alone. The two paths that go on playing lower it themselves, while
// OnClosePrefailedButton keeps it because the level-failed window follows.
void GameMenu::HideWindowLevelPreFailed() {
  if (UIBackground* dim = preFailedBackground.Get()) dim->Hide();
  if (AnimatedWindow* offer = windowPreFailed.Get()) offer->HideWindow(WinAnimDirection::TO_BOTTOM);
}

// The three choices of the out-of-moves window act only while it is shown and in front, so a second
// press on a leaving window spends no second booster and grants no second set of moves, and a press
// while the booster shop is open over it opens no second shop.
bool GameMenu::IsPreFailedInFront() const {
  return IsWindowActive(windowPreFailed) && Stack().empty();
}

void GameMenu::OnAddBoosterButton() {
  if (!IsPreFailedInFront()) return;
  if (PlayerDataManager::AdditionalMoves() <= 0) {
    ShowBoosterShop(BoosterType::ADDITIONLA_MOVES);
    return;
  }
  CloseCurrentWindow();
  SetBlocker(false);
  HideWindowLevelPreFailed();
  HideLifesAndCoins();
  PlayerDataManager::SetAdditionalMoves(PlayerDataManager::AdditionalMoves() - 1);
  EventManager::OnAdditionalMovesUsed();
}

void GameMenu::OnWatchVideoButton() {
  if (!IsPreFailedInFront()) return;
  AdsManager* ads = AdsManager::Instance;
  if (!ads || !ads->IsRewardedVideoLoaded()) return;
  ads->ShowRewardedVideo([self = engine::NodeRef<GameMenu>(this)](bool watched) {
    GameMenu* menu = self.Get();
    if (!watched || !menu) return;
    menu->GrantVideoMoves();
  });
}

void GameMenu::GrantVideoMoves() {
  // Checked again because the offer may have been closed while the video ran; moves granted then
  // would reach a level already given up.
  if (!IsWindowActive(windowPreFailed)) return;
  if (engine::AnalyticsSink* analytics = W().GetServices().analytics)
    analytics->LogEvent("MovesVideoWatched");
  CloseAllWindows();
  SetBlocker(false);
  HideLifesAndCoins();
  HideWindowLevelPreFailed();
  EventManager::OnAddMovesVideoShowed();
}

void GameMenu::OnClosePrefailedButton() {
  if (!IsPreFailedInFront()) return;
  SettleFailedLevel();
  HideWindowLevelPreFailed();
  ShowWindowAccepted(windowLevelFailed);
}

// ---- Level-failed and play windows

void GameMenu::OnCloseLevelFailedButton() {
  SetGameTimeScale(1.0f);
  LoadSceneWithAds(SceneIndexes::Map);
}

void GameMenu::OnTryAgainButton() {
  ClearPreLevelBoosters();
  ShowWindowAccepted(playWindow);
}

void GameMenu::OnPlayButton() {
  // Time is restored before the branch, so it also runs when the lives shop opens and no scene is
  // loaded.
  SetGameTimeScale(1.0f);
  const LifesManager* lifes = LifesManager::Instance;
  // No lives opens the shop, one or more loads the level; without a lives manager the level loads
  // as well.
  if (lifes && lifes->Lifes() <= 0) {
    ShowWindowAccepted(lifesShopWindow);
    return;
  }
  LoadSceneWithAds(SceneIndexes::Game);
}

void GameMenu::OnClosePlayWindow() {
  SetGameTimeScale(1.0f);
  LoadSceneWithAds(SceneIndexes::Map);
}

// ---- Shops and info

void GameMenu::ShowBoosterShop(BoosterType type) {
  AnimatedWindow* shop = boostersShopWindow.Get();
  if (!shop) return;
  // The shop is one window: asked for again while it is open, it is not stacked a second time.
  const std::vector<AnimatedWindow*> stack = Stack();
  if (std::find(stack.begin(), stack.end(), shop) != stack.end()) return;
  if (!ShowWindowAccepted(boostersShopWindow)) return;
  WindowBoosterShop::SetBoosterType(type);
  ShowLifesAndCoins();
}

void GameMenu::ShowGoldShopWindow() {
  AdsManager* ads = AdsManager::Instance;
  // Without any ad service the shop gives its gold for a wait, so it opens without a video.
  if ((!ads || !ads->IsRewardedVideoLoaded()) && !MetaUi::WithoutAds()) return;
  ShowWindowAccepted(goldShopWindow);
}

void GameMenu::ShowLifeShopWindow() {
  ShowWindowAccepted(lifesShopWindow);
}

void GameMenu::ShowPreLevelBoosterInfo() {
  ShowWindowAccepted(preLevelInfoWindow);
}

void GameMenu::ShowInGameBoosterInfo() {
  if (LevelEnded()) return;
  ShowWindowAccepted(inGameInfoWindow);
}

void GameMenu::OnCloseBossterInfoButton() {
  CloseCurrentWindow();
}

// ---- Dead board

void GameMenu::OnNoMatches() {
  // A further dead board while the text shows restarts its 1.5 s, so the earlier routine cannot
  // hide it too soon.
  if (noMatches_.id) StopRoutine(noMatches_);
  noMatches_ = StartRoutine(NoMatchesRoutine());
}

engine::Routine GameMenu::NoMatchesRoutine() {
  if (engine::Node* text = noMatchesText.Get()) text->SetActive(true);
  co_await engine::Wait(1.5);
  if (engine::Node* text = noMatchesText.Get()) text->SetActive(false);
  // Forgets the finished routine, so the next event does not try to stop it.
  noMatches_ = {};
}

// ---- Scene change with ads

void GameMenu::LoadSceneWithAds(int sceneIndex) {
  // The first request wins. A double tap neither starts a second load nor counts twice towards the
  // next advert.
  if (changingScene_) return;
  changingScene_ = true;
  StartRoutine(SceneChange(sceneIndex));
}

engine::Routine GameMenu::SceneChange(int sceneIndex) {
  // A level left from the pause window still has a time scale of 0, which must not last into the
  // wait below or the next scene.
  SetGameTimeScale(1.0f);
  // Shown without an operation at first, so the panel covers the wait and the advert; LoadNow
  // passes it the real one.
  if (LoadingPanel* panel = loadingPanel.Get()) panel->ShowLoadingPanel(nullptr);
  const int counter = AdsCounter() + 1;
  SetAdsCounter(counter);
  AdsManager* ads = AdsManager::Instance;
  // From a stored 0, the first two changes make 1 and 2 and load at once; the third makes 3 and
  // may show an advert. If none is ready the count is not reset, so the next change makes 4 and
  // tries again.
  if (LevelOptions::Level() == kLevelWithoutAds || counter < kChangesPerInterstitial || !ads ||
      !ads->IsVideoLoaded()) {
    LoadNow(sceneIndex);
    co_return;
  }
  co_await engine::Wait(0.4);
  // The advert may have gone in the meantime; its callback would never come, so the scene loads now.
  ads = AdsManager::Instance;
  if (!ads || !ads->IsVideoLoaded()) {
    LoadNow(sceneIndex);
    co_return;
  }
  // Reset only when an advert is really about to show, so the earlier exits keep the count.
  SetAdsCounter(0);
  // The load waits for the advert's callback; the reference makes that callback harmless if the
  // menu has gone by then.
  ads->ShowVideo([self = engine::NodeRef<GameMenu>(this), sceneIndex] {
    if (GameMenu* menu = self.Get()) menu->LoadNow(sceneIndex);
  });
}

// The last step of every scene change, whether or not an advert came first; the music stops here
// so that it does not play on into the load.
void GameMenu::LoadNow(int sceneIndex) {
  if (SoundManager* sound = SoundManager::Instance) sound->StopMusic();
  engine::SceneManager& scenes = W().Scenes();
  // A build without the asked-for scene goes to the start screen rather than stay on the loading
  // panel for good.
  if (!scenes.HasScene(sceneIndex)) sceneIndex = SceneIndexes::Start;
  auto operation = scenes.LoadSceneAsync(sceneIndex);
  if (LoadingPanel* panel = loadingPanel.Get(); panel && operation) panel->ShowLoadingPanel(operation);
}

// ---- Flight targets

engine::Vec2 GameMenu::ViewTopCentre() const {
  const engine::Camera* camera = GetWorld() ? W().GetServices().camera : nullptr;
  return camera ? engine::Vec2{0.0f, camera->WorldHalfExtent().y} : engine::Vec2{0.0f, 7.2f};
}

// Like the two lookups below, falls back to the top of the view when there is no missions panel,
// so a flying item still has somewhere to go.
engine::Vec2 GameMenu::GetSingleTargetPosition() const {
  const MissionsUI* missions = missionsUI.Get();
  return missions ? missions->GetSingleTargetPosition() : ViewTopCentre();
}

engine::Vec2 GameMenu::GetCollectItemsPosition(ItemType itemType) const {
  const MissionsUI* missions = missionsUI.Get();
  return missions ? missions->GetCollectItemsPosition(itemType) : ViewTopCentre();
}

engine::Vec2 GameMenu::GetCollectStonePosition(int stoneNumber) const {
  const MissionsUI* missions = missionsUI.Get();
  return missions ? missions->GetCollectStonePosition(stoneNumber) : ViewTopCentre();
}

}  // namespace velvoria
