/*
 * Runs a panel with two states, choosing and rated. While choosing, the player may change the
 * stars as often as they like; OnRateButton then passes the level and the stars to
 * LevelHardnessRating, and the rated flag shuts both handlers until the next Begin. The store
 * answers with a text, empty on success, which decides the closing message and the tick.
 */
#include "game/ui/RateLevelHardness.h"

#include "game/progress/LevelHardnessRating.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using engine::Vec2;
using namespace ui;

namespace {

constexpr float kStarSize = 96.0f;
constexpr float kStarStep = 104.0f;
constexpr float kButtonWidth = 230.0f;

}  // namespace

RateLevelHardness::RateLevelHardness(const std::string& prefix, Vec2 size)
    : UiNode("RateLevelHardness", size) {
  const float half = size.x * 0.5f;
  questionText = &AddText(*this, "Question", "HardnessQuestion", {size.x - 60, 64}, {0, 48}, 42, kTitle);
  questionText->minFontSize = 24;
  ratedText = &AddText(*this, "RatedText", "HardnessThanks", {size.x - 60, 64}, {0, 48}, 42, kGold);
  ratedText->minFontSize = 22;

  // The stars fill the row from the left; the rate button stands at its right end.
  const float firstStar = -half + 40 + kStarSize * 0.5f;
  // The fifth star's right edge lies 552 from the panel's left side and the rate button takes the
  // last 240, so a panel narrower than 792 would make them overlap.
  for (int i = 0; i < 5; ++i) {
    const int star = i + 1;
    auto& button = AddAnimatedButton(*this, prefix + "HardnessStar" + std::to_string(star), "",
                                     {kStarSize, kStarSize}, [this, star] { OnStarButton(star); });
    button.color = engine::Color::Clear();  // the button is the star's picture alone
    button.SetLocalPosition({firstStar + kStarStep * float(i), -40});
    starImages[i] = &AddImage(button, "Star", notActiveStar, {kStarSize - 6, kStarSize - 6}, {0, 0});
  }
  const Vec2 buttonAt{half - 10 - kButtonWidth * 0.5f, -40};
  rateButton = &AddPillButton(*this, prefix + "HardnessRate", "ui_button_gold", "Rate", {kButtonWidth, 100},
                              buttonAt, [this] { OnRateButton(); });
  ratedMark = &AddImage(*this, "RatedMark", "ui_icon_check", {84, 84}, buttonAt);
  // Level 0 only puts the children in their starting state; the real level comes with the next
  // Begin.
  Begin(0);
}

void RateLevelHardness::Begin(int level) {
  level_ = level;
  stars = 0;
  rated = false;
  failure_.clear();
  ShowStars(0);
  // Needed on every start, because OnRateButton hides the button.
  rateButton->SetActive(true);
  rateButton->SetInteractable(false);
  questionText->SetActive(true);
  ratedText->SetActive(false);
  ratedMark->SetActive(false);
}

void RateLevelHardness::OnStarButton(int star) {
  if (rated || star < 1 || star > 5) return;
  stars = star;
  rateButton->SetInteractable(true);
  ShowStars(star);
}

void RateLevelHardness::OnRateButton() {
  if (rated || stars == 0) return;
  failure_ = LevelHardnessRating::RateLevelHardness(level_, stars);
  rated = true;
  rateButton->SetActive(false);
  questionText->SetActive(false);
  // The store's reason names files and folders; the player reads that the rating was not kept.
  ratedText->SetKey(failure_.empty() ? "HardnessThanks" : "HardnessNotSaved");
  ratedText->SetActive(true);
  ratedMark->SetActive(failure_.empty());
  // Raised last, so listeners find the flag, the stars and Failure() already settled.
  onRated.Invoke();
}

void RateLevelHardness::ShowStars(int lit) {
  // With 3 lit, indexes 0 to 2 get the bright picture and 3 and 4 the dark one; 0 darkens the
  // whole row.
  for (int i = 0; i < 5; ++i) starImages[i]->sprite = i < lit ? activeStar : notActiveStar;
}

}  // namespace velvoria
