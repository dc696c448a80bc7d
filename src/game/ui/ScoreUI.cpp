/*
 * Shows the score as a number, a growing bar and three star marks, fed by two EventManager events
 * while the node is enabled. MissionInit stores the star thresholds and places the first two
 * marks; ScoreChanged then updates the number, stretches the fill and lights the marks reached.
 * The thresholds have to arrive before the scores they measure, because each score is compared
 * with the values stored at that moment.
 */
#include "game/ui/ScoreUI.h"

#include <algorithm>

#include "engine/anim/Components.h"
#include "game/model/EventManager.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

namespace {

constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);
constexpr engine::SpriteSlice kBarSlice{30, 0, 30, 0, 1.0f};

engine::Image& AddStar(engine::UiNode& holder, const char* name, float x) {
  auto& star = holder.AddChild<engine::Image>(name, "ui_star_dark", engine::Vec2{86.0f, 86.0f});
  // Anchored to the holder's left edge, so x is a distance from the bar's start; OnMissionInit
  // relies on this.
  star.anchor = {0.0f, 0.5f};
  star.SetAnchoredPosition({x, 0.0f});
  auto& pop = star.AddChild<engine::ScaleAnimation>();
  // The pop waits for OnScoreChanged to start it when the star is reached.
  pop.animateOnStart = false;
  pop.destroy = false;
  return star;
}

}  // namespace

ScoreUI::ScoreUI(std::string name, engine::Vec2 size) : UiNode(std::move(name), size) {
  auto& plate = AddChild<engine::Image>("Plate", "ui_counter_plate", size);
  plate.slice = engine::SpriteSlice{40, 40, 40, 40, 1.0f};
  // The caption and the number share the plate's top line, each in its own half and inside the plate
  // (an Arabic caption, aligned to its start, lies at the far end of its box).
  const float half = size.x * 0.5f - 30.0f;
  auto& title = AddChild<LocalisedLabel>("Title", "Score", engine::Vec2{half, 50.0f});
  title.fontSize = 36;
  title.shrinkToFit = true;
  title.color = engine::Color::Rgb(0xC9D0FF);
  title.align = engine::TextAlign::Right;
  title.SetLocalPosition({-10.0f - half * 0.5f, size.y * 0.5f - 44.0f});
  scoreText = &AddChild<engine::Label>("ScoreText", "0", engine::Vec2{half, 64.0f});
  scoreText->fontSize = 56;
  scoreText->shrinkToFit = true;
  scoreText->align = engine::TextAlign::Left;
  scoreText->outline = kInk;
  scoreText->outlineWidth = 3;
  scoreText->SetLocalPosition({10.0f + half * 0.5f, size.y * 0.5f - 46.0f});

  const float barWidth = size.x - 70.0f;
  auto& groove = AddChild<engine::Image>("Bar", "ui_score_bar", engine::Vec2{barWidth, 46.0f});
  groove.slice = kBarSlice;
  groove.SetLocalPosition({0.0f, -40.0f});
  auto& fill = groove.AddChild<engine::Image>("Fill", "ui_score_fill", engine::Vec2{barWidth - 12.0f, 32.0f});
  fill.slice = kBarSlice;
  // With its pivot at the left end, the fill grows only to the right when its x scale changes.
  fill.anchor = fill.pivot = {0.0f, 0.5f};
  fill.SetAnchoredPosition({6.0f, 0.0f});
  fill.SetLocalScale({0.0f, 1.0f});
  fillTransform = &fill;
  // As wide as the fill and centred like it in the groove, so a mark at a given share of this
  // width stands where the fill ends at that share.
  starsHolder = &groove.AddChild<engine::UiNode>("StarsHolder", engine::Vec2{barWidth - 12.0f, 46.0f});
  // Starting places for the first two marks, until OnMissionInit moves them; the third stays 20
  // short of the right end.
  star1Image = &AddStar(*starsHolder, "Star1", starsHolder->size.x * 0.33f);
  star2Image = &AddStar(*starsHolder, "Star2", starsHolder->size.x * 0.66f);
  star3Image = &AddStar(*starsHolder, "Star3", starsHolder->size.x - 20.0f);
}

void ScoreUI::OnEnable() {
  // The flag keeps the subscriptions paired: a repeated enable does not subscribe twice, and a
  // disable without an enable does nothing.
  if (subscribed_) return;
  EventManager::MissionInit.Subscribe(this, &ScoreUI::OnMissionInit);
  EventManager::ScoreChanged.Subscribe(this, &ScoreUI::OnScoreChanged);
  subscribed_ = true;
}

void ScoreUI::OnDisable() {
  if (!subscribed_) return;
  EventManager::MissionInit.Unsubscribe(this, &ScoreUI::OnMissionInit);
  EventManager::ScoreChanged.Unsubscribe(this, &ScoreUI::OnScoreChanged);
  subscribed_ = false;
}

void ScoreUI::OnMissionInit(int s1, int s2, int s3, IMissionInfo* missionInfo) {
  (void)missionInfo;
  star1 = s1;
  star2 = s2;
  star3 = s3;
  if (star3 <= 0) return;  // a level without a third threshold keeps the marks where they stand
  const float w = starsHolder->size.x;
  // Thresholds of 1000, 2500 and 5000 on a width of 400 put the first mark at 80 and the second at
  // 200.
  star1Image->SetAnchoredPosition({float(star1) / float(star3) * w, star1Image->AnchoredPosition().y});
  star2Image->SetAnchoredPosition({float(star2) / float(star3) * w, star2Image->AnchoredPosition().y});
}

void ScoreUI::OnScoreChanged(int newScore) {
  // A score of zero is ignored; a new panel already shows "0" and an empty bar.
  if (newScore == 0) return;
  score = newScore;
  scoreText->text = std::to_string(score);
  // A score of 2500 against 5000 fills half the bar and 6000 is capped at full. Without a third
  // threshold the bar is full from the first score, which also avoids dividing by zero.
  const float share = star3 > 0 ? std::min(float(score) / float(star3), 1.0f) : 1.0f;
  fillTransform->SetLocalScale({share, fillTransform->LocalScale().y});
  struct Mark {
    int threshold;
    bool* reached;
    engine::Image* image;
  };
  // One change can light several marks: going from 800 to 2600 with thresholds 1000, 2500 and 5000
  // lights two. The flags are reached through pointers, so setting them changes the members and
  // each star pops only once.
  for (Mark mark : {Mark{star1, &star1Reached, star1Image}, Mark{star2, &star2Reached, star2Image},
                    Mark{star3, &star3Reached, star3Image}}) {
    if (*mark.reached || mark.threshold > score) continue;
    *mark.reached = true;
    mark.image->sprite = starSprite;
    if (auto* pop = mark.image->FindChildOfType<engine::ScaleAnimation>()) pop->Animate();
  }
}

}  // namespace velvoria
