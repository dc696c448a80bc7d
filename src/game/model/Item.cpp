/*
 * Keeps a stone's look in step with its type and number and plays its movements and its removal.
 * SetType adds and removes decorations, SetSprite picks the stone picture, and
 * ApplyDecorationOrders puts everything on the resting or raised drawing level. Straight moves
 * advance in FixedUpdate, while removal, the collect flight, the shake and the bounce are
 * routines; the flight and the bounce first finish a running move so that two movements do not
 * pull at one position. Removal reports to the board, waits, strips the decorations and returns
 * the item to its pool, and OnTakenFromPool resets what the previous use left behind.
 */
#include "game/model/Item.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "game/model/EventManager.h"
#include "game/model/ItemTrail.h"
#include "game/model/LineDestroyer.h"
#include "game/model/MergChainEffect.h"

namespace velvoria {

namespace {

// Drawing orders of the stone and its decorations, on the board and lifted.
constexpr int kStoneOrder = 1;
// Raised levels run shadow 4, stone 5, decoration 6, so a lifted item covers resting ones, drawn
// at 1 and 2, and its shadow falls on them. The collect flight at 21 passes above both.
constexpr int kRaisedStoneOrder = 5;
constexpr int kDecorationOrder = 2;
constexpr int kRaisedDecorationOrder = 6;
constexpr int kRaisedShadowOrder = 4;
constexpr int kFlightOrder = 21;

// Index of 1, 2, 4, ... 128 in the per-number lists, or -1.
int NumberIndex(int number) {
  // For 16 the doubling reaches n = 16 at i = 4. Numbers such as 0, 3 or 256 match nothing and
  // give -1.
  for (int i = 0, n = 1; i < 8; ++i, n *= 2)
    if (number == n) return i;
  return -1;
}

}  // namespace

engine::Random Item::rand{engine::Random::ClockSeed()};

const std::string* ConstructorSprites::Find(ItemType type, int number) const {
  // Answered before the number is looked up, because a colour bomb carries number 0, which has no
  // index.
  if (type == ItemType::COLOR_BOMB) return &Color;
  const int index = NumberIndex(number);
  if (index < 0) return nullptr;
  // These lists must stay in the order of NumberIndex, 1 to 128 by doubling, since the index is
  // used on them directly.
  const std::string* simple[] = {&Simple_1,  &Simple_2,  &Simple_4,  &Simple_8,
                                 &Simple_16, &Simple_32, &Simple_64, &Simple_128};
  const std::string* line[] = {&LineEmpty_1,  &LineEmpty_2,  &LineEmpty_4,  &LineEmpty_8,
                               &LineEmpty_16, &LineEmpty_32, &LineEmpty_64, &LineEmpty_128};
  const std::string* crossLooks[] = {&Cross_1,  &Cross_2,  &Cross_4,  &Cross_8,
                                     &Cross_16, &Cross_32, &Cross_64, &Cross_128};
  const std::string* bombLooks[] = {&Bomb_1,  &Bomb_2,  &Bomb_4,  &Bomb_8,
                                    &Bomb_16, &Bomb_32, &Bomb_64, &Bomb_128};
  switch (type) {
    case ItemType::SIMPLE:
      return simple[index];
    case ItemType::LINE_DESTROYER:
      return line[index];
    case ItemType::CROSS_DESTROYER:
      return crossLooks[index];
    case ItemType::BOMB:
      return bombLooks[index];
    default:
      return nullptr;
  }
}

Item::Item() : engine::Node("Item") {
  shadowRenderer = &AddChild<engine::SpriteRenderer>("Shadow");
  shadowRenderer->enabled = false;
  sprRenderer = &AddChild<engine::SpriteRenderer>("Stone");
  sprRenderer->sortingOrder = kStoneOrder;
}

void Item::SetNumber(int value) {
  number = value;
  SetSprite();
}

void Item::SetSprite() {
  // When Find gives null the old picture stays, so types without a numbered look must set theirs
  // directly, as SetType does for the collectables.
  if (const std::string* sprite = gameBoardSprites.Find(type, number)) sprRenderer->sprite = *sprite;
  if (lineDestroyer) lineDestroyer->SetNumber(number);
}

bool Item::IsItemCollectable() const {
  return type == ItemType::COLLECTABLE_1 || type == ItemType::COLLECTABLE_2 ||
         type == ItemType::COLLECTABLE_3;
}

void Item::SetLineOrientation(LineDestroyerOrientation value) {
  lineOrientation = value;
  if (lineDestroyer) lineDestroyer->SetOrientation(value);
}

// A decoration that already exists is reused, so setting the same special type twice does not
// stack two of them. Without a template the item changes type and simply goes undecorated.
void Item::SetType(ItemType value) {
  type = value;
  switch (value) {
    case ItemType::SIMPLE:
      RemoveAllDecorations();
      SetSprite();
      break;
    case ItemType::LINE_DESTROYER:
      // The decoration has to exist before the orientation is set, because SetLineOrientation
      // passes the direction on only to a decoration that is there.
      if (!lineDestroyer && lineDestroyerPref) lineDestroyer = &lineDestroyerPref(*this);
      SetLineOrientation(static_cast<LineDestroyerOrientation>(rand.Range(0, 3)));
      RemoveDecoration(bomb);
      RemoveDecoration(cross);
      RemoveDecoration(color);
      RemoveDecoration(superDecoration);
      SetSprite();
      break;
    case ItemType::CROSS_DESTROYER:
      if (!cross && crossPref) cross = &crossPref(*this);
      RemoveLineDestroyer();
      RemoveDecoration(bomb);
      RemoveDecoration(color);
      RemoveDecoration(superDecoration);
      SetSprite();
      break;
    case ItemType::BOMB:
      if (!bomb && bombPref) bomb = &bombPref(*this);
      RemoveLineDestroyer();
      RemoveDecoration(cross);
      RemoveDecoration(color);
      RemoveDecoration(superDecoration);
      SetSprite();
      break;
    case ItemType::COLOR_BOMB:
      number = 0;
      SetSprite();
      [[fallthrough]];
    case ItemType::COLOR_BOMB_BOMB:
    case ItemType::COLOR_BOMB_LINE:
      // Set directly because Find knows only the plain COLOR_BOMB; the two combinations that enter
      // here would otherwise keep their former stone.
      sprRenderer->sprite = gameBoardSprites.Color;
      if (!color && colorPref) color = &colorPref(*this);
      if (color) {
        color->sprite = value == ItemType::COLOR_BOMB_BOMB   ? gameBoardSprites.ColorBombBomb
                        : value == ItemType::COLOR_BOMB_LINE ? gameBoardSprites.ColorBombLine
                                                             : std::string();
      }
      RemoveLineDestroyer();
      RemoveDecoration(bomb);
      RemoveDecoration(cross);
      RemoveDecoration(superDecoration);
      break;
    case ItemType::COLLECTABLE_1:
    case ItemType::COLLECTABLE_2:
    case ItemType::COLLECTABLE_3:
      number = 0;
      SetSprite();
      sprRenderer->sprite = value == ItemType::COLLECTABLE_1   ? gameBoardSprites.COLLECTABLE_1
                            : value == ItemType::COLLECTABLE_2 ? gameBoardSprites.COLLECTABLE_2
                                                               : gameBoardSprites.COLLECTABLE_3;
      break;
    case ItemType::SUPER_LINE_DESTROYER:
      ShowSuperDecoration(superLinePref);
      break;
    case ItemType::SUPER_BOMB:
      ShowSuperDecoration(superBombPref);
      break;
    case ItemType::SUPER_CROSS_BOMB:
      ShowSuperDecoration(superCrossPref);
      break;
    case ItemType::MEGA_BOMB:
      ShowSuperDecoration(megaBombPref);
      break;
  }
  // Decorations made above do not know whether the item is lifted. Setting the orders last keeps a
  // type change on a raised item at the raised level.
  ApplyDecorationOrders();
}

// These types go off as soon as they are made and keep the stone they had; a decoration of their own
// replaces the others so that each can be recognised.
void Item::ShowSuperDecoration(const Prefab<engine::SpriteRenderer>& prefab) {
  RemoveLineDestroyer();
  RemoveDecoration(bomb);
  RemoveDecoration(cross);
  RemoveDecoration(color);
  RemoveDecoration(superDecoration);
  if (prefab) superDecoration = &prefab(*this);
}

void Item::RemoveLineDestroyer() {
  if (!lineDestroyer) return;
  lineDestroyer->Destroy();
  lineDestroyer = nullptr;
}

// Takes the pointer by reference so that the member itself becomes null; the checks in SetType and
// ApplyDecorationOrders rely on null meaning that no decoration exists.
void Item::RemoveDecoration(engine::SpriteRenderer*& decoration) {
  if (!decoration) return;
  decoration->Destroy();
  decoration = nullptr;
}

void Item::RemoveAllDecorations() {
  RemoveLineDestroyer();
  RemoveDecoration(bomb);
  RemoveDecoration(cross);
  RemoveDecoration(color);
  RemoveDecoration(superDecoration);
}

void Item::ApplyDecorationOrders() {
  const int order = raised_ ? kRaisedDecorationOrder : kDecorationOrder;
  for (engine::SpriteRenderer* decoration : {bomb, cross, color, superDecoration})
    if (decoration) decoration->sortingOrder = order;
  if (lineDestroyer) {
    if (raised_) {
      lineDestroyer->SetMoveOverSortingOrder();
    } else {
      lineDestroyer->SetNormalSortingOrder();
    }
  }
}

void Item::SetMoveOverView() {
  // Must be set before ApplyDecorationOrders, which chooses the level by this flag.
  raised_ = true;
  SetLocalScale(1.1f);
  sprRenderer->sortingOrder = kRaisedStoneOrder;
  shadowRenderer->sortingOrder = kRaisedShadowOrder;
  // A stone hidden by DestroyItem gets no shadow, even if it is raised while it waits for removal.
  shadowRenderer->enabled = sprRenderer->enabled;
  ApplyDecorationOrders();
}

void Item::SetNormarView() {
  raised_ = false;
  SetLocalScale(1.0f);
  sprRenderer->sortingOrder = kStoneOrder;
  shadowRenderer->enabled = false;
  ApplyDecorationOrders();
}

void Item::MoveToPoint(engine::Vec2 endPoint, float movingTime, bool moveAboveGameBoard) {
  isMoving = true;
  moveTargetPoint = endPoint;
  const float distance = engine::Vec2::Distance(LocalPosition(), endPoint);
  // A distance of 2 units in 0.5 seconds gives a speed of 4. A time of zero or less gives infinite
  // speed, so the first fixed step reaches the target instead of dividing by zero.
  moveSpeed = movingTime > 0.0f ? distance / movingTime : std::numeric_limits<float>::infinity();
  if (moveAboveGameBoard) SetMoveOverView();
}

void Item::FixedUpdate() {
  if (!isMoving) return;
  // The exact comparison works because MoveTowards lands on the target itself once the step covers
  // the rest. The move ends on the fixed step after arrival, so IsMoving stays true until then.
  if (LocalPosition() != moveTargetPoint) {
    const float step = moveSpeed * engine::Time::kFixedDeltaTime;
    SetLocalPosition(engine::Vec2::MoveTowards(LocalPosition(), moveTargetPoint, step));
    return;
  }
  isMoving = false;
  SetNormarView();
}

void Item::FinishMove() {
  // Without this check a resting item would jump to the target of some earlier move.
  if (!isMoving) return;
  SetLocalPosition(moveTargetPoint);
  isMoving = false;
  SetNormarView();
}

// The flight and the removal get the same time, so the stone goes as it reaches the merge cell. It
// stays on the normal drawing level, and without a pool it flies with no trail.
void Item::Merge(engine::Vec2 endPoint, float movingTime) {
  RemoveLineDestroyer();
  RemoveDecoration(bomb);
  RemoveDecoration(cross);
  if (pool) {
    trail = pool->Take<ItemTrail>(ItemTrail::kPoolName, WorldPosition(), this);
    if (trail) trail->Show(number);
  }
  StartRoutine(DestroyWithDelay(movingTime));
  MoveToPoint(endPoint, movingTime, false);
}

// Only the spark moves; this stone is neither hidden nor removed here. The effect hangs on the
// item's parent, so it does not depend on the item while it flies.
void Item::MergeInChain(engine::Vec2 endPoint, float movingTime) {
  if (!mergeChainPref || !Parent()) return;
  MergChainEffect& effect = mergeChainPref(*Parent());
  effect.SetWorldPosition(WorldPosition());
  effect.LaunchMergEffect(endPoint, movingTime, number);
}

void Item::RoatateLineDestroyer() {
  if (!lineDestroyer) return;
  lineDestroyer->Rotate();
  // Copied back so that LineOrientation() agrees with the direction the decoration shows.
  lineOrientation = lineDestroyer->Orientation;
}

// Hides the stone at once, while the node itself lives on through the delay because the removal
// routine still runs on it.
void Item::DestroyItem(float timeDelay) {
  sprRenderer->enabled = false;
  shadowRenderer->enabled = false;
  RemoveLineDestroyer();
  StartRoutine(DestroyWithDelay(timeDelay));
}

engine::Routine Item::DestroyWithDelay(float time) {
  if (board) {
    // Reported before the wait, so the board counts the stone when its removal begins and not when
    // it disappears. Number 64 is reported here but adds nothing to the quest, and neither does
    // the 0 of colour bombs and collectables.
    board->OnNumberCollected(number, WorldPosition());
    if (number >= 1 && number <= 32) board->AddDestroyStonesQuest(number);
  }
  co_await engine::Wait(time);
  if (trail) {
    // The trail passes to the item's parent before the item leaves, so it no longer hangs on a
    // node about to be recycled or destroyed. Clearing the pointer ends the item's link to it.
    if (Parent()) trail->SetParent(*Parent(), true);
    trail = nullptr;
  }
  RemoveAllDecorations();
  ReturnToPool();
}

void Item::ReturnToPool() {
  if (pool) {
    pool->Return(*this);
  } else {
    Destroy();
  }
}

void Item::DropItem() {
  const engine::Vec2 target =
      board ? board->GetCollectItemsPosition(type) : WorldPosition() + engine::Vec2{0.0f, 10.0f};
  StartRoutine(DropAnimation(target));
}

engine::Routine Item::DropAnimation(engine::Vec2 fallTargetPoint) {
  // Comes before the drawing order is set: finishing a move calls SetNormarView, which would put
  // the stone back on the resting level. It also stops FixedUpdate from pulling the item towards
  // its old target.
  FinishMove();
  isDropAnimation = true;
  sprRenderer->sortingOrder = kFlightOrder;
  while (true) {
    const engine::Vec2 position = WorldPosition();
    // Only height decides arrival, so the flight ends at or above the target's height even if the
    // item is still off to one side.
    if (!(position.y < fallTargetPoint.y)) {
      isDropAnimation = false;
      // Raised before the item goes back, while the type is still the collected one; the next
      // taking from the pool resets it to SIMPLE.
      EventManager::OnCollectableReachTop(type);
      ReturnToPool();
      co_return;
    }
    const float dt = W().GetTime().DeltaTime();
    // The pull is towards the target, but the speed starts at 8 units per second downwards, so the
    // item dips first. With the default force of 20 and a target straight above, it turns after
    // 0.4 seconds, about 1.6 units lower.
    fallSpeed += (fallTargetPoint - position).Normalized() * gravityForce * dt;
    if (fallSpeed.Length() > 10.0f) fallSpeed = fallSpeed.Normalized() * 10.0f;
    // Sideways motion is damped while the item is nearly straight below its target.
    const float d = std::fabs(position.x - fallTargetPoint.x);
    // The factor falls evenly from 1 at 1.5 units aside to 0.5 right below the target: at d = 0.75
    // it is 0.5 + 0.25 = 0.75. Both forms give 1 at d = 1.5, so the motion has no jump there.
    const float k = d >= 1.5f ? 1.0f : d / 1.5f + (1.5f - d) / 3.0f;
    SetWorldPosition(position + engine::Vec2{k * fallSpeed.x * dt, fallSpeed.y * dt});
    co_await engine::NextFrame();
  }
}

void Item::ShakeItem() {
  StartRoutine(ShakeAnimation());
}

// Five swings between about 8 and -8 degrees; at 200 degrees per second a full sweep of 16 degrees
// takes 0.08 seconds.
engine::Routine Item::ShakeAnimation() {
  constexpr float kSpeed = 200.0f;  // degrees per second
  float angle = 0.0f;
  for (int swing = 0; swing < 5; ++swing) {
    while (angle < 8.0f) {
      angle += kSpeed * W().GetTime().DeltaTime();
      SetLocalRotation(angle);
      co_await engine::NextFrame();
    }
    // Drops the overshoot of a long frame: 0.1 seconds would turn the stone to 20 degrees, and the
    // way back would otherwise start from there.
    angle = 7.9f;
    while (angle > -8.0f) {
      angle -= kSpeed * W().GetTime().DeltaTime();
      SetLocalRotation(angle);
      co_await engine::NextFrame();
    }
  }
  // The last sweep ends near -8 degrees, so the stone is set upright again.
  SetLocalRotation(0.0f);
}

void Item::PlayStopAnimation() {
  StartRoutine(StopAnimation());
}

engine::Routine Item::StopAnimation() {
  constexpr float kSpeed = 1.1f;  // units per second
  FinishMove();
  // Read after FinishMove, so that rest is the end of the move and not a point on the way. The
  // bounce goes 0.05 down and back, about 0.045 seconds each way.
  const engine::Vec2 rest = LocalPosition();
  for (const engine::Vec2 target : {rest - engine::Vec2{0.0f, 0.05f}, rest}) {
    while (LocalPosition() != target) {
      // A move or collect flight begun meanwhile takes over the position, so the bounce gives up
      // without returning the stone to rest.
      if (isMoving || isDropAnimation) co_return;
      SetLocalPosition(
          engine::Vec2::MoveTowards(LocalPosition(), target, kSpeed * W().GetTime().DeltaTime()));
      co_await engine::NextFrame();
    }
  }
}

void Item::OnTakenFromPool() {
  // Strips the leftover decorations, but the number keeps its former value and so does the picture
  // chosen by it, until SetNumber is called.
  SetType(ItemType::SIMPLE);
  isMoving = false;
  // DestroyItem switched the renderer off, so without this a recycled stone would be invisible.
  sprRenderer->enabled = true;
  // Also forget what a previous life left behind: a flight, a fall mark, a raised look, a trail.
  isDropAnimation = false;
  IsFallingDown = false;
  fallSpeed = {0.0f, -8.0f};
  trail = nullptr;
  // Also brings the scale back to 1 and hides the shadow, in case the item was returned while
  // raised.
  SetNormarView();
}

}  // namespace velvoria
