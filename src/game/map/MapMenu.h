#pragma once
// The map scene's controller: its window stack (opening the first window slides the map's corner
// buttons away, closing the last brings them back), every map button's and window's request, the back
// key, and the window that opens on its own when the map opens, chosen from the player's progress and
// what the last level left in MapSceneOptions. One per opening of the map scene (Instance); a second
// one destroys itself.
//
// Every window is a field that may stay empty: a request for an empty window is skipped, and an
// automatic window whose field is empty is passed over (its flag stays unwritten, so it still opens
// once it exists). The map scene fills the fields in BuildMapWindows (MapScene.cpp).

#include <functional>
#include <vector>

#include "engine/core/NodeRef.h"
#include "game/daily/DailyDate.h"
#include "game/map/Map.h"
#include "game/map/MapButton.h"
#include "game/model/MapInfo.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/PlayWindow.h"
#include "game/ui/SceneMenu.h"

namespace velvoria {

class MapMenu : public SceneMenu {
 public:
  MapMenu();

  static inline MapMenu* Instance = nullptr;
  static constexpr float awatarMoveTime = 1.0f;
  // The level from which the quest window opens on its own.
  static constexpr int kQuestsUnlockLevel = 8;

  engine::NodeRef<Map> map;
  engine::NodeRef<LoadingPanel> loadingPanel;
  engine::NodeRef<engine::Node> starsRewardButton;
  engine::NodeRef<engine::Node> vieoRewardButton;
  std::vector<engine::NodeRef<MapButton>> mapButtons;
  MapInfo mapInfo;  // "ScriptableObjects/MapInfo1", set by the scene

  // The windows.
  engine::NodeRef<PlayWindow> windowPlay;
  engine::NodeRef<AnimatedWindow> windowLifesShop;
  engine::NodeRef<AnimatedWindow> windowGoldShop;
  engine::NodeRef<AnimatedWindow> windowBoostersShop;
  engine::NodeRef<AnimatedWindow> windowBoosterInfo;
  engine::NodeRef<AnimatedWindow> windowBag;
  engine::NodeRef<AnimatedWindow> windowStarsReward;
  engine::NodeRef<AnimatedWindow> windowReward;
  engine::NodeRef<AnimatedWindow> windowVideoRewards;
  engine::NodeRef<AnimatedWindow> windowVideoReward;
  engine::NodeRef<AnimatedWindow> windowQuests;
  engine::NodeRef<AnimatedWindow> windowGameComlete;
  engine::NodeRef<AnimatedWindow> windowOptions;
  engine::NodeRef<AnimatedWindow> windowRate;
  engine::NodeRef<AnimatedWindow> windowHelp;
  engine::NodeRef<AnimatedWindow> windowFacebook;
  engine::NodeRef<AnimatedWindow> windowFacebookInfo;
  engine::NodeRef<AnimatedWindow> windowQuit;

  // Map buttons and window requests.
  void OnLevelButton(int level);
  // The daily-level button with the day's level ready: the play window of that day's level.
  void OnDailyLevelButton(const DailyDate& date);
  void OnLifesShopButton();
  void ShowLifesShop();
  void ShowPlayWindow();
  void ShowGoldShop();
  void ShowBoostesShow(BoosterType type);
  void OnStarsRewardButton();
  void OnDailyRewadButton();
  void OnRateButton();
  void OnOptionButton();
  void OnFacebookInfoButton();
  void OnBoosterInfoButton();
  void OnHelpButton();
  void OnBagButton();
  void OnQuitButton();
  void OnFacebookButton() {}
  void OnFBLoginLogoutButton() {}
  void OnQuestsButton();
  void OnQuestsPlayeButton();
  void OnClaimStarsRewardButton();
  void OnPlayButton();
  void LoadScene(int scene);
  void OnQuitYesButton();
  // Shows a window that may be missing (skipped then).
  void ShowWindowIfAny(AnimatedWindow* window);

  // Refreshes the stars-reward button from the claimed steps and the stars on the map.
  void RefreshStarsRewardButton();

  // The automatic window chosen at the start (tests and tools): the window, or null for none.
  AnimatedWindow* AutomaticWindow() const { return automatic_.Get(); }

  bool OnQuitRequest() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  void OnFirstWindowOpening() override;
  void OnLastWindowClosed() override;
  bool OnBack() override;

 private:
  void ChooseAutomaticWindow();
  void OpenLater(AnimatedWindow* window, float delay, std::function<void()> beforeShow = {});
  engine::Routine ShowAfter(engine::NodeRef<AnimatedWindow> window, float delay,
                            std::function<void()> beforeShow);
  engine::Routine PlayAfterQuests();
  bool isInstance_ = false;
  bool questsPlayPending_ = false;
  engine::NodeRef<AnimatedWindow> automatic_;
};

}  // namespace velvoria
