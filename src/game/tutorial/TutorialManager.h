#pragma once
// The level tutorial as the board sees it: started when the level-start banner has gone, asked for the
// next message between moves, and asked before every drag and drop whether a message is on screen,
// whether a press may dismiss it and which cells a guided drag must start and end on. No level shows
// tutorial messages yet, so every gate stands open.

namespace velvoria {

class TutorialManager {
 public:
  // The tutorial of `level` on cells `cellWidth` x `cellHeight` world units; and its message for `move`.
  static void StartTutorialManager(int level, float cellWidth, float cellHeight);
  static void ShowNexTutorialMessage(int move);

  static bool IsMessageActive() { return false; }
  static bool IsCurrentMessageSkipable() { return false; }
  static void HideTutorialMessage() {}
  static bool IsStartCell(int /*x*/, int /*y*/) { return true; }
  static bool IsEndCell(int /*x*/, int /*y*/) { return true; }
};

}  // namespace velvoria
