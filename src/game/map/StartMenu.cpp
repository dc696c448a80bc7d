/*
 * Routes the title screen's input. A play press runs through OnPlayButton() and PlayOn() to
 * LoadScene(), which stops the music and hands the asynchronous load to the loading panel. Play
 * and back both ask Loading() first, so a second press cannot start another scene change.
 */
#include "game/map/StartMenu.h"

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/model/LevelOptions.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/SoundManager.h"

namespace velvoria {

void StartMenu::OnPlayButton() {
  if (Loading()) return;
  PlayOn();
}

void StartMenu::PlayOn() {
  if (PlayerDataManager::LastOpenLevel() == 1) {
    // These options are static, so a booster left on from an earlier level would otherwise carry
    // over into level 1.
    LevelOptions::SetLevel(1);
    LevelOptions::LineDestroyerBooster = false;
    LevelOptions::CrossDestroyerBooster = false;
    LevelOptions::ColorBombBooster = false;
    LoadScene(SceneIndexes::Game);
  } else {
    LoadScene(SceneIndexes::Map);
  }
}

void StartMenu::LoadScene(int scene) {
  if (SoundManager* sound = SoundManager::Instance) sound->StopMusic();
  auto operation = W().Scenes().LoadSceneAsync(scene);
  if (LoadingPanel* panel = loadingPanel.Get()) panel->ShowLoadingPanel(operation);
}

bool StartMenu::Loading() const {
  const LoadingPanel* panel = loadingPanel.Get();
  return (panel && panel->ActiveSelf()) || (GetWorld() && W().Scenes().Loading());
}

void StartMenu::OnFBInfoButton() {
  if (AnimatedWindow* window = windowFacebookInfo.Get()) ShowWindow(*window);
}

void StartMenu::OnQuitOkBatton() {
  if (GetWorld() && W().GetServices().quit) W().GetServices().quit();
}

bool StartMenu::OnQuitRequest() {
  AnimatedWindow* quit = windowQuit.Get();
  if (!quit || quit->IsOpen()) return false;
  // A moving window delays the quit window, yet the request still counts as taken.
  if (!IsWindowsMoving()) ShowWindow(*quit);
  return true;
}

bool StartMenu::OnBack() {
  // The key is swallowed during a load, so no window opens over the loading panel.
  if (Loading()) return true;
  if (CurrentWindow()) {
    CloseCurrentWindow();
    return true;
  }
  if (AnimatedWindow* quit = windowQuit.Get()) ShowWindow(*quit);
  return true;
}

}  // namespace velvoria
