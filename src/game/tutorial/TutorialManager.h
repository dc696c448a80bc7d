#pragma once
// The board's questions to the level tutorial: whether a message is on screen, whether a press may
// dismiss it, and which cells a guided drag must start and end on. The board asks before every drag and
// drop. No level shows tutorial messages yet, so every gate stands open.

namespace velvoria {

class TutorialManager {
 public:
  static bool IsMessageActive() { return false; }
  static bool IsCurrentMessageSkipable() { return false; }
  static void HideTutorialMessage() {}
  static bool IsStartCell(int /*x*/, int /*y*/) { return true; }
  static bool IsEndCell(int /*x*/, int /*y*/) { return true; }
};

}  // namespace velvoria
