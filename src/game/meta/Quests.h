#pragma once
// The daily quests: up to three at a time from level 8 on, one new quest per local calendar day into a
// free slot, every seventh one hard. The board and the level end report what happened (AddQuestCount)
// and every slot whose quest has that kind advances; a completed quest is claimed in the quest window
// for its rewards, which frees its slot. One manager for the whole process (Instance), kept across scene
// loads; a later duplicate destroys itself. Slots live in the settings store and are written through on
// every change. All time comes from one Clock.

#include <cstdint>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "game/meta/MetaData.h"
#include "game/model/GameEvent.h"
#include "game/model/GameStore.h"

namespace velvoria {

enum class QuestState { NotAvailable, InProgress, Complete };

// A filled slot as the quest window sees it.
struct QuestData {
  int questNumebr = 0;  // slot 1, 2 or 3
  Quest quest;
  int progressCount = 0;
  std::int64_t questAddedTime = 0;
  bool questShowed = false;
};

class Quests : public engine::Node {
 public:
  // `catalogue` is the list of quests to draw from (the shipped one when null; without one no quest
  // ever arrives). Both must outlive the manager.
  explicit Quests(const engine::Clock* clock = nullptr, const std::vector<Quest>* catalogue = nullptr);
  ~Quests() override;

  static Quests* Instance;
  static constexpr int questsUnlockLevel = 8;
  static constexpr int kSlots = 3;

  const std::vector<Quest>& allQuests() const { return *allQuests_; }

  // Advances every filled slot whose quest is of `type` and not complete yet; a slot reaching its target
  // lights the quest button. Progress never passes the target.
  void AddQuestCount(QuestType type, int count);
  // The filled slots, earliest added first (equal times keep the slot order).
  std::vector<QuestData> GetQuestData() const;
  // Gives the slot's rewards (unlimited lives counted in minutes) and empties it.
  void OnRewardClaimed(int slot);
  int QuestsUnlockLevel() const { return questsUnlockLevel; }
  // The slot's state, catalogue index (-1 when empty) and progress, for windows and tests.
  QuestState GetQuestState(int slot) const;
  int QuestIndex(int slot) const;
  int ProgressCount(int slot) const;
  std::int64_t QuestAddedDate() const { return questAddedDate; }

  // Stored flags, read and written in the store on every access.
  static bool ShowQuests();
  static void SetShowQuests(bool show);
  static bool HilightQuests();
  static void SetHilightQuests(bool hilight);  // raises HilightChanged
  static int QuestsCounter();
  static void SetQuestShowed(bool showed);

  static inline GameEvent<bool> HilightChanged;
  static inline GameEvent<QuestData> QuestAdded;
  static void RemoveAllListeners();

  // Every frame: a new quest when one is due.
  void CheckForNewQuest();
  void Awake() override;
  void Update() override { CheckForNewQuest(); }
  void OnDestroy() override;

 private:
  static GameStore Store();
  void AddNewQuest();
  int GetNewQuestIndex();
  const Quest* QuestAt(int slot) const;
  void WriteSlot(int slot, int index, int progress);

  const engine::Clock& clock_;
  const std::vector<Quest>* allQuests_;
  std::vector<Quest> none_;
  engine::Random random_;
  std::int64_t questAddedDate = 0;
  int questIndext[kSlots] = {-1, -1, -1};
  int progressCount[kSlots] = {0, 0, 0};
  bool isInstance_ = false;
};

// Midnight of the moment's local day.
inline std::int64_t LocalDate(std::int64_t moment) {
  return moment - ((moment % engine::kTicksPerDay) + engine::kTicksPerDay) % engine::kTicksPerDay;
}

}  // namespace velvoria
