#pragma once
// The title screen's controller: its play button leads to the map, or straight into level 1 while the
// player has not passed it; every scene change goes through the loading panel. It keeps the screen's
// small window stack (the quit window and the social-info window, of which only the quit window counts
// as moving) and answers the back key: the open window closes, or the quit window opens.

#include "engine/core/NodeRef.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/SceneMenu.h"

namespace velvoria {

class StartMenu : public SceneMenu {
 public:
  StartMenu() : SceneMenu("StartMenu") {}

  engine::NodeRef<LoadingPanel> loadingPanel;
  engine::NodeRef<AnimatedWindow> windowFacebookInfo;
  engine::NodeRef<AnimatedWindow> windowQuit;

  // The play button. Offers that come before play (a level to resume) go here, ahead of PlayOn().
  void OnPlayButton();
  // Where play leads: level 1 at once on a fresh start, the map otherwise.
  void PlayOn();
  void LoadScene(int scene);
  void OnFBInfoButton();
  void OnFacebookButton() {}
  void OnFBLoginLogoutButton() {}
  void OnQuitOkBatton();
  void OnQuitNobutton() { CloseCurrentWindow(); }
  bool Loading() const;
  bool OnQuitRequest() override;

 protected:
  bool OnBack() override;
};

}  // namespace velvoria
