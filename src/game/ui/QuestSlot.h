#pragma once
// One quest in the quest window: what to do (one or two pictures and the localised description), the
// progress bar and count ("12/50"), the first reward, and, once complete, a glow and the claim button.
// Its clips (Animations/QuestSlot): "Appear" for a quest the player has not seen yet, "Click" for a press
// on an unfinished quest and the start of the claim, "Hide" as the claimed quest goes with its reward.

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/Quests.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class QuestSlot : public engine::UiNode {
 public:
  QuestSlot();

  static constexpr engine::Vec2 kSize{880, 250};

  // Fills the slot without animation, or with its "Appear" clip.
  void Enable(const QuestData& data);
  void Show(const QuestData& data);
  void Click();
  // The claim: "Click", then the reward added and "Hide"; then Hiden and the slot goes.
  void StartHide();
  // The slot's row in the window, 1 at the top: its buttons are named after it ("QuestSlotButton2",
  // "QuestClaim2") so that each can be pressed by name.
  void SetRow(int row);
  int Row() const { return row_; }
  // The hide sequence has ended: the slot no longer holds its row, though it goes only at the frame's end.
  bool IsGone() const { return gone_; }

  const QuestData& Data() const { return data_; }
  bool IsComplete() const { return data_.progressCount >= data_.quest.TargetCount; }

  std::function<void(QuestSlot&)> Clicked;
  std::function<void(QuestSlot&)> Hiden;

  // The picture of a quest kind (first or second), and its description key.
  struct Picture {
    std::string base;
    std::string overlay;  // a special item's mark over a stone; empty for none
  };
  static Picture FirstPicture(QuestType type);
  static std::optional<Picture> SecondPicture(QuestType type);
  static std::string DescriptionKey(QuestType type);

  engine::Button* button = nullptr;
  engine::Button* collectButton = nullptr;
  engine::Image* firstImage = nullptr;
  engine::Image* firstOverlay = nullptr;
  engine::Image* secondImage = nullptr;
  engine::Image* secondOverlay = nullptr;
  LocalisedLabel* description = nullptr;
  engine::Image* progressBar = nullptr;
  engine::Label* progressText = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Label* rewardText = nullptr;
  engine::UiNode* completeAnimation = nullptr;
  engine::UiNode* addedReward = nullptr;
  engine::Image* addedRewardImage = nullptr;
  engine::Label* addedRewardText = nullptr;
  engine::ClipPlayer* animation = nullptr;

 private:
  void Fill(const QuestData& data);
  engine::Routine Hide();
  QuestData data_;
  int row_ = 0;
  bool gone_ = false;
};

}  // namespace velvoria
