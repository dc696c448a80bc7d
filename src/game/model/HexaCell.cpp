/*
 * Keeps one board cell's kind, look and blocker in step and answers the board's questions about
 * it. SetType stores the kind, picks the picture and creates the matching blocker; HitCell damages
 * that blocker and, once it breaks, calls SetType again to leave a plain cell. The falling rules
 * are free functions of kind, open state and stone, so the cell's own methods and code without
 * cells can apply the same rule. Affected links hits to falling: while it is set the item may not
 * drop out, and ResetAffectedWithDelay clears it a frame after a hit that damaged or broke a
 * blocker.
 */
#include "game/model/HexaCell.h"

#include "engine/core/World.h"

namespace velvoria {

namespace {

bool ExcludedFromMerging(const Item& item) {
  switch (item.Type()) {
    case ItemType::COLOR_BOMB:
    case ItemType::COLLECTABLE_1:
    case ItemType::COLLECTABLE_2:
    case ItemType::COLLECTABLE_3:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The open flag matters for OPEN_CLOSE alone, so callers may pass IsOpen() for any kind, although
// it reads false for cells without an iris.
bool IsFallStopper(CellType type, bool open) {
  switch (type) {
    case CellType::DETSROYABLE_BLOCK:
    case CellType::NOT_DETSROYABLE_BLOCK:
    case CellType::BLOCKED_BEE:
    case CellType::CHAIN:
      return true;
    case CellType::OPEN_CLOSE:
      return !open;
    default:
      return false;
  }
}

HexaCell::HexaCell() : engine::Node("HexaCell") {
  SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
  Collider = &AddChild<engine::TriggerCircle>(0.5f, true);
  Collider->touchShape = engine::TriggerCircle::TouchShape::FlatHexagon;
  highlight = &AddChild<CellHighlight>();
}

// A blocker is created only when its template is set, so its link can stay null for a kind that
// normally has one; HitCell therefore tests the link before using it. Health starts at 3 for the
// destroyable block, the bee cage and the chain, and at 2 for the substrate.
void HexaCell::SetType(CellType value) {
  type = value;
  SprRenderer->enabled = true;
  switch (value) {
    case CellType::EMPTY:
    case CellType::GENERATOR:
      SprRenderer->enabled = false;
      break;
    case CellType::SIMPLE:
      SprRenderer->sprite = SimpleCell;
      break;
    case CellType::NOT_DETSROYABLE_BLOCK:
      SprRenderer->sprite = SimpleCell;
      if (BlockPref) Block = &BlockPref(*this);
      break;
    case CellType::GLASS:
      SprRenderer->sprite = SimpleCell;
      if (GlassCellPref) GlassCell = &GlassCellPref(*this);
      break;
    case CellType::DETSROYABLE_BLOCK:
      SprRenderer->sprite = SimpleCell;
      if (DestroyableBlockPref) {
        DestroyableBlock = &DestroyableBlockPref(*this);
        DestroyableBlock->SetHealth(3);
      }
      break;
    case CellType::OPEN_CLOSE:
      SprRenderer->sprite = SimpleCell;
      if (OpenCloseCellPref) {
        OpenCloseCell = &OpenCloseCellPref(*this);
        OpenCloseCell->SetIsOpen(true);
        OpenCloseCell->ShowState();
      }
      break;
    case CellType::SUBSTRATE:
      SprRenderer->sprite = SimpleCell;
      if (SubstrateCellPref) {
        Substrate = &SubstrateCellPref(*this);
        Substrate->SetHealth(2);
      }
      break;
    case CellType::BLOCKED_BEE:
      SprRenderer->sprite = SimpleCell;
      if (BeeBlockerPref) {
        BeeBlocker = &BeeBlockerPref(*this);
        BeeBlocker->SetHealth(3);
      }
      if (BeePref) CatchedBee = &BeePref(*this);
      break;
    case CellType::DRAG_TARGET:
      SprRenderer->sprite.clear();
      if (DragTargetPref) DragTargetPref(*this);
      break;
    case CellType::CHAIN:
      SprRenderer->sprite = SimpleCell;
      if (ChainPref) {
        Chain = &ChainPref(*this);
        Chain->SetHealth(3);
      }
      break;
  }
}

// False also means that there is no iris at all, so it says "closed" only together with the type,
// as IsClosedOpenClose tests it.
bool HexaCell::IsOpen() const {
  return OpenCloseCell && OpenCloseCell->IsOpen();
}

void HexaCell::SetIsOpen(bool value) {
  if (OpenCloseCell) OpenCloseCell->SetIsOpen(value);
}

void HexaCell::SetIsHighlighted(bool value) {
  isHighlighted = value;
  if (value) {
    highlight->EnableHighlight(Item ? Item->Number() : 0);
  } else {
    highlight->DisableHighlight();
  }
}

void HexaCell::SetupCellColor() {
  // The remainder in C++ takes the sign of Y, so 3 is added to keep the index in 0 to 2: Y = -1
  // gives -1, then 2, then 2.
  const int r = ((Y % 3) + 3) % 3;
  const engine::Color even[] = {color1, color2, color3};
  const engine::Color odd[] = {color3, color1, color2};
  // Odd columns use the palette shifted by one place, which slants the stripes: Y = 4 gives r = 1,
  // so column 0 takes color2 and column 1 takes color1.
  SprRenderer->color = (X % 2 == 0) ? even[r] : odd[r];
}

bool HexaCell::MergeExcluded(const HexaCell& otherCell) const {
  if (IsClosedOpenClose() || otherCell.IsClosedOpenClose()) return true;
  // A missing item excludes the pair, and it must be tested before the dereferences below and in
  // both callers, which read Item without a test of their own.
  if (!Item || !otherCell.Item) return true;
  return ExcludedFromMerging(*Item) || ExcludedFromMerging(*otherCell.Item);
}

bool HexaCell::CanMerge(const HexaCell& otherCell) const {
  if (MergeExcluded(otherCell)) return false;
  return Item->Number() == otherCell.Item->Number();
}

// Only this cell's item is compared with the given number; the other cell counts for the
// exclusions alone.
bool HexaCell::CanMergeAnotherNumber(const HexaCell& otherCell, int anotherNumber) const {
  if (MergeExcluded(otherCell)) return false;
  return Item->Number() == anotherNumber;
}

// Differs from TakesFallingStone: a chained cell can hold an item but never takes a falling one,
// and an open-close cell counts here even while closed.
bool HexaCell::CanHoldItem() const {
  switch (type) {
    case CellType::SIMPLE:
    case CellType::GLASS:
    case CellType::OPEN_CLOSE:
    case CellType::SUBSTRATE:
    case CellType::CHAIN:
      return true;
    default:
      return false;
  }
}

bool TakesFallingStone(CellType type, bool open, bool hasStone) {
  if (hasStone) return false;
  if (type == CellType::OPEN_CLOSE) return open;
  return type == CellType::SIMPLE || type == CellType::GLASS || type == CellType::SUBSTRATE;
}

// EMPTY and DRAG_TARGET let a stone pass although TakesFallingStone gives it no rest there. CHAIN
// falls to the default, so a chained stone stays where it is.
bool LetsStoneFallOn(CellType type, bool open) {
  switch (type) {
    case CellType::OPEN_CLOSE:
      return open;
    case CellType::EMPTY:
    case CellType::SIMPLE:
    case CellType::GLASS:
    case CellType::SUBSTRATE:
    case CellType::DRAG_TARGET:
      return true;
    default:
      return false;
  }
}

bool HexaCell::CanDropItemToCell() const {
  return TakesFallingStone(type, IsOpen(), Item != nullptr);
}

bool HexaCell::CanMoveDownItemFromCell() const {
  // An affected cell keeps its item until ResetAffectedWithDelay clears the mark, so the stone
  // doesn't fall out in the frame of the hit.
  return Item && !Affected && LetsStoneFallOn(type, IsOpen());
}

bool HexaCell::IsItemInteractable() const {
  if (!Item || Item->IsItemCollectable()) return false;
  switch (type) {
    case CellType::SIMPLE:
    case CellType::SUBSTRATE:
      return true;
    case CellType::OPEN_CLOSE:
      return IsOpen();
    default:
      return false;
  }
}

void HexaCell::DestroyItem() {
  if (!Item) return;
  Item->DestroyItem(0.0f);
  Item = nullptr;
}

void HexaCell::StartDragHexagone() {
  Collider->enabled = false;
  if (Item) Item->SetMoveOverView();
}

void HexaCell::StopDragHexagone() {
  Collider->enabled = true;
  if (Item) Item->SetNormarView();
}

// Affected is not set here, only scheduled to be cleared. Each case returns NONE for a missing
// blocker before it flashes or schedules anything, and a power hit skips the flash on blockers
// that have health.
CellHitResult HexaCell::HitCell(bool powerHit) {
  const auto flash = [this] {
    if (BlockHitPref) BlockHitPref(*this);
  };
  // The mark of this move's effects comes off a frame later, so a later effect may hit the blocker again
  // while two hits in one frame count once.
  const auto struck = [this](CellHitResult result) {
    StartRoutine(ResetAffectedWithDelay());
    return result;
  };
  const auto broken = [this](CellHitResult result) {
    // The kind changes before the result is returned, so a caller asking IsFallStopper() right
    // after a breaking hit already gets the answer for a plain cell.
    SetType(CellType::SIMPLE);
    StartRoutine(ResetAffectedWithDelay());
    return result;
  };
  // Health blockers lose one health, or all of it to a power hit; true when that broke them.
  const auto damage = [powerHit](HealthBlocker& blocker) {
    // With a starting health of 3, ordinary hits leave 2, 1 and 0, so the third one breaks the
    // blocker; a power hit goes to 0 at once.
    blocker.SetHealth(powerHit ? 0 : blocker.Health() - 1);
    return blocker.IsDestroyed();
  };
  switch (type) {
    case CellType::GLASS:
      if (!GlassCell) return CellHitResult::NONE;
      // The pane falls away, sent a little aside (-0.02 to 0.02 units a frame) by where it sat.
      GlassCell->DestroyGlass(0.01f * static_cast<float>(((X * 7 + Y * 13) % 5 + 5) % 5 - 2));
      GlassCell.Reset();
      return broken(CellHitResult::GLASS_BROKEN);
    case CellType::DETSROYABLE_BLOCK:
      if (!DestroyableBlock) return CellHitResult::NONE;
      if (!powerHit) flash();
      return damage(*DestroyableBlock) ? broken(CellHitResult::BLOCK_DESTROYED)
                                       : struck(CellHitResult::BLOCK_HIT);
    case CellType::SUBSTRATE: {
      if (!Substrate) return CellHitResult::NONE;
      if (!powerHit) flash();
      // The new health is kept in a local because the link is dropped below; from 2, the first
      // ordinary hit leaves 1 and the second clears the piece.
      const int health = powerHit ? 0 : Substrate->Health() - 1;
      Substrate->SetHealth(health);
      if (health > 0) return struck(CellHitResult::SUBSTRATE_HIT);
      Substrate.Reset();  // the cleared piece flies on its own
      return broken(CellHitResult::SUBSTRATE_CLEARED);
    }
    case CellType::BLOCKED_BEE:
      if (!BeeBlocker) return CellHitResult::NONE;
      if (!powerHit) flash();
      // The freed bee stays linked for the caller, who sends it to the mission display.
      return damage(*BeeBlocker) ? broken(CellHitResult::BEE_FREED) : struck(CellHitResult::CAGE_HIT);
    case CellType::CHAIN:
      if (!Chain) return CellHitResult::NONE;
      if (!powerHit) flash();
      return damage(*Chain) ? broken(CellHitResult::CHAIN_BROKEN) : struck(CellHitResult::CHAIN_HIT);
    case CellType::OPEN_CLOSE:
      if (IsOpen()) return CellHitResult::NONE;
      flash();
      return CellHitResult::VISUAL;
    case CellType::NOT_DETSROYABLE_BLOCK:
      flash();
      return CellHitResult::VISUAL;
    default:
      return CellHitResult::NONE;
  }
}

engine::Routine HexaCell::ResetAffectedWithDelay() {
  co_await engine::NextFrame();
  Affected = false;
}

}  // namespace velvoria
