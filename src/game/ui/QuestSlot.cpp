/*
 * Builds one quest's row once and then refills it from a stored copy of the quest's data. Enable
 * and Show both go through Fill, which changes only pictures, texts and visibility, so the same
 * children serve every quest. Both buttons lead to Click, which reports a complete quest through
 * Clicked and otherwise just plays a clip. Click does not remove the slot: that takes a call to
 * StartHide, whose routine plays the closing clips, marks the slot gone, raises Hiden and destroys
 * the node.
 */
#include "game/ui/QuestSlot.h"

#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

namespace {

// An empty overlay name means there is no mark, so the overlay is hidden as well as cleared.
void SetPicture(engine::Image& image, engine::Image& overlay, const QuestSlot::Picture& picture) {
  image.sprite = picture.base;
  overlay.sprite = picture.overlay;
  overlay.visible = !picture.overlay.empty();
}

}  // namespace

QuestSlot::QuestSlot() : UiNode("QuestSlot", kSize) {
  button = &AddAnimatedButton(*this, "QuestSlotButton", "ui_row", kSize, [this] { Click(); });
  button->slice = kRowSlice;
  firstImage = &AddPicture(*this, "FirstImage", "", {150, 130}, {-345, 10});
  // The overlay is a child of its picture, so it follows when Fill moves the first picture.
  firstOverlay = &AddPicture(*firstImage, "Overlay", "", {150, 130}, {0, 0});
  secondImage = &AddPicture(*this, "SecondImage", "", {120, 104}, {-275, -55});
  secondOverlay = &AddPicture(*secondImage, "Overlay", "", {120, 104}, {0, 0});
  description = &AddWords(*this, "Description", "", {440, 80}, {-20, 55}, 40, kTitle);
  description->align = engine::TextAlign::Left;
  progressBar = &AddBar(*this, "Progress", {420, 56}, {-30, -30});
  progressText = &AddNumber(*progressBar, "Count", {400, 56}, {0, 2}, 36, engine::Color::White());
  completeAnimation = &AddPicture(*this, "Complete", "fly_bonus_burst", {230, 230}, {320, 25});
  completeAnimation->alpha = 0.6f;
  rewardImage = &AddPicture(*this, "RewardImage", "", {120, 120}, {320, 25});
  rewardText = &AddNumber(*this, "RewardText", {160, 60}, {320, -65}, 42, kGold);
  // The claim button stands over the same part of the row as the description, so Fill must show
  // only one of the two.
  collectButton =
      &AddPill(*this, "QuestClaim", "ui_button_green", "Claim", {240, 100}, {-30, 55}, [this] { Click(); });
  addedReward = &AddChild<engine::UiNode>("AddedReward", Vec2{400, 200});
  addedReward->SetLocalPosition({0, 0});
  addedRewardImage = &AddPicture(*addedReward, "Image", "", {170, 170}, {-80, 0});
  addedRewardText = &AddNumber(*addedReward, "Text", {200, 100}, {100, 0}, 72, kGold);
  addedReward->visible = false;
  animation = &AddChild<engine::ClipPlayer>();
  animation->timeMode = engine::AnimationTime::Real;
  // Each clip is registered under its bare name, the one Play is given: "Hide" comes from
  // "Animations/QuestSlot/Hide".
  for (const char* clip : {"Appear", "Click", "Hide"})
    animation->AddClip(std::string("Animations/QuestSlot/") + clip, clip);
}

// For a combining quest this is one of the two pieces and SecondPicture gives the other:
// CombineCorssVsLine shows the crossed stone here and the line piece there.
QuestSlot::Picture QuestSlot::FirstPicture(QuestType type) {
  switch (type) {
    case QuestType::DestroyStones1:
      return {"stone_1", ""};
    case QuestType::DestroyStones2:
      return {"stone_2", ""};
    case QuestType::DestroyStones4:
      return {"stone_4", ""};
    case QuestType::DestroyStones8:
      return {"stone_8", ""};
    case QuestType::DestroyStones16:
      return {"stone_16", ""};
    case QuestType::DestroyStones32:
      return {"stone_32", ""};
    case QuestType::CompleteLevels:
      return {"quest_level", ""};
    case QuestType::GetStars:
    case QuestType::GetScorePoints:
      return {"quest_star", ""};
    case QuestType::TriggerBomb:
    case QuestType::CombineBombVsBomb:
    case QuestType::CombineBombVsLine:
      return {"goal_bomb", ""};
    case QuestType::TriggerLineBomb:
    case QuestType::CombineLineVsLine:
      return {"goal_line_destroyer", ""};
    case QuestType::TriggerCrossBomb:
    case QuestType::CombineCorssVsBomb:
    case QuestType::CombineCorssVsLine:
    case QuestType::CombineCrossVsCross:
      return {"stone_16", "cross"};
    case QuestType::TriggerColorBomb:
    case QuestType::CombineColorVsBomb:
    case QuestType::CombineColorVsLine:
    case QuestType::CombineColorVsCross:
    case QuestType::CombineColorVsColor:
      return {"color_bomb", ""};
  }
  // Reached only by a value that has no case above; the slot still gets a picture.
  return {"quest_star", ""};
}

// Only the combining kinds have a second picture. For the others the empty result makes Fill hide
// the second image.
std::optional<QuestSlot::Picture> QuestSlot::SecondPicture(QuestType type) {
  switch (type) {
    case QuestType::CombineBombVsBomb:
    case QuestType::CombineCorssVsBomb:
    case QuestType::CombineColorVsBomb:
      return Picture{"goal_bomb", ""};
    case QuestType::CombineBombVsLine:
    case QuestType::CombineLineVsLine:
    case QuestType::CombineCorssVsLine:
    case QuestType::CombineColorVsLine:
      return Picture{"goal_line_destroyer", ""};
    case QuestType::CombineColorVsCross:
    case QuestType::CombineCrossVsCross:
      return Picture{"stone_16", "cross"};
    case QuestType::CombineColorVsColor:
      return Picture{"color_bomb", ""};
    default:
      return std::nullopt;
  }
}

// The first two tests compare numeric values, so moving or inserting a QuestType can change which
// text a quest gets. They must also stay in this order: the second takes everything up to
// TriggerCrossBomb and relies on the first having taken the stone quests. What no test catches is
// described as a combination.
std::string QuestSlot::DescriptionKey(QuestType type) {
  const int value = static_cast<int>(type);
  if (value <= static_cast<int>(QuestType::DestroyStones32)) return "DestroyRunesMission";
  if (value <= static_cast<int>(QuestType::TriggerCrossBomb)) return "TriggerSpecialMission";
  if (type == QuestType::CompleteLevels) return "CompleteLevels";
  if (type == QuestType::GetStars) return "CollectStars";
  if (type == QuestType::GetScorePoints) return "ScorePoints";
  return "CombineStones";
}

void QuestSlot::Fill(const QuestData& data) {
  // Stored before anything else, because IsComplete below reads data_ and not the argument.
  data_ = data;
  addedReward->visible = false;
  button->SetInteractable(true);
  collectButton->SetInteractable(true);
  SetActive(true);
  const QuestType type = data.quest.type;
  SetPicture(*firstImage, *firstOverlay, FirstPicture(type));
  const std::optional<Picture> second = SecondPicture(type);
  secondImage->visible = second.has_value();
  // With two pictures the first moves up and to the left to make room. Both positions are set
  // explicitly, since a refilled slot may have shown the other layout before.
  firstImage->SetLocalPosition(second ? Vec2{-370, 30} : Vec2{-345, 10});
  if (second) SetPicture(*secondImage, *secondOverlay, *second);
  // Only the first reward is shown; an empty list falls back to a default PlayerReward instead of
  // reading front() of nothing.
  const PlayerReward first = data.quest.rewards.empty() ? PlayerReward{} : data.quest.rewards.front();
  rewardImage->sprite = RewardSprite(first);
  rewardText->text = QuestRewardText(first);
  description->SetKey(DescriptionKey(type));
  // The bar divides by at least 1, while the text keeps the real target. Progress 12 of 50 gives a
  // share of 0.24 and "12/50"; a target of 0 with no progress gives an empty share, "0/0" and a
  // complete quest.
  const int target = std::max(1, data.quest.TargetCount);
  SetBar(*progressBar, float(data.progressCount) / float(target));
  progressText->text = std::to_string(data.progressCount) + "/" + std::to_string(data.quest.TargetCount);
  const bool complete = IsComplete();
  completeAnimation->visible = complete;
  collectButton->visible = complete;
  description->visible = !complete;
}

void QuestSlot::Enable(const QuestData& data) {
  Fill(data);
}

void QuestSlot::Show(const QuestData& data) {
  Fill(data);
  animation->Play("Appear");
}

// A complete quest is reported even while a clip plays, whereas a press on an unfinished one is
// ignored until the running clip ends, so quick presses do not restart it.
void QuestSlot::Click() {
  if (IsComplete()) {
    if (Clicked) Clicked(*this);
  } else if (!animation->IsPlaying()) {
    animation->Play("Click");
  }
}

// Only stores the number and renames the nodes; the slot's position is not changed here.
void QuestSlot::SetRow(int row) {
  row_ = row;
  const std::string n = std::to_string(row);
  SetName("QuestSlot" + n);
  button->SetName("QuestSlotButton" + n);
  collectButton->SetName("QuestClaim" + n);
}

void QuestSlot::StartHide() {
  StartRoutine(Hide());
}

engine::Routine QuestSlot::Hide() {
  // Both buttons are shut first, so a second press cannot claim the quest again while the clips
  // play.
  button->SetInteractable(false);
  collectButton->SetInteractable(false);
  // The claim may come while "Appear" is still running, so that clip is stopped before "Click"
  // starts.
  animation->Stop();
  animation->Play("Click");
  co_await engine::WaitUntil([this] { return !animation->IsPlaying(); });
  const PlayerReward first = data_.quest.rewards.empty() ? PlayerReward{} : data_.quest.rewards.front();
  // The reward is revealed only once "Click" has ended, and "Hide" then plays with it in view.
  addedReward->visible = true;
  addedRewardImage->sprite = RewardSprite(first);
  addedRewardText->text = QuestRewardText(first, "+");
  animation->Play("Hide");
  co_await engine::WaitUntil([this] { return !animation->IsPlaying(); });
  // Set before Hiden is raised, so a handler that asks IsGone already gets true. Destroy comes
  // last because the handler is given a reference to this slot.
  gone_ = true;
  if (Hiden) Hiden(*this);
  Destroy();
}

}  // namespace velvoria
