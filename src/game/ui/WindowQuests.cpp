/*
 * The window keeps no list of its slots: they are children of questHolder, and Slots() works them
 * out from there each time. SetUp rebuilds the rows from the quest data, and afterwards the
 * QuestAdded event brings in single slots. A press on a completed slot starts its hiding and
 * claims the reward, and a quest arriving before the hiding ends waits until OnSlotHiden. The
 * map's button listens to the same HilightChanged event that the open window uses to put the
 * highlight out.
 */
#include "game/ui/WindowQuests.h"

#include <algorithm>

#include "game/progress/PlayerDataManager.h"
#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

namespace {

// Rows go down from kFirstRow: row 0 is at y 300, row 1 at 20, row 2 at -260.
constexpr float kRowStep = 280.0f;
constexpr float kFirstRow = 300.0f;

}  // namespace

WindowQuests::WindowQuests() : AnimatedWindow("WindowQuests", {960, 1240}) {
  AddWindowFrame(*this, "DailyQuests");
  questHolder = &AddChild<engine::UiNode>("QuestHolder", Vec2{900, 900});
  questHolder->SetLocalPosition({0, 0});
  nextQuestText = &AddWords(*this, "NextQuestText", "NextQuest", {800, 100}, {0, -470}, 44, kBody);
}

std::vector<QuestSlot*> WindowQuests::Slots() const {
  std::vector<QuestSlot*> slots;
  // A destroyed slot stays a child until the end of the frame, so it has to be left out here or it
  // would still hold its row.
  for (std::size_t i = 0; i < questHolder->ChildCount(); ++i)
    if (auto* slot = dynamic_cast<QuestSlot*>(&questHolder->Child(i)); slot && !slot->IsDestroyed())
      slots.push_back(slot);
  // Larger y is higher on the screen, so descending order puts the top slot first.
  std::sort(slots.begin(), slots.end(),
            [](QuestSlot* a, QuestSlot* b) { return a->LocalPosition().y > b->LocalPosition().y; });
  return slots;
}

void WindowQuests::OnEnable() {
  AnimatedWindow::OnEnable();
  Quests::QuestAdded.Subscribe(this, &WindowQuests::OnQuestAdded);
  Quests::HilightChanged.Subscribe(this, &WindowQuests::OnHilightChanged);
}

void WindowQuests::OnDisable() {
  Quests::QuestAdded.Unsubscribe(this, &WindowQuests::OnQuestAdded);
  Quests::HilightChanged.Unsubscribe(this, &WindowQuests::OnHilightChanged);
  AnimatedWindow::OnDisable();
}

void WindowQuests::SetUp() {
  // The slots are all rebuilt below, so a hiding cut short no longer counts and the quest waiting
  // for it is dropped.
  pendingNewQuest.reset();
  questHidenAnimation = false;
  Quests::SetHilightQuests(false);
  for (QuestSlot* slot : Slots()) slot->Destroy();
  std::vector<QuestData> data;
  if (Quests* quests = Quests::Instance) data = quests->GetQuestData();
  // The destroyed slots go at the end of the frame; the new ones take the rows from the top.
  for (const QuestData& d : data) AddSlot(d);
  // AddSlot hides the note, so this matters when there was no quest to add.
  nextQuestText->visible = data.empty();
}

void WindowQuests::AddSlot(const QuestData& data) {
  // The first row no living slot holds.
  std::vector<QuestSlot*> living = Slots();
  int row = 0;
  for (; row < Quests::kSlots; ++row) {
    // The exact float comparison works because slots are placed by this same formula. With slots
    // at 300 and -260, row 0 is taken and row 1 gives 300 - 280 = 20, which is free.
    const float y = kFirstRow - kRowStep * float(row);
    if (std::none_of(living.begin(), living.end(), [y](QuestSlot* s) { return s->LocalPosition().y == y; }))
      break;
  }
  auto& slot = questHolder->AddChild<QuestSlot>();
  // With every row taken the loop ends at kSlots, and the min keeps the slot on the last row
  // instead of one below it.
  slot.SetLocalPosition({0, kFirstRow - kRowStep * float(std::min(row, Quests::kSlots - 1))});
  slot.Clicked = [this](QuestSlot& s) { OnSlotClicked(s); };
  if (data.questShowed) {
    slot.Enable(data);
  } else {
    slot.Show(data);
    Quests::SetQuestShowed(true);
  }
  nextQuestText->visible = false;
}

void WindowQuests::OnQuestAdded(QuestData data) {
  // The slot playing its way out still holds its row, so the newcomer is kept back until
  // OnSlotHiden adds it.
  if (questHidenAnimation) {
    pendingNewQuest = data;
    return;
  }
  AddSlot(data);
}

void WindowQuests::OnHilightChanged(bool hilight) {
  // A change to false is ignored, so clearing the highlight from inside its own event cannot go
  // round in a loop.
  if (hilight && IsOpen()) Quests::SetHilightQuests(false);
}

void WindowQuests::OnSlotClicked(QuestSlot& slot) {
  if (!slot.IsComplete()) return;
  slot.Hiden = [this](QuestSlot& s) { OnSlotHiden(s); };
  slot.StartHide();
  // Set before the claim below, so that a quest added during OnRewardClaimed already finds it true
  // and waits.
  questHidenAnimation = true;
  if (Quests* quests = Quests::Instance) quests->OnRewardClaimed(slot.Data().questNumebr);
}

void WindowQuests::OnSlotHiden(QuestSlot&) {
  questHidenAnimation = false;
  if (pendingNewQuest) {
    // Copied out first: AddSlot takes a reference, and the reset ends the life of the stored
    // value.
    const QuestData data = *pendingNewQuest;
    pendingNewQuest.reset();
    AddSlot(data);
  }
  nextQuestText->visible = !Quests::Instance || Quests::Instance->GetQuestData().empty();
}

// ---- The map's button

QuestButton::QuestButton(engine::Button* mapButton)
    : UiNode(mapButton ? "QuestLight" : "QuestButton", {170, 170}) {
  hilight = &AddPicture(*this, "Hilight", "fly_bonus_burst", {300, 300}, {0, 0});
  if (mapButton) {
    // Over the corner button it lights, a soft sparkle.
    hilight->alpha = 0.6f;
    // The button is borrowed here, not a child of this node; Awake tells the two cases apart by
    // its parent.
    button = mapButton;
  } else {
    button =
        &AddRoundButton(*this, "QuestsButton", "ui_button_round_gold", "ui_icon_quests", 150, {0, 0}, [this] {
          if (onPressed) {
            onPressed();
          } else if (WindowQuests* window = FindInScene<WindowQuests>(*this)) {
            Quests::SetShowQuests(false);
            OpenOnStack(*this, *window);
          }
        });
  }
  engine::Node* icon = button->Find("Icon");
  // The pulse plays on the icon where there is one, otherwise on the whole button.
  imageAnimation = &(icon ? *icon : static_cast<engine::Node&>(*button)).AddChild<engine::ClipPlayer>();
  imageAnimation->timeMode = engine::AnimationTime::Real;
  imageAnimation->AddClip("Animations/Meta/Pulse", "Pulse");
}

void QuestButton::Awake() {
  UiNode::Awake();
  if (PlayerDataManager::LastOpenLevel() < Quests::questsUnlockLevel) {
    // The map's corner button goes with it.
    if (button && button->Parent() != this) button->SetActive(false);
    SetActive(false);
    return;
  }
  // The event reports only later changes, so the present state is applied by hand. A locked button
  // has returned before this.
  OnHilightChanged(Quests::HilightQuests());
}

void QuestButton::OnEnable() {
  UiNode::OnEnable();
  Quests::HilightChanged.Subscribe(this, &QuestButton::OnHilightChanged);
}

void QuestButton::OnDisable() {
  Quests::HilightChanged.Unsubscribe(this, &QuestButton::OnHilightChanged);
  UiNode::OnDisable();
}

void QuestButton::OnHilightChanged(bool on) {
  hilight->visible = on;
  if (on) {
    // Being lit again while the pulse runs must not start it over.
    if (!imageAnimation->IsPlaying()) imageAnimation->Play("Pulse");
  } else {
    imageAnimation->Stop();
    // Stopping may leave the icon at whatever size the pulse had reached, so its scale is put
    // back.
    if (engine::Node* icon = button->Find("Icon")) icon->SetLocalScale(1.0f);
  }
}

}  // namespace velvoria
