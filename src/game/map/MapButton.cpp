/*
 * Drives three helpers that act on a button from a child node. The slide clips play on the parent
 * through a clip player made in Awake, so a show or hide request must come after it to be seen.
 * The banner lift and the highlight pulse are polled in Update instead, each behind a flag that
 * lets idle frames write nothing.
 */
#include "game/map/MapButton.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UiNode.h"
#include "game/services/AdsManager.h"

namespace velvoria {

MapButton::MapButton(bool left, bool longButton) : Node("MapButton"), isLeft(left), isLong(longButton) {}

void MapButton::Awake() {
  player_ = &AddChild<engine::ClipPlayer>();
  player_->timeMode = engine::AnimationTime::Real;
  player_->SetTarget(Parent());
  for (const char* clip : {"ShowButtonLeft", "ShowButtonRight", "ShowLongLeft", "ShowLongRight",
                           "HideButtonLeft", "HideButtonRight", "HideLongLeft", "HideLongRight"})
    player_->AddClip(std::string("Animations/MapButton/") + clip, clip);
}

void MapButton::PlayClip(bool show) {
  // Side and length pick one of the names registered in Awake: a long left button being hidden
  // gives "HideLongLeft". The name is kept even when there is no player yet.
  lastClip_ =
      std::string(show ? "Show" : "Hide") + (isLong ? "Long" : "Button") + (isLeft ? "Left" : "Right");
  if (player_) player_->Play(lastClip_);
}

void MapButton::ShowButton() {
  PlayClip(true);
}
void MapButton::HideButton() {
  PlayClip(false);
}

void MapBottomButtonPosition::Update() {
  auto* button = dynamic_cast<engine::UiNode*>(Parent());
  if (!button) return;
  AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
  const bool banner = ads && ads->IsBottomBannerActive();
  // Height is written only when the banner appears or goes, and the current x is kept.
  if (!raised_ && banner) {
    raised_ = true;
    button->SetAnchoredPosition({button->AnchoredPosition().x, kRaisedHeight});
  } else if (raised_ && !banner) {
    raised_ = false;
    button->SetAnchoredPosition({button->AnchoredPosition().x, kNormalHeight});
  }
}

void MapVideoButton::HilightButton() {
  if (highlight) highlight->SetActive(true);
  animating_ = true;
}

void MapVideoButton::UnHilightButton() {
  if (highlight) highlight->SetActive(false);
  animating_ = false;
  // Starting again from phase 0 makes the next highlight begin at scale 1, without a jump.
  phase_ = 0;
  if (image) image->SetLocalScale(1.0f);
}

void MapVideoButton::Update() {
  if (!animating_ || !image) return;
  phase_ += W().GetTime().UnscaledDeltaTime();
  // The scale swings between 0.92 and 1.08, about once a second, on unscaled time so a paused game
  // still pulses.
  image->SetLocalScale(1.0f + 0.08f * std::sin(phase_ * 6.0f));
}

}  // namespace velvoria
