/*
 * Ties the board into the scene: it claims the single instance, follows events while enabled,
 * keeps the score and moves, and passes calls on to the hits, special items, boosters and
 * missions. The level and templates must be given before Start, which sets the board up. SetScore
 * and SetMoves store the value before raising their event, so a listener that asks the board reads
 * the new one.
 */
#include "game/board/GameBoard.h"

#include "game/board/BoardCursor.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/meta/Quests.h"
#include "game/model/EventManager.h"
#include "game/model/ItemExplosion.h"
#include "game/model/LevelValidation.h"
#include "game/services/SoundManager.h"

namespace velvoria {

GameBoard* GameBoard::Instance = nullptr;

GameBoard::GameBoard() : engine::Node("GameBoard") {}

// Clears the pointer here as well as in OnDestroy, for a board deleted without that call. The
// comparison keeps a rejected second board from clearing the live one's entry.
GameBoard::~GameBoard() {
  if (Instance == this) Instance = nullptr;
}

void GameBoard::Start() {
  if (Instance != nullptr && Instance != this) {
    Destroy();
    return;
  }
  // Set before the set-up so that code reached from it can already find the board. The cursor
  // comes last, when the grid it moves over has been set up.
  Instance = this;
  InitGameBoard();
  cursor_ = &AddChild<BoardCursor>(*this);
}

void GameBoard::OnDestroy() {
  SettleBoosterAction();
  if (Instance == this) Instance = nullptr;
}

void GameBoard::OnEnable() {
  Subscribe();
}

void GameBoard::OnDisable() {
  Unsubscribe();
}

// The flag makes repeated calls harmless: a handler is never added twice, and Unsubscribe removes
// only what was added.
void GameBoard::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  EventManager::BoosterButtonPressed.Subscribe(this, &GameBoard::OnBoosterButtonPressed);
  EventManager::AdditionalMovesUsed.Subscribe(this, &GameBoard::OnAdditionalMovesUsed);
  EventManager::AddMovesVideoShowed.Subscribe(this, &GameBoard::OnAddMovesVideoShowed);
  EventManager::ExplosionHitCell.Subscribe(this, &GameBoard::OnExplosionHitCell);
  EventManager::TargetMessageHide.Subscribe(this, &GameBoard::OnTargetMessageHide);
}

void GameBoard::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  EventManager::BoosterButtonPressed.Unsubscribe(this, &GameBoard::OnBoosterButtonPressed);
  EventManager::AdditionalMovesUsed.Unsubscribe(this, &GameBoard::OnAdditionalMovesUsed);
  EventManager::AddMovesVideoShowed.Unsubscribe(this, &GameBoard::OnAddMovesVideoShowed);
  EventManager::ExplosionHitCell.Unsubscribe(this, &GameBoard::OnExplosionHitCell);
  EventManager::TargetMessageHide.Unsubscribe(this, &GameBoard::OnTargetMessageHide);
}

void GameBoard::UseLevel(velvoria::LevelInfo info, int levelNumber) {
  givenLevel_ = std::move(info);
  levelNumber_ = levelNumber;
}

std::string GameBoard::LevelProblem(const velvoria::LevelInfo& info) {
  return LevelValidation::RefusalReason(info);
}

void GameBoard::SetScore(int value) {
  values_.score = value;
  EventManager::OnScoreChanged(values_.score);
}

void GameBoard::SetMoves(int value) {
  values_.moves = value;
  EventManager::OnMovesChanged(values_.moves);
}

engine::Vec2 GameBoard::GetCellGlobalPosition(int x, int y) const {
  if (!IsCordinateInMatrix(x, y)) return {0.0f, 0.0f};
  return TransformPoint(TransformToGameBoardPosition(x, y));
}

// Column 0 has its centre at local x = 0, so the left edge lies half a cell further out.
engine::Vec2 GameBoard::WorldMin() const {
  const float halfWidth = cellWidth * 0.5f;
  return TransformPoint({-halfWidth, grid_.Bottom()});
}

engine::Vec2 GameBoard::WorldMax() const {
  const float halfWidth = cellWidth * 0.5f;
  // Columns of flat-topped hexagons stand three quarters of a width apart. Seven columns of width
  // 1.1547 end at 6 * 0.866 + 0.577, about 5.77. The max keeps an empty grid from giving a
  // negative span.
  const float right = cellWidth * 0.75f * static_cast<float>(std::max(grid_.Width() - 1, 0)) + halfWidth;
  return TransformPoint({right, grid_.Top()});
}

double GameBoard::Now() const {
  return GetWorld() ? W().GetTime().GameTime() : 0.0;
}

void GameBoard::PlaySound(engine::ClipRef SoundManager::*clip) const {
  SoundManager::Play(clip);
}

engine::Vec2 GameBoard::ViewTopCentre() const {
  const engine::Camera* camera = GetWorld() ? W().GetServices().camera : nullptr;
  if (!camera) return {0.0f, 10.0f};
  // The orthographic size is half the view's height, so adding it to the camera's centre gives the
  // top edge.
  return camera->position + engine::Vec2{0.0f, camera->orthographicSize};
}

// What the other subsystems' rules answer, handed on to them.

void GameBoard::OnBoosterButtonPressed(BoosterType type) {
  boosters_.OnBoosterButtonPressed(type);
}

void GameBoard::OnExplosionHitCell(HexaCell& cell) {
  hits_.OnExplosionHitCell(cell);
}

void GameBoard::HitItemInCell(HexaCell& cell, bool explode, int points) {
  hits_.HitItemInCell(cell, explode, points);
}

void GameBoard::DestroyItemInCell(HexaCell& cell, bool explode) {
  hits_.DestroyItemInCell(cell, explode);
}

void GameBoard::TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem) {
  specials_.TriggerSpecilaItem(cell, explode, plusPoints, destroyItem);
}

void GameBoard::ShowItemExplosion(engine::Vec2 position) {
  if (pool) pool->Take(ItemExplosion::kPoolName, position, this);
}

// A cell may be the target of the move's own merge or one of several merged side by side by a
// booster, so both records are checked.
bool GameBoard::IsMergeCell(const HexaCell& cell) const {
  return &cell == mergingCell ||
         std::find(mergingCells.begin(), mergingCells.end(), &cell) != mergingCells.end();
}

void GameBoard::OnNumberCollected(int number, engine::Vec2 worldPosition) {
  missions_.OnNumberCollected(number, worldPosition);
}

engine::Vec2 GameBoard::GetCollectItemsPosition(ItemType type) const {
  return missions_.GetCollectItemsPosition(type);
}

void GameBoard::AddDestroyStonesQuest(int number) {
  // Turns a power of two into its place in QuestType: 8 is met at quest 3. This relies on the
  // first six quest types following the order 1 to 32. Larger numbers match nothing and are not
  // counted.
  for (int n = 1, quest = 0; n <= 32; n *= 2, ++quest)
    if (number == n) AddQuestCount(static_cast<QuestType>(quest), 1);
}

// The board's and the level end's reports go to the daily quests (none before the manager exists).
void GameBoard::AddQuestCount(QuestType type, int count) {
  if (Quests* quests = Quests::Instance) quests->AddQuestCount(type, count);
}

}  // namespace velvoria
