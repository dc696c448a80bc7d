#include "game/ui/WindowResumeLevel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/Localisation.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kInk = Color::Rgb(0x1B1436);
constexpr Color kBody = Color::Rgb(0xDDE2FF);
constexpr Color kOnGold = Color::Rgb(0x3B2207);
constexpr engine::SpriteSlice kPanelSlice{80, 92, 80, 80, 1.0f};
constexpr engine::SpriteSlice kButtonSlice{60, 50, 60, 50, 1.0f};
constexpr engine::SpriteSlice kRibbonSlice{130, 0, 130, 0, 1.0f};
constexpr Vec2 kSize{900, 860};

engine::Image& AddPicture(engine::Node& parent, const char* name, const char* sprite, Vec2 size, Vec2 at) {
  auto& image = parent.AddChild<engine::Image>(name, sprite, size);
  image.SetLocalPosition(at);
  return image;
}

// A pill button with a localised word on it and the press animation.
engine::Button& AddWordButton(engine::Node& parent, const char* name, const char* sprite, const char* key,
                              Vec2 at, Color ink, std::function<void()> action) {
  constexpr Vec2 kButton{360, 140};
  engine::Button& button = AddAnimatedButton(parent, name, sprite, kButton, std::move(action));
  button.slice = kButtonSlice;
  button.SetLocalPosition(at);
  auto& word = button.AddChild<LocalisedLabel>("Label", key, Vec2{kButton.x - 60, kButton.y - 40});
  word.fontSize = 52;
  word.shrinkToFit = true;
  word.color = ink;
  word.SetLocalPosition({0, 4});
  if (ink != kOnGold) {
    word.outline = kInk;
    word.outlineWidth = 3;
  }
  return button;
}

}  // namespace

WindowResumeLevel::WindowResumeLevel() : AnimatedWindow("WindowResumeLevel", kSize) {
  auto& panel = AddPicture(*this, "Panel", "ui_panel", kSize, {0, 0});
  panel.slice = kPanelSlice;
  auto& ribbon = AddPicture(*this, "Ribbon", "ui_ribbon", {660, 150}, {0, kSize.y * 0.5f - 20});
  ribbon.slice = kRibbonSlice;
  title_ = &ribbon.AddChild<engine::Label>("Title", "", Vec2{420, 96});
  title_->fontSize = 64;
  title_->shrinkToFit = true;
  title_->color = kOnGold;
  title_->SetLocalPosition({0, 8});

  // The board waiting: a stone with a play badge at its foot.
  AddPicture(*this, "Stone", "stone_8", {230, 200}, {0, 175});
  auto& badge = AddPicture(*this, "Badge", "ui_button_round_gold", {100, 100}, {95, 115});
  AddPicture(badge, "Play", "ui_icon_play", {52, 52}, {3, 2});

  auto& question = AddChild<LocalisedLabel>("Question", kQuestionKey, Vec2{760, 250});
  question.fontSize = 46;
  question.minFontSize = 28;
  question.shrinkToFit = true;
  question.color = kBody;
  question.SetLocalPosition({0, -80});

  AddWordButton(*this, kNoButton, "ui_button_blue", "No", {-200, -320}, Color::White(),
                [this] { Answer(false); });
  AddWordButton(*this, kResumeButton, "ui_button_gold", "Resume", {200, -320}, kOnGold,
                [this] { Answer(true); });
  SetLevel(level_);
}

void WindowResumeLevel::SetLevel(int level) {
  level_ = level;
  title_->text = Localisation::GetString("Level") + " " + std::to_string(level);
}

void WindowResumeLevel::SetUp() {
  SetLevel(level_);  // in the language of the moment
}

void WindowResumeLevel::Answer(bool resume) {
  if (answered_ || IsMoving()) return;
  answered_ = true;
  if (onAnswer) onAnswer(resume);
}

}  // namespace velvoria
