#pragma once
// Plays a list of moves on the board as a player would, for replays, tools and whole-game checks:
// for each move it waits until the board is idle, presses on the first cell, drags over a few frames
// and lets go so that the held stone lies over the second cell. A booster word presses the booster as its
// button would and touches its cells (or beside the board, to cancel it). After the list, a move source
// (a tool that picks its moves as it goes) is asked for more, each time the board has been idle for a
// frame, with the same timing as listed moves. When both are done and the board is idle again it calls
// `onFinished`. Tutorial notes that a tap dismisses are tapped away before a move, as a player reads
// and taps them. Each drag, booster word and tap waits, as a press does, until the board takes a touch
// there (idle, nothing of the interface over the cell, no window moving). A step that cannot be done
// ends the script there: `onFinished` is called at once and Failed() says so.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/runtime/Engine.h"
#include "game/model/Enums.h"

namespace velvoria {

struct ScriptedMove {
  // A drag from cell to cell, a booster used on cells or cancelled, a press on a button by its name, the
  // back key, a tap on a cell (fromX, fromY), as on a tutorial note, or a key of the keyboard.
  enum class Kind { DRAG, BOOSTER, CANCEL_BOOSTER, PRESS, BACK, TAP, KEY };
  int fromX = 0, fromY = 0, toX = 0, toY = 0;
  Kind kind = Kind::DRAG;
  std::string button = {};                       // PRESS: the button's name
  BoosterType booster = BoosterType::POWER_HIT;  // the booster words
  int key = 0;                                   // KEY: SDL's key code
  bool operator==(const ScriptedMove&) const = default;
};

// "x1,y1>x2,y2 x3,y3>x4,y4": cells as (column, row), moves separated by spaces; the booster words
// "power@x,y", "replace@x1,y1>x2,y2", "meteor@x,y", "mergeone@x,y" and "cancel@power" (or replace,
// meteor, mergeone); "press@NAME" presses the button NAME (letters, digits, '_' and '-'), "back" presses
// the back key, "tap@x,y" taps the cell, "key@NAME" presses the key of SDL's name NAME ("key@Right",
// "key@Return", "key@Escape"). None when malformed.
std::optional<std::vector<ScriptedMove>> ParseScriptedMoves(const std::string& text);
// The first name of a "key@NAME" word in `text` that is no key SDL knows, when there is one.
std::optional<std::string> UnknownKeyName(const std::string& text);

class ScriptedPlayer : public engine::Node {
 public:
  // What the player needs to know of the board.
  struct BoardView {
    std::function<bool()> isIdle;
    std::function<std::optional<engine::Vec2>(int x, int y)> cellWorldPosition;
    engine::Vec2 dragShift;                        // the held stone is drawn this far from the finger
    std::function<int(BoosterType)> boosterCount;  // how many the player owns; none: unlimited
    // The drag shift of the board there is now, when set (a player that outlives scene loads).
    std::function<engine::Vec2()> currentDragShift;
    // A tutorial note is on screen that a tap dismisses, when set: the player taps it away before a move.
    std::function<bool()> noteShowing;
    // A touch at this world position would reach the board now (nothing of the interface over it, no
    // window moving), when set; unset, the board takes every touch once it is idle.
    std::function<bool(engine::Vec2 world)> takesTouch;
    // The board would hear a key now (idle, or waiting for the drop of a lifted stone or for a booster's
    // cell), when set; unset, keys wait for isIdle.
    std::function<bool()> takesKeys;
  };

  ScriptedPlayer(engine::Engine& engine, std::vector<ScriptedMove> moves, BoardView board);

  // The next drag or booster word once the listed moves are played, asked when the board has been idle
  // for a frame; none ends the script. The word is played at once, as a listed move would be there.
  using MoveSource = std::function<std::optional<ScriptedMove>()>;
  MoveSource nextMove;
  std::function<void()> onFinished;
  // Moves that could not be played because a cell does not exist, as "x,y>x,y", and presses of buttons
  // that were not there to be pressed within kButtonWait seconds, as "press@NAME". The script ends at
  // the first, so there is at most one.
  const std::vector<std::string>& Skipped() const { return skipped_; }
  bool Failed() const { return !skipped_.empty(); }
  // Why the step could not be done, in a line for the command line's user; empty while none failed.
  const std::string& Failure() const { return failure_; }
  // How long a step waits for its button, or for the board to take a touch, before it fails.
  static constexpr double kButtonWait = 10.0;
  // How long a board move waits for the board to settle (its chains, its finale) before that.
  static constexpr double kBoardWait = 60.0;
  // At most this many notes are tapped away before one move.
  static constexpr int kNotesPerMove = 4;
  std::size_t Played() const { return played_; }

  void Start() override;

 private:
  engine::Routine Play();
  // One drag or booster word on the idle board.
  engine::Routine PlayOnBoard(const ScriptedMove& move);
  engine::Routine Drag(engine::Vec2 from, engine::Vec2 to);
  engine::Routine Tap(engine::Vec2 at);
  // Taps tutorial notes away at `at` (a world position on the board), at most kNotesPerMove of them.
  engine::Routine DismissNotes(engine::Vec2 at);
  engine::Routine UseBooster(const ScriptedMove& move);
  engine::Routine PressButton(std::string name);
  engine::Routine PressBack();
  engine::Routine PressKey(int key);
  // Waits until the board takes a touch at `at` (at most kButtonWait seconds); false when it never did.
  engine::Routine WaitForTouch(engine::Vec2 at, bool& taken);
  void Fail(std::string step, std::string why);
  void Pointer(void (engine::Input::*action)(engine::Vec2), engine::Vec2 world);

  engine::Engine& engine_;
  std::vector<ScriptedMove> moves_;
  BoardView board_;
  std::vector<std::string> skipped_;
  std::string failure_;
  std::size_t played_ = 0;
};

}  // namespace velvoria
