#pragma once
// The screen controller of the game scene: it stands between the board and the player. It hears the
// end of the level and a dead board on the event bus, opens and closes the scene's windows through its
// window stack, stops game time while the pause window is open, answers the back key, and makes every
// scene change out of the game scene through one routine that shows an interstitial on every third
// change. The booster bar, the play window, the shops and the level windows call its operations; the
// board's flying collectables ask it where their mission counter sits. One per game scene (Instance).
//
// Every window field may still be empty: an operation whose window is missing is skipped.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/NodeRef.h"
#include "engine/core/SceneManager.h"
#include "game/model/Enums.h"
#include "game/model/IMissionInfo.h"
#include "game/model/MissionTargets.h"
#include "game/ui/SceneMenu.h"

namespace velvoria {

class LevelStartTarget;
class LoadingPanel;
class MissionsUI;
class LifesAndCoins;

class GameMenu : public SceneMenu, public MissionTargets {
 public:
  // The living game menu, or null.
  static GameMenu* Instance;

  GameMenu();

  // ---- Scene values, set when the scene is built (BuildGameWindows). `background` (the dimmer behind
  // stacked windows) is the stack's own field.
  engine::NodeRef<UIBackground> preFailedBackground;  // behind the out-of-moves window
  engine::NodeRef<UIBackground> targetBackground;     // behind the level-start banner
  engine::NodeRef<engine::UiNode> reycastBlocker;     // when active, no touch reaches the board
  engine::NodeRef<engine::Node> noMatchesText;        // "no more merges", shown for 1.5 s
  engine::NodeRef<LoadingPanel> loadingPanel;         // shows the progress of every scene change
  engine::NodeRef<LifesAndCoins> lifesAndCoins;
  engine::NodeRef<AnimatedWindow> playWindow;
  engine::NodeRef<AnimatedWindow> lifesShopWindow;
  engine::NodeRef<AnimatedWindow> goldShopWindow;
  engine::NodeRef<AnimatedWindow> boostersShopWindow;
  engine::NodeRef<AnimatedWindow> preLevelInfoWindow;
  engine::NodeRef<AnimatedWindow> inGameInfoWindow;
  engine::NodeRef<AnimatedWindow> windowLevelComplete;
  engine::NodeRef<AnimatedWindow> windowPreFailed;
  engine::NodeRef<AnimatedWindow> windowLevelFailed;
  engine::NodeRef<AnimatedWindow> windowOptions;  // the pause window
  engine::NodeRef<AnimatedWindow> windowPreQuitMessage;
  engine::NodeRef<AnimatedWindow> windowHelp;
  engine::NodeRef<LevelStartTarget> levelStartTarget;
  engine::NodeRef<MissionsUI> missionsUI;

  // Holds every window field that is set, so that the stack counts it when it asks whether a window
  // moves. The scene calls it once its windows are assigned.
  void HoldWindows();

  // Scene changes since the last interstitial (stored under "AdsCounter").
  static int AdsCounter();
  static void SetAdsCounter(int count);

  // ---- Operations bound to controls or called by other parts of the game.
  void OnPauseButton();
  void OnClosePauseButton();
  void OnQuitButton();
  void OnHelpButton();
  void OnQuitCloseButton();
  void OnQuitOkButton();
  void OnQuitTryAgainButton();
  void OnCompleteNextButton();
  void OnCompleteCloseButton();
  void OnWatchVideoButton();
  void OnClosePrefailedButton();
  void OnAddBoosterButton();
  void OnCloseLevelFailedButton();
  void OnTryAgainButton();
  void OnPlayButton();
  void OnClosePlayWindow();
  void ShowPreLevelBoosterInfo();
  void ShowInGameBoosterInfo();
  void OnCloseBossterInfoButton();
  void ShowGoldShopWindow();
  void ShowLifeShopWindow();
  void ShowBoosterShop(BoosterType type);
  // The out-of-moves window leaves downwards with its own dimmer.
  void HideWindowLevelPreFailed();

  // Every scene change out of the game scene: an interstitial on every third change when one is ready
  // (never while level 12 is played). A second change asked for while one is under way is ignored.
  void LoadSceneWithAds(int sceneIndex);
  bool IsChangingScene() const { return changingScene_; }
  // The level-start banner is on screen (touches and the back key wait for it).
  bool IsLevelStartShowing() const;
  // Something open over the board takes the interface's presses (a window, the level-start banner, a
  // scene change); otherwise a press on the bars leaves a selected booster (the board asks).
  bool InterfaceBusy() const;

  // ---- Where flying collectables land (forwarded to the mission display), in world space.
  engine::Vec2 GetSingleTargetPosition() const override;
  engine::Vec2 GetCollectItemsPosition(ItemType itemType) const override;
  engine::Vec2 GetCollectStonePosition(int stoneNumber) const override;

  // ---- Lifecycle: the first menu of a scene becomes Instance and starts the target background; a
  // later one removes itself. While enabled it hears the level's end and a dead board.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  void OnWindowRequestAccepted() override;
  void OnLastWindowClosed() override;
  bool OnBack() override;

 private:
  // Event handlers.
  void OnLevelComplete(int score);
  void OnLevelFailed(IMissionInfo* missionInfo, int score);
  void OnNoMatches();

  // Shows `window` through the stack; true when the request was taken (no window was moving).
  bool ShowWindowAccepted(engine::NodeRef<AnimatedWindow>& window);
  bool IsWindowActive(const engine::NodeRef<AnimatedWindow>& window) const;
  // The out-of-moves window is shown with no stacked window over it.
  bool IsPreFailedInFront() const;
  // The board has ended its level (won or lost).
  bool LevelEnded() const;
  void SetGameTimeScale(float scale);
  void SetBlocker(bool active);
  void ShowLifesAndCoins();
  void HideLifesAndCoins();
  // The life, the quest count and the analytics event of a level given up or lost.
  void SettleFailedLevel();
  void ClearPreLevelBoosters();
  void GrantVideoMoves();
  engine::Vec2 ViewTopCentre() const;

  engine::Routine TargetBackgroundRoutine();
  engine::Routine NoMatchesRoutine();
  engine::Routine SceneChange(int sceneIndex);
  void LoadNow(int sceneIndex);

  bool isInstance_ = false;
  bool subscribed_ = false;
  bool changingScene_ = false;
  engine::RoutineHandle noMatches_{};
};

}  // namespace velvoria
