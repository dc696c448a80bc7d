#pragma once
// A numbered stone or special item on the board. The board takes it from the pool "Item", keeps it in
// one cell at a time and moves it between cells; the item keeps its own look (stone picture by type
// and number, decorations of special items, raised look while dragged) and plays its own short
// animations: straight moves on the fixed step, merges, removal, the collect flight, shake and bounce.

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/Enums.h"

namespace velvoria {

class ItemTrail;
class LineDestroyer;
class MergChainEffect;

// A visual template set in the scene: makes a T as a child of `parent` and returns it.
template <class T>
using Prefab = std::function<T&(engine::Node& parent)>;

// Every stone look by type and number: the plain stone, the stone under a line destroyer, a cross
// destroyer and a bomb (whose decorations are drawn over it), the colour bomb and the mission items.
// The numbers 64 and 128 have looks of their own as well.
struct ConstructorSprites {
  std::string Simple_1, Simple_2, Simple_4, Simple_8, Simple_16, Simple_32, Simple_64, Simple_128;
  std::string LineEmpty_1, LineEmpty_2, LineEmpty_4, LineEmpty_8, LineEmpty_16, LineEmpty_32, LineEmpty_64,
      LineEmpty_128;
  std::string Cross_1, Cross_2, Cross_4, Cross_8, Cross_16, Cross_32, Cross_64, Cross_128;
  std::string Bomb_1, Bomb_2, Bomb_4, Bomb_8, Bomb_16, Bomb_32, Bomb_64, Bomb_128;
  std::string Color;
  std::string COLLECTABLE_1, COLLECTABLE_2, COLLECTABLE_3;
  // Full looks of the two colour-bomb combinations, drawn by the colour decoration.
  std::string ColorBombBomb, ColorBombLine;

  // The look of a plain, line, cross or bomb item of that number, or the colour bomb's for any number;
  // null for other types and numbers (the item then keeps the picture it has).
  const std::string* Find(ItemType type, int number) const;
};

// What an item tells the board that holds it. GameBoard implements it.
class ItemBoard {
 public:
  // A stone left the board (merged or hit) with this number, at this world position.
  virtual void OnNumberCollected(int number, engine::Vec2 worldPosition) = 0;
  // The destroyed-stones quest counter of the numbers 1 to 32 goes up by one.
  virtual void AddDestroyStonesQuest(int number) = 0;
  // Where a collected mission item of this type flies to (world position).
  virtual engine::Vec2 GetCollectItemsPosition(ItemType type) const = 0;
  // The generator the board's items share for the directions of new line destroyers.
  virtual engine::Random& LineRandom() = 0;

 protected:
  ~ItemBoard() = default;
};

class Item : public engine::Node, public engine::Poolable {
 public:
  static constexpr const char* kPoolName = "Item";

  Item();

  // Number and type; writing refreshes the look (type changes rebuild the decorations).
  int Number() const { return number; }
  void SetNumber(int value);
  ItemType Type() const { return type; }
  void SetType(ItemType value);
  LineDestroyerOrientation LineOrientation() const { return lineOrientation; }
  void SetLineOrientation(LineDestroyerOrientation value);
  bool IsCollectable() const { return IsItemCollectable(); }
  bool IsItemCollectable() const;

  // Moves. MoveToPoint runs on the fixed step in board-local coordinates at the speed that takes
  // `movingTime`; FinishMove jumps to the target of a running move.
  void MoveToPoint(engine::Vec2 endPoint, float movingTime, bool moveAboveGameBoard);
  void FinishMove();
  bool IsMoving() const { return isMoving; }
  engine::Vec2 MoveTargetPoint() const { return moveTargetPoint; }

  // Merges: flown into the merge cell with a trail and removed, or left in its chain while a spark flies.
  void Merge(engine::Vec2 endPoint, float movingTime);
  void MergeInChain(engine::Vec2 endPoint, float movingTime);
  // Turns the line destroyer decoration to its next direction and takes that direction over.
  void RoatateLineDestroyer();
  // Hides the stone and returns it to the pool after `timeDelay` seconds.
  void DestroyItem(float timeDelay);
  // The collect flight of a mission item towards the mission display.
  void DropItem();
  bool IsDropAnimation() const { return isDropAnimation; }
  // The hint shake and the landing bounce.
  void ShakeItem();
  void PlayStopAnimation();

  // Raised look (lifted by the finger) and normal look.
  void SetMoveOverView();
  void SetNormarView();
  bool IsRaised() const { return raised_; }

  // The stone picture for the current type and number.
  void SetSprite();

  // A recycled item comes back as a plain stone at rest.
  void OnTakenFromPool() override;
  void FixedUpdate() override;

  // Scene values.
  ConstructorSprites gameBoardSprites;
  Prefab<LineDestroyer> lineDestroyerPref;
  Prefab<engine::SpriteRenderer> bombPref, crossPref, colorPref;
  // Decorations of the types that go off at once (super line, super bomb, super cross, mega bomb), so
  // that they can be told apart for the moment they lie on the board.
  Prefab<engine::SpriteRenderer> superLinePref, superBombPref, superCrossPref, megaBombPref;
  Prefab<MergChainEffect> mergeChainPref;
  engine::ObjectPool* pool = nullptr;  // the pool it came from; trails come from it too
  ItemBoard* board = nullptr;          // the board holding it

  bool IsFallingDown = false;

  engine::SpriteRenderer* sprRenderer = nullptr;
  engine::SpriteRenderer* shadowRenderer = nullptr;  // under the lifted stone
  LineDestroyer* lineDestroyer = nullptr;
  engine::SpriteRenderer* bomb = nullptr;
  engine::SpriteRenderer* cross = nullptr;
  engine::SpriteRenderer* color = nullptr;
  engine::SpriteRenderer* superDecoration = nullptr;
  engine::Vec2 fallSpeed{0.0f, -8.0f};
  float gravityForce = 20.0f;
  ItemTrail* trail = nullptr;

 private:
  engine::Routine DestroyWithDelay(float time);
  engine::Routine DropAnimation(engine::Vec2 fallTargetPoint);
  engine::Routine ShakeAnimation();
  engine::Routine StopAnimation();
  void ReturnToPool();

  void RemoveLineDestroyer();
  void RemoveDecoration(engine::SpriteRenderer*& decoration);
  void RemoveAllDecorations();
  void ShowSuperDecoration(const Prefab<engine::SpriteRenderer>& prefab);
  void ApplyDecorationOrders();

  int number = 0;
  ItemType type = ItemType::SIMPLE;
  LineDestroyerOrientation lineOrientation = LineDestroyerOrientation::DEGREES_0;
  bool isMoving = false;
  bool isDropAnimation = false;
  engine::Vec2 moveTargetPoint;
  float moveSpeed = 0.0f;
  bool raised_ = false;
};

}  // namespace velvoria
