/*
 * Lays out one row with a star, the average, the ratings count and a reset button, and runs the
 * two-press reset. Enable picks the level and disarms the button; a reset then acts on that stored
 * level. Both end in ShowTexts, which reads the rating store afresh, so the panel keeps no copy of
 * the figures.
 */
#include "game/ui/HardnessPanel.h"

#include <cmath>

#include "game/progress/LevelHardnessRating.h"
#include "game/services/Localisation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using engine::Vec2;
using namespace ui;

namespace {

constexpr float kButtonWidth = 230.0f;  // as the rate button above it

}  // namespace

HardnessPanel::HardnessPanel(const std::string& prefix, Vec2 size) : UiNode("HardnessPanel", size) {
  const float half = size.x * 0.5f;
  AddImage(*this, "Star", "ui_reward_star", {60, 60}, {-half + 70, 0});
  textStars = &AddPlainText(*this, "TextStars", {100, 64}, {-half + 160, 0}, 48, kGold);
  textStars->align = engine::TextAlign::Left;
  textStars->outline = kInk;
  textStars->outlineWidth = 3;
  // The count takes the room between the average and the reset button.
  const float countLeft = -half + 220;
  // With a width of 800 the count runs from -180 to 150, so it is 330 wide and centred at -15; the
  // button starts at 160, which leaves a gap of 10.
  const float countRight = half - 20 - kButtonWidth;
  ratesText = &AddPlainText(*this, "RatesText", {countRight - countLeft, 56},
                            {(countLeft + countRight) * 0.5f, 0}, 40, kBody);
  ratesText->align = engine::TextAlign::Left;
  ratesText->minFontSize = 22;
  buttonImage = &AddPillButton(*this, prefix + "HardnessReset", greenButtonSpr, "Reset", {kButtonWidth, 90},
                               {half - 10 - kButtonWidth * 0.5f, 0}, [this] { OnResetButton(); });
  buttonWord_ = buttonImage->FindChildOfType<LocalisedLabel>();
  // Comes last because Enable uses the button and both labels made above.
  Enable(0);
}

void HardnessPanel::Enable(int level) {
  level_ = level;
  resetPushedOnce = false;
  buttonImage->sprite = greenButtonSpr;
  if (buttonWord_) buttonWord_->SetKey("Reset");
  buttonImage->SetActive(true);
  ShowTexts();
}

void HardnessPanel::OnResetButton() {
  if (!resetPushedOnce) {
    resetPushedOnce = true;
    buttonImage->sprite = blueButtonSpr;
    if (buttonWord_) buttonWord_->SetKey("ResetConfirm");
    return;
  }
  // The armed flag stays set here; the next Enable clears it and brings the button back.
  LevelHardnessRating::ResetLevelHardness(level_);
  buttonImage->SetActive(false);
  ShowTexts();
}

std::string HardnessPanel::FormatAverage(float average) {
  // Works in whole tenths: 3.25 gives 32.5, rounds to 33 and reads "3.3". The sign is taken after
  // rounding, so -0.04 reads "0.0" without a minus.
  const long tenths = std::lround(double(average) * 10.0);
  const long whole = std::labs(tenths);
  return std::string(tenths < 0 ? "-" : "") + std::to_string(whole / 10) + "." + std::to_string(whole % 10);
}

void HardnessPanel::ShowTexts() {
  textStars->text = FormatAverage(LevelHardnessRating::GetLevelHardness(level_));
  ratesText->text = Localisation::GetString("RatesCount") + " " +
                    std::to_string(LevelHardnessRating::GetRatesCount(level_));
}

}  // namespace velvoria
