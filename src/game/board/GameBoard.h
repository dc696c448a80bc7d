#pragma once
// The board of the game scene: it reads the level, builds the hexagonal grid of cells with their
// blockers and start items, centres itself, frames the playable area and runs the board's state
// machine, once per frame by state and through the routines its states start. The board keeps the
// state machine, the grid, the score and the moves, and fills, drags, merges and ends levels itself
// (GameBoard_*.cpp); the rules of special items, hits, blockers, missions, boosters, the tutorial and the
// player's progress live in their own folders as collaborators it owns and calls.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/board/BoardState.h"
#include "game/boosters/Boosters.h"
#include "game/missions/Blockers.h"
#include "game/missions/Missions.h"
#include "game/model/BoardGrid.h"
#include "game/model/DragedItem.h"
#include "game/model/Enums.h"
#include "game/model/GameStore.h"
#include "game/model/HexaCell.h"
#include "game/model/Item.h"
#include "game/model/LevelInfo.h"
#include "game/progress/LevelProgress.h"
#include "game/specials/CellHits.h"
#include "game/specials/SpecialItems.h"

namespace velvoria {

class BoardCursor;
class SoundManager;

// A sprite by name with the bounds it is drawn at, in world units.
struct BoardSprite {
  std::string name;
  engine::Vec2 size;
};

class GameBoard : public engine::Node,
                  public ItemBoard,
                  private SpecialItems::Board,
                  private CellHits::Board,
                  private Missions::Board,
                  private Boosters::Board {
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

  // Scene values, set before the board starts: the templates of what it builds, the pools "Item",
  // "Trail", "Points" and "ItemExplosion", and the seed of its random numbers (the clock's without one).
  Prefab<HexaCell> Cell;
  Prefab<velvoria::DragedItem> DragedItem;
  Prefab<engine::Node> BorderPref;
  Prefab<engine::Node> DropArrowPref;
  BoardSprite baseCellSpr;
  engine::ObjectPool* pool = nullptr;
  void SetSeed(std::uint64_t seed) { seed_ = seed; }

  // The level to build, handed in by the scene (a level file, or a level chosen on the command line).
  // Without one the board reads the level of LevelOptions.
  void UseLevel(velvoria::LevelInfo info, int levelNumber);
  // Why a level record cannot be played on this board; empty when it can.
  static std::string LevelProblem(const velvoria::LevelInfo& info);
  // Whether the set-up found a playable level and built the grid.
  bool IsBuilt() const { return built_; }
  int LevelNumber() const { return levelNumber_; }

  // Properties.
  GameState State() const override { return state; }
  const velvoria::LevelInfo& LevelInfo() const { return levelInfo; }
  // The level's record as it was read, its mission's targets untouched (the level-end windows show
  // them against what is left).
  const velvoria::LevelInfo& LevelRecord() const { return levelRecord_; }
  int Score() const override { return values_.score; }
  int Star1() const override { return star1; }
  // Whether the level is won as far as score and mission go.
  bool IsMissionComplete() const { return missions_.IsMissionComplete(); }
  void SetScore(int value);  // raises ScoreChanged
  int Moves() const { return values_.moves; }
  void SetMoves(int value);  // raises MovesChanged
  bool FirstMove() const { return firstMove; }
  bool AdditionalMovesUsed() const { return values_.additionalMovesUsed; }
  // No move can be made on the board at all, not even after reshuffles and stones turned into one: the
  // level ends at once, and extra moves would be of no use.
  bool NoMovePossible() const { return noMovePossible_; }
  int CurrentMoveNumber() const { return values_.moveNumber; }
  // The game clock's ticks when the last move or booster action began (a drop, a booster's touch): its
  // place in the fixed step's cycle decides in which frame an effect in flight meets a cell.
  std::int64_t ActionStartTicks() const { return actionStartTicks_; }
  // The numbers new stones are drawn from: every power of two up to the level's highest number.
  const std::vector<int>& InitialNumbers() const { return initialNumbers; }
  MissionType CurrentMissionType() const { return missions_.CurrentMissionType(); }
  const velvoria::Missions& Missions() const { return missions_; }
  const velvoria::Boosters& Boosters() const { return boosters_; }
  const velvoria::Blockers& Blockers() const { return blockers_; }
  // The cells at the foot of the columns where mission items leave the board (COLLECT_ITEMS).
  const std::vector<HexaCell*>& DropableCells() const { return dropableCells; }

  // Timing and scoring constants.
  float BaseTime() const override { return baseTime; }
  float MoveTime() const { return moveTime; }
  int BasePoints() const override { return basePoints; }
  double HintStartTime() const { return hintStartTime; }
  // Offset of a dragged stone above the finger, in world units.
  engine::Vec2 ItemDragShift() const { return itemDragShift; }

  // Grid and geometry. The grid answers positions and neighbours; the board adds where a cell is in the
  // world ((0, 0) outside the grid) and the board's frame.
  const BoardGrid& Grid() const { return grid_; }
  int MatrixWidth() const { return grid_.Width(); }
  int MatrixHeight() const { return grid_.Height(); }
  float CellWidth() const { return cellWidth; }
  float CellHeight() const { return cellHeight; }
  // The keyboard's and the pad's cursor on the cells; null until the board has started.
  BoardCursor* Cursor() const { return cursor_; }
  float BorderCellWidth() const { return borderCellWidth; }
  float BorderCellHeight() const { return borderCellHeight; }
  HexaCell* CellAt(int x, int y) const { return grid_.CellAt(x, y); }
  bool IsCordinateInMatrix(int x, int y) const { return grid_.IsCordinateInMatrix(x, y); }
  engine::Vec2 TransformToGameBoardPosition(int x, int y) const {
    return grid_.TransformToGameBoardPosition(x, y);
  }
  engine::Vec2 GetCellGlobalPosition(int x, int y) const;
  std::vector<HexaCell*> GetAllNeighbors(const HexaCell& cell) const { return grid_.GetAllNeighbors(cell); }
  std::vector<HexaCell*> GetNeighborsItemHolders(const HexaCell& cell) const {
    return grid_.GetNeighborsItemHolders(cell);
  }
  // Which sides of a cell get a border piece: those facing the outside of the grid, a hole or a generator.
  bool IsBorderTopNeeded(const HexaCell& cell) const;
  bool IsBorderTopRightNeeded(const HexaCell& cell) const;
  bool IsBorderBottomRightNeeded(const HexaCell& cell) const;
  bool IsBorderBottomNeeded(const HexaCell& cell) const;
  bool IsBorderBottomLeftNeeded(const HexaCell& cell) const;
  bool IsBorderTopLeftNeeded(const HexaCell& cell) const;
  // The board's extent in world space: the cells with their frame.
  engine::Vec2 WorldMin() const;
  engine::Vec2 WorldMax() const;

  // State machine: leaves the current state, enters the new one (even when it is the same) and stores
  // it. A change asked for while another is under way (an entry whose routine moves the board on in its
  // first step) runs once that one is complete, so every change leaves the state it really left.
  void SetState(GameState newState) override;
  // Told of every change (the state left, the state entered) once the new state is stored: the tools'
  // watch on the machine.
  std::function<void(GameState, GameState)> onStateChanged;
  // The game screen has something open over the board whose presses are its own (a window, the
  // level-start banner), set by the screen. While it is unset or answers false, a press on the
  // interface (the booster bar, the top panel) leaves a selected booster as a tap beside the board does.
  std::function<bool()> interfaceBusy;
  engine::Routine SetStateWithDelay(GameState newState, float delay);

  // Event handlers.
  void OnBoosterButtonPressed(BoosterType type);
  void OnAdditionalMovesUsed();
  void OnAddMovesVideoShowed();
  void OnExplosionHitCell(HexaCell& cell);
  void OnTargetMessageHide();

  // Operations the other parts of the game call on the board.
  // A new stone of `number` (a random one of InitialNumbers for 0) from the pool, a child of the board.
  Item* CreateNewItem(int number);
  // The fill routine, and the queries the boosters and the level end share with it.
  engine::Routine FillGameBoard();
  void RefreshAfected() override;
  // Merge queries: only the six direct neighbours ever take part.
  std::vector<HexaCell*> FindAllMergebleCells(const HexaCell& cell) const override;
  std::vector<HexaCell*> FindAllMergebleCellsBelow(const HexaCell& cellBelow) const;
  std::vector<HexaCell*> FindMergebleCellsAnotherNumber(const HexaCell& cell, int anotherNumber) const;
  int FindMergebleCellsCount(const HexaCell& cell) const override;
  // A merge of its own, run beside others (the merge-one-type booster).
  engine::Routine MultipleMerging(HexaCell& cell) override;
  int MultipleMergingsCount() const override { return multipleMergingsCount; }
  // Adds points to the score (raising ScoreChanged) and shows them at a world position.
  void AddScore(int points, engine::Vec2 showPosition, int itemNumber) override;
  // Hits and special items.
  void HitItemInCell(HexaCell& cell, bool explode, int points) override;
  CellHitResult HitCell(HexaCell& cell, bool powerHit) override { return hits_.HitCell(cell, powerHit); }
  void DestroyItemInCell(HexaCell& cell, bool explode);
  void TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem) override;
  void ShowItemExplosion(engine::Vec2 position) override;
  bool TriggerAllSpecialItems() { return specials_.TriggerAllSpecialItems(); }
  engine::Routine TriggerAllSpecialItemsInSequence() { return specials_.TriggerAllSpecialItemsInSequence(); }
  std::vector<HexaCell*> GetCellsForSpecialItems() const { return specials_.GetCellsForSpecialItems(); }
  engine::Routine CreateFlyBonus(HexaCell& targetCell) { return specials_.CreateFlyBonus(targetCell); }
  // Special-item effects still running, and level-end bonuses still flying.
  int EffectsInProgress() const override { return specials_.EffectsInProgress(); }
  int FlyBonusInProgress() const { return specials_.FlyBonusInProgress(); }
  // The visual templates of the special items' effects, set in the scene.
  SpecialItems::Templates& SpecialTemplates() { return specials_.templates; }
  Missions::Templates& MissionTemplates() { return missions_.templates; }
  Boosters::Templates& BoosterTemplates() { return boosters_.templates; }
  // A quest counter goes up (the daily quests keep the counts).
  void AddQuestCount(QuestType type, int count) override;
  // Hints and dead boards: the dead-board test, the stones a hint shakes (empty when there is no move).
  bool AnyMatchOnGameBoard();
  std::vector<HexaCell*> GetHintCells();
  engine::Routine ReshaffleItems();
  // Level end.
  void TryFinishLevel();
  void FirstMoveDone();
  // Stars a score earns by the level's thresholds (1 below the second).
  int StarsOf(int points) const;
  // A level kept across a crash. The board as it stands, captured at every idle moment after the first
  // move and kept in the store (LevelResume) until the level ends; and a board set up from such a capture
  // in place of a fresh fill (given before the board starts; a capture that does not fit the level is
  // dropped with a line on stderr and the level starts afresh). Resumed() tells which happened.
  BoardState CaptureSnapshot() const;
  void ResumeFrom(BoardState snapshot) { resume_ = std::move(snapshot); }
  // A level that goes on from a kept board (about to, or done): its goal was shown when it began.
  bool Resuming() const { return resume_.has_value() || resumed_; }
  bool Resumed() const { return resumed_; }

  // Whether the board waits for the player or has finished: idle, a won level whose finale is over, or a
  // lost level that has been reported.
  bool IsSettled() const;
  // The level-complete banner the finale shows, set in the scene (inactive until then).
  void SetLevelCompleteText(engine::Node* banner) { levelCompleteText_ = banner; }

  // What blockers report: a substrate cleared, a bee set free.
  void OnSubstrateDestroyed() { missions_.OnSubstrateDestroyed(); }
  void OnBeeFree() override { missions_.OnBeeFree(); }

  // What items report (ItemBoard).
  void OnNumberCollected(int number, engine::Vec2 worldPosition) override;
  void AddDestroyStonesQuest(int number) override;
  engine::Vec2 GetCollectItemsPosition(ItemType type) const override;
  engine::Random& LineRandom() override { return itemsRand_; }

 private:
  // Set-up, in the order InitGameBoard runs it.
  void InitGameBoard();
  void SetupLevel();
  void CreateGameField();
  void StartItemsPlacement();
  void AdjustGameBoard();

  // Resuming (GameBoard_Snapshot.cpp): the capture checked against the level and its mission counts
  // taken, once the level record is read; the cell the set-up builds from (the capture's or the level's);
  // the capture's stones, score, moves and random state in place of the start items and the first fill;
  // the capture kept at an idle moment.
  void PrepareResume();
  CellInfo StartCellInfo(int row, int column) const;
  void ApplyResume();
  void KeepSnapshot();
  // A booster's payment and the board it leaves are one commit: the payment opens an action that the
  // next kept board (or the level's end) commits, so a kill during its effect leaves the booster owned
  // and the board as it stood before the hit. A move opens the same action for its quest counts.
  void SettleBoosterAction() { boosterAction_.reset(); }

  // Borders: a frame piece on every open side of a playable cell, made once at set-up.
  void CreateBorders();
  void TryAddBorderTop(HexaCell& cell);
  void TryAddBorderTopRight(HexaCell& cell);
  void TryAddBorderBottomRight(HexaCell& cell);
  void TryAddBorderBottom(HexaCell& cell);
  void TryAddBorderBottomLeft(HexaCell& cell);
  void TryAddBorderTopLeft(HexaCell& cell);
  // One border piece on `cell` at `localPosition`, turned clockwise by `clockwiseDegrees`.
  void AddBorder(HexaCell& cell, engine::Vec2 localPosition, float clockwiseDegrees);
  // Whether a side whose neighbour is (x, y) needs a border.
  bool IsSideOpen(int x, int y) const;

  // The state machine's halves: what leaving and entering a state does.
  void LeaveState(GameState oldState);
  void EnterState(GameState newState);

  // Filling and gravity: the gravity step and generator pass, the single moves and the queries they rest
  // on, and the collection cells of the COLLECT_ITEMS mission.
  bool MoveDownOneStep();
  bool TryDropNewItem();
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
  // Reshuffles of a dead board before stones are turned into a move.
  static constexpr int kReshufflesBeforeHelp = 3;
  // While a new stone falls in from its generator, it is drawn only inside the board.
  void ClipEnteringItem(Item& item, const HexaCell& targetCell) const;

  // Dragging and dropping.
  void DetectStartDragItem();
  void DragItemUpdate();
  bool IsDragItemInFiled() const;
  void UnHighlightAllCells();
  void HandleItemDrag();
  void HandleItemDrop();
  // The cell whose touch area is under a world point, or null.
  HexaCell* CellUnderPoint(engine::Vec2 worldPoint) const;
  // The finger's position in the world (the cursor's touch while the board follows it).
  engine::Vec2 PointerWorldPosition() const;
  // The press of this frame and the hold, by the pointer or by the cursor standing in for it.
  bool TouchPressed() const;
  bool TouchHeld() const;
  // The press of this frame landed on the interface (a button, a window, a blocker): not the board's.
  bool PressOnInterface() const;

  // Merging and scoring.
  engine::Routine MoveCommit();
  engine::Routine Merging(HexaCell& mergeCell);
  void MergeOneItemsGroup(HexaCell& mergCell, const std::vector<HexaCell*>& mergebleCells, int combo);
  void ShowPoints(int points, int itemNumber, engine::Vec2 position);

  // Hints and dead boards.
  void UpdateHintTime();
  void ShowHint();
  std::vector<HexaCell*> GetMatchesCells(HexaCell& cell);
  bool AnyMatchWithCell(const HexaCell& cell) const;
  bool FindThirdMatchItem(const HexaCell& first, const HexaCell& second) const;
  void ReshafflTwoItems(HexaCell& first, HexaCell& second);
  // After reshuffles that found no move: turns stones into one, false when the board has too few.
  bool MakeAMove();
  // Level end.
  engine::Routine FinishLevel();
  engine::Routine ShowLevelCompleteText();
  engine::Routine SpendMoves();
  void SetGameProgressData();
  engine::Routine LevelFailedCoroutine();
  void GrantMoves(int extra);

  // Missions::Board: the top centre of the view, where collected items fly without a mission display.
  engine::Vec2 ViewTopCentre() const override;
  // SpecialItems::Board and CellHits::Board.
  void HitCellByExplosion(HexaCell& cell) override { hits_.HitCellByExplosion(cell); }
  void HitCellByColorBomb(HexaCell& cell) override { hits_.HitCellByColorBomb(cell); }
  bool IsMergeCell(const HexaCell& cell) const override;
  void OnBoosterCollected(ItemType type) override { missions_.OnBoosterCollected(type); }
  engine::Random& BoardRandom() override { return rand; }
  engine::Vec2 FlyBonusStartPosition() const override { return ViewTopCentre(); }
  // Boosters::Board.
  void SetMergingCells(std::vector<HexaCell*> cells) override { mergingCells = std::move(cells); }
  bool TouchThisFrame(engine::TriggerCircle*& collider) const override;
  void NoteActionStart() override;
  void SpendBooster(BoosterType type) override;

 public:
  // Where the flights of substrates and bees aim: the mission's icon.
  engine::Vec2 GetSingleTargetPosition() const override { return missions_.GetSingleTargetPosition(); }

 private:
  // Game time now, in seconds.
  double Now() const;
  void PlaySound(engine::ClipRef SoundManager::*clip) const;
  void Subscribe();
  void Unsubscribe();

  // State and level.
  GameState state = GameState::START_FILLING;
  bool changingState_ = false;            // inside SetState
  std::vector<GameState> pendingStates_;  // changes asked for during another, in order
  velvoria::LevelInfo levelInfo;
  std::optional<velvoria::LevelInfo> givenLevel_;
  velvoria::LevelInfo levelRecord_;
  int levelNumber_ = 0;
  bool built_ = false;
  bool subscribed_ = false;
  bool firstMove = true;
  bool finaleDone_ = false;      // the won level's result is stored and reported
  bool noMovePossible_ = false;  // the board was found beyond any move (see NoMovePossible)
  bool failedReported_ = false;  // the lost level has been reported
  engine::Node* levelCompleteText_ = nullptr;
  // The board's counters (score, moves, move number, the extra-moves flag) live in the state they are
  // captured as; the setters raise their events.
  BoardState values_;
  std::int64_t actionStartTicks_ = 0;
  int star1 = 1000;
  int star2 = 2000;
  int star3 = 3000;
  int maxNumber = 0;
  std::vector<int> initialNumbers;
  engine::Random rand;
  engine::Random itemsRand_;  // the directions of new line destroyers, shared by the board's items
  std::optional<std::uint64_t> seed_;
  std::optional<BoardState> resume_;  // the capture to set up from, until it is applied
  bool resumed_ = false;
  std::string levelFingerprint_;  // of the level record as read, before play changes its mission
  std::string keptSnapshot_;      // the capture last written to the store
  std::string firstMoveCapture_;  // the idle board before the first move, stored when that move is made
  std::unique_ptr<GameStore::Action> boosterAction_;  // a booster paid or a move made, its board not yet kept

  // Grid and geometry.
  BoardGrid grid_;
  float cellHeight = 0.0f;
  float cellWidth = 0.0f;
  float borderCellHeight = 0.0f;
  float borderCellWidth = 0.0f;

  // Timing and scoring.
  float baseTime = 0.17f;
  float moveTime = 0.0f;
  int basePoints = 50;
  float hintTime = 3.0f;
  engine::Vec2 itemDragShift{0.0f, 0.55f};
  BoardCursor* cursor_ = nullptr;

  // The move in progress.
  HexaCell* draggedCell = nullptr;
  HexaCell* mergingCell = nullptr;
  std::vector<HexaCell*> mergingCells;
  int multipleMergingsCount = 0;
  double hintStartTime = 0.0;

  // The cells at the foot of the columns where mission items leave the board.
  std::vector<HexaCell*> dropableCells;

  // Collaborators: the rules of the other subsystems, each given the board operations it needs.
  SpecialItems specials_{*this, *this, grid_};
  CellHits hits_{*this, grid_};
  velvoria::Missions missions_{*this, *this, grid_};
  velvoria::Blockers blockers_{grid_, missions_};
  velvoria::Boosters boosters_{*this, *this, grid_};
  LevelProgress progress_;
};

}  // namespace velvoria
