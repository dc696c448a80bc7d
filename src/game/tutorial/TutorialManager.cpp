/*
 * Runs the scripted messages that teach the first moves of certain levels. Awake turns the script
 * table into queues by level and move, Start selects the queues of one level, and ShowNext takes
 * the next message for a move and sets up masks, text, picture and finger. The static functions
 * forward to the single Instance and answer harmlessly when there is none. While a message is on
 * screen, IsStartCell and IsEndCell limit the player to the demonstrated drag. Start has to
 * succeed before ShowNext or Hide has an effect.
 */
#include "game/tutorial/TutorialManager.h"

#include "game/model/GameStore.h"
#include "game/services/Localisation.h"

namespace velvoria {

namespace {

using Cells = std::vector<TutorialCell>;

// One row of the scripts: level, move, text key, highlighted cells, the demonstrated drag, picture.
struct ScriptRow {
  // Rows may share a level and move; they are then shown in table order, one per call.
  int level;
  int move;
  const char* key;
  // In the rows with a drag, the start and end cells are listed here too. Nothing checks that, so
  // a new row has to keep it up itself.
  std::optional<Cells> highlights;
  std::optional<TutorialCell> start;
  std::optional<TutorialCell> end;
  // A pointer to member lets the table name a picture without having a manager at hand; null means
  // text only.
  std::string TutorialManager::*picture;
};

std::vector<ScriptRow> Scripts() {
  using T = TutorialCell;
  using M = TutorialManager;
  // An empty cell in both places marks a message without a drag, which can be skipped and shows
  // the tap text instead of the finger.
  const std::optional<T> tap;
  return {
      {1, 1, "Tutorial_1_1", Cells{{0, 3}, {1, 2}, {4, 2}}, tap, tap, nullptr},
      {1, 1, "Tutorial_1_2", Cells{{0, 3}, {1, 2}, {4, 2}}, T{4, 2}, T{1, 2}, &M::spriteTutorial_1_2},
      {1, 2, "Tutorial_1_3", Cells{{1, 2}}, tap, tap, nullptr},
      {1, 2, "Tutorial_1_4", Cells{{3, 1}, {1, 0}, {0, 0}, {1, 1}, {2, 1}, {2, 0}}, T{3, 1}, T{1, 0},
       &M::spriteTutorial_1_3},
      {1, 3, "Tutorial_1_5", Cells{{5, 3}, {5, 0}, {4, 0}, {6, 0}, {5, 1}, {4, 1}, {6, 1}}, T{5, 3}, T{5, 0},
       nullptr},
      {1, 4, "Tutorial_1_6", std::nullopt, tap, tap, nullptr},
      {2, 1, "Tutorial_2_1", Cells{{6, 4}, {1, 2}, {1, 1}, {1, 3}, {0, 2}, {2, 2}}, T{6, 4}, T{1, 2},
       &M::spriteTutorial_2_1},
      {2, 2, "Tutorial_2_2", Cells{{1, 1}, {4, 3}, {5, 3}}, T{1, 1}, T{4, 3}, nullptr},
      {3, 1, "Tutorial_3_1", Cells{{5, 4}, {2, 5}, {1, 4}, {1, 5}, {2, 4}, {2, 6}}, T{5, 4}, T{2, 5},
       &M::spriteTutorial_3_1},
      {3, 2, "Tutorial_3_2", Cells{{2, 4}, {4, 2}, {5, 1}}, T{2, 4}, T{4, 2}, nullptr},
      {3, 3, "Tutorial_3_3", Cells{{5, 0}, {2, 1}, {2, 0}, {2, 2}, {3, 0}, {3, 1}, {1, 1}, {1, 0}}, T{5, 0},
       T{2, 1}, &M::spriteTutorial_3_3},
      {3, 4, "Tutorial_3_4", Cells{{2, 0}, {6, 4}, {7, 4}}, T{2, 0}, T{6, 4}, nullptr},
      {4, 1, "Tutorial_4_1", Cells{{2, 2}, {4, 4}, {5, 3}}, T{2, 2}, T{4, 4}, &M::spriteTutorial_4_1},
      {5, 1, "Tutorial_5_1", Cells{{7, 4}, {4, 3}, {3, 2}, {3, 3}, {4, 2}, {4, 4}, {5, 2}}, T{7, 4}, T{4, 3},
       &M::spriteTutorial_5_1},
      {5, 2, "Tutorial_5_2", Cells{{4, 2}, {1, 2}, {0, 2}}, T{4, 2}, T{1, 2}, nullptr},
      {120, 1, "Tutorial_120_1", Cells{{1, 1}, {5, 1}, {3, 4}}, tap, tap, nullptr},
      {120, 1, "Tutorial_120_2", Cells{{2, 1}, {5, 2}, {5, 1}, {6, 2}}, T{2, 1}, T{5, 2}, nullptr},
      {120, 2, "Tutorial_120_3", Cells{{3, 5}, {5, 3}, {5, 2}}, T{3, 5}, T{5, 3}, nullptr},
      {120, 3, "Tutorial_120_4", Cells{{1, 4}, {4, 4}, {4, 5}, {5, 3}, {5, 4}}, T{1, 4}, T{4, 4}, nullptr},
      {120, 4, "Tutorial_120_5", Cells{{1, 1}}, tap, tap, nullptr},
  };
}

}  // namespace

TutorialManager* TutorialManager::Instance = nullptr;

TutorialManager::TutorialManager(std::string name) : Node(std::move(name)) {}

void TutorialManager::Awake() {
  // A second manager removes itself and leaves the first in charge, without building its own
  // scripts.
  if (Instance && Instance != this) {
    Destroy();
    return;
  }
  Instance = this;
  BuildTutorials();
}

void TutorialManager::OnDestroy() {
  // The check keeps a duplicate that is being destroyed from clearing the pointer to the manager
  // in use.
  if (Instance == this) Instance = nullptr;
}

// Texts and picture names are copied now, so the sprite members must be set beforehand. Start
// keeps a pointer into tutorials, so the building has to come first.
void TutorialManager::BuildTutorials() {
  tutorials.clear();
  for (const ScriptRow& row : Scripts()) {
    TutorialMessageInfo info;
    info.Message = Localisation::GetString(row.key);
    info.HighlightCells = row.highlights;
    info.StartCell = row.start;
    info.EndCell = row.end;
    if (row.picture) info.SpriteImage = this->*row.picture;
    info.Key = row.key;
    // Missing levels and moves are created on first use. Tutorial_1_1 and Tutorial_1_2 both land
    // in the queue for level 1, move 1, in that order.
    tutorials[row.level][row.move].push_back(std::move(info));
  }
}

// ---- The board's calls

void TutorialManager::StartTutorialManager(int level, float width, float height) {
  if (Instance) Instance->Start(level, width, height);
}

bool TutorialManager::ShowNexTutorialMessage(int move) {
  return Instance && Instance->ShowNext(move);
}

void TutorialManager::HideTutorialMessage() {
  if (Instance) Instance->Hide();
}

bool TutorialManager::IsCurrentMessageSkipable() {
  // A message that demonstrates a drag has an end cell and must be answered with that drag.
  return Instance && Instance->currentMessage && !Instance->currentMessage->EndCell;
}

const TutorialMessageInfo* TutorialManager::MessageOnScreen() {
  // The pointer leads into currentMessage, whose content the next ShowNext replaces, so callers
  // should not keep it.
  return IsMessageActive() && Instance->currentMessage ? &*Instance->currentMessage : nullptr;
}

bool TutorialManager::IsPanelShown() {
  // Asks the animator, not isMessageActive, so the answer follows the panel's animation.
  const engine::Animator* animator = Instance ? Instance->myAnimator : nullptr;
  return animator && (animator->IsInState("Showing") || animator->IsInState("Shown"));
}

// Without a message on screen every cell may start and end a move.
bool TutorialManager::IsStartCell(int x, int y) {
  if (!IsMessageActive()) return true;
  const auto& message = Instance->currentMessage;
  // A message without a start cell allows none, which blocks moves until it is gone. During
  // Tutorial_1_2 only (4,2) can start a move.
  return message && message->StartCell && *message->StartCell == TutorialCell{x, y};
}

bool TutorialManager::IsEndCell(int x, int y) {
  if (!IsMessageActive()) return true;
  const auto& message = Instance->currentMessage;
  return message && message->EndCell && *message->EndCell == TutorialCell{x, y};
}

// Sets the flag that makes Start pass over this level from then on.
void TutorialManager::TutorialShowm(int level) {
  GameStore::Active().WriteFlag(StoreKeys::LevelTutorialShowed, level, true);
}

void TutorialManager::Start(int level, float width, float height) {
  auto script = tutorials.find(level);
  if (script == tutorials.end()) return;
  if (GameStore::Active().ReadFlag(StoreKeys::LevelTutorialShowed, level)) return;
  currentLevelTutorial = &script->second;
  cellWidth = width;
  cellHeight = height;
  ClearMasks();
  // Set last, once a script exists and the level has not been marked as shown.
  isInitialized = true;
}

// Messages are used up as they are shown. For level 1, move 1, two calls succeed and the third
// returns false.
bool TutorialManager::ShowNext(int move) {
  if (!isInitialized || !currentLevelTutorial) return false;
  auto group = currentLevelTutorial->find(move);
  if (group == currentLevelTutorial->end() || group->second.empty()) return false;
  if (myAnimator) myAnimator->SetTrigger("Show");
  // The message is moved out before its queue entry is popped; the reference below therefore
  // points at currentMessage and not at the removed entry.
  currentMessage = std::move(group->second.front());
  group->second.pop_front();
  const TutorialMessageInfo& message = *currentMessage;

  // Two messages can follow each other without Hide in between, so the old masks go first.
  ClearMasks();
  auto place = [this](TutorialCell cell) {
    return cellGlobalPosition ? cellGlobalPosition(cell.x, cell.y) : engine::Vec2{};
  };
  if (message.HighlightCells && hexaMaskPref) {
    for (TutorialCell cell : *message.HighlightCells) {
      engine::Node& mask = hexaMaskPref(*this);
      mask.SetWorldPosition(place(cell));
      // Remembered so that ClearMasks can remove them later.
      activeCellMasks.push_back(&mask);
    }
  }
  const bool picture = !message.SpriteImage.empty();
  if (tutorialImage) {
    tutorialImage->sprite = message.SpriteImage;
    tutorialImage->visible = picture;
  }
  // One of the two text fields gets the message and the other is emptied, so no text from the
  // previous message remains.
  if (messageOnlyText) messageOnlyText->text = picture ? std::string() : message.Message;
  if (messageWithImageText) messageWithImageText->text = picture ? message.Message : std::string();
  // The finger needs both ends of the drag; otherwise it is hidden and the tap text appears.
  const bool demonstration = message.StartCell && message.EndCell;
  if (tapText) tapText->SetActive(!demonstration);
  if (fingerPointer) {
    if (demonstration) {
      fingerPointer->Show(place(*message.StartCell), place(*message.EndCell));
    } else {
      fingerPointer->Hide();
    }
  }
  isMessageActive = true;
  return true;
}

void TutorialManager::Hide() {
  if (!isInitialized) return;
  if (myAnimator) myAnimator->SetTrigger("Hide");
  if (fingerPointer) fingerPointer->Hide();
  ClearMasks();
  isMessageActive = false;
  if (tapText) tapText->SetActive(false);
}

void TutorialManager::ClearMasks() {
  // Masks that something else has already destroyed are skipped, and the list is emptied so that
  // no stale pointers stay behind.
  for (engine::Node* mask : activeCellMasks)
    if (!mask->IsDestroyed()) mask->Destroy();
  activeCellMasks.clear();
}

}  // namespace velvoria
