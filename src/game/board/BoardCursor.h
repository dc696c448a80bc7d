#pragma once
// The board cursor: the cell the keyboard or the gamepad stands on, shown as a gold hexagon once a key
// or the pad is used and hidden when the mouse moves. Arrows (WASD, the D-pad or stick) move it a column
// or a row at a time in the cells' own numbering, stopping at the board's edge and passing over holes;
// Enter or Space (the pad's A) stands in for the pointer: it presses on its cell to pick a stone up and,
// with the stone lifted, lets go over the cell it stands on then, or touches the cell for a booster in
// use. The board reads these touches (Touch) in place of the pointer's, through its own drag, drop and
// booster code. The board owns it as a child and has it read the keys first thing in its Update.

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class GameBoard;

class BoardCursor : public engine::Node {
 public:
  // A touch of the cursor as the board reads it instead of the pointer's.
  struct Touch {
    bool engaged = false;  // the board follows the cursor's touch now, not the pointer
    bool pressed = false;  // a press this frame
    bool held = false;     // held down (a stone lifted by the cursor)
    engine::Vec2 world;    // where the touch is, as the pointer's world position would be
  };

  explicit BoardCursor(GameBoard& board);

  static constexpr const char* kSprite = "board_cursor";
  static constexpr int kSortingOrder = 7;  // over the stones, a lifted one and its decorations too

  int X() const { return x_; }
  int Y() const { return y_; }
  const Touch& CurrentTouch() const { return touch_; }
  // The cursor carries a stone it picked up.
  bool Carrying() const { return carrying_; }

  // Reads this frame's keys and pad (what the interface's focus left of them); the board calls it
  // before it reads the touch.
  void ReadKeys();
  // Esc while carrying: the stone is let go beside the board and flies back. False when there was
  // nothing to cancel, so the back key goes on to the windows.
  bool CancelPick();
  // Puts a booster in use back unused, as a touch beside the board does; false when none is in use.
  bool CancelBooster();
  // The keys reach the board now: no window or panel lies over the cursor's cell.
  bool KeysReachBoard() const;

  void Start() override;
  // Places and shows the picture.
  void Update() override;

 private:
  bool IsHole(int x, int y) const;
  // Moves by one column or row, passing over holes; stays at the edge.
  void Step(int dx, int dy);
  engine::Vec2 CellWorld() const;

  GameBoard& board_;
  engine::SpriteRenderer* picture_ = nullptr;
  int x_ = 0;
  int y_ = 0;
  int rowUp_ = 1;  // the row step that goes up on the screen
  bool carrying_ = false;
  bool cancelled_ = false;      // the pick was cancelled this frame by the back key
  bool cancelBooster_ = false;  // a touch beside the board is due, for the booster in use
  Touch touch_;
};

}  // namespace velvoria
