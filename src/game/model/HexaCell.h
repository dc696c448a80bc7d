#pragma once
// One hexagonal cell of the board: its kind, the blocker its kind brings (created as a child from the
// cell's templates), the item it holds and the drag item lying on it. The board owns the cells in its
// matrix and moves items between them; a cell answers questions about itself (may it merge, hold,
// receive or release an item, may the player drag it) and keeps its look in step with its kind.

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/model/CellHighlight.h"
#include "game/model/Enums.h"
#include "game/model/Item.h"
#include "game/model/blockers/BeeBlocker.h"
#include "game/model/blockers/BlockHit.h"
#include "game/model/blockers/CatchedBee.h"
#include "game/model/blockers/Chain.h"
#include "game/model/blockers/DestroyableBlock.h"
#include "game/model/blockers/GlassCell.h"
#include "game/model/blockers/OpenCloseCell.h"
#include "game/model/blockers/Substrate.h"

namespace velvoria {

// One rule for the filling and the line projectiles alike: a block (destroyable or not), a bee cage, a
// chain or a closed open-close cell lets nothing fall past it and stops a line projectile that hits it
// (judged after the hit, so a blocker the hit broke lets the line on).
bool IsFallStopper(CellType type, bool open);
// The filling's two questions of a cell, asked by the board's cells and the logic-only rules alike:
// whether a falling stone may come to rest in it (it has none), and whether the stone in it may fall on.
bool TakesFallingStone(CellType type, bool open, bool hasStone);
bool LetsStoneFallOn(CellType type, bool open);

class DragedItem;

// What one hit did to a cell's blocker, so that the caller can play its sound and score its bonus.
enum class CellHitResult {
  NONE,    // nothing there to hit
  VISUAL,  // only the hit flash: a closed iris or a permanent block
  GLASS_BROKEN,
  BLOCK_HIT,
  BLOCK_DESTROYED,
  SUBSTRATE_HIT,
  SUBSTRATE_CLEARED,
  CAGE_HIT,
  BEE_FREED,
  CHAIN_HIT,
  CHAIN_BROKEN,
};

class HexaCell : public engine::Node {
 public:
  HexaCell();

  // Kind: writing stores it and sets up the cell's picture and blocker.
  CellType Type() const { return type; }
  void SetType(CellType value);

  // Open/close state: false without an OpenCloseCell; writing passes the value on to it.
  bool IsOpen() const;
  void SetIsOpen(bool value);

  // The highlight overlay, in the colour of the held item's number.
  bool IsHighlighted() const { return isHighlighted; }
  void SetIsHighlighted(bool value);

  // Tints the cell by its position, in slanted stripes of the three colours.
  void SetupCellColor();

  // Questions the board asks.
  bool CanMerge(const HexaCell& otherCell) const;
  bool CanMergeAnotherNumber(const HexaCell& otherCell, int anotherNumber) const;
  bool CanHoldItem() const;
  bool IsFallStopper() const { return velvoria::IsFallStopper(type, IsOpen()); }
  bool CanDropItemToCell() const;
  bool CanMoveDownItemFromCell() const;
  bool IsItemInteractable() const;

  // Starts the held item's removal at once and forgets it.
  void DestroyItem();
  // Picking the item up: touches pass through the cell and the item shows raised; and back.
  void StartDragHexagone();
  void StopDragHexagone();
  // One hit on the cell's blocker; `powerHit` destroys it at once. A broken blocker leaves a plain cell.
  // A cell whose blocker is already gone is left alone.
  CellHitResult HitCell(bool powerHit);
  // Clears Affected one frame later.
  engine::Routine ResetAffectedWithDelay();

  // Templates of what the cell creates for its kind, set in the scene.
  Prefab<velvoria::DestroyableBlock> DestroyableBlockPref;
  Prefab<velvoria::OpenCloseCell> OpenCloseCellPref;
  Prefab<velvoria::GlassCell> GlassCellPref;
  Prefab<velvoria::Substrate> SubstrateCellPref;
  Prefab<velvoria::BeeBlocker> BeeBlockerPref;
  Prefab<velvoria::CatchedBee> BeePref;
  Prefab<velvoria::Chain> ChainPref;
  Prefab<engine::Node> DragTargetPref;
  Prefab<engine::Node> BlockHitPref;
  Prefab<engine::Node> BlockPref;
  std::string SimpleCell;  // the picture of a plain cell

  int Y = 0;  // row, 0 at the bottom
  int X = 0;  // column, 0 at the left
  bool Affected = false;
  engine::SpriteRenderer* SprRenderer = nullptr;
  // Projectiles meet its circle; touches find the cell anywhere on its hexagon, corners included.
  engine::TriggerCircle* Collider = nullptr;
  CellHighlight* highlight = nullptr;
  engine::Color color1 = engine::Color::White();
  engine::Color color2 = engine::Color::White();
  engine::Color color3 = engine::Color::White();

  // What lies on the cell. The item is not owned: the board moves it from cell to cell.
  velvoria::Item* Item = nullptr;
  velvoria::DragedItem* DragedItem = nullptr;
  // The blocker of the cell's kind, a child of the cell; each link reads null once its blocker has
  // broken, so nothing reaches a blocker that is gone.
  engine::NodeRef<velvoria::DestroyableBlock> DestroyableBlock;
  engine::NodeRef<velvoria::OpenCloseCell> OpenCloseCell;
  engine::NodeRef<velvoria::GlassCell> GlassCell;
  engine::NodeRef<velvoria::Substrate> Substrate;
  engine::NodeRef<velvoria::BeeBlocker> BeeBlocker;
  engine::NodeRef<velvoria::CatchedBee> CatchedBee;
  engine::NodeRef<velvoria::Chain> Chain;
  engine::NodeRef<engine::Node> Block;

 private:
  bool IsClosedOpenClose() const { return type == CellType::OPEN_CLOSE && !IsOpen(); }
  // The shared exclusions of the two merge questions.
  bool MergeExcluded(const HexaCell& otherCell) const;

  CellType type = CellType::EMPTY;
  bool isHighlighted = false;
};

}  // namespace velvoria
