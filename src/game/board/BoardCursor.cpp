#include "game/board/BoardCursor.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiInputRouter.h"
#include "game/board/GameBoard.h"

namespace velvoria {

namespace {

// A cancelled pick is let go this far below the board, where no cell is: the stone flies back.
constexpr float kBesideBoard = 100.0f;

}  // namespace

BoardCursor::BoardCursor(GameBoard& board) : Node("BoardCursor"), board_(board) {
  picture_ = &AddChild<engine::SpriteRenderer>("Sprite", kSprite);
  picture_->sortingOrder = kSortingOrder;
  picture_->enabled = false;
}

void BoardCursor::Start() {
  const engine::Vec2 a = board_.TransformToGameBoardPosition(0, 0);
  const engine::Vec2 b = board_.TransformToGameBoardPosition(0, 1);
  // When row 1 is drawn higher than row 0, up adds a row; otherwise up takes one away.
  rowUp_ = b.y >= a.y ? 1 : -1;
}

bool BoardCursor::IsHole(int x, int y) const {
  const HexaCell* cell = board_.CellAt(x, y);
  return !cell || cell->Type() == CellType::EMPTY || cell->Type() == CellType::GENERATOR;
}

void BoardCursor::Step(int dx, int dy) {
  // The search walks on x and y and writes x_ and y_ at the first cell that is no hole: from
  // column 2 with holes at 3 and 4, a step right lands on 5, and with nothing but holes ahead the
  // cursor stays at 2.
  for (int x = x_ + dx, y = y_ + dy; board_.IsCordinateInMatrix(x, y); x += dx, y += dy) {
    if (IsHole(x, y)) continue;
    x_ = x;
    y_ = y;
    return;
  }
}

engine::Vec2 BoardCursor::CellWorld() const {
  return board_.GetCellGlobalPosition(x_, y_);
}

bool BoardCursor::KeysReachBoard() const {
  engine::World* world = GetWorld();
  const engine::Camera* camera = world ? world->GetServices().camera : nullptr;
  engine::UiInputRouter* router = world ? engine::UiInputRouter::Find(*world) : nullptr;
  if (!camera || !router) return true;
  const engine::Vec2 canvas = camera->ScreenToCanvas(camera->WorldToScreen(CellWorld()));
  return router->HitTest(canvas) == nullptr;
}

bool BoardCursor::CancelPick() {
  if (!carrying_ || board_.State() != GameState::DRAG_ITEM) return false;
  touch_.held = false;
  touch_.world = {CellWorld().x, board_.WorldMin().y - kBesideBoard};
  cancelled_ = true;
  return true;
}

bool BoardCursor::CancelBooster() {
  if (board_.State() != GameState::BOOSTER_USE) return false;
  cancelBooster_ = true;
  return true;
}

void BoardCursor::ReadKeys() {
  touch_.pressed = false;
  if (cancelBooster_) {
    cancelBooster_ = false;
    // Asked again here, as the booster may have ended since CancelBooster was called.
    if (board_.State() == GameState::BOOSTER_USE) {
      touch_ = {true, true, false, {CellWorld().x, board_.WorldMin().y - kBesideBoard}};
      return;
    }
  }
  // The drop (or the cancel) has been taken: the pointer has the board again.
  if (carrying_ && board_.State() != GameState::DRAG_ITEM) carrying_ = false;
  touch_.engaged = carrying_;
  // A lifted stone stands over the cursor's cell: the pointer would be the drag offset below it.
  if (carrying_ && !cancelled_) touch_.world = CellWorld() - board_.ItemDragShift();
  // Returns before any key is read, so the position beside the board set by CancelPick is what the
  // board sees in this frame.
  if (cancelled_) {
    cancelled_ = false;
    return;
  }
  engine::World* world = GetWorld();
  engine::Input* input = world ? world->GetServices().input : nullptr;
  if (!input) return;
  using engine::Navigation;
  const bool moved = input->Navigated(Navigation::UP) || input->Navigated(Navigation::DOWN) ||
                     input->Navigated(Navigation::LEFT) || input->Navigated(Navigation::RIGHT);
  const bool confirm = input->Navigated(Navigation::CONFIRM);
  if ((!moved && !confirm) || !KeysReachBoard()) return;
  if (input->Navigated(Navigation::LEFT)) Step(-1, 0);
  if (input->Navigated(Navigation::RIGHT)) Step(1, 0);
  if (input->Navigated(Navigation::UP)) Step(0, rowUp_);
  if (input->Navigated(Navigation::DOWN)) Step(0, -rowUp_);
  for (Navigation n : {Navigation::UP, Navigation::DOWN, Navigation::LEFT, Navigation::RIGHT})
    input->TakeNavigation(n);
  if (carrying_) touch_.world = CellWorld() - board_.ItemDragShift();
  if (!confirm) return;
  input->TakeNavigation(Navigation::CONFIRM);
  if (carrying_) {
    // carrying_ stays set: it falls at a later call, once the board has left DRAG_ITEM.
    touch_.held = false;
    return;
  }
  touch_.pressed = true;
  touch_.engaged = true;
  touch_.world = CellWorld();
  // A press in the idle board picks a stone up and holds it until the next press.
  touch_.held = board_.State() == GameState::IDLE;
  // Any other state gives a touch of one frame: not held, nothing carried.
  carrying_ = touch_.held;
}

void BoardCursor::Update() {
  engine::World* world = GetWorld();
  const engine::Input* input = world ? world->GetServices().input : nullptr;
  picture_->enabled = input && input->NavigationShown() && board_.IsCordinateInMatrix(x_, y_);
  SetLocalPosition(board_.TransformToGameBoardPosition(x_, y_));
  picture_->size = {board_.CellWidth(), board_.CellHeight()};
}

}  // namespace velvoria
