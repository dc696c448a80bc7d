#pragma once
// The offer to go on with a level the game was interrupted in (a crash, a kill, a dead battery): shown at
// start, before anything else, when the board of that level was kept. "Resume" opens the level where it
// stood, with the life reserved for it; "No" gives the level up, as leaving it would. The window only
// shows the question and reports the answer; the scene decides what the answer does.

#include <functional>
#include <string_view>

#include "engine/ui/Label.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowResumeLevel : public AnimatedWindow {
 public:
  WindowResumeLevel();

  // The level the question is about (its number shows in the title).
  void SetLevel(int level);
  int Level() const { return level_; }

  // The answer, once, then the window is done with: true to resume.
  std::function<void(bool resume)> onAnswer;

  std::string_view ClassName() const override { return "WindowResumeLevel"; }

  // The names of its two buttons (scripts press them by name).
  static constexpr const char* kResumeButton = "ResumeLevelYes";
  static constexpr const char* kNoButton = "ResumeLevelNo";
  static constexpr const char* kQuestionKey = "ResumeLevelQuestion";

 protected:
  void SetUp() override;

 private:
  void Answer(bool resume);

  int level_ = 1;
  bool answered_ = false;
  engine::Label* title_ = nullptr;
};

}  // namespace velvoria
