// GameBoard across a crash: the capture of the board at an idle moment, kept in the store while the level
// is in progress, and the set-up of a board from such a capture in place of a fresh fill.

#include <cstdio>

#include "game/board/BoardJson.h"
#include "game/board/GameBoard.h"
#include "game/model/MissionJson.h"
#include "game/progress/LevelResume.h"

namespace velvoria {

BoardState GameBoard::CaptureSnapshot() const {
  BoardState s = values_;  // the counters
  s.level = levelNumber_;
  s.levelFingerprint = levelFingerprint_;
  s.width = grid_.Width();
  s.height = grid_.Height();
  s.rand = rand.GetState();
  s.itemsRand = itemsRand_.GetState();
  s.mission = CurrentMissionType() == MissionType::NONE ? MissionState{}
                                                        : MissionState::FromRecord(missions_.MissionInfo());
  s.cells.reserve(static_cast<std::size_t>(s.width * s.height));
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const HexaCell& cell = *grid_.CellAt(x, y);
      BoardState::Cell c;
      c.type = cell.Type();
      c.health = BlockerHealth(cell);
      c.open = cell.Type() != CellType::OPEN_CLOSE || cell.IsOpen();
      c.dragItem = cell.DragedItem != nullptr;
      if (const Item* item = cell.Item) {
        c.number = item->Number();
        c.itemType = item->Type();
        c.orientation = item->LineOrientation();
      }
      s.cells.push_back(c);
    }
  }
  return s;
}

void GameBoard::PrepareResume() {
  levelFingerprint_ = BoardState::Fingerprint(levelInfo);
  if (!resume_) return;
  std::string problem;
  if (resume_->level != levelNumber_) {
    problem = "it is of level " + std::to_string(resume_->level) + ", not " + std::to_string(levelNumber_);
  } else if (resume_->levelFingerprint != levelFingerprint_) {
    problem = "the level's file has changed since";
  } else {
    problem = resume_->MismatchWith(levelInfo);
  }
  if (problem.empty() && levelInfo.Mission != MissionType::NONE &&
      (!levelInfo.MissionInfo || !resume_->RestoreMission(*levelInfo.MissionInfo)))
    problem = "its mission does not fit the level's";
  if (problem.empty()) return;
  std::fprintf(stderr, "velvoria: level %d starts afresh: the board kept for it does not fit (%s)\n",
               levelNumber_, problem.c_str());
  resume_.reset();
}

CellInfo GameBoard::StartCellInfo(int row, int column) const {
  if (!resume_) return levelInfo.CellsMask(row, column);
  const BoardState::Cell& c = resume_->At(column, row);
  CellInfo info;
  info.Type = c.type;
  info.Health = static_cast<std::int16_t>(c.health);
  info.IsOpen = c.open;
  info.HasDragItem = c.dragItem;
  return info;
}

void GameBoard::ApplyResume() {
  const BoardState& s = *resume_;
  for (int y = 0; y < grid_.Height(); ++y) {
    for (int x = 0; x < grid_.Width(); ++x) {
      const BoardState::Cell& c = s.At(x, y);
      if (c.number == 0) continue;
      HexaCell& cell = *grid_.CellAt(x, y);
      Item* item = CreateNewItem(c.number);
      if (!item) continue;
      cell.Item = item;
      item->SetLocalPosition(cell.LocalPosition());
      item->SetType(c.itemType);
      item->SetLineOrientation(c.orientation);
    }
  }
  if (CurrentMissionType() == MissionType::COLLECT_ITEMS) FindDropableCells();
  // The generators go on from where they stood, after the stones above drew their line directions.
  rand.SetState(s.rand);
  itemsRand_.SetState(s.itemsRand);
  SetMoves(s.moves);
  firstMove = false;  // the start boosters are paid and the life reserved
  values_.additionalMovesUsed = s.additionalMovesUsed;
  values_.moveNumber = s.moveNumber;
  progress_.ResumeLevel();
  resumed_ = true;
}

void GameBoard::SpendBooster(BoosterType type) {
  if (!boosterAction_) boosterAction_ = std::make_unique<GameStore::Action>(GameStore::Active());
  progress_.SpendBooster(type);
}

void GameBoard::KeepSnapshot() {
  if (!built_) return;
  std::string text = CaptureSnapshot().ToText();
  // Before the first move nothing is at stake yet: the capture waits in memory for that move, which
  // stores it (FirstMoveDone), so a crash during the first move keeps the level too.
  if (firstMove) {
    firstMoveCapture_ = std::move(text);
    SettleBoosterAction();
    return;
  }
  if (text != keptSnapshot_) {
    LevelResume::Save(text);
    keptSnapshot_ = std::move(text);
  }
  SettleBoosterAction();
}

}  // namespace velvoria
