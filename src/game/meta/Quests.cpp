#include "game/meta/Quests.h"

#include <algorithm>

#include "engine/core/PersistentInstance.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria {

Quests* Quests::Instance = nullptr;

Quests::Quests(const engine::Clock* clock, const std::vector<Quest>* catalogue)
    : Node("Quests"),
      clock_(clock ? *clock : engine::Clock::System()),
      allQuests_(catalogue ? catalogue : ShippedQuests()),
      random_(engine::Random::ClockSeed()) {
  // The object's own empty list stands in for a missing catalogue, so the other methods can use
  // allQuests_ without a null check.
  if (!allQuests_) allQuests_ = &none_;
}

Quests::~Quests() {
  if (Instance == this) Instance = nullptr;
}

GameStore Quests::Store() {
  return GameStore::Active();
}

void Quests::Awake() {
  isInstance_ = engine::ClaimPersistentInstance(Instance, *this);
  if (!isInstance_) return;
  const GameStore store = Store();
  questAddedDate = store.ReadTicks(StoreKeys::QuestAddedDate);
  for (int i = 0; i < kSlots; ++i) {
    questIndext[i] = store.ReadInt(StoreKeys::QuestIndext, i + 1);
    progressCount[i] = store.ReadInt(StoreKeys::ProgressCount, i + 1);
  }
}

void Quests::OnDestroy() {
  if (isInstance_ && Instance == this) Instance = nullptr;
}

// The events are static, so their listeners outlive a manager unless they are dropped here.
void Quests::RemoveAllListeners() {
  HilightChanged.Clear();
  QuestAdded.Clear();
}

bool Quests::ShowQuests() {
  return Store().ReadFlag(StoreKeys::ShowQuests);
}
void Quests::SetShowQuests(bool show) {
  Store().WriteFlag(StoreKeys::ShowQuests, show);
}
bool Quests::HilightQuests() {
  return Store().ReadFlag(StoreKeys::HilightQuests);
}
void Quests::SetHilightQuests(bool hilight) {
  // Stored before the event is raised, so a listener that calls HilightQuests() reads the new
  // value.
  Store().WriteFlag(StoreKeys::HilightQuests, hilight);
  HilightChanged.Raise(hilight);
}
int Quests::QuestsCounter() {
  return Store().ReadInt(StoreKeys::QuestsCounter);
}
void Quests::SetQuestShowed(bool showed) {
  Store().WriteFlag(StoreKeys::QuestShowed, showed);
}

// Decides what counts as a filled slot for the whole class. An index outside the catalogue reads
// as empty, which covers both -1 and a saved index beyond the end of a shorter catalogue. The
// result points into the catalogue and is not a copy.
const Quest* Quests::QuestAt(int slot) const {
  if (slot < 1 || slot > kSlots) return nullptr;
  const int index = questIndext[slot - 1];
  if (index < 0 || index >= static_cast<int>(allQuests_->size())) return nullptr;
  return &(*allQuests_)[static_cast<std::size_t>(index)];
}

int Quests::QuestIndex(int slot) const {
  return QuestAt(slot) ? questIndext[slot - 1] : -1;
}

int Quests::ProgressCount(int slot) const {
  return QuestAt(slot) ? progressCount[slot - 1] : 0;
}

QuestState Quests::GetQuestState(int slot) const {
  const Quest* quest = QuestAt(slot);
  if (!quest) return QuestState::NotAvailable;
  return progressCount[slot - 1] >= quest->TargetCount ? QuestState::Complete : QuestState::InProgress;
}

void Quests::WriteSlot(int slot, int index, int progress) {
  questIndext[slot - 1] = index;
  progressCount[slot - 1] = progress;
  const GameStore store = Store();
  store.Commit([&] {
    store.WriteInt(StoreKeys::QuestIndext, slot, index);
    store.WriteInt(StoreKeys::ProgressCount, slot, progress);
  });
}

void Quests::CheckForNewQuest() {
  if (allQuests_->empty()) return;
  if (PlayerDataManager::LastOpenLevel() < questsUnlockLevel) return;
  const std::int64_t today = LocalDate(clock_.Now());
  // The clock went back before the day of the last quest: that day counts as today, so the next quest
  // comes tomorrow rather than once the clock has caught up (and never a second one today).
  if (questAddedDate > today) {
    questAddedDate = today;
    Store().WriteTicks(StoreKeys::QuestAddedDate, today);
  }
  // Five days away bring one quest, not five, since the date then jumps to today. With all slots
  // full the date stays behind, so a quest that is due arrives at the first check after a slot is
  // freed.
  if (questAddedDate < today) AddNewQuest();
}

void Quests::AddNewQuest() {
  int slot = 0;
  for (int i = 1; i <= kSlots && !slot; ++i)
    if (!QuestAt(i)) slot = i;
  if (!slot) return;
  const int index = GetNewQuestIndex();
  if (index < 0) return;
  const std::int64_t now = clock_.Now();
  // A new quest is one commit: a kill cannot leave its slot filled without its date, or the reverse.
  const GameStore store = Store();
  store.Commit([&] {
    WriteSlot(slot, index, 0);
    store.WriteTicks(StoreKeys::QuestAddedTime, now);
    store.WriteFlag(StoreKeys::QuestShowed, false);
    questAddedDate = LocalDate(now);
    store.WriteTicks(StoreKeys::QuestAddedDate, questAddedDate);
    SetHilightQuests(true);
    store.WriteInt(StoreKeys::QuestsCounter, QuestsCounter() + 1);
  });
  QuestData data;
  data.questNumebr = slot;
  data.quest = *QuestAt(slot);
  data.progressCount = 0;
  data.questAddedTime = now;
  data.questShowed = false;
  QuestAdded.Raise(data);
}

int Quests::GetNewQuestIndex() {
  // The counter is raised only after the draw, so the 1 added here stands for the quest being
  // drawn: with 6 given so far, the 7th is hard, and so is the 14th.
  const bool hard = (QuestsCounter() + 1) % 7 == 0;
  // The draw ends when an entry of the wanted kind is in no slot; the catalogue's check makes sure
  // there are three of each, and the loop gives up on a catalogue made without that check.
  std::vector<int> fitting;
  for (int i = 0; i < static_cast<int>(allQuests_->size()); ++i)
    if ((*allQuests_)[static_cast<std::size_t>(i)].isHard == hard &&
        std::find(std::begin(questIndext), std::end(questIndext), i) == std::end(questIndext))
      fitting.push_back(i);
  if (fitting.empty()) return -1;
  const int size = static_cast<int>(allQuests_->size());
  // Draws from the whole catalogue and throws away an index that does not fit; the empty-list
  // check above is what lets this loop end.
  for (;;) {
    const int index = random_.Range(0, size);
    if (std::find(fitting.begin(), fitting.end(), index) != fitting.end()) return index;
  }
}

void Quests::AddQuestCount(QuestType type, int count) {
  const GameStore::Action action(Store());
  for (int slot = 1; slot <= kSlots; ++slot) {
    const Quest* quest = QuestAt(slot);
    if (!quest || quest->type != type) continue;
    long long p = progressCount[slot - 1];
    if (p >= quest->TargetCount) continue;
    p += count;
    if (p >= quest->TargetCount) SetHilightQuests(true);
    WriteSlot(slot, questIndext[slot - 1], static_cast<int>(std::clamp<long long>(p, 0, quest->TargetCount)));
  }
}

std::vector<QuestData> Quests::GetQuestData() const {
  std::vector<QuestData> list;
  const GameStore store = Store();
  // One added time and one shown flag are kept for the three slots: the last written.
  const std::int64_t added = store.ReadTicks(StoreKeys::QuestAddedTime);
  const bool showed = store.ReadFlag(StoreKeys::QuestShowed);
  for (int slot = 1; slot <= kSlots; ++slot) {
    const Quest* quest = QuestAt(slot);
    if (!quest) continue;
    list.push_back({slot, *quest, progressCount[slot - 1], added, showed});
  }
  // The entries all carry the same added time, so the stable sort leaves them in slot order.
  std::stable_sort(list.begin(), list.end(), [](const QuestData& a, const QuestData& b) {
    return a.questAddedTime < b.questAddedTime;
  });
  return list;
}

void Quests::OnRewardClaimed(int slot) {
  const Quest* quest = QuestAt(slot);
  if (!quest) return;
  // The reward and the emptied slot are one commit: a kill can neither give it twice nor lose it.
  const std::vector<PlayerReward> rewards = quest->rewards;
  Store().Commit([&] {
    GrantRewards(rewards, kUnlimMinute);
    WriteSlot(slot, -1, 0);
  });
}

}  // namespace velvoria
