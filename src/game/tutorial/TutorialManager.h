#pragma once
// The level tutorial: the scripts of levels 1 to 5 and 120, a list of messages per move, and their
// display. Once the level-start banner has gone, and whenever the board becomes idle before a further
// move, the next message of the move shows: a note that a tap dismisses, or a demonstration in which a
// finger runs from a start cell to an end cell and the board accepts no move but that drag. Highlight
// masks mark the cells a message talks about; some messages carry a picture. The board asks it before
// a drag starts and a drop lands; the booster bar ignores its buttons while a message shows. One per
// game scene (Instance); the board reaches it through the static operations, which answer as if no
// tutorial ran when there is none.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/tutorial/FingerPointer.h"

namespace velvoria {

// A board cell as (X, Y).
struct TutorialCell {
  int x = 0;
  int y = 0;
  bool operator==(const TutorialCell&) const = default;
};

struct TutorialMessageInfo {
  std::string Message;                                      // the localised text
  std::optional<std::vector<TutorialCell>> HighlightCells;  // the cells that get a mask
  std::optional<TutorialCell> StartCell;                    // where the demonstrated drag starts
  std::optional<TutorialCell> EndCell;                      // where it must end; none: a tap dismisses it
  std::string SpriteImage;                                  // the picture beside the text, or none
  std::string Key;                                          // the text's localisation key, for tools
};

class TutorialManager : public engine::Node {
 public:
  static TutorialManager* Instance;

  explicit TutorialManager(std::string name = "TutorialManager");

  // ---- Scene values.
  engine::Animator* myAnimator = nullptr;  // the panel's, with the triggers "Show" and "Hide"
  engine::Node* darkArea = nullptr;
  // Makes one highlight mask under the given parent.
  std::function<engine::Node&(engine::Node& parent)> hexaMaskPref;
  FingerPointer* fingerPointer = nullptr;
  engine::Node* tapText = nullptr;
  engine::Label* messageOnlyText = nullptr;
  engine::Label* messageWithImageText = nullptr;
  engine::Image* tutorialImage = nullptr;
  std::string spriteTutorial_1_2 = "tutorial_1_2", spriteTutorial_1_3 = "tutorial_1_3",
              spriteTutorial_2_1 = "tutorial_2_1", spriteTutorial_3_1 = "tutorial_3_1",
              spriteTutorial_3_3 = "tutorial_3_3", spriteTutorial_4_1 = "tutorial_4_1",
              spriteTutorial_5_1 = "tutorial_5_1";
  // Where a board cell's centre is in the world ((0, 0) outside the board): the board's answer.
  std::function<engine::Vec2(int x, int y)> cellGlobalPosition;

  // ---- State.
  std::map<int, std::map<int, std::deque<TutorialMessageInfo>>> tutorials;
  std::map<int, std::deque<TutorialMessageInfo>>* currentLevelTutorial = nullptr;
  std::optional<TutorialMessageInfo> currentMessage;
  float cellWidth = 0.0f, cellHeight = 0.0f;
  std::vector<engine::Node*> activeCellMasks;
  bool isInitialized = false;
  bool isMessageActive = false;

  // ---- What the board calls (static: the scene's manager, or no tutorial at all).
  static void StartTutorialManager(int level, float cellWidth, float cellHeight);
  static bool ShowNexTutorialMessage(int move);
  static void HideTutorialMessage();
  static bool IsCurrentMessageSkipable();
  static bool IsStartCell(int x, int y);
  static bool IsEndCell(int x, int y);
  static bool IsMessageActive() { return Instance && Instance->isMessageActive; }
  static bool IsInitialized() { return Instance && Instance->isInitialized; }
  // The message on screen, or null; and whether the panel is there for it (coming in or in place).
  static const TutorialMessageInfo* MessageOnScreen();
  static bool IsPanelShown();
  // Records the tutorial of `level` as shown ("LevelTutorialShowed" + level), so it is not shown again.
  static void TutorialShowm(int level);

  // Builds the scripts in the language of the moment.
  void BuildTutorials();

  void Awake() override;
  void OnDestroy() override;

 private:
  void Start(int level, float width, float height);
  bool ShowNext(int move);
  void Hide();
  void ClearMasks();
};

}  // namespace velvoria
