/*
 * Plays moves, boosters and the first fill of a level on a plain BoardState, with no drawing. A
 * public call that plays builds a Resolver, which changes the state it is given, runs effects as
 * timed events and moving hit areas on a clock of 60 frames a second, then lets stones fall and
 * names the outcome. The affected_ marks and the effects_ count tie hits, merges and waits
 * together, so the order is fixed: merge or hit, wait, collect, fill, decide. Random numbers come
 * from two states kept in the BoardState, loaded at the start and stored back when the Resolver
 * ends.
 */
#include "game/board/BoardRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GameBoard.h"
#include "game/model/HexaCell.h"

namespace velvoria {

namespace {

using Cell = BoardState::Cell;
using T = ItemType;

constexpr std::int64_t kTicks = engine::Time::kTicksPerSecond;
constexpr std::int64_t kFixed = engine::Time::kFixedStepTicks;
constexpr int kFps = 60;
constexpr float kBaseTime = 0.17f;
constexpr float kProjectileSpeed = 15.0f;
constexpr float kProjectileLife = 1.0f;
constexpr float kProjectileRadius = 0.12f;
// Added to a mover's own radius in the contact test: a line projectile meets a cell when the
// centres are closer than 0.12 + 0.5 = 0.62.
constexpr float kCellRadius = 0.5f;
constexpr float kMegaDelay = 0.8f;
constexpr float kMegaLife = 2.4f;
// Added at each fixed step, not per second, and before the contact test: the first test is made
// with 0.3 + 0.2 = 0.5.
constexpr float kMegaGrowth = 0.2f;
constexpr float kMegaStartRadius = 0.3f;
constexpr int kChainPreviewLimit = 32;  // the highest number a chain is counted to (as the drag's preview)

// Rounds to the nearest tick, so a time such as 0.1 that has no exact binary form does not come
// out a tick short.
std::int64_t Ticks(double seconds) {
  return static_cast<std::int64_t>(std::llround(seconds * double(kTicks)));
}

bool CanHoldItem(CellType t) {
  return t == CellType::SIMPLE || t == CellType::GLASS || t == CellType::OPEN_CLOSE ||
         t == CellType::SUBSTRATE || t == CellType::CHAIN;
}

bool IsCollectable(T t) {
  return t == T::COLLECTABLE_1 || t == T::COLLECTABLE_2 || t == T::COLLECTABLE_3;
}

// A stone lies in a cell when it has a number or is a special without one (a colour bomb).
bool HasStone(const Cell& c) {
  return c.number != 0 || c.itemType != ItemType::SIMPLE;
}

bool IsPassThrough(CellType type) {
  return type == CellType::EMPTY || type == CellType::DRAG_TARGET;
}

// Serves both the falling stones and the line projectiles: a change here alters how far a line
// flies as well as where stones stop.
bool Stops(const Cell& c) {
  return IsFallStopper(c.type, c.open);
}

// The resolution of one move on a state: the logic clock, the marks of this move's effects and the
// routines still waiting, as the drawn board's coroutines would hold them.
class Resolver {
 public:
  // The state is held by reference and changed in place. The random states are copied out of it
  // here, so s.rand and s.itemsRand are out of date while the Resolver draws numbers.
  Resolver(BoardState& s, const RulesLevel& level) : s_(s), L_(level), W_(s.width), H_(s.height) {
    rand_.SetState(s.rand);
    itemsRand_.SetState(s.itemsRand);
    affected_.assign(s.cells.size(), 0);
    // The clock starts where the move begins in the fixed step's cycle, as the game clock stands then.
    frames_ = std::clamp(s.clockPhase, 0, 5);
    now_ = frames_ * kTicks / kFps;
    fixedDone_ = now_ / kFixed * kFixed;
  }
  // The random states reach the BoardState here and nowhere else, so a caller must end the
  // Resolver before it copies, moves or returns the state.
  ~Resolver() {
    s_.rand = rand_.GetState();
    s_.itemsRand = itemsRand_.GetState();
  }

  BoardRules::Outcome PlayDrag(CellPosition from, CellPosition to);
  BoardRules::Outcome PowerHit(int x, int y);
  BoardRules::Outcome Replace(CellPosition a, CellPosition b);
  BoardRules::Outcome Meteors();
  BoardRules::Outcome MergeOneType(int x, int y);
  // The first fill of a level just set up, and its decision.
  BoardRules::Outcome FirstFill() {
    Fill();
    return Decide();
  }
  bool IsMissionComplete() const;

  // Queries shared with the legal-move search.
  bool In(int x, int y) const { return x >= 0 && x < W_ && y >= 0 && y < H_; }
  int Index(int x, int y) const { return y * W_ + x; }
  Cell& C(int x, int y) { return s_.cells[std::size_t(Index(x, y))]; }
  const Cell& C(int x, int y) const { return s_.cells[std::size_t(Index(x, y))]; }
  bool Interactable(int x, int y) const;
  bool CanMerge(CellPosition a, CellPosition b) const;
  bool MergeExcluded(CellPosition a, CellPosition b) const;
  int MergeableCount(CellPosition cell) const;
  std::vector<CellPosition> Mergeable(CellPosition cell) const;

 private:
  // x and y name a cell for the events about one cell. a is an index into rings_, movers_, colors_
  // or merges_, or the orientation for CROSS_LINES; an index because those lists grow while events
  // wait, which would leave a pointer dangling.
  struct Event {
    std::int64_t at;
    long seq;
    int kind;
    int x, y;
    int a, b;
  };
  enum Kind {
    RESET_AFFECTED,
    EFFECT_END,
    RING,
    BEAM_HIT,
    COLOR_STEP,
    CROSS_LINES,
    MOVER_END,
    MEGA_BEGIN,
    MEGA_ON,
    METEOR_STEP,
    METEOR_HIT,
    METEORS_DONE,
    MERGE_STEP,
    MERGE_WAIT,
    MERGE_DONE
  };
  // A moving trigger area: a line projectile, or the mega bomb's growing circle. They meet the cells in
  // the order the physics step meets them: all moved first, then the new contacts cell by cell, and
  // within a cell in the order the areas were made.
  struct Mover {
    bool mega = false;
    float x = 0, y = 0, dx = 0, dy = 0, radius = 0;
    bool active = true;  // takes part in contacts (the mega circle only once its blast has begun)
    bool dead = false;
    // One flag per cell from the last fixed step. A hit comes when a flag turns on, so a mover
    // that lingers over a cell hits it once.
    std::vector<std::uint8_t> touching;
  };
  // The colour bomb's routine between its steps.
  struct ColorRun {
    int x, y;
    T type;
    int plusPoints;
    std::vector<CellPosition> targets;
    std::size_t next = 0;
    int phase = 0;  // 0: beams; 1: converted stones going off; 2: done
    bool waitingLastBeam = false;
    std::int64_t lastBeamEnds = 0;
  };
  // The cells of each bomb blast, chosen when the bomb goes off and struck when its RING event
  // comes. Events refer to them by index, so no entry may be taken out during a resolution.
  std::vector<std::vector<CellPosition>> rings_;
  // A merge resolving step by step at its cell (the merge of one number runs several at once).
  struct MergeRun {
    int x, y;
    int combo = 1;
    std::vector<CellPosition> group;
  };
  std::vector<MergeRun> merges_;
  int mergesRunning_ = 0;
  std::vector<CellPosition> meteorTargets_;
  bool meteorsDone_ = false;

  // Clock.
  void Frame();
  void Advance(double seconds);
  void AdvanceUntilEffectsDone();
  void At(std::int64_t at, int kind, int x, int y, int a = 0, int b = 0) {
    events_.push_back({at, seq_++, kind, x, y, a, b});
  }
  void RunEvent(const Event& e);
  void StepProjectiles();

  // Cells.
  std::uint8_t& Aff(int x, int y) { return affected_[std::size_t(Index(x, y))]; }
  // Due in the next frame, after that frame's fixed steps: projectiles moving then still find the
  // mark, and routines later in the queue find the cell open again.
  void ResetNextFrame(int x, int y) { At(now_ + 1, RESET_AFFECTED, x, y); }
  std::vector<CellPosition> Neighbours(int x, int y) const;
  // Odd columns stand half a cell higher. With cells 1 wide and 1 high, column 1 of row 2 is at
  // (0.75, 2.5).
  engine::Vec2 Pos(int x, int y) const {
    return {L_.cellWidth * 0.75f * float(x), L_.cellHeight * float(y) + L_.cellHeight * float(x % 2) * 0.5f};
  }
  bool IsMergeCell(int x, int y) const {
    return std::find(mergeCells_.begin(), mergeCells_.end(), CellPosition{x, y}) != mergeCells_.end();
  }
  void SetType(Cell& c, T type);

  // Rules.
  void AddScore(int points);
  void NumberCollected(int number);
  void BoosterCollected(T type);
  void BeeFree();
  void SubstrateCleared();
  CellHitResult HitCell(int x, int y, bool powerHit);
  void HitItemInCell(int x, int y, int points);
  void DestroyItemInCell(int x, int y);
  void HitDestroyableNeighbors(int x, int y);
  void HitCellByExplosion(int x, int y);
  void OnExplosionHitCell(int x, int y);
  void Trigger(int x, int y, int plusPoints, bool destroyItem);
  void ScoreWithoutHit(int x, int y, int plusPoints);
  void LaunchPair(CellPosition a, CellPosition b, LineDestroyerOrientation o);
  void LaunchParallel(int x, int y, LineDestroyerOrientation o, bool centreFirst);
  std::vector<CellPosition> BombCells(int x, int y);
  std::vector<CellPosition> SuperBombCells(int x, int y);
  void ColorBomb(int x, int y, int plusPoints);
  void ColorContinue(std::size_t run);
  int NumberForColorBomb() const;
  void DefineMergingItemType(CellPosition dragged, CellPosition target);
  void DetectSpecialItem(int x, int y, int combo, int count);
  void Merging(int x, int y);
  void StartMerge(int x, int y);
  void MergeStep(std::size_t run);
  void MeteorStep();
  void MeteorHit(int x, int y);
  void MergeOneItemsGroup(int mx, int my, const std::vector<CellPosition>& group, int combo);
  void TryCollectDragItems();
  void AfterMove();
  void Fill();
  bool MoveDownOneStep();
  bool TryDropNewItem();
  bool TryMoveDown(int x, int y);
  bool TryMoveDownLeftRight(int x, int y);
  void DropItem(int fx, int fy, int tx, int ty);
  std::optional<CellPosition> BottomEmpty(int x, int y) const;
  bool CanDropItemToCell(int x, int y) const;
  bool CanMoveDownItemFromCell(int x, int y) const;
  bool IsThereItemAbove(int x, int y) const;
  void DropNewItem(int tx, int ty);
  void CheckDropItems();
  void CheckIfNewItemsNeeded();
  bool AnyMatch() const;
  bool AnyMatchWith(int x, int y) const;
  void Reshuffle();
  bool MakeAMove();
  BoardRules::Outcome Decide();

  BoardState& s_;
  const RulesLevel& L_;
  int W_, H_;
  engine::Random rand_;
  engine::Random itemsRand_;
  // One mark per cell, shared by several uses. In a merge it means taken in or claimed by a blast;
  // in a fall it means the stone has moved in this pass. Mergeable and CanMoveDownItemFromCell
  // pass over marked cells, so PlayDrag and the fall passes clear the marks first.
  std::vector<std::uint8_t> affected_;
  std::vector<std::pair<int, int>> entered_;  // (cell, mover) contacts new in this fixed step
  std::int64_t now_ = 0;                      // ticks of the logic clock
  long frames_ = 0;
  std::int64_t fixedDone_ = 0;
  long seq_ = 0;
  std::vector<Event> events_;
  std::vector<Mover> movers_;
  std::vector<ColorRun> colors_;
  // Effects in flight. Each increment needs exactly one decrement later, in an event or at the end
  // of a run; with one too few, AdvanceUntilEffectsDone runs to its limit of 3600 frames.
  int effects_ = 0;
  std::vector<CellPosition> mergeCells_;  // the cells merging now, which explosions pass over
  // Lets one mission item at most enter during a Fill, even when TryDropNewItem asks for more in
  // its next pass.
  bool dropAddedThisTurn_ = false;
  bool noMovePossible_ = false;
};

// ---- Mission values (MissionState's layout per record class)

MissionType TypeOf(const MissionState& m) {
  // The record class is one less than the value of its MissionType, so both numberings must keep
  // the same order.
  return m.HasRecord() ? static_cast<MissionType>(m.recordClass + 1) : MissionType::NONE;
}

// Stops at 0, which IsMissionComplete tests for exactly: a counter that slipped to -1 would keep
// the mission open for good.
void Lower(std::int32_t& v) {
  if (v > 0) --v;
}

// ---- Clock

void Resolver::Frame() {
  ++frames_;
  // Worked out from the frame count instead of adding a frame's ticks each time, so no rounding
  // error builds up.
  now_ = frames_ * kTicks / kFps;
  while (fixedDone_ + kFixed <= now_) {
    fixedDone_ += kFixed;
    StepProjectiles();
  }
  // Routines whose wait is over, in the order they began waiting.
  for (;;) {
    auto due = events_.end();
    // Picks the lowest seq among the due events, not the earliest time: of two that are due, the
    // one queued first runs first even if its time came later.
    for (auto it = events_.begin(); it != events_.end(); ++it)
      if (it->at <= now_ && (due == events_.end() || it->seq < due->seq)) due = it;
    if (due == events_.end()) break;
    const Event e = *due;
    // Taken out before it runs, because RunEvent may queue new events and so invalidate the
    // iterator.
    events_.erase(due);
    RunEvent(e);
  }
}

void Resolver::Advance(double seconds) {
  // Runs whole frames, at least one, and ends on the first at or past the target: 0.17 s is 10.2
  // frames, so 11 are run.
  const std::int64_t until = now_ + Ticks(seconds);
  do Frame();
  while (now_ < until);
}

void Resolver::AdvanceUntilEffectsDone() {
  for (int guard = 0; effects_ > 0 && guard < 60 * 60; ++guard) Frame();
}

void Resolver::RunEvent(const Event& e) {
  switch (e.kind) {
    case RESET_AFFECTED:
      Aff(e.x, e.y) = false;
      break;
    case EFFECT_END:
      --effects_;
      break;
    case RING:
      // BombCells and SuperBombCells marked these cells already, so the hit does not go through
      // OnExplosionHitCell, which would pass over marked cells.
      for (const CellPosition& p : rings_[std::size_t(e.a)])
        if (!IsMergeCell(p.x, p.y)) HitCellByExplosion(p.x, p.y);
      --effects_;
      break;
    case BEAM_HIT:
      HitCellByExplosion(e.x, e.y);
      break;
    case COLOR_STEP:
      ColorContinue(std::size_t(e.a));
      break;
    case MOVER_END:
      movers_[std::size_t(e.a)].dead = true;
      break;
    case MEGA_BEGIN:
      At(now_ + Ticks(kMegaDelay), MEGA_ON, 0, 0, e.a);
      break;
    case MEGA_ON:
      movers_[std::size_t(e.a)].active = true;
      At(now_ + Ticks(kMegaLife - kMegaDelay), MOVER_END, 0, 0, e.a);
      break;
    case METEOR_STEP:
      MeteorStep();
      break;
    case METEOR_HIT:
      MeteorHit(e.x, e.y);
      break;
    case METEORS_DONE:
      meteorsDone_ = true;
      break;
    case MERGE_STEP:
      MergeStep(std::size_t(e.a));
      break;
    case MERGE_WAIT:
      // Waits for every effect in flight, then a step's time.
      if (effects_ > 0)
        At(now_ + 1, MERGE_WAIT, 0, 0, e.a);
      else
        At(now_ + Ticks(kBaseTime), MERGE_DONE, 0, 0, e.a);
      break;
    case MERGE_DONE:
      --mergesRunning_;
      break;
    case CROSS_LINES: {
      const auto o = static_cast<LineDestroyerOrientation>(e.a);
      // Runs for 60 and then 120 degrees, 0.3 s apart, after the volley at 0 degrees. The effect
      // the super cross bomb counted is held until the last volley is out, so a wait cannot end
      // between two volleys.
      LaunchParallel(e.x, e.y, o, false);
      if (o == LineDestroyerOrientation::DEGREES_120) {
        --effects_;
      } else {
        At(now_ + Ticks(0.3), CROSS_LINES, e.x, e.y, e.a + 1, 0);
      }
      break;
    }
    default:
      break;
  }
}

void Resolver::StepProjectiles() {
  if (movers_.empty()) return;
  const float step = engine::Time::kFixedDeltaTime;
  // The mega circle grows on its own fixed update, before the physics step moves the projectiles.
  for (Mover& m : movers_)
    if (m.mega && m.active && !m.dead) m.radius += kMegaGrowth;
  for (Mover& m : movers_) {
    if (m.mega || m.dead) continue;
    m.x += m.dx * kProjectileSpeed * step;
    m.y += m.dy * kProjectileSpeed * step;
  }
  entered_.clear();
  for (int y = 0; y < H_; ++y) {
    for (int x = 0; x < W_; ++x) {
      const engine::Vec2 c = Pos(x, y);
      const std::size_t cell = std::size_t(Index(x, y));
      for (std::size_t i = 0; i < movers_.size(); ++i) {
        Mover& m = movers_[i];
        bool inside = false;
        if (m.active && !m.dead) {
          const float ddx = c.x - m.x, ddy = c.y - m.y;
          const float r = m.radius + kCellRadius;
          inside = ddx * ddx + ddy * ddy < r * r;
        }
        if (inside && !m.touching[cell]) entered_.push_back({int(cell), int(i)});
        m.touching[cell] = inside;
      }
    }
  }
  for (const auto& [cell, mover] : entered_) {
    if (movers_[std::size_t(mover)].dead) continue;
    const int x = cell % W_, y = cell / W_;
    // A hit can launch new movers and make movers_ move in memory, which is why movers are kept by
    // index and the reference is taken after this call.
    OnExplosionHitCell(x, y);
    // Judged after the hit: a blocker this very hit broke lets the line on.
    Mover& m = movers_[std::size_t(mover)];
    if (!m.mega && Stops(C(x, y))) m.dead = true;
  }
}

// ---- Cells

std::vector<CellPosition> Resolver::Neighbours(int x, int y) const {
  std::vector<CellPosition> out;
  out.reserve(6);
  for (const CellPosition& p : BoardGrid::GetAllNeighborsPosition(x, y))
    if (In(p.x, p.y)) out.push_back(p);
  return out;
}

// A free stone, one that can be dragged or dropped on: it lies in a plain, substrate or open cell
// and is no mission item. Stones under glass or chain are not free, though Mergeable still takes
// them in as neighbours.
bool Resolver::Interactable(int x, int y) const {
  const Cell& c = C(x, y);
  if ((c.number == 0 && c.itemType == T::SIMPLE) || IsCollectable(c.itemType)) return false;
  switch (c.type) {
    case CellType::SIMPLE:
    case CellType::SUBSTRATE:
      return true;
    case CellType::OPEN_CLOSE:
      return c.open;
    default:
      return false;
  }
}

bool ExcludedFromMerging(T t) {
  return t == T::COLOR_BOMB || IsCollectable(t);
}

bool Resolver::MergeExcluded(CellPosition a, CellPosition b) const {
  const Cell& ca = C(a.x, a.y);
  const Cell& cb = C(b.x, b.y);
  if ((ca.type == CellType::OPEN_CLOSE && !ca.open) || (cb.type == CellType::OPEN_CLOSE && !cb.open))
    return true;
  if (!HasStone(ca) || !HasStone(cb)) return true;
  return ExcludedFromMerging(ca.itemType) || ExcludedFromMerging(cb.itemType);
}

// Special stones merge by number like plain ones: a bomb with a 4 goes with a plain 4. Colour
// bombs and mission items are ruled out by MergeExcluded whatever their number.
bool Resolver::CanMerge(CellPosition a, CellPosition b) const {
  return !MergeExcluded(a, b) && C(a.x, a.y).number == C(b.x, b.y).number;
}

// The stones a merge at `cell` would take in: its equal free neighbours, and those of each doubled number
// the chain would reach.
int Resolver::MergeableCount(CellPosition cell) const {
  int n = int(Mergeable(cell).size());
  const Cell& c = C(cell.x, cell.y);
  if (!HasStone(c)) return n;
  // With a 2 here and neighbours 2, 2 and 4, the first count is 2, the 4 adds one, and the lack of
  // an 8 ends the chain at 3. A colour bomb's 0 would keep m at 0, but MergeExcluded turns its
  // neighbours down, so the loop ends on its first pass.
  for (int m = c.number * 2; m <= kChainPreviewLimit; m *= 2) {
    int k = 0;
    for (const CellPosition& p : Neighbours(cell.x, cell.y)) {
      const Cell& nc = C(p.x, p.y);
      if (!CanHoldItem(nc.type) || !HasStone(nc) || affected_[std::size_t(Index(p.x, p.y))]) continue;
      if (!MergeExcluded(p, cell) && nc.number == m) ++k;
    }
    if (k == 0) break;
    n += k;
  }
  return n;
}

// Takes the direct neighbours only, not a connected group. Marked cells are left out, so a stone
// already being taken in is not taken twice.
std::vector<CellPosition> Resolver::Mergeable(CellPosition cell) const {
  std::vector<CellPosition> out;
  for (const CellPosition& p : Neighbours(cell.x, cell.y)) {
    const Cell& n = C(p.x, p.y);
    if (!CanHoldItem(n.type) || !HasStone(n) || affected_[std::size_t(Index(p.x, p.y))]) continue;
    if (CanMerge(p, cell)) out.push_back(p);
  }
  return out;
}

void Resolver::SetType(Cell& c, T type) {
  c.itemType = type;
  // Making a line destroyer draws from itemsRand_, so one call more or less changes the
  // orientations drawn afterwards.
  if (type == T::LINE_DESTROYER)
    c.orientation = static_cast<LineDestroyerOrientation>(itemsRand_.Range(0, 3));
  if (type == T::COLOR_BOMB) c.number = 0;
}

// ---- Scoring and the mission

void Resolver::AddScore(int points) {
  // Summed in 64 bits so that a large score cannot overflow before it is clamped.
  const std::int64_t sum = std::int64_t(s_.score) + points;
  s_.score = static_cast<int>(std::clamp<std::int64_t>(sum, 0, BoardState::kMaxScore));
}

void Resolver::NumberCollected(int number) {
  if (TypeOf(s_.mission) != MissionType::COLLECT_NUMBERS) return;
  auto& v = s_.mission.values;
  // The values are three pairs of number and count left. The first pair that matches and still has
  // some left is lowered: with {4, 1, 4, 2, 0, 0} the first 4 empties pair one and the next goes
  // to pair two.
  for (int i = 0; i < 3; ++i) {
    if (v[std::size_t(2 * i)] != number || v[std::size_t(2 * i + 1)] < 1) continue;
    --v[std::size_t(2 * i + 1)];
    break;
  }
}

void Resolver::BoosterCollected(T type) {
  if (TypeOf(s_.mission) != MissionType::COLLECT_BOOSTERS) return;
  if (type == T::LINE_DESTROYER) Lower(s_.mission.values[1]);
  if (type == T::BOMB) Lower(s_.mission.values[0]);
}

void Resolver::BeeFree() {
  if (TypeOf(s_.mission) == MissionType::FREE_BEES) Lower(s_.mission.values[0]);
}

void Resolver::SubstrateCleared() {
  if (TypeOf(s_.mission) == MissionType::DESTROY_SUBSTRATE) Lower(s_.mission.values[0]);
}

bool Resolver::IsMissionComplete() const {
  // The first star's score is needed in every case, also without a mission.
  if (s_.score < L_.star1) return false;
  const auto& v = s_.mission.values;
  switch (TypeOf(s_.mission)) {
    case MissionType::NONE:
      return true;
    case MissionType::DESTROY_SUBSTRATE:
    case MissionType::FREE_BEES:
    case MissionType::COLLECT_DRAG_ITEMS:
      return v[0] == 0;
    case MissionType::COLLECT_ITEMS:
      return v[5] == 0 && v[6] == 0 && v[7] == 0;
    case MissionType::COLLECT_BOOSTERS:
      return v[0] == 0 && v[1] == 0;
    case MissionType::COLLECT_NUMBERS:
      return v[1] == 0 && v[3] == 0 && v[5] == 0;
  }
  return false;
}

// ---- Hits

CellHitResult Resolver::HitCell(int x, int y, bool powerHit) {
  // Deals with the cell's layer only: the stone in it, if any, stays, and a caller that wants it
  // gone has to remove it itself.
  Cell& c = C(x, y);
  const auto broken = [&](CellHitResult r) {
    // Whatever broke, the cell becomes a plain one, which other methods use as the sign that the
    // blocker is gone.
    c.type = CellType::SIMPLE;
    c.health = 0;
    ResetNextFrame(x, y);
    return r;
  };
  const auto damage = [&] {
    c.health = powerHit ? 0 : c.health - 1;
    return c.health <= 0;
  };
  // A health blocker set up at no health is gone already: nothing is left to hit.
  const bool healthKind = c.type == CellType::DETSROYABLE_BLOCK || c.type == CellType::SUBSTRATE ||
                          c.type == CellType::BLOCKED_BEE || c.type == CellType::CHAIN;
  if (healthKind && c.health <= 0) return CellHitResult::NONE;
  switch (c.type) {
    case CellType::GLASS:
      return broken(CellHitResult::GLASS_BROKEN);
    case CellType::DETSROYABLE_BLOCK:
      if (damage()) return broken(CellHitResult::BLOCK_DESTROYED);
      ResetNextFrame(x, y);
      return CellHitResult::BLOCK_HIT;
    case CellType::SUBSTRATE:
      c.health = powerHit ? 0 : c.health - 1;
      if (c.health > 0) {
        ResetNextFrame(x, y);
        return CellHitResult::SUBSTRATE_HIT;
      }
      SubstrateCleared();
      return broken(CellHitResult::SUBSTRATE_CLEARED);
    case CellType::BLOCKED_BEE:
      if (damage()) {
        BeeFree();
        return broken(CellHitResult::BEE_FREED);
      }
      ResetNextFrame(x, y);
      return CellHitResult::CAGE_HIT;
    case CellType::CHAIN:
      if (damage()) return broken(CellHitResult::CHAIN_BROKEN);
      ResetNextFrame(x, y);
      return CellHitResult::CHAIN_HIT;
    case CellType::OPEN_CLOSE:
      return c.open ? CellHitResult::NONE : CellHitResult::VISUAL;
    case CellType::NOT_DETSROYABLE_BLOCK:
      return CellHitResult::VISUAL;
    default:
      return CellHitResult::NONE;
  }
}

void Resolver::DestroyItemInCell(int x, int y) {
  Cell& c = C(x, y);
  if (!HasStone(c)) return;
  NumberCollected(c.number);
  c.number = 0;
  c.itemType = T::SIMPLE;
  c.orientation = LineDestroyerOrientation::DEGREES_0;
}

void Resolver::HitItemInCell(int x, int y, int points) {
  Cell& c = C(x, y);
  const auto removeItem = [&] {
    if (!HasStone(c)) return;
    if (points > 0) AddScore(points);
    DestroyItemInCell(x, y);
  };
  CellHitResult result = CellHitResult::NONE;
  switch (c.type) {
    case CellType::SIMPLE:
      removeItem();
      break;
    case CellType::OPEN_CLOSE:
      if (c.open)
        removeItem();
      else
        result = HitCell(x, y, false);
      break;
    case CellType::SUBSTRATE:
      // On a substrate one hit takes the stone and a layer together; under glass or chain, below,
      // the layer takes the hit and the stone stays.
      removeItem();
      result = HitCell(x, y, false);
      break;
    case CellType::GLASS:
    case CellType::DETSROYABLE_BLOCK:
    case CellType::NOT_DETSROYABLE_BLOCK:
    case CellType::BLOCKED_BEE:
    case CellType::CHAIN:
      result = HitCell(x, y, false);
      break;
    default:
      break;
  }
  // A broken blocker earns twice the base points; a cleared substrate earns nothing here.
  if (result == CellHitResult::GLASS_BROKEN || result == CellHitResult::BLOCK_DESTROYED ||
      result == CellHitResult::BEE_FREED || result == CellHitResult::CHAIN_BROKEN)
    AddScore(2 * L_.basePoints);
}

void Resolver::HitDestroyableNeighbors(int x, int y) {
  for (const CellPosition& p : Neighbours(x, y)) {
    const CellType type = C(p.x, p.y).type;
    if ((type != CellType::DETSROYABLE_BLOCK && type != CellType::BLOCKED_BEE) || Aff(p.x, p.y)) continue;
    HitCell(p.x, p.y, false);
    if (C(p.x, p.y).type == CellType::SIMPLE) AddScore(2 * L_.basePoints);
    // Marked after the hit, so a second stone of the same group leaves it alone: a block of health
    // 2 beside two merging stones loses 1. HitCell has queued the mark's removal for the next
    // frame, so the next merge step can hit again.
    Aff(p.x, p.y) = true;
  }
}

void Resolver::OnExplosionHitCell(int x, int y) {
  if (Aff(x, y) || IsMergeCell(x, y)) return;
  HitCellByExplosion(x, y);
}

void Resolver::HitCellByExplosion(int x, int y) {
  const Cell& c = C(x, y);
  const bool closed = c.type == CellType::OPEN_CLOSE && !c.open;
  // An uncovered special goes off rather than being removed, which is how explosions chain. A
  // mission item takes this way too and stays where it is, since Trigger has no case for it.
  if (c.type != CellType::CHAIN && c.type != CellType::GLASS && HasStone(c) && !closed &&
      c.itemType != T::SIMPLE) {
    Trigger(x, y, 0, true);
    return;
  }
  HitItemInCell(x, y, L_.basePoints);
}

// ---- Specials

void Resolver::ScoreWithoutHit(int x, int y, int plusPoints) {
  if (plusPoints <= 0 || !HasStone(C(x, y))) return;
  AddScore(plusPoints + 2 * L_.basePoints);
}

void Resolver::LaunchPair(CellPosition a, CellPosition b, LineDestroyerOrientation o) {
  ++effects_;
  constexpr float kSqrt3 = 1.7320508f;
  engine::Vec2 d{0.0f, 1.0f};
  if (o == LineDestroyerOrientation::DEGREES_60) d = engine::Vec2{kSqrt3, 1.0f}.Normalized();
  if (o == LineDestroyerOrientation::DEGREES_120) d = engine::Vec2{-kSqrt3, 1.0f}.Normalized();
  // The first projectile flies along the direction from a, the second against it from b, so one
  // pair draws one line through the board.
  for (int k = 0; k < 2; ++k) {
    const CellPosition at = k == 0 ? a : b;
    const engine::Vec2 p = Pos(at.x, at.y);
    const float sign = k == 0 ? 1.0f : -1.0f;
    Mover m;
    m.x = p.x;
    m.y = p.y;
    m.dx = d.x * sign;
    m.dy = d.y * sign;
    m.radius = kProjectileRadius;
    m.touching.assign(s_.cells.size(), 0);
    movers_.push_back(std::move(m));
    // The projectile's own routine ends it after its life time.
    At(now_ + Ticks(kProjectileLife), MOVER_END, 0, 0, int(movers_.size() - 1));
  }
  // Counted as over after 0.85 s although the projectiles live for 1 s. Merging and PowerHit wait
  // kBaseTime more, 1.02 s in all, so their projectiles are gone by then.
  At(now_ + Ticks(0.85), EFFECT_END, 0, 0);
}

void Resolver::LaunchParallel(int x, int y, LineDestroyerOrientation o, bool centreFirst) {
  using S = SpecialItems::Side;
  // Entries 0 and 2 fly along the direction and 1 and 3 against it, so each pair makes a line
  // beside the centre one. At 0 degrees the left column is covered from upper left and lower left,
  // the right column likewise.
  std::array<S, 4> sides{};
  switch (o) {
    case LineDestroyerOrientation::DEGREES_0:
      sides = {S::UPPER_LEFT, S::LOWER_LEFT, S::UPPER_RIGHT, S::LOWER_RIGHT};
      break;
    case LineDestroyerOrientation::DEGREES_60:
      sides = {S::UP, S::UPPER_LEFT, S::LOWER_RIGHT, S::DOWN};
      break;
    case LineDestroyerOrientation::DEGREES_120:
      sides = {S::UP, S::UPPER_RIGHT, S::LOWER_LEFT, S::DOWN};
      break;
  }
  const CellPosition c{x, y};
  if (centreFirst) LaunchPair(c, c, o);
  LaunchPair(SpecialItems::Neighbour(c, sides[0]), SpecialItems::Neighbour(c, sides[1]), o);
  LaunchPair(SpecialItems::Neighbour(c, sides[2]), SpecialItems::Neighbour(c, sides[3]), o);
  if (!centreFirst) LaunchPair(c, c, o);
}

std::vector<CellPosition> Resolver::BombCells(int x, int y) {
  std::vector<CellPosition> out;
  for (const CellPosition& p : Neighbours(x, y)) {
    if (Aff(p.x, p.y)) continue;
    // Claimed now though struck 0.1 s later, so that other bombs and lines pass over the cell
    // meanwhile.
    Aff(p.x, p.y) = true;
    out.push_back(p);
  }
  return out;
}

std::vector<CellPosition> Resolver::SuperBombCells(int x, int y) {
  std::vector<CellPosition> out;
  for (const CellPosition& n : Neighbours(x, y)) {
    for (const CellPosition& p : Neighbours(n.x, n.y)) {
      // Depends on BombCells having run: with the centre and the first ring marked, two steps out
      // leaves the outer ring alone, 12 cells when nothing else is marked or cut off by the edge.
      if (Aff(p.x, p.y)) continue;
      Aff(p.x, p.y) = true;
      out.push_back(p);
    }
  }
  return out;
}

int Resolver::NumberForColorBomb() const {
  constexpr std::array<int, 6> kNumbers = {1, 2, 4, 8, 16, 32};
  std::array<int, 6> counts{};
  for (int y = 0; y < H_; ++y) {
    for (int x = 0; x < W_; ++x) {
      const Cell& c = C(x, y);
      if (affected_[std::size_t(Index(x, y))] || !HasStone(c)) continue;
      if (c.type == CellType::OPEN_CLOSE && !c.open) continue;
      for (std::size_t i = 0; i < kNumbers.size(); ++i)
        if (c.number == kNumbers[i]) ++counts[i];
    }
  }
  std::size_t best = 0;
  // A strict comparison, so a tie goes to the smaller number: three 2s and three 8s give 2. With
  // none of these numbers on the board the answer is 1.
  for (std::size_t i = 1; i < kNumbers.size(); ++i)
    if (counts[i] > counts[best]) best = i;
  return kNumbers[best];
}

void Resolver::ColorBomb(int x, int y, int plusPoints) {
  Cell& c = C(x, y);
  if (c.number == 0) c.number = NumberForColorBomb();
  ++effects_;
  ColorRun run{x, y, c.itemType, plusPoints, {}, 0, 0, false, 0};
  const int number = c.number;
  for (int yy = H_ - 1; yy >= 0; --yy) {
    for (int xx = 0; xx < W_; ++xx) {
      const Cell& t = C(xx, yy);
      if (!HasStone(t) || Aff(xx, yy) || t.number != number) continue;
      Aff(xx, yy) = true;
      run.targets.push_back({xx, yy});
    }
  }
  colors_.push_back(std::move(run));
  ColorContinue(colors_.size() - 1);
}

void Resolver::ColorContinue(std::size_t index) {
  ColorRun& run = colors_[index];
  const bool converting = run.type == T::COLOR_BOMB_BOMB || run.type == T::COLOR_BOMB_LINE;
  // Three targets: beams leave at 0, 0.1 and 0.2 s, the last lands at 0.4 and the bomb goes at
  // 0.5. A converting bomb changes its stones at the same pace and starts setting them off at 0.3.
  // Each time is rounded up to a frame.
  if (run.phase == 0) {
    if (run.waitingLastBeam) {
      // The last beam has landed (its routine is over): a tenth of a second, then the bomb itself.
      run.waitingLastBeam = false;
      run.phase = 1;
      At(now_ + Ticks(0.1), COLOR_STEP, 0, 0, int(index));
      return;
    }
    if (run.next < run.targets.size()) {
      const CellPosition t = run.targets[run.next++];
      if (converting) {
        Cell& c = C(t.x, t.y);
        if (HasStone(c) && c.itemType == T::SIMPLE)
          SetType(c, run.type == T::COLOR_BOMB_BOMB ? T::BOMB : T::LINE_DESTROYER);
      } else {
        At(now_ + Ticks(0.2), BEAM_HIT, t.x, t.y);
      }
      if (run.next < run.targets.size()) {
        At(now_ + Ticks(0.1), COLOR_STEP, 0, 0, int(index));
      } else {
        // Waits for the last beam's routine (0.2 s, or none for a converting bomb), then 0.1 s.
        if (converting) {
          run.phase = 1;
          At(now_ + Ticks(0.1), COLOR_STEP, 0, 0, int(index));
        } else {
          run.waitingLastBeam = true;
          // Due together with the last BEAM_HIT but queued after it, so the beam lands first.
          At(now_ + Ticks(0.2), COLOR_STEP, 0, 0, int(index));
        }
      }
      return;
    }
    run.phase = 1;
  }
  if (run.phase == 1) {
    Cell& c = C(run.x, run.y);
    if (!HasStone(c)) {
      --effects_;
      run.phase = 3;
      return;
    }
    const int own = run.plusPoints + 2 * L_.basePoints;
    if (!converting) {
      HitItemInCell(run.x, run.y, own);
      --effects_;
      run.phase = 3;
      return;
    }
    run.phase = 2;
    run.next = 0;
  }
  if (run.phase == 2) {
    if (run.next < run.targets.size()) {
      const CellPosition t = run.targets[run.next++];
      // This hit may set off another colour bomb and make colors_ grow, so run must not be used
      // after it.
      HitCellByExplosion(t.x, t.y);
      At(now_ + Ticks(0.07), COLOR_STEP, 0, 0, int(index));
      return;
    }
    ColorRun copy = colors_[index];
    Cell& c = C(copy.x, copy.y);
    if (HasStone(c)) {
      c.itemType = copy.type == T::COLOR_BOMB_BOMB ? T::BOMB : T::LINE_DESTROYER;
      if (c.itemType == T::LINE_DESTROYER) SetType(c, T::LINE_DESTROYER);
      Trigger(copy.x, copy.y, copy.plusPoints + 2 * L_.basePoints, true);
    }
    --effects_;
    colors_[index].phase = 3;
  }
}

// plusPoints are the merge's points, added to the special's own. destroyItem is false when the
// caller clears the stone afterwards, as MergeOneItemsGroup does, so that its number is not
// reported twice.
void Resolver::Trigger(int x, int y, int plusPoints, bool destroyItem) {
  Cell& c = C(x, y);
  if (!HasStone(c) || c.itemType == T::SIMPLE) return;
  // Marked before anything is launched, so the special's own lines and rings pass over its cell
  // while the mark stands.
  Aff(x, y) = true;
  const CellPosition at{x, y};
  switch (c.itemType) {
    case T::LINE_DESTROYER:
      BoosterCollected(T::LINE_DESTROYER);
      LaunchPair(at, at, c.orientation);
      if (destroyItem)
        HitItemInCell(x, y, plusPoints + 2 * L_.basePoints);
      else
        ScoreWithoutHit(x, y, plusPoints);
      break;
    case T::SUPER_LINE_DESTROYER:
      // No BoosterCollected here: DefineMergingItemType counted the bomb and the line when they
      // were joined.
      LaunchParallel(x, y, c.orientation, true);
      HitItemInCell(x, y, 2 * L_.basePoints);
      break;
    case T::CROSS_DESTROYER:
      for (auto o : {LineDestroyerOrientation::DEGREES_0, LineDestroyerOrientation::DEGREES_60,
                     LineDestroyerOrientation::DEGREES_120})
        LaunchPair(at, at, o);
      if (destroyItem)
        HitItemInCell(x, y, plusPoints + 2 * L_.basePoints);
      else
        ScoreWithoutHit(x, y, plusPoints);
      break;
    case T::BOMB: {
      BoosterCollected(T::BOMB);
      ++effects_;
      rings_.push_back(BombCells(x, y));
      At(now_ + Ticks(0.1), RING, 0, 0, int(rings_.size() - 1));
      if (destroyItem)
        HitItemInCell(x, y, plusPoints + 2 * L_.basePoints);
      else
        ScoreWithoutHit(x, y, plusPoints);
      break;
    }
    case T::SUPER_BOMB: {
      std::vector<CellPosition> ring1 = BombCells(x, y);
      std::vector<CellPosition> ring2 = SuperBombCells(x, y);
      effects_ += 2;
      rings_.push_back(std::move(ring1));
      At(now_ + Ticks(0.1), RING, 0, 0, int(rings_.size() - 1));
      rings_.push_back(std::move(ring2));
      At(now_ + Ticks(0.2), RING, 0, 0, int(rings_.size() - 1));
      HitItemInCell(x, y, 2 * L_.basePoints);
      break;
    }
    case T::SUPER_CROSS_BOMB:
      ++effects_;
      HitItemInCell(x, y, 2 * L_.basePoints);
      LaunchParallel(x, y, LineDestroyerOrientation::DEGREES_0, false);
      At(now_ + Ticks(0.3), CROSS_LINES, x, y, int(LineDestroyerOrientation::DEGREES_60));
      break;
    case T::COLOR_BOMB:
      ColorBomb(x, y, plusPoints);
      break;
    case T::COLOR_BOMB_BOMB:
    case T::COLOR_BOMB_LINE:
      ColorBomb(x, y, 0);
      break;
    case T::MEGA_BOMB: {
      ++effects_;
      const engine::Vec2 p = Pos(x, y);
      Mover m;
      m.mega = true;
      m.x = p.x;
      m.y = p.y;
      m.radius = kMegaStartRadius;
      m.active = false;
      m.touching.assign(s_.cells.size(), 0);
      movers_.push_back(std::move(m));
      // The blast's routine begins when the node starts, on the next frame.
      At(now_ + 1, MEGA_BEGIN, 0, 0, int(movers_.size() - 1));
      // The waits end at 2.3 s, a little before the circle does; Merging and PowerHit add
      // kBaseTime and so reach 2.47 s.
      At(now_ + Ticks(2.3), EFFECT_END, 0, 0);
      HitItemInCell(x, y, 2 * L_.basePoints);
      break;
    }
    default:
      break;
  }
}

// Writes the result into the target; PlayDrag clears the dragged stone only afterwards, as both
// are read here. Pairs not named leave the target as it is: two plain stones stay plain and merge
// by number. Bombs and lines joined into a super or cross special are counted here, because that
// special does not count its parts when it goes off.
void Resolver::DefineMergingItemType(CellPosition dragged, CellPosition target) {
  Cell& d = C(dragged.x, dragged.y);
  Cell& m = C(target.x, target.y);
  const T dt = d.itemType;
  const T mt = m.itemType;
  const auto pair = [&](T a, T b) { return (dt == a && mt == b) || (dt == b && mt == a); };
  if ((dt == T::COLOR_BOMB && mt == T::COLOR_BOMB) ||
      (dt == T::CROSS_DESTROYER && mt == T::CROSS_DESTROYER) || pair(T::COLOR_BOMB, T::CROSS_DESTROYER)) {
    m.itemType = T::MEGA_BOMB;
  } else if (dt == T::COLOR_BOMB && mt == T::BOMB) {
    m.itemType = T::COLOR_BOMB_BOMB;
  } else if (dt == T::COLOR_BOMB && mt == T::LINE_DESTROYER) {
    m.itemType = T::COLOR_BOMB_LINE;
  } else if (pair(T::LINE_DESTROYER, T::CROSS_DESTROYER)) {
    m.itemType = T::SUPER_CROSS_BOMB;
    BoosterCollected(T::LINE_DESTROYER);
  } else if (pair(T::BOMB, T::CROSS_DESTROYER)) {
    m.itemType = T::SUPER_CROSS_BOMB;
    BoosterCollected(T::BOMB);
  } else if (pair(T::BOMB, T::LINE_DESTROYER)) {
    const LineDestroyerOrientation o = dt == T::LINE_DESTROYER ? d.orientation : m.orientation;
    m.itemType = T::SUPER_LINE_DESTROYER;
    m.orientation = o;
    BoosterCollected(T::BOMB);
    BoosterCollected(T::LINE_DESTROYER);
  } else if (dt == T::BOMB && mt == T::BOMB) {
    m.itemType = T::SUPER_BOMB;
    BoosterCollected(T::BOMB);
    BoosterCollected(T::BOMB);
  } else if (dt == T::LINE_DESTROYER && mt == T::LINE_DESTROYER) {
    m.itemType = T::CROSS_DESTROYER;
    BoosterCollected(T::LINE_DESTROYER);
    BoosterCollected(T::LINE_DESTROYER);
  } else if (pair(T::CROSS_DESTROYER, T::SIMPLE)) {
    m.itemType = T::CROSS_DESTROYER;
  } else if (dt == T::COLOR_BOMB && mt == T::SIMPLE) {
    m.itemType = T::COLOR_BOMB;  // the target keeps its number
  } else if (pair(T::LINE_DESTROYER, T::SIMPLE)) {
    const LineDestroyerOrientation o = dt == T::LINE_DESTROYER ? d.orientation : m.orientation;
    // The random orientation SetType draws is overwritten, yet the draw moves itemsRand_ on, so
    // dropping the call would change later orientations.
    SetType(m, T::LINE_DESTROYER);
    m.orientation = o;
  } else if (pair(T::BOMB, T::SIMPLE)) {
    m.itemType = T::BOMB;
  }
}

void Resolver::DetectSpecialItem(int x, int y, int combo, int count) {
  Cell& c = C(x, y);
  if (!HasStone(c)) return;
  // count is the number of neighbours taken in, without the merge cell. The combo rule runs second
  // and wins: count 4 at combo 4 ends as a bomb.
  if (count == 4) {
    SetType(c, T::LINE_DESTROYER);
  } else if (count >= 5) {
    SetType(c, T::COLOR_BOMB);
  }
  if (combo == 4)
    c.itemType = T::BOMB;
  else if (combo >= 5)
    c.itemType = T::CROSS_DESTROYER;
}

// ---- Merging

void Resolver::MergeOneItemsGroup(int mx, int my, const std::vector<CellPosition>& group, int combo) {
  // All marked first, so a special going off in the group does not strike the stones that are
  // still to be taken in.
  for (const CellPosition& p : group) Aff(p.x, p.y) = true;
  for (const CellPosition& p : group) {
    Cell& c = C(p.x, p.y);
    if (!HasStone(c)) break;
    const int chainHealth = c.type == CellType::CHAIN ? c.health : 0;
    // A chain with health to spare keeps its stone: the merge pays and wears the chain down by
    // one. At health 1 the chain breaks and the stone goes, so with base 10 and combo 1 a plain
    // stone pays 10 * (1 + 2) = 30.
    if (chainHealth > 1) {
      AddScore(combo * L_.basePoints);
    } else {
      NumberCollected(c.number);  // the stone flies into the merge cell and reports itself
      if (c.itemType != T::SIMPLE) {
        Trigger(p.x, p.y, combo * L_.basePoints, false);
      } else if (chainHealth == 1) {
        AddScore(L_.basePoints * (combo + 2));
      } else {
        AddScore(combo * L_.basePoints);
      }
      Cell& m = C(mx, my);
      // A drag item travels with the stone into the merge cell; if that cell has one already, this
      // one stays where it is.
      if (c.dragItem && !m.dragItem) {
        m.dragItem = true;
        c.dragItem = false;
      }
      HitDestroyableNeighbors(p.x, p.y);
      c.number = 0;
      c.itemType = T::SIMPLE;
      c.orientation = LineDestroyerOrientation::DEGREES_0;
    }
    HitCell(p.x, p.y, false);
  }
}

// Plays frames until the merge and its effects are over, or returns at once when nothing can be
// taken in. A target that DefineMergingItemType made special goes off instead of merging.
void Resolver::Merging(int x, int y) {
  Aff(x, y) = true;
  Cell* c = &C(x, y);
  if (HasStone(*c) && c->itemType != T::SIMPLE) {
    Trigger(x, y, 0, true);
    AdvanceUntilEffectsDone();
    Advance(kBaseTime);
    return;
  }
  HitCell(x, y, false);
  std::vector<CellPosition> group = Mergeable({x, y});
  if (group.empty() || !HasStone(C(x, y))) return;
  HitDestroyableNeighbors(x, y);
  int combo = 1;
  MergeOneItemsGroup(x, y, group, combo);
  Advance(kBaseTime);
  // A 2 with neighbours 2, 2 and 4: the two 2s go in at combo 1, the cell doubles to 4, the 4 goes
  // in at combo 2, the cell becomes 8 and the chain ends. The number doubles once per step however
  // many stones went in. With base 10 and plain stones that pays 2 * 10 + 20 = 40.
  for (;;) {
    if (!HasStone(C(x, y))) break;
    DetectSpecialItem(x, y, combo, int(group.size()));
    c = &C(x, y);
    if (!HasStone(*c)) break;
    // At the maximum the stone is not reported here, because a plain one is removed further down
    // and DestroyItemInCell reports it then.
    if (c->number < L_.maxNumber) NumberCollected(c->number);
    c->number *= 2;
    TryCollectDragItems();
    group = Mergeable({x, y});
    ++combo;
    c = &C(x, y);
    // With a maximum of 32, a 32 that took in others becomes 64, finds no partner and is set back
    // to 32. A plain one is removed for base * (combo + 1); a line destroyer just made keeps its
    // place with the 32.
    if (c->number > L_.maxNumber && group.empty()) {
      c->number /= 2;
      if (c->itemType == T::SIMPLE) HitItemInCell(x, y, L_.basePoints * (combo + 1));
    }
    if (group.empty()) break;
    MergeOneItemsGroup(x, y, group, combo);
    Advance(kBaseTime);
  }
  AdvanceUntilEffectsDone();
  Advance(kBaseTime);
}

// The merge of Merging as a routine among others: the same steps, each a MERGE_STEP event, so that
// several merges resolve side by side on the logic clock.
void Resolver::StartMerge(int x, int y) {
  ++mergesRunning_;
  merges_.push_back({x, y, 1, {}});
  const int run = int(merges_.size() - 1);
  Aff(x, y) = true;
  if (HasStone(C(x, y)) && C(x, y).itemType != T::SIMPLE) {
    Trigger(x, y, 0, true);
    At(now_ + 1, MERGE_WAIT, 0, 0, run);
    return;
  }
  HitCell(x, y, false);
  std::vector<CellPosition> group = Mergeable({x, y});
  if (group.empty() || !HasStone(C(x, y))) {
    --mergesRunning_;
    return;
  }
  HitDestroyableNeighbors(x, y);
  MergeOneItemsGroup(x, y, group, 1);
  merges_[std::size_t(run)].group = std::move(group);
  At(now_ + Ticks(kBaseTime), MERGE_STEP, 0, 0, run);
}

// One pass of the loop in Merging, with the wait turned into an event. The two must stay alike, so
// a change to points, numbers or special stones belongs in both.
void Resolver::MergeStep(std::size_t run) {
  const int x = merges_[run].x, y = merges_[run].y;
  const auto wait = [&] { At(now_ + 1, MERGE_WAIT, 0, 0, int(run)); };
  if (!HasStone(C(x, y))) return wait();
  DetectSpecialItem(x, y, merges_[run].combo, int(merges_[run].group.size()));
  Cell* c = &C(x, y);
  if (!HasStone(*c)) return wait();
  if (c->number < L_.maxNumber) NumberCollected(c->number);
  c->number *= 2;
  TryCollectDragItems();
  std::vector<CellPosition> group = Mergeable({x, y});
  const int combo = ++merges_[run].combo;
  c = &C(x, y);
  if (c->number > L_.maxNumber && group.empty()) {
    c->number /= 2;
    if (c->itemType == T::SIMPLE) HitItemInCell(x, y, L_.basePoints * (combo + 1));
  }
  if (group.empty()) return wait();
  MergeOneItemsGroup(x, y, group, combo);
  merges_[run].group = std::move(group);
  At(now_ + Ticks(kBaseTime), MERGE_STEP, 0, 0, int(run));
}

// ---- The meteor shower

void Resolver::MeteorStep() {
  if (meteorTargets_.empty()) {
    // The last meteor set off at most about 0.15 s ago and needs a second to land, so waiting a
    // full second more brings it down first.
    At(now_ + Ticks(1.0), METEORS_DONE, 0, 0);
    return;
  }
  const auto i = std::size_t(rand_.Range(0, int(meteorTargets_.size())));
  const CellPosition t = meteorTargets_[i];
  meteorTargets_.erase(meteorTargets_.begin() + std::ptrdiff_t(i));
  // Each meteor lands a second after it sets off; the next sets off a little later.
  At(now_ + Ticks(1.0), METEOR_HIT, t.x, t.y);
  const float pause = rand_.Range(0.05f, 0.15f);
  At(now_ + Ticks(double(pause)), METEOR_STEP, 0, 0);
}

void Resolver::MeteorHit(int x, int y) {
  if (Aff(x, y)) return;
  const int points = 2 * L_.basePoints;
  Cell& c = C(x, y);
  // Specials go off with their own points; a plain stone pays twice the base. hitsLayer is for a
  // plain stone on a substrate, since a special's removal hits the layer already.
  const auto takeItem = [&](bool hitsLayer) {
    if (!HasStone(c)) return;
    if (c.itemType != T::SIMPLE) {
      Trigger(x, y, 0, true);
      return;
    }
    AddScore(points);
    DestroyItemInCell(x, y);
    if (hitsLayer) HitCell(x, y, false);
  };
  switch (c.type) {
    case CellType::SIMPLE:
      takeItem(false);
      break;
    case CellType::OPEN_CLOSE:
      if (c.open) takeItem(false);
      break;
    case CellType::SUBSTRATE:
      takeItem(true);
      break;
    case CellType::GLASS:
      HitCell(x, y, false);
      AddScore(points);
      break;
    case CellType::DETSROYABLE_BLOCK:
    case CellType::BLOCKED_BEE:
    case CellType::CHAIN:
      HitCell(x, y, false);
      if (c.type == CellType::SIMPLE) AddScore(points);
      break;
    default:
      break;
  }
}

void Resolver::TryCollectDragItems() {
  if (TypeOf(s_.mission) != MissionType::COLLECT_DRAG_ITEMS) return;
  for (int y = 0; y < H_; ++y) {
    for (int x = 0; x < W_; ++x) {
      if (C(x, y).type != CellType::DRAG_TARGET) continue;
      for (const CellPosition& p : Neighbours(x, y)) {
        Cell& n = C(p.x, p.y);
        if (!n.dragItem || n.type == CellType::CHAIN) continue;
        n.dragItem = false;
        Lower(s_.mission.values[0]);
      }
    }
  }
}

// ---- Filling

bool Resolver::CanDropItemToCell(int x, int y) const {
  const Cell& c = C(x, y);
  return TakesFallingStone(c.type, c.open, HasStone(c));
}

bool Resolver::CanMoveDownItemFromCell(int x, int y) const {
  const Cell& c = C(x, y);
  return HasStone(c) && !affected_[std::size_t(Index(x, y))] && LetsStoneFallOn(c.type, c.open);
}

std::optional<CellPosition> Resolver::BottomEmpty(int x, int y) const {
  // Falling lowers the row. From row 5, an EMPTY cell at 4 and a free plain one at 3 give row 3; a
  // stone still passing through row 4 blocks the way, and a column open to the bottom gives
  // nothing.
  for (int row = y - 1; row >= 0 && In(x, row); --row) {
    const Cell& c = C(x, row);
    if (IsPassThrough(c.type)) {
      if (HasStone(c)) return std::nullopt;
      continue;
    }
    return CanDropItemToCell(x, row) ? std::optional<CellPosition>(CellPosition{x, row}) : std::nullopt;
  }
  return std::nullopt;
}

// Tells whether the cell will be filled from straight above, by a stone or a generator, before a
// stopper cuts the column; a slanted fall gives way to that.
bool Resolver::IsThereItemAbove(int x, int y) const {
  for (int row = y + 1; In(x, row); ++row) {
    if (CanMoveDownItemFromCell(x, row)) return true;
    const Cell& above = C(x, row);
    if (Stops(above)) return false;
    if (above.type == CellType::GENERATOR) return true;
  }
  return false;
}

void Resolver::DropItem(int fx, int fy, int tx, int ty) {
  Cell& from = C(fx, fy);
  Cell& to = C(tx, ty);
  // Only the stone's three fields move. Type, health, open state and drag item belong to the cell.
  to.number = from.number;
  to.itemType = from.itemType;
  to.orientation = from.orientation;
  from.number = 0;
  from.itemType = T::SIMPLE;
  from.orientation = LineDestroyerOrientation::DEGREES_0;
  Aff(fx, fy) = true;
  Aff(tx, ty) = true;
}

bool Resolver::TryMoveDown(int x, int y) {
  const auto target = BottomEmpty(x, y);
  if (!target) return false;
  // Both branches go down one row: where the cell below is no pass-through one, BottomEmpty has
  // returned that very cell. So a stone crosses a gap over several passes, provided it can land
  // beyond it.
  if (IsPassThrough(C(x, y - 1).type))
    DropItem(x, y, x, y - 1);
  else
    DropItem(x, y, target->x, target->y);
  return true;
}

bool Resolver::TryMoveDownLeftRight(int x, int y) {
  if (Aff(x, y)) return false;
  // Odd columns stand half a cell higher, so their lower side cells are in the same row, while for
  // even ones they are a row down: (1, 2) slides to (2, 2) or (0, 2), but (2, 2) to (3, 1) or (1,
  // 1).
  const int row = x % 2 == 1 ? y : y - 1;
  for (int tx : {x + 1, x - 1}) {
    if (!In(tx, row)) continue;
    if (!CanDropItemToCell(tx, row) || IsThereItemAbove(tx, row)) continue;
    DropItem(x, y, tx, row);
    return true;
  }
  return false;
}

bool Resolver::MoveDownOneStep() {
  std::fill(affected_.begin(), affected_.end(), 0);
  bool moved = false;
  // From the bottom row up, so a cell vacated below can take the stone above it in the same pass.
  for (int y = 0; y < H_; ++y) {
    for (int x = 0; x < W_; ++x) {
      if (!CanMoveDownItemFromCell(x, y)) continue;
      if (TryMoveDown(x, y)) {
        moved = true;
        // The cell to the left had its turn before this one was vacated, so it gets a second try
        // at sliding.
        if (In(x - 1, y) && CanMoveDownItemFromCell(x - 1, y)) TryMoveDownLeftRight(x - 1, y);
      } else if (TryMoveDownLeftRight(x, y)) {
        moved = true;
      }
    }
  }
  return moved;
}

void Resolver::CheckIfNewItemsNeeded() {
  auto& v = s_.mission.values;
  int c1 = 0, c2 = 0, c3 = 0;
  for (const Cell& c : s_.cells) {
    c1 += c.itemType == T::COLLECTABLE_1;
    c2 += c.itemType == T::COLLECTABLE_2;
    c3 += c.itemType == T::COLLECTABLE_3;
  }
  if (c1 + c2 + c3 >= v[4]) {
    v[0] = 0;
    return;
  }
  v[0] = 1;
  // A kind is wanted while fewer lie on the board than are left to collect: with two left and one
  // lying there, another may come.
  v[1] = c1 < v[5];
  v[2] = c2 < v[6];
  v[3] = c3 < v[7];
}

void Resolver::DropNewItem(int tx, int ty) {
  Cell& c = C(tx, ty);
  int number = 0;
  if (!L_.initialNumbers.empty())
    number = L_.initialNumbers[std::size_t(rand_.Range(0, int(L_.initialNumbers.size())))];
  c.number = number;
  c.itemType = T::SIMPLE;
  c.orientation = LineDestroyerOrientation::DEGREES_0;
  auto& v = s_.mission.values;
  if (TypeOf(s_.mission) == MissionType::COLLECT_ITEMS && v[0] && !dropAddedThisTurn_) {
    const int wanted = int(v[1] != 0) + int(v[2] != 0) + int(v[3] != 0);
    // The upper end is not drawn. With one kind wanted the range is 1 to 7 and a single value
    // brings the item, so each new stone has one chance in seven until an item has come.
    const int d = rand_.Range(1, 4 * (wanted + 1));
    T type = T::SIMPLE;
    if (d == 1 && v[1]) type = T::COLLECTABLE_1;
    if (d == 2 && v[2]) type = T::COLLECTABLE_2;
    if (d == 3 && v[3]) type = T::COLLECTABLE_3;
    if (type != T::SIMPLE) {
      c.itemType = type;
      c.number = 0;  // a mission item carries no number
      v[0] = 0;
      dropAddedThisTurn_ = true;
    }
  }
}

bool Resolver::TryDropNewItem() {
  std::fill(affected_.begin(), affected_.end(), 0);
  if (TypeOf(s_.mission) == MissionType::COLLECT_ITEMS) CheckIfNewItemsNeeded();
  bool dropped = false;
  std::vector<CellPosition> generators;
  for (int y = 0; y < H_; ++y)
    for (int x = 0; x < W_; ++x)
      if (C(x, y).type == CellType::GENERATOR) generators.push_back({x, y});
  // Straight below first: the stone is put right under the generator, even where that is a
  // pass-through cell, and MoveDownOneStep takes it on.
  for (const CellPosition& g : generators) {
    if (!BottomEmpty(g.x, g.y)) continue;
    DropNewItem(g.x, g.y - 1);
    dropped = true;
  }
  for (const CellPosition& g : generators) {
    const int row = g.x % 2 == 1 ? g.y : g.y - 1;
    for (int tx : {g.x - 1, g.x + 1}) {
      if (!In(tx, row)) continue;
      if (CanDropItemToCell(tx, row) && !Aff(tx, row)) {
        DropNewItem(tx, row);
        dropped = true;
        break;
      }
    }
  }
  return dropped;
}

void Resolver::CheckDropItems() {
  for (const CellPosition& p : L_.dropable) {
    Cell& c = C(p.x, p.y);
    if (!HasStone(c) || !IsCollectable(c.itemType)) continue;
    auto& v = s_.mission.values;
    if (c.itemType == T::COLLECTABLE_1) Lower(v[5]);
    if (c.itemType == T::COLLECTABLE_2) Lower(v[6]);
    if (c.itemType == T::COLLECTABLE_3) Lower(v[7]);
    c.number = 0;
    c.itemType = T::SIMPLE;
    c.orientation = LineDestroyerOrientation::DEGREES_0;
  }
}

// A stone can be dragged from anywhere, so a move exists when two equal neighbours stand together
// and a third free stone, of the same number or a colour bomb, lies somewhere else. The neighbour
// itself need not be free. Two free colour bombs are a move on their own.
bool Resolver::AnyMatchWith(int x, int y) const {
  const Cell& cell = C(x, y);
  const auto interactable = [&](int xx, int yy) { return Interactable(xx, yy); };
  for (const CellPosition& n : Neighbours(x, y)) {
    if (!CanMerge(n, {x, y})) continue;
    for (int yy = 0; yy < H_; ++yy)
      for (int xx = 0; xx < W_; ++xx) {
        if ((xx == x && yy == y) || (xx == n.x && yy == n.y) || !interactable(xx, yy)) continue;
        const Cell& t = C(xx, yy);
        if (t.number == cell.number || t.itemType == T::COLOR_BOMB) return true;
      }
  }
  if (cell.itemType != T::COLOR_BOMB) return false;
  for (int yy = 0; yy < H_; ++yy)
    for (int xx = 0; xx < W_; ++xx)
      if (!(xx == x && yy == y) && interactable(xx, yy) && C(xx, yy).itemType == T::COLOR_BOMB) return true;
  return false;
}

bool Resolver::AnyMatch() const {
  for (int y = 0; y < H_; ++y)
    for (int x = 0; x < W_; ++x)
      if (Interactable(x, y) && AnyMatchWith(x, y)) return true;
  return false;
}

void Resolver::Reshuffle() {
  std::vector<CellPosition> cells;
  for (int y = 0; y < H_; ++y)
    for (int x = 0; x < W_; ++x)
      if (Interactable(x, y)) cells.push_back({x, y});
  // Each stone drawn leaves the list, so it is swapped once at most; with an odd number one stays.
  // The layers of the cells do not move.
  while (cells.size() >= 2) {
    const auto take = [&] {
      const auto i = std::size_t(rand_.Range(0, int(cells.size())));
      const CellPosition p = cells[i];
      cells.erase(cells.begin() + std::ptrdiff_t(i));
      return p;
    };
    const CellPosition a = take();
    const CellPosition b = take();
    Cell& ca = C(a.x, a.y);
    Cell& cb = C(b.x, b.y);
    std::swap(ca.number, cb.number);
    std::swap(ca.itemType, cb.itemType);
    std::swap(ca.orientation, cb.orientation);
  }
}

// Forces a move by giving a plain neighbour and a third plain stone the number of the first plain
// stone that has both. It draws no random number, and fails when no two plain free stones touch or
// there is no third.
bool Resolver::MakeAMove() {
  const auto plain = [&](int x, int y) { return Interactable(x, y) && C(x, y).itemType == T::SIMPLE; };
  for (int y = 0; y < H_; ++y) {
    for (int x = 0; x < W_; ++x) {
      if (!plain(x, y)) continue;
      for (const CellPosition& p : Neighbours(x, y)) {
        if (!plain(p.x, p.y)) continue;
        for (int yy = 0; yy < H_; ++yy)
          for (int xx = 0; xx < W_; ++xx) {
            if ((xx == x && yy == y) || (xx == p.x && yy == p.y) || !plain(xx, yy)) continue;
            C(p.x, p.y).number = C(x, y).number;
            C(xx, yy).number = C(x, y).number;
            return true;
          }
      }
    }
  }
  return false;
}

void Resolver::Fill() {
  dropAddedThisTurn_ = false;
  MoveDownOneStep();
  TryDropNewItem();
  // A pass moves each stone a row at most, then the generators refill. The loop ends with the
  // first pass that moves nothing; mission items are collected before each pass so that their
  // cells count as empty in it.
  for (;;) {
    if (TypeOf(s_.mission) == MissionType::COLLECT_ITEMS) CheckDropItems();
    if (!MoveDownOneStep()) break;
    TryDropNewItem();
  }
  for (int reshuffles = 0; !noMovePossible_ && !AnyMatch(); ++reshuffles) {
    if (reshuffles < 3)
      Reshuffle();
    else if (!MakeAMove())
      noMovePossible_ = true;
  }
}

BoardRules::Outcome Resolver::Decide() {
  const bool complete = IsMissionComplete();
  if (noMovePossible_) {
    if (!complete) s_.moves = 0;
    return complete ? BoardRules::Outcome::LEVEL_COMPLETE : BoardRules::Outcome::LEVEL_FAILED;
  }
  // With moves left a mission ends the level as soon as it is complete, while a level without one
  // is played until the moves run out.
  if (s_.moves > 0)
    return complete && TypeOf(s_.mission) != MissionType::NONE ? BoardRules::Outcome::LEVEL_COMPLETE
                                                               : BoardRules::Outcome::IDLE;
  return complete ? BoardRules::Outcome::LEVEL_COMPLETE : BoardRules::Outcome::LEVEL_FAILED;
}

// Only PlayDrag comes here, so boosters turn neither the open-close cells nor the line destroyers.
void Resolver::AfterMove() {
  // Leaving the merge: open-close cells turn, line destroyers turn 60 degrees.
  for (Cell& c : s_.cells) {
    if (c.type == CellType::OPEN_CLOSE) c.open = !c.open;
    if (c.itemType == T::LINE_DESTROYER && HasStone(c))
      c.orientation = static_cast<LineDestroyerOrientation>((int(c.orientation) + 1) % 3);
  }
  TryCollectDragItems();
}

BoardRules::Outcome Resolver::PlayDrag(CellPosition from, CellPosition to) {
  // Has to see both stones, so it comes before the dragged one is cleared. AcceptsOn is expected
  // to have passed the drag already.
  DefineMergingItemType(from, to);
  DestroyItemInCell(from.x, from.y);
  mergeCells_ = {to};
  std::fill(affected_.begin(), affected_.end(), 0);
  Merging(to.x, to.y);
  // Taken off before Fill and Decide, as Decide judges by the moves left.
  --s_.moves;
  ++s_.moveNumber;
  mergeCells_.clear();
  AfterMove();
  Fill();
  return Decide();
}

BoardRules::Outcome Resolver::PowerHit(int x, int y) {
  const int points = 2 * L_.basePoints;
  Cell& c = C(x, y);
  const bool playable = HasStone(c) && !IsCollectable(c.itemType);
  const auto takeItem = [&](int p) {
    if (!HasStone(c) || IsCollectable(c.itemType)) return false;
    if (c.itemType != T::SIMPLE)
      Trigger(x, y, p, true);
    else
      HitItemInCell(x, y, p);
    return true;
  };
  bool took = false;
  switch (c.type) {
    case CellType::GLASS:
    case CellType::CHAIN:
      // The cover goes first: HitItemInCell would otherwise hit the layer again and leave the
      // stone. A plain stone then pays four times the base.
      HitCell(x, y, true);
      takeItem(points + 2 * L_.basePoints);
      took = true;
      break;
    case CellType::DETSROYABLE_BLOCK:
    case CellType::BLOCKED_BEE:
      HitCell(x, y, true);
      AddScore(2 * L_.basePoints);
      took = true;
      break;
    case CellType::SUBSTRATE: {
      // Noted before the layer is hit. A special goes off after it, when the cell is plain, so its
      // own removal does not meet the substrate again.
      const bool special = playable && c.itemType != T::SIMPLE;
      if (playable && !special) {
        AddScore(points);
        DestroyItemInCell(x, y);
      }
      HitCell(x, y, true);
      if (special) Trigger(x, y, points, true);
      took = true;
      break;
    }
    case CellType::SIMPLE:
    case CellType::DRAG_TARGET:
      took = takeItem(points);
      break;
    case CellType::OPEN_CLOSE:
      took = c.open && takeItem(points);
      break;
    default:
      break;
  }
  // Nothing has changed up to here. A hit that takes goes on to the fill without spending a move.
  if (!took) return BoardRules::Outcome::REFUSED;
  AdvanceUntilEffectsDone();
  Advance(kBaseTime);
  TryCollectDragItems();
  Fill();
  return Decide();
}

BoardRules::Outcome Resolver::Replace(CellPosition a, CellPosition b) {
  if (!In(a.x, a.y) || !In(b.x, b.y) || a == b || !Interactable(a.x, a.y) || !Interactable(b.x, b.y))
    return BoardRules::Outcome::REFUSED;
  Cell& ca = C(a.x, a.y);
  Cell& cb = C(b.x, b.y);
  std::swap(ca.number, cb.number);
  std::swap(ca.itemType, cb.itemType);
  std::swap(ca.orientation, cb.orientation);
  Advance(kBaseTime);
  TryCollectDragItems();
  Fill();
  return Decide();
}

BoardRules::Outcome Resolver::Meteors() {
  // A third of the cells that can take a hit, drawn at random, then struck in a random order.
  std::vector<CellPosition> eligible;
  for (int y = 0; y < H_; ++y) {
    for (int x = 0; x < W_; ++x) {
      switch (C(x, y).type) {
        case CellType::SIMPLE:
        case CellType::BLOCKED_BEE:
        case CellType::CHAIN:
        case CellType::DETSROYABLE_BLOCK:
        case CellType::GLASS:
        case CellType::OPEN_CLOSE:
        case CellType::SUBSTRATE:
          eligible.push_back({x, y});
          break;
        default:
          break;
      }
    }
  }
  if (eligible.size() > 2) {
    // Seven cells give two targets. With one or two cells there are none, and the shower is just
    // its closing second.
    const std::size_t count = eligible.size() / 3;
    while (meteorTargets_.size() < count) {
      const auto i = std::size_t(rand_.Range(0, int(eligible.size())));
      meteorTargets_.push_back(eligible[i]);
      eligible.erase(eligible.begin() + std::ptrdiff_t(i));
    }
  }
  MeteorStep();
  for (int guard = 0; !meteorsDone_ && guard < 60 * 60; ++guard) Frame();
  AdvanceUntilEffectsDone();
  TryCollectDragItems();
  Fill();
  return Decide();
}

BoardRules::Outcome Resolver::MergeOneType(int x, int y) {
  if (!In(x, y)) return BoardRules::Outcome::REFUSED;
  const Cell& star = C(x, y);
  if (!HasStone(star) || IsCollectable(star.itemType) || star.itemType == T::COLOR_BOMB)
    return BoardRules::Outcome::REFUSED;
  const int number = star.number;
  std::vector<CellPosition> candidates;
  for (int yy = 0; yy < H_; ++yy)
    for (int xx = 0; xx < W_; ++xx)
      if (Interactable(xx, yy) && !Aff(xx, yy) && C(xx, yy).number == number && !Mergeable({xx, yy}).empty())
        candidates.push_back({xx, yy});
  // Stable, so cells with equal counts keep the board's order and the result repeats exactly.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [this](CellPosition a, CellPosition b) { return MergeableCount(a) > MergeableCount(b); });
  // The chosen cell moves to the front and the others keep their order, so it becomes a centre
  // whenever it can merge at all.
  if (auto it = std::find(candidates.begin(), candidates.end(), CellPosition{x, y}); it != candidates.end())
    std::rotate(candidates.begin(), it, it + 1);
  // Centres greedily: each claims itself and its mergeable neighbours.
  std::vector<CellPosition> centres;
  for (const CellPosition& p : candidates) {
    if (Aff(p.x, p.y)) continue;
    const std::vector<CellPosition> group = Mergeable(p);
    Aff(p.x, p.y) = true;
    for (const CellPosition& g : group) Aff(g.x, g.y) = true;
    centres.push_back(p);
  }
  if (centres.empty()) return BoardRules::Outcome::REFUSED;
  // The claims served the choice of centres only. Marking just the centres keeps one merge from
  // taking in another's centre, while other neighbours are open to whichever merge comes first.
  std::fill(affected_.begin(), affected_.end(), 0);
  for (const CellPosition& p : centres) Aff(p.x, p.y) = true;
  mergeCells_ = centres;
  Advance(0.6f);
  for (const CellPosition& p : centres) StartMerge(p.x, p.y);
  for (int guard = 0; mergesRunning_ > 0 && guard < 60 * 60; ++guard) Frame();
  mergeCells_.clear();
  TryCollectDragItems();
  Fill();
  return Decide();
}

}  // namespace

// ---- BoardRules

BoardRules::Outcome BoardRules::Meteors(BoardState& state) const {
  Resolver r(state, level_);
  return r.Meteors();
}

BoardRules::Outcome BoardRules::MergeOneType(BoardState& state, CellPosition cell) const {
  // The caller's state is replaced only when the booster took. The inner block ends the Resolver
  // before the copy is moved, so the random states are in it.
  BoardState copy = state;
  Outcome outcome;
  {
    Resolver r(copy, level_);
    outcome = r.MergeOneType(cell.x, cell.y);
  }
  if (outcome != Outcome::REFUSED) state = std::move(copy);
  return outcome;
}

BoardRules::Outcome BoardRules::PowerHit(BoardState& state, CellPosition cell) const {
  if (cell.x < 0 || cell.y < 0 || cell.x >= state.width || cell.y >= state.height) return Outcome::REFUSED;
  BoardState copy = state;
  Outcome outcome;
  {
    Resolver r(copy, level_);
    outcome = r.PowerHit(cell.x, cell.y);
  }
  if (outcome != Outcome::REFUSED) state = std::move(copy);
  return outcome;
}

BoardRules::Outcome BoardRules::Replace(BoardState& state, CellPosition first, CellPosition second) const {
  Resolver r(state, level_);
  return r.Replace(first, second);
}

RulesLevel RulesLevel::Of(const GameBoard& board) {
  RulesLevel level;
  level.initialNumbers = board.InitialNumbers();
  level.maxNumber = board.LevelInfo().MaxNumber;
  level.star1 = board.Star1();
  level.basePoints = board.BasePoints();
  level.mission = board.CurrentMissionType();
  for (const HexaCell* cell : board.DropableCells()) level.dropable.push_back({cell->X, cell->Y});
  level.cellWidth = board.Grid().CellWidth();
  level.cellHeight = board.Grid().CellHeight();
  return level;
}

namespace {

bool AcceptsOn(const Resolver& r, BoardRules::Drag drag) {
  const auto [from, to] = drag;
  bool ok = false;
  if (r.In(from.x, from.y) && r.In(to.x, to.y) && !(from == to) && r.Interactable(from.x, from.y) &&
      r.Interactable(to.x, to.y)) {
    const Cell& t = r.C(to.x, to.y);
    std::size_t group = 0;
    // The dragged stone is left out and the target counts itself, so 2 here means three stones
    // with the dragged one. A 4 dropped on a 4 needs one more 4 beside the target; a lone pair is
    // refused.
    for (const CellPosition& p : r.Mergeable(to))
      if (!(p == from)) ++group;
    if (t.itemType != T::COLOR_BOMB && !IsCollectable(t.itemType)) ++group;
    const bool formed = group >= 2;
    const T dt = r.C(from.x, from.y).itemType;
    // A colour bomb needs a formed group but no equal number; two colour bombs need no group.
    ok = (formed && r.CanMerge(from, to)) || (formed && dt == T::COLOR_BOMB) ||
         (dt == T::COLOR_BOMB && t.itemType == T::COLOR_BOMB);
  }
  return ok;
}

}  // namespace

RulesLevel RulesLevel::Of(const LevelInfo& info) {
  RulesLevel level;
  if (IsAllowedMaxNumber(info.MaxNumber))
    for (int n = 1; n <= info.MaxNumber; n *= 2) level.initialNumbers.push_back(n);
  level.maxNumber = info.MaxNumber;
  level.star1 = info.Star1;
  level.mission = info.Mission;
  level.cellWidth = kCellWidth;
  level.cellHeight = kCellHeight;
  if (info.Mission == MissionType::COLLECT_ITEMS) {
    // The lowest cell of each column that holds stones or a breakable block, unless a fixed block
    // comes first.
    for (int x = 0; x < info.BoardWidth; ++x) {
      for (int y = 0; y < info.BoardHeight; ++y) {
        const CellType t = info.CellsMask(y, x).Type;
        if (CanHoldItem(t) || t == CellType::DETSROYABLE_BLOCK || t == CellType::BLOCKED_BEE) {
          level.dropable.push_back({x, y});
          break;
        }
        if (t == CellType::NOT_DETSROYABLE_BLOCK) break;
      }
    }
  }
  return level;
}

BoardState BoardRules::Start(const LevelInfo& info, int levelNumber, std::uint64_t seed, Outcome* outcome) {
  const RulesLevel level = RulesLevel::Of(info);
  BoardState s;
  s.level = levelNumber;
  s.width = info.BoardWidth;
  s.height = info.BoardHeight;
  s.moves = info.Moves;
  s.mission =
      info.Mission == MissionType::NONE ? MissionState{} : MissionState::FromRecord(info.MissionInfo.get());
  engine::Random rand;
  engine::Random itemsRand;
  rand.Seed(seed);
  // A second seed keeps orientations apart from numbers: drawing one more orientation does not
  // shift the numbers that fall.
  itemsRand.Seed(seed ^ 0x5DEECE66Dull);
  s.cells.resize(std::size_t(s.width * s.height));
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const CellInfo cell = info.CellsMask(y, x);
      Cell& c = s.At(x, y);
      c.type = cell.Type;
      c.dragItem = cell.HasDragItem;
      c.open = cell.Type != CellType::OPEN_CLOSE || cell.IsOpen;
      const bool healthKind = cell.Type == CellType::DETSROYABLE_BLOCK || cell.Type == CellType::SUBSTRATE ||
                              cell.Type == CellType::BLOCKED_BEE || cell.Type == CellType::CHAIN;
      c.health = healthKind ? std::max(0, int(cell.Health)) : 0;
      const ItemInfo& item = info.ItemsMask(y, x);
      if (!CanHoldItem(cell.Type) || !item.HasItem()) continue;
      int number = item.Number;
      // A stone set without a number gets a random one. The draw is made even for a colour bomb or
      // mission item, whose number is cleared below.
      if (number == 0 && !level.initialNumbers.empty())
        number = level.initialNumbers[std::size_t(rand.Range(0, int(level.initialNumbers.size())))];
      c.number = number;
      c.itemType = static_cast<ItemType>(item.Type);
      if (c.itemType == ItemType::LINE_DESTROYER)
        c.orientation = static_cast<LineDestroyerOrientation>(itemsRand.Range(0, 3));
      if (c.itemType == ItemType::COLOR_BOMB || IsCollectable(c.itemType)) c.number = 0;
    }
  }
  s.rand = rand.GetState();
  s.itemsRand = itemsRand.GetState();
  Outcome reached;
  {
    Resolver r(s, level);
    reached = r.FirstFill();
  }
  if (outcome) *outcome = reached;
  return s;
}

bool BoardRules::Accepts(const BoardState& state, Drag drag) const {
  BoardState copy = state;
  const Resolver r(copy, level_);
  return AcceptsOn(r, drag);
}

// Gives the same answer as AcceptsOn for each pair, but finds each target's group once; a change
// to the one has to be made to the other.
std::vector<BoardRules::Drag> BoardRules::LegalDrags(const BoardState& state) const {
  std::vector<Drag> out;
  BoardState copy = state;
  const Resolver r(copy, level_);
  // Only a free stone can be dragged, and only onto a free stone.
  std::vector<CellPosition> free;
  for (int y = 0; y < state.height; ++y)
    for (int x = 0; x < state.width; ++x)
      if (r.Interactable(x, y)) free.push_back({x, y});
  for (const CellPosition& to : free) {
    // The drop cell's group without the dragged stone: its equal neighbours, and itself unless it is a
    // colour bomb or a mission item.
    const std::vector<CellPosition> group = r.Mergeable(to);
    const Cell& t = r.C(to.x, to.y);
    const int own = t.itemType != T::COLOR_BOMB && !IsCollectable(t.itemType) ? 1 : 0;
    for (const CellPosition& from : free) {
      if (from == to) continue;
      const bool inGroup = std::find(group.begin(), group.end(), from) != group.end();
      // A target 2 with two 2s beside it, one of them dragged: 2 - 1 + 1 = 2, which is enough.
      // Dragging the only equal neighbour gives 1.
      const bool formed = int(group.size()) - (inGroup ? 1 : 0) + own >= 2;
      const T dt = r.C(from.x, from.y).itemType;
      const bool colorBomb = dt == T::COLOR_BOMB;
      if ((formed && (colorBomb || r.CanMerge(from, to))) || (colorBomb && t.itemType == T::COLOR_BOMB))
        out.push_back({from, to});
    }
  }
  return out;
}

BoardRules::Outcome BoardRules::Play(BoardState& state, Drag drag) const {
  Resolver r(state, level_);
  // Tested on the same Resolver that plays. After a refusal the state is as it was, its random
  // states included.
  if (!AcceptsOn(r, drag)) return Outcome::REFUSED;
  return r.PlayDrag(drag.from, drag.to);
}

bool BoardRules::IsMissionComplete(const BoardState& state) const {
  BoardState copy = state;
  Resolver r(copy, level_);
  return r.IsMissionComplete();
}

// Counts the goals only: 0 can stand beside an incomplete mission while the score is below the
// first star.
int BoardRules::MissionLeft(const BoardState& state) const {
  const auto& v = state.mission.values;
  switch (TypeOf(state.mission)) {
    case MissionType::NONE:
      return 0;
    case MissionType::DESTROY_SUBSTRATE:
    case MissionType::FREE_BEES:
    case MissionType::COLLECT_DRAG_ITEMS:
      return v[0];
    case MissionType::COLLECT_ITEMS:
      return v[5] + v[6] + v[7];
    case MissionType::COLLECT_BOOSTERS:
      return v[0] + v[1];
    case MissionType::COLLECT_NUMBERS:
      return v[1] + v[3] + v[5];
  }
  return 0;
}

BoardState StateOf(const GameBoard& board) {
  return board.CaptureSnapshot();
}

}  // namespace velvoria
