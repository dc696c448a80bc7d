/*
 * Shows the open quests as slots over a fixed set of waiting rows, and lights the map's quest
 * button. SetUp rebuilds the slots from Quests; after that events drive the window: an added quest
 * takes the first free row, and a claimed one holds its row until its hide ends and OnSlotHiden
 * runs. Slots() decides which rows are held, so AddSlot and ShowWaitingRows both ask it.
 * nextQuestText->visible must be set before ShowWaitingRows, which reads it to choose the first
 * row's text.
 */
#include "game/ui/WindowQuests.h"

#include <algorithm>

#include "game/progress/PlayerDataManager.h"
#include "game/services/Localisation.h"
#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

namespace {

constexpr float kRowStep = 280.0f;
constexpr float kFirstRow = 360.0f;
constexpr Vec2 kWaitingTextAt{70, 0};

// Takes a row counted from 0 and gives 360, 80 and -200 for the three rows. QuestSlot rows count
// from 1, hence the row - 1 in AddSlot.
float RowY(int row) {
  return kFirstRow - kRowStep * float(row);
}

// The words of the n-th row still waiting (1 = the next quest, tomorrow).
std::string WaitingWords(int n) {
  if (n <= 1) return Localisation::GetString("NextQuest");
  std::string text = Localisation::GetString("QuestInDays");
  // The '#' marks the place of the number: for n = 2, a text such as "in # days" becomes "in 2
  // days". A text without '#' is returned unchanged.
  const std::size_t at = text.find('#');
  if (at != std::string::npos) text.replace(at, 1, std::to_string(n));
  return text;
}

}  // namespace

WindowQuests::WindowQuests() : AnimatedWindow("WindowQuests", {960, 1320}) {
  AddWindowFrame(*this, "DailyQuests");
  // The waiting rows lie under the slots: a slot that takes a row covers its card.
  for (int row = 0; row < Quests::kSlots; ++row) {
    auto& waiting = AddChild<engine::UiNode>("QuestWaiting" + std::to_string(row + 1), QuestSlot::kSize);
    waiting.SetLocalPosition({0, RowY(row)});
    auto& card = AddPicture(waiting, "Card", "ui_row", QuestSlot::kSize, {0, 0}, kRowSlice);
    card.alpha = 0.45f;
    AddPicture(waiting, "Hourglass", "quest_waiting", {130, 130}, {-345, 0});
    LocalisedLabel& text = AddWords(waiting, "Text", "", {600, 120}, kWaitingTextAt, 42, kBody);
    text.align = engine::TextAlign::Left;
    waitingRows[static_cast<std::size_t>(row)] = &waiting;
    waitingTexts[static_cast<std::size_t>(row)] = &text;
  }
  questHolder = &AddChild<engine::UiNode>("QuestHolder", Vec2{900, 900});
  questHolder->SetLocalPosition({0, 0});
  // With no quest at all it is the first waiting row's text.
  nextQuestText =
      &AddWords(*waitingRows[0], "NextQuestText", "NextQuest", {600, 120}, kWaitingTextAt, 42, kBody);
  nextQuestText->align = engine::TextAlign::Left;
  playButton = &AddPill(*this, "QuestsPlayButton", "ui_button_green", "Play", {420, 140}, {0, -525},
                        [this] { onPlayButton.Invoke(); });
}

std::vector<QuestSlot*> WindowQuests::Slots() const {
  std::vector<QuestSlot*> slots;
  // Destroyed slots stay among the children until the end of the frame, so they are left out here;
  // otherwise the slots SetUp has just destroyed would keep their rows from the new ones.
  for (std::size_t i = 0; i < questHolder->ChildCount(); ++i)
    if (auto* slot = dynamic_cast<QuestSlot*>(&questHolder->Child(i));
        slot && !slot->IsDestroyed() && !slot->IsGone())
      slots.push_back(slot);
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
  pendingNewQuest.reset();
  // A hide cut short by a new showing must not leave this set, or later quests would wait in
  // pendingNewQuest instead of getting a slot.
  questHidenAnimation = false;
  Quests::SetHilightQuests(false);
  for (QuestSlot* slot : Slots()) slot->Destroy();
  std::vector<QuestData> data;
  if (Quests* quests = Quests::Instance) data = quests->GetQuestData();
  // The destroyed slots go at the end of the frame; the new ones take the rows from the top.
  for (const QuestData& d : data) AddSlot(d);
  nextQuestText->visible = data.empty();
  playButton->visible = !onPlayButton.Empty();
  ShowWaitingRows();
}

void WindowQuests::AddSlot(const QuestData& data) {
  // The first row no slot holds; a slot whose hide has ended has given its row up.
  std::vector<QuestSlot*> living = Slots();
  // With rows 1 and 3 held, the new slot gets row 2, at y = 80. The living slots are listed before
  // the new one is added, so it does not count itself, and row never passes kSlots.
  int row = 1;
  while (row < Quests::kSlots &&
         std::any_of(living.begin(), living.end(), [row](QuestSlot* s) { return s->Row() == row; }))
    ++row;
  auto& slot = questHolder->AddChild<QuestSlot>();
  slot.SetRow(row);
  slot.SetLocalPosition({0, RowY(row - 1)});
  slot.Clicked = [this](QuestSlot& s) { OnSlotClicked(s); };
  if (data.questShowed) {
    slot.Enable(data);
  } else {
    slot.Show(data);
    Quests::SetQuestShowed(true);
  }
  nextQuestText->visible = false;
  ShowWaitingRows();
}

void WindowQuests::ShowWaitingRows() {
  const std::vector<QuestSlot*> living = Slots();
  int waiting = 0;
  for (int row = 1; row <= Quests::kSlots; ++row) {
    engine::UiNode& card = *waitingRows[static_cast<std::size_t>(row - 1)];
    const bool held =
        std::any_of(living.begin(), living.end(), [row](QuestSlot* s) { return s->Row() == row; });
    card.visible = !held;
    if (held) continue;
    LocalisedLabel& text = *waitingTexts[static_cast<std::size_t>(row - 1)];
    // Only free rows raise the number: with just row 2 held, row 1 gets the words for 1 and row 3
    // those for 2.
    text.text = WaitingWords(++waiting);
    // The first waiting row says it with the window's own note when no quest is open at all.
    text.visible = !(row == 1 && nextQuestText->visible);
  }
}

void WindowQuests::OnQuestAdded(QuestData data) {
  // A claimed slot that is still hiding holds its row, so the new quest is kept until OnSlotHiden
  // gives it a slot.
  if (questHidenAnimation) {
    pendingNewQuest = data;
    return;
  }
  AddSlot(data);
}

void WindowQuests::OnHilightChanged(bool hilight) {
  // Clearing the highlight may raise this event again, now with false, which fails the test and so
  // cannot loop.
  if (hilight && IsOpen()) Quests::SetHilightQuests(false);
}

void WindowQuests::OnSlotClicked(QuestSlot& slot) {
  if (!slot.IsComplete()) return;
  // Hiden is set before StartHide so that the end of the hide is not missed, and the flag before
  // OnRewardClaimed so that a quest added during that call is held back.
  slot.Hiden = [this](QuestSlot& s) { OnSlotHiden(s); };
  slot.StartHide();
  questHidenAnimation = true;
  if (Quests* quests = Quests::Instance) quests->OnRewardClaimed(slot.Data().questNumebr);
}

void WindowQuests::OnSlotHiden(QuestSlot&) {
  questHidenAnimation = false;
  if (pendingNewQuest) {
    const QuestData data = *pendingNewQuest;
    pendingNewQuest.reset();
    AddSlot(data);
  }
  nextQuestText->visible = !Quests::Instance || Quests::Instance->GetQuestData().empty();
  ShowWaitingRows();
}

// ---- The map's button

QuestButton::QuestButton(engine::Button* mapButton)
    : UiNode(mapButton ? "QuestLight" : "QuestButton", {170, 170}) {
  hilight = &AddPicture(*this, "Hilight", "fly_bonus_burst", {300, 300}, {0, 0});
  if (mapButton) {
    // Over the corner button it lights, a soft sparkle.
    hilight->alpha = 0.6f;
    // The map's button is not made a child here, so its press is left alone and Awake has to hide
    // it separately.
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
  // The event reports only later changes, so the state at the start is read here.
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
    // A repeated "on" leaves a running pulse alone instead of starting it over.
    if (!imageAnimation->IsPlaying()) imageAnimation->Play("Pulse");
  } else {
    imageAnimation->Stop();
    // The pulse may be stopped partway, so the icon's scale is put back to 1.
    if (engine::Node* icon = button->Find("Icon")) icon->SetLocalScale(1.0f);
  }
}

}  // namespace velvoria
