#pragma once
// The board of the game scene: it reads the level, builds the hexagonal grid of cells with their
// blockers and start items, centres itself, frames the playable area and runs the board's state
// machine, once per frame by state and through the routines its states start. Filling, dragging,
// merging, hints, level end, specials, hits, missions and boosters work on this same object; each
// concern has its own GameBoard_*.cpp file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "game/model/DragedItem.h"
#include "game/model/Enums.h"
#include "game/model/HexaCell.h"
#include "game/model/Item.h"
#include "game/model/LevelInfo.h"
#include "game/model/LevelMask.h"
#include "game/model/MissionInfo.h"

namespace velvoria {

class SoundManager;

// A grid position: column x, row y.
struct CellPosition {
  int x = 0;
  int y = 0;
  bool operator==(const CellPosition&) const = default;
};

// A sprite by name with the bounds it is drawn at, in world units.
struct BoardSprite {
  std::string name;
  engine::Vec2 size;
};

class GameBoard : public engine::Node, public ItemBoard {
 public:
  // The live board of the game scene, or null.
  static GameBoard* Instance;

  GameBoard();
  ~GameBoard() override;

  // Lifecycle: the first board of a scene becomes Instance and sets itself up on Start; a second one
  // removes itself. Events are heard while the board is active.
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The level to build, handed in by the scene (a level file, or a level chosen on the command line).
  // Without one the board reads the level of LevelOptions.
  void UseLevel(velvoria::LevelInfo info, int levelNumber);
  // Why a level record cannot be played on this board; empty when it can.
  static std::string LevelProblem(const velvoria::LevelInfo& info);
  // Whether the set-up found a playable level and built the grid.
  bool IsBuilt() const { return built_; }
  int LevelNumber() const { return levelNumber_; }

  // Properties.
  GameState State() const { return state; }
  const velvoria::LevelInfo& LevelInfo() const { return levelInfo; }
  int Score() const { return score; }
  void SetScore(int value);  // raises ScoreChanged
  int Moves() const { return moves; }
  int MatrixWidth() const { return matrixWidth; }
  int MatrixHeight() const { return matrixHeight; }
  // Offset of a dragged stone above the finger, in world units.
  engine::Vec2 ItemDragShift() const { return itemDragShift; }
  void SetMoves(int value);  // raises MovesChanged

  // Set-up, in the order InitGameBoard runs it.
  void InitGameBoard();
  void SetupLevel();
  void CreateGameField();
  void StartItemsPlacement();
  Item* CreateNewItem(int number);
  void AdjustGameBoard();

  // Geometry: the centre of a cell in board and world space, grid bounds and the six neighbours in their
  // fixed order (left, right, below, above, then the diagonal row on the right and on the left).
  engine::Vec2 TransformToGameBoardPosition(int x, int y) const;
  engine::Vec2 GetCellGlobalPosition(int x, int y) const;
  bool IsCordinateInMatrix(int x, int y) const;
  std::array<CellPosition, 6> GetAllNeighborsPosition(const HexaCell& cell) const;
  std::vector<HexaCell*> GetAllNeighbors(const HexaCell& cell) const;
  std::vector<HexaCell*> GetNeighborsItemHolders(const HexaCell& cell) const;
  // The cell at (x, y), or null outside the grid.
  HexaCell* CellAt(int x, int y) const;

  // The frame around the playable cells, made once at set-up.
  void CreateBorders();
  bool IsBorderTopNeeded(const HexaCell& cell) const;
  bool IsBorderTopRightNeeded(const HexaCell& cell) const;
  bool IsBorderBottomRightNeeded(const HexaCell& cell) const;
  bool IsBorderBottomNeeded(const HexaCell& cell) const;
  bool IsBorderBottomLeftNeeded(const HexaCell& cell) const;
  bool IsBorderTopLeftNeeded(const HexaCell& cell) const;
  void TryAddBorderTop(HexaCell& cell);
  void TryAddBorderTopRight(HexaCell& cell);
  void TryAddBorderBottomRight(HexaCell& cell);
  void TryAddBorderBottom(HexaCell& cell);
  void TryAddBorderBottomLeft(HexaCell& cell);
  void TryAddBorderTopLeft(HexaCell& cell);

  // State machine: leaves the current state, enters the new one (even when it is the same) and stores it.
  void SetState(GameState newState);
  engine::Routine SetStateWithDelay(GameState newState, float delay);

  // Event handlers.
  void OnBoosterButtonPressed(BoosterType type);
  void OnAdditionalMovesUsed();
  void OnAddMovesVideoShowed();
  void OnExplosionHitCell(HexaCell& cell);
  void OnTargetMessageHide();

  // Filling and gravity: the fill routine, its gravity step and generator pass, the single moves and the
  // queries they rest on, and the collection cells of the COLLECT_ITEMS mission.
  engine::Routine FillGameBoard();
  bool MoveDownOneStep();
  bool TryDropNewItem();
  void RefreshAfected();
  void RefreshFallingDown();
  bool TryMoveDown(HexaCell& cell);
  bool TryMoveDownLeftRight(HexaCell& cell);
  void DropItemDown(HexaCell& fromCell, HexaCell& toCell);
  void DropItemFromCellToCell(HexaCell& fromCell, HexaCell& toCell);
  HexaCell* GetBottomEmptyCell(int x, int y) const;
  std::optional<CellPosition> GetBottomLeftOrRightEmpty(const HexaCell& cell) const;
  bool CanDropToBottomCell(const HexaCell& cell) const;
  bool IsThereItemAbove(const HexaCell& cell) const;
  void DropNewItem(HexaCell& generatorCell, HexaCell& targetCell);
  void FindDropableCells();
  HexaCell* FindDropableCellInColumn(int x);
  void CheckDropItems();
  // Dragging and dropping.
  void DetectStartDragItem();
  void DragItemUpdate();
  bool IsDragItemInFiled() const;
  void UnHighlightAllCells();
  void HandleItemDrag();
  void HandleItemDrop();
  // The cell whose touch area is under a world point, or null.
  HexaCell* CellUnderPoint(engine::Vec2 worldPoint) const;
  // The finger's position in the world.
  engine::Vec2 PointerWorldPosition() const;
  // Merge queries: only the six direct neighbours ever take part.
  std::vector<HexaCell*> FindAllMergebleCells(const HexaCell& cell) const;
  std::vector<HexaCell*> FindAllMergebleCellsBelow(const HexaCell& cellBelow) const;
  std::vector<HexaCell*> FindMergebleCellsAnotherNumber(const HexaCell& cell, int anotherNumber) const;
  int FindMergebleCellsCount(const HexaCell& cell) const;
  // Merging and scoring.
  engine::Routine MoveCommit();
  engine::Routine Merging(HexaCell& mergeCell);
  engine::Routine MultipleMerging(HexaCell& cell);
  void MergeOneItemsGroup(HexaCell& mergCell, const std::vector<HexaCell*>& mergebleCells, int combo);
  // Adds points to the score (raising ScoreChanged) and shows them at a world position.
  void AddScore(int points, engine::Vec2 showPosition, int itemNumber);
  void ShowPoints(int points, int itemNumber, engine::Vec2 position);
  // Hits and removals of items.
  void HitItemInCell(HexaCell& cell, bool explode, int points);
  void DestroyItemInCell(HexaCell& cell, bool explode);
  void ShowItemExplosion(engine::Vec2 position);
  void HitDestroyableNeighbors(HexaCell& cell);
  // Hints, dead boards and reshuffles.
  void UpdateHintTime();
  bool AnyMatchOnGameBoard();
  engine::Routine ReshaffleItems();
  // Moves, stars and level end.
  void TryFinishLevel();
  void FirstMoveDone();
  engine::Routine FinishLevel();
  engine::Routine LevelFailedCoroutine();
  // Special items.
  void DefineMergingItemType();
  void DetectSpecialItem(HexaCell& mergeCell, int combo, int count);
  void TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem);
  void UpdateLinesRotation();
  // Blockers and missions.
  void UpdateOpenClose();
  void UpdateSubstrateHints();
  void TryCollectDragItems();
  void CheckIfNewItemsNeeded();
  void TryDropCollectableItem(Item& item);
  void OnItemCollected(ItemType type);
  void OnSubstrateDestroyed();
  void OnBeeFree();
  // Boosters.
  void PlaceStartBoosters();
  void BoosterUseUpdate();
  // Tutorial.
  void StartTutorialManager(int level, float width, float height);
  void ShowNexTutorialMessage(int move);

  // What items report (ItemBoard).
  void OnNumberCollected(int number, engine::Vec2 worldPosition) override;
  void AddDestroyStonesQuest(int number) override;
  engine::Vec2 GetCollectItemsPosition(ItemType type) const override;

  // Level and mission.
  MissionType CurrentMissionType = MissionType::NONE;
  velvoria::MissionInfoSubstrate* MissionInfoSubstrate = nullptr;
  velvoria::MissionInfoFreeBees* MissionInfoFreeBees = nullptr;
  velvoria::MissionInfoCollectBoosters* MissionInfoCollectBoosters = nullptr;
  velvoria::MissionInfoCollectItems* MissionInfoCollectItems = nullptr;
  velvoria::MissionInfoDragItems* MissionInfoDragItems = nullptr;
  velvoria::MissionInfoCollectNumbers* MissionInfoNumbers = nullptr;
  bool FirstMove = true;
  bool AdditionalMovesUsed = false;
  int currentMoveNumber = 1;
  int star1 = 1000;
  int star2 = 2000;
  int star3 = 3000;
  int maxNumber = 0;
  std::vector<int> initialNumbers;
  engine::Random rand;
  // The seed of rand; a seed from the clock when none is given.
  std::optional<std::uint64_t> seed;

  // Grid and geometry.
  LevelMask<HexaCell*> matrix;
  int matrixHeight = 0;
  int matrixWidth = 0;
  float cellHeight = 0.0f;
  float cellWidth = 0.0f;
  float borderCellHeight = 0.0f;
  float borderCellWidth = 0.0f;

  // Timing and scoring.
  float baseTime = 0.17f;
  float moveTime = 0.0f;
  int basePoints = 50;
  float hintTime = 3.0f;
  float substrateHintTime = 1.5f;
  engine::Vec2 itemDragShift{0.0f, 0.55f};

  // The move in progress.
  HexaCell* draggedCell = nullptr;
  HexaCell* mergingCell = nullptr;
  std::vector<HexaCell*> mergingCells;
  int multipleMergingsCount = 0;
  int effectsInProgress = 0;
  double hintStartTime = 0.0;
  double substrateHintStartTime = 0.0;

  // Used by filling, missions, boosters and specials.
  std::vector<HexaCell*> dropableCells;
  bool dropItemAddedThisTunr = false;
  BoosterType boosterInUse = BoosterType::POWER_HIT;
  HexaCell* replaceCell1 = nullptr;
  HexaCell* replaceCell2 = nullptr;
  bool powerHitUsed = false;
  bool replaceInProgress = false;
  bool meteorsInProgress = false;
  bool mergeOneTypeInProgress = false;
  bool flyBonusInProgress = false;

  // Visual templates and scene references.
  Prefab<HexaCell> Cell;
  Prefab<velvoria::DragedItem> DragedItem;
  Prefab<engine::Node> BorderPref;
  Prefab<engine::Node> DropArrowPref;
  BoardSprite baseCellSpr;
  engine::ObjectPool* pool = nullptr;  // the pools "Item", "Trail", "Points" and "ItemExplosion"

 private:
  // Game time now, in seconds.
  double Now() const;
  void PlaySound(engine::ClipRef SoundManager::*clip) const;
  void Subscribe();
  void Unsubscribe();
  // One border piece on `cell` at `localPosition`, turned clockwise by `clockwiseDegrees`.
  void AddBorder(HexaCell& cell, engine::Vec2 localPosition, float clockwiseDegrees);
  // Whether a side whose neighbour is (x, y) needs a border.
  bool IsSideOpen(int x, int y) const;

  GameState state = GameState::START_FILLING;
  std::uint64_t setStateCalls_ = 0;  // counts SetState calls, to spot one made inside an entry
  velvoria::LevelInfo levelInfo;
  std::optional<velvoria::LevelInfo> givenLevel_;
  int levelNumber_ = 0;
  int score = 0;
  int moves = 0;
  bool built_ = false;
  bool subscribed_ = false;
};

}  // namespace velvoria
