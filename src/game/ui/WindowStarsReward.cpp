/*
 * Builds the stars-reward window and the map's stars button, and fills both from what StarsRewards
 * reports. Each constructor creates its nodes once; SetUp and Setup then only change texts,
 * sprites, bars and visibility, so they can run again after a change. A claim goes through
 * StarsRewards first, then to the popup, and last refreshes the window and the button, which by
 * then read the following step.
 */
#include "game/ui/WindowStarsReward.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "game/meta/StarsRewards.h"
#include "game/services/Localisation.h"
#include "game/ui/MetaWindowParts.h"
#include "game/ui/WindowReward.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

namespace {

// Replaces the first '#' of the localised text with the number: "a # b" with 12 gives "a 12 b". A
// text without '#' comes back unchanged.
std::string WithNumber(const char* key, int number) {
  std::string text = Localisation::GetString(key);
  const std::size_t at = text.find('#');
  if (at != std::string::npos) text.replace(at, 1, std::to_string(number));
  return text;
}

}  // namespace

WindowStarsReward::WindowStarsReward(const MapInfo* map)
    : AnimatedWindow("WindowStarsReward", {920, 1180}), mapInfo(map ? map : ShippedMapInfo()) {
  AddWindowFrame(*this, "StarRewards");
  AddPicture(*this, "Star", "quest_star", {200, 200}, {-250, 330});
  currentStarsText = &AddNumber(*this, "CurrentStars", {360, 110}, {90, 330}, 80, engine::Color::White());
  targetStarsText = &AddNumber(*this, "TargetStars", {760, 90}, {0, 185}, 52, kTitle);
  targetStarsText->outlineWidth = 0;
  progressBar = &AddBar(*this, "Bar", {700, 56}, {0, 90});
  fillImage = dynamic_cast<engine::Image*>(progressBar->Find("Fill"));
  // Despite its name this is the plate that holds the reward. The picture and the count are its
  // children, so hiding it hides both.
  rewardText = &AddPicture(*this, "RewardHolder", "ui_row", {420, 300}, {0, -130}, kRowSlice);
  rewardImage = &AddPicture(*rewardText, "RewardImage", "", {190, 190}, {0, 30});
  rewardCount = &AddNumber(*rewardText, "RewardCount", {300, 80}, {0, -105}, 58, engine::Color::White());
  starsLeftTextGO = &AddChild<engine::UiNode>("StarsLeft", Vec2{760, 120});
  starsLeftTextGO->SetLocalPosition({0, -395});
  starsLeftText = &AddNumber(*starsLeftTextGO, "Text", {760, 100}, {0, 0}, 50, kBody);
  starsLeftText->outlineWidth = 0;
  // Stands at the same height as the stars-left text, so SetUp shows one or the other, never both.
  claimButton = &AddPill(*this, "StarsClaimButton", "ui_button_green", "Claim", {400, 150}, {0, -395},
                         [this] { OnClaimButton(); });
}

void WindowStarsReward::SetUp() {
  if (!mapInfo) {
    // The cast gives the list one element type, since a Button* and a UiNode* side by side would
    // not deduce.
    for (engine::UiNode* n : {static_cast<engine::UiNode*>(claimButton), starsLeftTextGO, rewardText})
      n->visible = false;
    return;
  }
  const MapInfo& map = *mapInfo;
  currentStars = StarsRewards::CurrentStars(map);
  const StarsRewards::View view = StarsRewards::CurrentView(map);
  if (view == StarsRewards::View::AllCollected) {
    rewardImage->visible = false;
    rewardCount->text.clear();
    rewardText->visible = false;
    SetBar(*progressBar, 1.0f);
    currentStarsText->text = std::to_string(currentStars) + "/" + std::to_string(StarsRewards::AllStars(map));
    targetStarsText->text = Localisation::GetString("AllStarsCollected");
    starsLeftTextGO->visible = false;
    claimButton->visible = false;
    return;
  }
  // The all-collected view has returned above, so this dereference relies on a step still being
  // unclaimed.
  const StarsReward reward = *StarsRewards::GetLastNotClaimedReward(map);
  rewardText->visible = true;
  rewardImage->visible = true;
  rewardImage->sprite = RewardSprite(StarsRewards::RewardOf(reward));
  rewardCount->text = RewardText(StarsRewards::RewardOf(reward));
  // Divided as floats: 15 stars of 20 give 0.75, where whole numbers would give 0 until the
  // threshold.
  SetBar(*progressBar, float(currentStars) / float(reward.stars));
  currentStarsText->text = std::to_string(currentStars) + "/" + std::to_string(reward.stars);
  const bool reached = view == StarsRewards::View::Claim;
  targetStarsText->text = WithNumber(reached ? "RewardStarsReached" : "ReachStars", reward.stars);
  starsLeftTextGO->visible = !reached;
  // With 15 stars of 20 this asks for 5 more. It is written in either case, but its parent is
  // hidden once the step is reached.
  starsLeftText->text = WithNumber("NeedStars", reward.stars - currentStars);
  claimButton->visible = reached;
}

void WindowStarsReward::OnClaimButton() {
  if (!mapInfo) return;
  const std::optional<PlayerReward> reward = StarsRewards::ClaimNext(*mapInfo);
  // Without a claimed reward neither the popup nor the views change.
  if (!reward) return;
  if (WindowReward* popup = FindInScene<WindowReward>(*this)) popup->ShowRewardMessage({*reward});
  // Must follow ClaimNext, so that the window moves on to the next step or to the all-collected
  // view.
  SetUp();
  if (StarsRewardButton* button = FindInScene<StarsRewardButton>(*this)) button->Setup();
}

// ---- The map's button

StarsRewardButton::StarsRewardButton(const MapInfo* map, engine::Button* mapButton)
    : UiNode(mapButton ? "StarsRewardProgress" : "StarsRewardButton", {420, 150}),
      map_(map ? map : ShippedMapInfo()) {
  light = &AddPicture(*this, "Light", "fly_bonus_burst", {300, 300}, {-150, 0});
  engine::UiNode* plate = nullptr;
  if (mapButton) {
    // Under the corner button: a plate with the count and the bar, the glow behind the button. The
    // button stands 100 units from the window's right edge, so the plate leans left to stay inside it.
    size = {230, 100};
    light->alpha = 0.6f;
    plate = &AddPicture(*this, "Plate", "ui_row", {230, 96}, {0, 0}, kRowSlice);
    SetLocalPosition({-35, -125});
    // Undoes the shift of this node (-35 + 35, -125 + 125), which puts the glow back on the
    // parent's origin while the plate hangs below.
    light->SetLocalPosition({35, 125});
    // Belongs to the map's button and is null when that has no "Icon" image, hence the checks on
    // it further on.
    image = dynamic_cast<engine::Image*>(mapButton->Find("Icon"));
  } else {
    plate = &AddPill(*this, "StarsRewardPress", "ui_button_blue", "", {400, 130}, {20, 0}, [this] {
      // Looked up at the press, so a handler set after construction still counts.
      if (onPressed) {
        onPressed();
      } else if (WindowStarsReward* window = FindInScene<WindowStarsReward>(*this)) {
        OpenOnStack(*this, *window);
      }
    });
    image = &AddPicture(*this, "Image", "quest_star", {150, 150}, {-170, 0});
  }
  const float width = mapButton ? 196.0f : 250.0f;
  const float x = mapButton ? 0.0f : 40.0f;
  starsBar = &AddBar(*plate, "Track", {width, 40}, {x, -20});
  starsFillMask = dynamic_cast<engine::UiNode*>(starsBar->Find("FillMask"));
  starsRewardText = &AddNumber(*plate, "StarsRewardText", {width, 52}, {x, 22}, 40, engine::Color::White());
  // The player hangs under the picture it pulses, or under this node when there is no picture. The
  // casts give both branches one type.
  imageAnimation = &(image ? static_cast<engine::Node&>(*image) : static_cast<engine::Node&>(*this))
                        .AddChild<engine::ClipPlayer>();
  imageAnimation->timeMode = engine::AnimationTime::Real;
  imageAnimation->AddClip("Animations/Meta/Pulse", "Pulse");
}

void StarsRewardButton::Awake() {
  UiNode::Awake();
  startWidth = starsBar->size.x;
}

void StarsRewardButton::Setup() {
  if (!map_) {
    visible = false;
    return;
  }
  const StarsRewards::ButtonView view = StarsRewards::ButtonSetup(*map_);
  starsRewardText->text = std::to_string(view.current) + "/" + std::to_string(view.target);
  light->visible = view.glow;
  if (view.glow) {
    // A repeated Setup leaves a running pulse alone instead of starting it over.
    if (!imageAnimation->IsPlaying()) imageAnimation->Play("Pulse");
  } else {
    imageAnimation->Stop();
    // Stopping can leave the picture at a size from mid-pulse, so its scale is put back.
    if (image) image->SetLocalScale({1, 1});
  }
  SetBar(*starsBar, view.progress);
}

}  // namespace velvoria
