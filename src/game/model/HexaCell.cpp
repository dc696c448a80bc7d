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

HexaCell::HexaCell() : engine::Node("HexaCell") {
  SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
  Collider = &AddChild<engine::TriggerCircle>(0.5f, true);
  highlight = &AddChild<CellHighlight>();
}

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
  const int r = ((Y % 3) + 3) % 3;
  const engine::Color even[] = {color1, color2, color3};
  const engine::Color odd[] = {color3, color1, color2};
  SprRenderer->color = (X % 2 == 0) ? even[r] : odd[r];
}

bool HexaCell::MergeExcluded(const HexaCell& otherCell) const {
  if (IsClosedOpenClose() || otherCell.IsClosedOpenClose()) return true;
  if (!Item || !otherCell.Item) return true;
  return ExcludedFromMerging(*Item) || ExcludedFromMerging(*otherCell.Item);
}

bool HexaCell::CanMerge(const HexaCell& otherCell) const {
  if (MergeExcluded(otherCell)) return false;
  return Item->Number() == otherCell.Item->Number();
}

bool HexaCell::CanMergeAnotherNumber(const HexaCell& otherCell, int anotherNumber) const {
  if (MergeExcluded(otherCell)) return false;
  return Item->Number() == anotherNumber;
}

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

bool HexaCell::CanDropItemToCell() const {
  if (type == CellType::OPEN_CLOSE) return IsOpen() && !Item;
  if (Item) return false;
  return type == CellType::SIMPLE || type == CellType::GLASS || type == CellType::SUBSTRATE;
}

bool HexaCell::CanMoveDownItemFromCell() const {
  if (!Item || Affected) return false;
  switch (type) {
    case CellType::OPEN_CLOSE:
      return IsOpen();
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

// What one hit does to each kind of blocker comes with the hits and damage rules; until then a hit
// leaves the cell as it is.
void HexaCell::HitCell(bool powerHit) {
  (void)powerHit;
}

engine::Routine HexaCell::ResetAffectedWithDelay() {
  co_await engine::NextFrame();
  Affected = false;
}

}  // namespace velvoria
