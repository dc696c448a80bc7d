/*
 * Builds the options window and ties its controls to SoundManager and PlayOptions, which hold the
 * values; the window itself only mirrors them. SetUp copies the current values into the controls
 * at each showing, and the handlers write the player's changes back. Setting a slider from code
 * raises the same event as a drag, so the two enable flags mute the slider handlers until Update
 * lifts them in a later frame. Close, help and quit are only passed on as events for the scene to
 * bind.
 */
#include "game/ui/WindowOptions.h"

#include "engine/core/World.h"
#include "engine/platform/Browser.h"
#include "game/model/PlayOptions.h"
#include "game/services/GameLinks.h"
#include "game/services/SoundManager.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using engine::Color;
using engine::Vec2;
using namespace ui;

namespace {

// Both tables run parallel to PlayOptions::kSpeeds and speedButtons: one index means the same
// speed in all four, so their order must change together.
constexpr const char* kSpeedNames[] = {"Speed1x", "Speed15x", "Speed2x"};
constexpr const char* kSpeedWords[] = {"1\u00D7", "1.5\u00D7", "2\u00D7"};

// A round switch icon that takes clicks without the press animation: its own handler plays the click,
// after the switch, so switching effects off is silent.
engine::Image& AddSwitchIcon(engine::Node& row, const std::string& name, Vec2 at,
                             std::function<void()> click) {
  auto& button = row.AddChild<engine::Button>(name, "ui_button_round", Vec2{112, 112});
  button.SetLocalPosition(at);
  button.onClick.Add(std::move(click));
  // The icon gets its picture later, from SoundSetUp or MusicSetUp.
  return AddImage(button, "Icon", "", Vec2{64, 64}, {0, 3});
}

}  // namespace

WindowOptions::WindowOptions() : AnimatedWindow("Options", {920, 1640}) {
  privacyUrl = std::string(GameLinks::kPrivacyPolicyUrl);
  // The event is invoked at the click, not copied here, so the scene can bind it after the window
  // is built.
  AddFrame(*this, "Options", [this] { onCloseButton.Invoke(); });

  // Sound and music: the switch icon at the left of its row, the slider at its right.
  const Vec2 row{800, 140};
  auto& sound = AddRow(*this, "SoundRow", "Sound", row, {0, 610});
  soundImage = &AddSwitchIcon(sound, "SoundButton", {40, 0}, [this] { OnSoundButton(); });
  soundSlider = &AddSlider(sound, "SoundSlider", 250, {245, 0}, 0.0f);
  soundSlider->onValueChanged.Add([this](float) { OnSoundSlider(); });
  auto& music = AddRow(*this, "MusicRow", "Music", row, {0, 455});
  musicImage = &AddSwitchIcon(music, "MusicButton", {40, 0}, [this] { OnMusicButton(); });
  musicSlider = &AddSlider(music, "MusicSlider", 250, {245, 0}, 0.0f);
  musicSlider->onValueChanged.Add([this](float) { OnMusicSlider(); });

  // Animation speed: three choices, the chosen one gold.
  auto& speed = AddRow(*this, "SpeedRow", "AnimationSpeed", row, {0, 300});
  // The buttons stand at x = 72, 202 and 332. Each is 122 wide, which leaves gaps of 8 and ends
  // the last at 393, inside the row's half width of 400.
  for (int i = 0; i < 3; ++i) {
    const float value = PlayOptions::kSpeeds[i];
    auto& button = AddBareButton(speed, kSpeedNames[i], "ui_button_blue", {122, 96}, {72.0f + 130.0f * i, 0},
                                 [this, value] { OnSpeedButton(value); });
    auto& word = AddPlainText(button, "Label", {110, 68}, {0, 3}, 44, Color::White());
    word.text = kSpeedWords[i];
    word.outline = kInk;
    word.outlineWidth = 2;
    speedButtons[i] = &button;
  }
  auto& motion = AddRow(*this, "ReducedMotionRow", "ReducedMotion", row, {0, 145});
  // The starting positions of this switch and the hints switch hold only until SetUp reads
  // PlayOptions.
  reducedMotionSwitch = &AddSwitch(motion, "ReducedMotionSwitch", {290, 0}, false);
  reducedMotionSwitch->onValueChanged.Add([this](bool on) { OnReducedMotionSwitch(on); });
  auto& hints = AddRow(*this, "HintsRow", "Hints", row, {0, -10});
  hintsSwitch = &AddSwitch(hints, "HintsSwitch", {290, 0}, true);
  hintsSwitch->onValueChanged.Add([this](bool on) { OnHintsSwitch(on); });
  // The rows' words leave room for the controls.
  for (engine::Image* r : {&speed, &motion, &hints})
    if (auto* label = r->FindChildOfType<LocalisedLabel>()) label->size.x = 330;

  auto& privacy = AddPillButton(*this, "PrivacyButton", "ui_button_blue", "PrivacyPolicy", {620, 120},
                                {0, -180}, [this] { OnPrivacyButton(); });
  // The words make room for the link's icon at the right end.
  if (auto* words = privacy.FindChildOfType<LocalisedLabel>()) {
    // The words now span -260 to 200, clear of the icon, which begins at 250 - 28 = 222. At the
    // pill's usual 620 - 60 = 560 they would run under it.
    words->size.x = 460;
    words->SetLocalPosition({-30, 4});
  }
  AddImage(privacy, "Link", "ui_icon_link", {56, 56}, {250, 4});

  AddPillButton(*this, "OptionsHelp", "ui_button_blue", "HowToPlay", {380, 140}, {-205, -380},
                [this] { onHelpButton.Invoke(); });
  quitButton_ = &AddPillButton(*this, "OptionsQuit", "ui_button_blue", "Quit", {380, 140}, {205, -380},
                               [this] { onQuitButton.Invoke(); });
  resumeButton_ = &AddPillButton(*this, "OptionsResume", "ui_button_green", "OK", {440, 150}, {0, -610},
                                 [this] { onCloseButton.Invoke(); });
  // Has to come last, as it uses the quit and resume buttons and looks for the help button among
  // their siblings.
  ShowLevelButtons(false);
}

// The help button is not kept in a member, so it is found by its name among the children of quit's
// parent, which is what the `help` pointer holds. The name must match the one given in the
// constructor.
void WindowOptions::ShowLevelButtons(bool shown) {
  quitButton_->SetActive(shown);
  // In a level the window is the pause: its button resumes the game.
  if (auto* word = resumeButton_->FindChildOfType<LocalisedLabel>()) word->SetKey(shown ? "Resume" : "OK");
  // Without quit, help sits alone in the middle.
  if (engine::Node* help = quitButton_->Parent())
    for (std::size_t i = 0; i < help->ChildCount(); ++i)
      if (help->Child(i).Name() == "OptionsHelp")
        help->Child(i).SetLocalPosition({shown ? -205.0f : 0.0f, -380.0f});
}

void WindowOptions::SetUp() {
  // Update compares against this frame to keep the sliders off for the rest of it. Without a world
  // there are no frames to count, and Update enables them at once.
  setUpFrame_ = GetWorld() ? W().GetTime().FrameCount() : 0;
  SoundSetUp();
  MusicSetUp();
  ShowSpeed();
  // Set without notifying, so that showing the stored values does not write them back through the
  // handlers.
  reducedMotionSwitch->SetIsOnWithoutNotify(PlayOptions::ReducedMotion());
  hintsSwitch->SetIsOnWithoutNotify(PlayOptions::HintsOn());
}

void WindowOptions::SoundSetUp() {
  // Also run after each press of the switch, not only at set-up. Without a SoundManager the sound
  // shows as off. The icon reads on only if the switch is on and the volume is above zero.
  SoundManager* sound = SoundManager::Instance;
  const bool on = sound && sound->SoundOn();
  const float volume = sound ? sound->SoundVolume() : 0.0f;
  soundImage->sprite = on && volume > 0.0f ? soundOnSpr : soundOffSpr;
  // Must be cleared before SetValue. Otherwise switching off at volume 0.8 would move the slider
  // to 0, and OnSoundSlider would store volume 0 and switch the sound back on.
  soundSliderEnable = false;
  soundSlider->interactable = false;
  // Raises the slider's change, which the cleared flag ignores.
  soundSlider->SetValue(on ? volume : 0.0f);
}

// Works as SoundSetUp does, with its own flag, so pressing one switch leaves the other slider
// usable.
void WindowOptions::MusicSetUp() {
  SoundManager* sound = SoundManager::Instance;
  const bool on = sound && sound->MusicOn();
  const float volume = sound ? sound->MusicVolume() : 0.0f;
  musicImage->sprite = on && volume > 0.0f ? musicOnSpr : musicOffSpr;
  musicSliderEnable = false;
  musicSlider->interactable = false;
  musicSlider->SetValue(on ? volume : 0.0f);
}

void WindowOptions::Update() {
  AnimatedWindow::Update();
  // A set-up in frame 100 keeps the sliders off through frame 100 and frees them in 101. A switch
  // pressed later clears its flag but leaves setUpFrame_ alone, so the next Update frees that
  // slider.
  if (GetWorld() && W().GetTime().FrameCount() <= setUpFrame_) return;
  if (!soundSliderEnable) {
    soundSliderEnable = true;
    soundSlider->interactable = true;
  }
  if (!musicSliderEnable) {
    musicSliderEnable = true;
    musicSlider->interactable = true;
  }
}

// Flips the switch and writes no volume. SoundSetUp then shows the slider at 0 when off, and at
// the manager's volume when on again.
void WindowOptions::OnSoundButton() {
  SoundManager* sound = SoundManager::Instance;
  if (!sound) return;
  sound->SetSoundOn(!sound->SoundOn());
  sound->PlaySound(sound->buttonClick);
  SoundSetUp();
}

void WindowOptions::OnMusicButton() {
  SoundManager* sound = SoundManager::Instance;
  if (!sound) return;
  sound->SetMusicOn(!sound->MusicOn());
  // The click is a sound effect, so it depends on the sound switch and not on the music just
  // toggled.
  sound->PlaySound(sound->buttonClick);
  MusicSetUp();
}

void WindowOptions::OnSoundSlider() {
  SoundManager* sound = SoundManager::Instance;
  // Passes only the player's own changes; those raised by SoundSetUp arrive with the flag cleared.
  if (!soundSliderEnable || !sound) return;
  sound->SetSoundVolume(soundSlider->Value());
  // Moving the slider switches the sound on even if it was off. Dragged to 0 it stays on, and only
  // the icon shows it as off.
  sound->SetSoundOn(true);
  soundImage->sprite = sound->SoundVolume() > 0.0f ? soundOnSpr : soundOffSpr;
}

void WindowOptions::OnMusicSlider() {
  SoundManager* sound = SoundManager::Instance;
  if (!musicSliderEnable || !sound) return;
  sound->SetMusicVolume(musicSlider->Value());
  sound->SetMusicOn(true);
  musicImage->sprite = sound->MusicVolume() > 0.0f ? musicOnSpr : musicOffSpr;
}

void WindowOptions::OnPrivacyButton() {
  // Without a world or a device service the press does nothing.
  if (engine::DeviceServices* device = GetWorld() ? W().GetServices().device : nullptr)
    device->OpenUrl(privacyUrl);
}

void WindowOptions::OnSpeedButton(float speed) {
  PlayOptions::SetAnimationSpeed(speed);
  ShowSpeed();
}

void WindowOptions::ShowSpeed() {
  const float chosen = PlayOptions::AnimationSpeed();
  // The comparison is exact, which works while PlayOptions returns the very value taken from
  // kSpeeds. Any other speed leaves all three buttons blue.
  for (int i = 0; i < 3; ++i)
    speedButtons[i]->sprite = PlayOptions::kSpeeds[i] == chosen ? "ui_button_gold" : "ui_button_blue";
}

// Reached by the player's change only, as SetUp moves the switch without notifying; the same holds
// for the hints.
void WindowOptions::OnReducedMotionSwitch(bool reduced) {
  PlayOptions::SetReducedMotion(reduced);
}

void WindowOptions::OnHintsSwitch(bool on) {
  PlayOptions::SetHintsOn(on);
}

}  // namespace velvoria
