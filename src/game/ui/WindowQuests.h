#pragma once
// The quest window: one slot per open quest, earliest first, each row without a quest waiting for the
// day its quest comes ("tomorrow", "in 2 days"), and a play button that goes to the newest level. A
// completed quest is claimed by pressing it: its rewards are given at once and its slot plays its way
// out; a quest that arrives meanwhile appears in that row once the slot is gone. Nothing stays
// highlighted while the window is open. QuestButton is the map's button that opens it.

#include <array>
#include <functional>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "game/meta/Quests.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LocalisedLabel.h"
#include "game/ui/QuestSlot.h"

namespace velvoria {

class WindowQuests : public AnimatedWindow {
 public:
  WindowQuests();
  std::string_view ClassName() const override { return "WindowQuests"; }

  engine::UiNode* questHolder = nullptr;
  LocalisedLabel* nextQuestText = nullptr;
  std::optional<QuestData> pendingNewQuest;
  bool questHidenAnimation = false;
  // The rows that wait for a quest ("QuestWaiting1" to "QuestWaiting3", top first) and their texts.
  std::array<engine::UiNode*, Quests::kSlots> waitingRows{};
  std::array<LocalisedLabel*, Quests::kSlots> waitingTexts{};
  // The play button; shown when the scene listens to it (the map binds OnQuestsPlayeButton).
  engine::Button* playButton = nullptr;
  engine::UiEvent<> onPlayButton;

  // The slots shown, top first (a slot whose hide has ended no longer counts).
  std::vector<QuestSlot*> Slots() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void SetUp() override;

 private:
  void OnQuestAdded(QuestData data);
  void OnHilightChanged(bool hilight);
  void AddSlot(const QuestData& data);
  void OnSlotClicked(QuestSlot& slot);
  void OnSlotHiden(QuestSlot& slot);
  // Shows a waiting row in every row no slot holds, the first saying tomorrow, the next in 2 and 3 days.
  void ShowWaitingRows();
};

// The map's quest button: hidden before the quests unlock, lit (a glow and a pulse) while something
// in the quests is new. Made on its own it is a round button whose press runs onPressed (the map's
// OnQuestsButton) or, without one, opens the scene's quest window and clears ShowQuests; given the map's
// corner button, it lights that one and hides it before the quests unlock, and the press stays the map's.
class QuestButton : public engine::UiNode {
 public:
  explicit QuestButton(engine::Button* mapButton = nullptr);

  engine::Button* button = nullptr;
  engine::UiNode* hilight = nullptr;
  engine::ClipPlayer* imageAnimation = nullptr;
  std::function<void()> onPressed;

  bool Lit() const { return hilight->visible; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnHilightChanged(bool hilight);
};

}  // namespace velvoria
