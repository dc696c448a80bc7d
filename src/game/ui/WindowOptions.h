#pragma once
// The options window: the map's options and, in the game scene, the pause window (the game screen stops
// game time while it is open). Sound and music each have a switch icon and a volume slider, kept by the
// sound manager in the settings store; the animation speed (1x, 1.5x, 2x), reduced motion and hints are
// kept by PlayOptions; a link opens the privacy policy in the browser. In the game scene it also offers
// help and leaving the level. Its buttons' operations beyond its own are bound by the scene.

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowOptions : public AnimatedWindow {
 public:
  WindowOptions();
  std::string_view ClassName() const override { return "WindowOptions"; }

  // Bound by the scene: the close and OK buttons (GameMenu's OnClosePauseButton, the map menu's
  // CloseCurrentWindow), help (OnHelpButton) and quit (GameMenu's OnQuitButton).
  engine::UiEvent<> onCloseButton;
  engine::UiEvent<> onHelpButton;
  engine::UiEvent<> onQuitButton;
  // The game scene's pause: the quit button shows and OK reads "Resume".
  void ShowLevelButtons(bool shown);

  // The bound operations of the controls.
  void OnSoundButton();
  void OnMusicButton();
  void OnSoundSlider();
  void OnMusicSlider();
  void OnPrivacyButton();
  void OnSpeedButton(float speed);
  void OnReducedMotionSwitch(bool reduced);
  void OnHintsSwitch(bool on);

  // The contents.
  engine::Image* soundImage = nullptr;
  engine::Image* musicImage = nullptr;
  std::string soundOnSpr = "ui_icon_sound_on";
  std::string soundOffSpr = "ui_icon_sound_off";
  std::string musicOnSpr = "ui_icon_music_on";
  std::string musicOffSpr = "ui_icon_music_off";
  engine::Slider* soundSlider = nullptr;
  engine::Slider* musicSlider = nullptr;
  bool soundSliderEnable = true;
  bool musicSliderEnable = true;
  std::string privacyUrl;  // the game's privacy-policy page (GameLinks)
  std::array<engine::Button*, 3> speedButtons{};
  engine::Toggle* reducedMotionSwitch = nullptr;
  engine::Toggle* hintsSwitch = nullptr;

  // Turns the sliders back on the frame after the set-up.
  void Update() override;

 protected:
  void SetUp() override;

 private:
  void SoundSetUp();
  void MusicSetUp();
  void ShowSpeed();

  engine::Button* quitButton_ = nullptr;
  engine::Button* resumeButton_ = nullptr;
  std::int64_t setUpFrame_ = -1;
};

}  // namespace velvoria
