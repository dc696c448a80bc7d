// The first five levels carry scripted tutorials whose demonstrated drags must work on the board as it
// stands at each move, whatever stones the generators bring. This test plays each script on a model of
// the board rules (drop test, merge steps, special items, gravity and refill) in which every new stone
// is unknown; any outcome that would depend on an unknown stone or on a random choice is explored
// (line directions) or refused (numbers), so a pass means the script works in every game.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "TestLevels.h"
#include "game/model/LevelCodec.h"

namespace velvoria {
namespace {

// A board outcome that cannot be known in advance, or a rule the model does not cover.
struct Uncertain : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The column is x and the row is y, with y = 0 at the bottom, so falling lowers y. The level masks
// take the same pair the other way round, as (y, x).
struct Pos {
  int x = 0;
  int y = 0;
  bool operator==(const Pos&) const = default;
};

std::string Show(Pos p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

// An unknown stone keeps number 0, and so does a colour bomb made by a merge, so known has to be
// tested before number is compared.
struct Stone {
  bool known = true;  // false for a stone a generator brought: SIMPLE, number unknown
  int number = 0;
  ItemType type = ItemType::SIMPLE;
  unsigned orientations = 0;  // line destroyers: bit set of the directions it may point in
};

// The open flag matters for OPEN_CLOSE cells and stays true for the others. The affected flag
// serves two phases: during a merge it keeps a cell from being taken or hit twice, and during a
// fall it keeps a stone from moving twice in one pass. RefreshAffected has to clear it between the
// two.
struct Cell {
  CellType type = CellType::EMPTY;
  bool open = true;
  bool affected = false;
  std::optional<Stone> item;
};

// Unknown means that the answer hangs on a stone nobody can foresee. Mergeable turns it into an
// exception, while SureMatch counts only Yes.
enum class Tri { No, Yes, Unknown };

// One bit for each orientation in Step: bit 0 is the vertical line, bit 1 rises to the right and
// bit 2 rises to the left.
constexpr unsigned kAllDirections = 0b111;

// A model of the game board for the tutorial check: the drop test, merge steps, the special items the
// tutorials use, gravity and refills, with every new stone unknown. Each rule follows the board's own.
class Board {
 public:
  explicit Board(const LevelInfo& info)
      : width_(info.BoardWidth), height_(info.BoardHeight), max_(info.MaxNumber) {
    cells_.resize(static_cast<std::size_t>(width_ * height_));
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        auto& cell = At({x, y});
        const auto& source = info.CellsMask(y, x);
        cell.type = source.Type;
        cell.open = source.Type != CellType::OPEN_CLOSE || source.IsOpen;
        if (source.HasDragItem) throw Uncertain("drag items are not modelled");
        const auto& item = info.ItemsMask(y, x);
        // Whatever the item mask says for a cell that cannot hold items is dropped here, before
        // the check for random stones, so it cannot make the level fail.
        if (!HoldsItems(cell.type) || !item.HasItem()) continue;
        // Number 0 stands for a stone drawn at random, which the script could not count on. A
        // special start item without a number is refused as well.
        if (item.Number == 0) throw Uncertain("random start stone at " + Show({x, y}));
        Stone stone;
        stone.number = item.Number;
        stone.type = static_cast<ItemType>(item.Type);
        // The level does not say which way a line destroyer points at the start, so all three
        // directions stay possible until it goes off.
        if (stone.type == ItemType::LINE_DESTROYER) stone.orientations = kAllDirections;
        cell.item = stone;
      }
    }
  }

  // ---- Cells --------------------------------------------------------------------------------------

  bool In(Pos p) const { return p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_; }
  // There is no bounds check, so callers have to test In first. Cells lie row by row: on a board 8
  // wide, (3,2) is index 2 * 8 + 3 = 19.
  Cell& At(Pos p) { return cells_[static_cast<std::size_t>(p.y * width_ + p.x)]; }
  const Cell& At(Pos p) const { return cells_[static_cast<std::size_t>(p.y * width_ + p.x)]; }

  static bool HoldsItems(CellType type) {
    return type == CellType::SIMPLE || type == CellType::GLASS || type == CellType::OPEN_CLOSE ||
           type == CellType::SUBSTRATE || type == CellType::CHAIN;
  }

  // Neighbours in the board's fixed order, inside the grid.
  std::vector<Pos> Neighbours(Pos p) const {
    // Odd columns sit half a cell higher, so their remaining two neighbours are one row up, and
    // those of even columns one row down. The cell (1,2) touches (0,2), (2,2), (1,1), (1,3), (2,3)
    // and (0,3), while (2,2) touches (3,1) and (1,1) and not (3,3).
    const int diagonal = p.x % 2 == 1 ? p.y + 1 : p.y - 1;
    const Pos all[] = {{p.x - 1, p.y}, {p.x + 1, p.y},      {p.x, p.y - 1},
                       {p.x, p.y + 1}, {p.x + 1, diagonal}, {p.x - 1, diagonal}};
    std::vector<Pos> inside;
    for (const auto& q : all) {
      if (In(q)) inside.push_back(q);
    }
    return inside;
  }

  // Decides which stones can be dragged or dropped on. Stones in GLASS and CHAIN cells cannot,
  // although HoldsItems accepts those cells and so lets them count as neighbours in a merge. The
  // comparison with COLLECTABLE_1 relies on the enum keeping collectables at its end.
  bool Interactable(Pos p) const {
    const auto& cell = At(p);
    if (!cell.item) return false;
    if (cell.item->type >= ItemType::COLLECTABLE_1) return false;
    if (cell.type == CellType::OPEN_CLOSE) return cell.open;
    return cell.type == CellType::SIMPLE || cell.type == CellType::SUBSTRATE;
  }

  // These items do not take part in merging by number, even when their numbers are equal.
  static bool Excluded(const Stone& stone) {
    return stone.type == ItemType::COLOR_BOMB || stone.type >= ItemType::COLLECTABLE_1;
  }

  // The sure refusals come first, so an unknown stone gives Unknown only if nothing else rules the
  // merge out. A new stone beside a colour bomb, for example, is a plain No.
  Tri CanMerge(Pos a, Pos b) const {
    const auto& first = At(a);
    const auto& second = At(b);
    if ((first.type == CellType::OPEN_CLOSE && !first.open) ||
        (second.type == CellType::OPEN_CLOSE && !second.open)) {
      return Tri::No;
    }
    if (!first.item || !second.item) return Tri::No;
    if (Excluded(*first.item) || Excluded(*second.item)) return Tri::No;
    if (!first.item->known || !second.item->known) return Tri::Unknown;
    return first.item->number == second.item->number ? Tri::Yes : Tri::No;
  }

  // The equal, unaffected neighbours of p that hold items; unknown stones make it uncertain.
  std::vector<Pos> Mergeable(Pos p) const {
    std::vector<Pos> group;
    for (const auto& q : Neighbours(p)) {
      // Affected and empty cells are skipped before CanMerge is asked, so a new stone in such a
      // cell cannot make the merge uncertain.
      if (!HoldsItems(At(q).type) || !At(q).item || At(q).affected) continue;
      const auto merge = CanMerge(p, q);
      if (merge == Tri::Unknown)
        throw Uncertain("the merge at " + Show(p) + " could take the new stone at " + Show(q));
      if (merge == Tri::Yes) group.push_back(q);
    }
    return group;
  }

  // Counts what would already lie together at the target without the dragged stone. That stone may
  // itself be an equal neighbour of the target, and it leaves its cell, so it must not count. The
  // target cell has to hold an item.
  std::vector<Pos> MergeableBelow(Pos target, Pos dragged) const {
    auto group = Mergeable(target);
    if (!Excluded(*At(target).item)) group.push_back(target);
    group.erase(std::remove(group.begin(), group.end(), dragged), group.end());
    return group;
  }

  // ---- A demonstrated drag ----------------------------------------------------------------------

  // Checks the drop from `start` onto `end` and returns the cells it would merge with (target excluded).
  std::vector<Pos> AcceptedDrop(Pos start, Pos end) const {
    // The range check has to come first because the tests after it index the cells directly.
    if (!In(start) || !In(end)) throw Uncertain("a cell of the drag lies outside the board");
    if (!Interactable(start)) throw Uncertain("the stone at " + Show(start) + " cannot be dragged");
    if (!At(start).item->known) throw Uncertain("the dragged stone at " + Show(start) + " is a random one");
    if (!At(end).item || !Interactable(end)) throw Uncertain("nothing to drop on at " + Show(end));
    if (!At(end).item->known) throw Uncertain("the target " + Show(end) + " is a random stone");
    const auto& dragged = *At(start).item;
    const auto& target = *At(end).item;
    const bool bothColorBombs = dragged.type == ItemType::COLOR_BOMB && target.type == ItemType::COLOR_BOMB;
    // Two colour bombs need no equal neighbours, so there is no group to return.
    if (bothColorBombs) return {};
    auto group = MergeableBelow(end, start);
    // Two stones besides the dragged one are needed. In level 1, dropping (4,2) on (1,2) finds the
    // target and (0,3), which makes 2, and (0,3) is returned. A dragged colour bomb needs its own
    // clause because CanMerge answers No for it.
    const bool accepted =
        group.size() >= 2 && (CanMerge(start, end) == Tri::Yes || dragged.type == ItemType::COLOR_BOMB);
    if (!accepted) throw Uncertain("dropping " + Show(start) + " on " + Show(end) + " is refused");
    group.erase(std::remove(group.begin(), group.end(), end), group.end());
    return group;
  }

  // The pair decides the target's type, as a drop does.
  void CombineOnDrop(Pos start, Pos end) {
    const auto d = At(start).item->type;
    auto& m = *At(end).item;
    auto either = [&](ItemType a, ItemType b) { return (d == a && m.type == b) || (d == b && m.type == a); };
    using enum ItemType;
    if (d == SIMPLE && m.type == SIMPLE) return;
    if (either(LINE_DESTROYER, SIMPLE)) {
      // A plain stone has an empty direction set, so the set has to come from whichever of the two
      // is the destroyer.
      const auto orientations = d == LINE_DESTROYER ? At(start).item->orientations : m.orientations;
      m.type = LINE_DESTROYER;
      m.orientations = orientations;
    } else if (either(BOMB, SIMPLE)) {
      m.type = BOMB;
    } else if (d == COLOR_BOMB && m.type == SIMPLE) {
      m.type = COLOR_BOMB;
    } else {
      throw Uncertain("combining these two special items is not modelled");
    }
  }

  // ---- Effects ----------------------------------------------------------------------------------

  struct Effect {
    enum class Kind { Line, Bomb, ColorBomb } kind;
    Pos at;
    unsigned orientations = 0;
    int number = 0;
  };

  // The explosion-hit rule: a special item goes off, anything else is hit.
  void ExplosionHit(Pos p) {
    auto& cell = At(p);
    // Special items held by a chain or under glass do not go off. They fall through to HitItem,
    // which refuses those cells as not modelled.
    if (cell.type != CellType::CHAIN && cell.type != CellType::GLASS && cell.item && cell.open &&
        cell.item->type != ItemType::SIMPLE) {
      chainReactions_ = true;
      Trigger(p, true);
      return;
    }
    HitItem(p);
  }

  void HitItem(Pos p) {
    auto& cell = At(p);
    switch (cell.type) {
      case CellType::SIMPLE:
      case CellType::SUBSTRATE:
        cell.item.reset();
        break;
      case CellType::OPEN_CLOSE:
        // A closed cell protects its stone, so the hit has no effect.
        if (cell.open) cell.item.reset();
        break;
      case CellType::EMPTY:
      case CellType::GENERATOR:
      case CellType::DRAG_TARGET:
      case CellType::NOT_DETSROYABLE_BLOCK:
        break;
      default:
        throw Uncertain("hits on " + std::string(EnumName(cell.type)) + " cells are not modelled");
    }
  }

  // Sets the special item at p off; its item is hit too when destroyItem.
  void Trigger(Pos p, bool destroyItem) {
    auto& cell = At(p);
    if (!cell.item || cell.item->type == ItemType::SIMPLE) return;
    cell.affected = true;
    const auto stone = *cell.item;
    switch (stone.type) {
      case ItemType::LINE_DESTROYER:
        pending_.push_back({Effect::Kind::Line, p, stone.orientations, stone.number});
        break;
      case ItemType::BOMB:
        pending_.push_back({Effect::Kind::Bomb, p, 0, stone.number});
        break;
      case ItemType::COLOR_BOMB:
        pending_.push_back({Effect::Kind::ColorBomb, p, 0, stone.number});
        return;  // the colour bomb removes itself after its targets
      default:
        throw Uncertain(std::string(EnumName(stone.type)) + " effects are not modelled");
    }
    if (destroyItem) HitItem(p);
  }

  // Slanted lines change row on every second step because of the shifted columns. Orientation 1
  // forward from (2,2) goes to (3,2), then (4,3); backward it goes to (1,1), then (0,1). The
  // result may lie outside the board, so callers test In.
  static Pos Step(Pos p, int orientation, bool forward) {
    const bool odd = p.x % 2 == 1;
    switch (orientation) {
      case 0:
        return {p.x, p.y + (forward ? 1 : -1)};
      case 1:  // upper-right forward, lower-left backward
        return forward ? Pos{p.x + 1, odd ? p.y + 1 : p.y} : Pos{p.x - 1, odd ? p.y : p.y - 1};
      default:  // upper-left forward, lower-right backward
        return forward ? Pos{p.x - 1, odd ? p.y + 1 : p.y} : Pos{p.x + 1, odd ? p.y : p.y - 1};
    }
  }

  // Apply asks this after the hit, so the cell that stops a line is still hit itself.
  bool StopsProjectiles(Pos p) const {
    const auto type = At(p).type;
    return type == CellType::NOT_DETSROYABLE_BLOCK || type == CellType::DETSROYABLE_BLOCK ||
           type == CellType::BLOCKED_BEE || type == CellType::CHAIN ||
           (type == CellType::OPEN_CLOSE && !At(p).open);
  }

  void Apply(const Effect& effect) {
    switch (effect.kind) {
      case Effect::Kind::Line: {
        // Finds the number of the lowest set bit, so 0b100 gives 2. The set must not be empty, and
        // RunEffects has already cut it down to one direction.
        int orientation = 0;
        while ((effect.orientations & (1u << orientation)) == 0) ++orientation;
        for (const bool forward : {true, false}) {
          Pos p = effect.at;
          // Projectiles fly 15 units: fifteen cells along any of the three lines.
          for (int steps = 0; steps < 15; ++steps) {
            p = Step(p, orientation, forward);
            if (!In(p)) break;
            // Affected cells are passed over without ending the flight. The merging cell is spared
            // so that the stone just made there survives.
            if (!At(p).affected && !(p == mergingCell_)) ExplosionHit(p);
            if (StopsProjectiles(p)) break;
          }
        }
        break;
      }
      case Effect::Kind::Bomb: {
        std::vector<Pos> ring;
        for (const auto& q : Neighbours(effect.at)) {
          // Marking the ring means that a later blast which overlaps this one does not hit the
          // same cells again.
          if (At(q).affected) continue;
          At(q).affected = true;
          ring.push_back(q);
        }
        for (const auto& q : ring) {
          if (!(q == mergingCell_)) ExplosionHit(q);
        }
        break;
      }
      case Effect::Kind::ColorBomb: {
        // Colour bombs made by a merge carry number 0, so setting one off without a numbered
        // target ends the check.
        if (effect.number == 0) throw Uncertain("a colour bomb choosing its own number is not modelled");
        std::vector<Pos> targets;
        for (int y = height_ - 1; y >= 0; --y) {
          for (int x = 0; x < width_; ++x) {
            auto& cell = At({x, y});
            if (!cell.item || cell.affected) continue;
            // A new stone might have the wanted number, so a single one on the board makes the
            // result unknowable.
            if (!cell.item->known) throw Uncertain("the colour bomb may or may not take a new stone");
            if (cell.item->number != effect.number) continue;
            cell.affected = true;
            targets.push_back({x, y});
          }
        }
        for (const auto& q : targets) ExplosionHit(q);
        // The bomb's cell was marked affected when it was triggered, which kept it out of the
        // targets, so it has to be removed here.
        HitItem(effect.at);
        break;
      }
    }
  }

  // Runs the effects set off so far; a line destroyer of unknown direction forks the board.
  static std::vector<Board> RunEffects(Board board) {
    while (!board.pending_.empty()) {
      auto effect = board.pending_.front();
      board.pending_.pop_front();
      // Clearing the lowest bit leaves something only if several directions are set: 0b110 & 0b101
      // is 0b100, while 0b010 & 0b001 is 0.
      if (effect.kind == Effect::Kind::Line && (effect.orientations & (effect.orientations - 1)) != 0) {
        std::vector<Board> outcomes;
        const auto possible = effect.orientations;
        for (int orientation = 0; orientation < 3; ++orientation) {
          if ((possible & (1u << orientation)) == 0) continue;
          // Each fork copies the board with the effects still waiting. The narrowed effect goes
          // back to the front, so the order of the queue is the same in every outcome. One
          // destroyer with all three directions open gives at least three boards.
          Board fork = board;
          effect.orientations = 1u << orientation;
          fork.pending_.push_front(effect);
          for (auto& outcome : RunEffects(std::move(fork))) outcomes.push_back(std::move(outcome));
        }
        return outcomes;
      }
      board.Apply(effect);
    }
    return {std::move(board)};
  }

  // ---- Merging ----------------------------------------------------------------------------------

  void Absorb(const std::vector<Pos>& group) {
    for (const auto& q : group) At(q).affected = true;
    for (const auto& q : group) {
      auto& cell = At(q);
      if (!cell.item) break;
      if (cell.type == CellType::CHAIN) throw Uncertain("merges out of chains are not modelled");
      if (cell.item->type != ItemType::SIMPLE) {
        chainReactions_ = true;
        // Passing false leaves the removal to the reset below, which empties the cell for plain
        // and special stones alike.
        Trigger(q, false);
      }
      cell.item.reset();
    }
  }

  // The merge of one move at `target` (Merging in the board's rules).
  void Merge(Pos target) {
    mergingCell_ = target;
    At(target).affected = true;
    auto& stone = *At(target).item;
    // A special target goes off instead of merging, so its neighbours are not absorbed by number.
    if (stone.type != ItemType::SIMPLE) {
      Trigger(target, true);
      return;
    }
    auto group = Mergeable(target);
    if (group.empty()) return;
    int combo = 1;
    Absorb(group);
    // Each turn doubles the stone and looks for neighbours equal to the new number. If a 2 has one
    // neighbour of 2 and one of 4, the first turn makes it 4, the second takes the other 4 and
    // makes it 8, and combo counts these turns.
    for (;;) {
      auto& merged = *At(target).item;
      // The size leaves out the target and the dragged stone, so 4 means four absorbed neighbours.
      const int count = static_cast<int>(group.size());
      if (count == 4) {
        merged.type = ItemType::LINE_DESTROYER;
        merged.orientations = kAllDirections;
      } else if (count >= 5) {
        merged.type = ItemType::COLOR_BOMB;
        merged.number = 0;
      }
      // A long chain overrides the type that the group size gave.
      if (combo == 4) merged.type = ItemType::BOMB;
      if (combo >= 5) merged.type = ItemType::CROSS_DESTROYER;
      merged.number *= 2;
      // A line destroyer still merges on by its number, but a colour bomb is excluded from
      // merging, so it ends the chain here.
      group = Mergeable(target);
      ++combo;
      // With a maximum of 16, merging stones of 16 gives 32. If nothing equal lies beside it, the
      // number goes back to 16 and a plain stone vanishes, while a special one stays. The
      // reference merged is dead after that reset, and the empty group ends the loop before it is
      // used again.
      if (merged.number > max_ && group.empty()) {
        merged.number /= 2;
        if (merged.type == ItemType::SIMPLE) At(target).item.reset();
      }
      if (group.empty()) break;
      Absorb(group);
    }
  }

  // ---- Gravity and refill -----------------------------------------------------------------------

  void RefreshAffected() {
    for (auto& cell : cells_) cell.affected = false;
  }

  // Stones may leave EMPTY and DRAG_TARGET cells, which they only pass through. Chained stones
  // stay where they are.
  bool CanMoveDownFrom(Pos p) const {
    const auto& cell = At(p);
    if (!cell.item || cell.affected) return false;
    if (cell.type == CellType::OPEN_CLOSE) return cell.open;
    return cell.type == CellType::EMPTY || cell.type == CellType::SIMPLE || cell.type == CellType::GLASS ||
           cell.type == CellType::SUBSTRATE || cell.type == CellType::DRAG_TARGET;
  }

  // EMPTY and DRAG_TARGET are missing here because a stone may pass them but not come to rest in
  // them.
  bool CanDropInto(Pos p) const {
    const auto& cell = At(p);
    if (cell.item) return false;
    if (cell.type == CellType::OPEN_CLOSE) return cell.open;
    return cell.type == CellType::SIMPLE || cell.type == CellType::GLASS || cell.type == CellType::SUBSTRATE;
  }

  // Looks past pass-through cells to the nearest real cell below and returns it if it is free;
  // free cells further down are not searched. A stone still inside a pass-through cell blocks the
  // way.
  std::optional<Pos> BottomEmpty(Pos p) const {
    for (int y = p.y - 1; y >= 0; --y) {
      const auto& cell = At({p.x, y});
      if (cell.type == CellType::EMPTY || cell.type == CellType::DRAG_TARGET) {
        if (cell.item) return std::nullopt;
        continue;
      }
      return CanDropInto({p.x, y}) ? std::optional<Pos>(Pos{p.x, y}) : std::nullopt;
    }
    return std::nullopt;
  }

  // Tells whether the column can still feed this cell from above, in which case no stone may slide
  // in from the side. Blocks, chains and closed cells cut the column off, and a generator counts
  // as a source.
  bool ItemAbove(Pos p) const {
    for (int y = p.y + 1; y < height_; ++y) {
      const Pos q{p.x, y};
      const auto type = At(q).type;
      if (CanMoveDownFrom(q)) return true;
      if (type == CellType::DETSROYABLE_BLOCK || type == CellType::NOT_DETSROYABLE_BLOCK ||
          type == CellType::BLOCKED_BEE || type == CellType::CHAIN ||
          (type == CellType::OPEN_CLOSE && !At(q).open)) {
        return false;
      }
      if (type == CellType::GENERATOR) return true;
    }
    return false;
  }

  void MoveItem(Pos from, Pos to) {
    At(to).item = At(from).item;
    At(from).item.reset();
    At(from).affected = true;
    At(to).affected = true;
  }

  bool TryMoveDown(Pos p) {
    const auto target = BottomEmpty(p);
    if (!target) return false;
    // This cell is inside the board, because BottomEmpty found a target lower than p. With a
    // pass-through cell at (1,2) and a free one at (1,1), a stone at (1,3) stops at (1,2) in this
    // pass and goes on in the next.
    const Pos below{p.x, p.y - 1};
    const auto type = At(below).type;
    MoveItem(p, type == CellType::EMPTY || type == CellType::DRAG_TARGET ? below : *target);
    return true;
  }

  bool TryMoveDownLeftRight(Pos p) {
    if (At(p).affected) return false;
    // The lower neighbours of an odd column share its row, and those of an even column lie one row
    // down: (1,3) can slide to (2,3), and (2,3) to (3,2). The right side is tried before the left.
    const int row = p.x % 2 == 1 ? p.y : p.y - 1;
    for (const Pos q : {Pos{p.x + 1, row}, Pos{p.x - 1, row}}) {
      if (In(q) && CanDropInto(q) && !ItemAbove(q)) {
        MoveItem(p, q);
        return true;
      }
    }
    return false;
  }

  bool MoveDownOneStep() {
    RefreshAffected();
    bool moved = false;
    // Going from the bottom up lets a whole column drop in one pass, since each stone frees its
    // cell before the one above is looked at.
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const Pos p{x, y};
        if (!CanMoveDownFrom(p)) continue;
        if (TryMoveDown(p)) {
          // The left neighbour was visited before this stone fell, so it gets another chance to
          // slide.
          const Pos left{x - 1, y};
          if (In(left) && CanMoveDownFrom(left)) TryMoveDownLeftRight(left);
          moved = true;
        } else if (TryMoveDownLeftRight(p)) {
          moved = true;
        }
      }
    }
    return moved;
  }

  // Overwrites what is in the cell, so callers check that it is free.
  void DropNew(Pos target) {
    Stone stone;
    stone.known = false;
    At(target).item = stone;
  }

  bool TryDropNewItem() {
    RefreshAffected();
    bool released = false;
    std::vector<Pos> generators;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (At({x, y}).type == CellType::GENERATOR) generators.push_back({x, y});
      }
    }
    for (const auto& g : generators) {
      // The first loop serves the columns straight below all generators. Only then may a generator
      // fill a slanted neighbour, and at most one, so a side feed does not take a cell that
      // another generator serves directly.
      if (BottomEmpty(g)) {
        DropNew({g.x, g.y - 1});
        released = true;
      }
    }
    for (const auto& g : generators) {
      const int row = g.x % 2 == 1 ? g.y : g.y - 1;
      for (const Pos q : {Pos{g.x - 1, row}, Pos{g.x + 1, row}}) {
        if (In(q) && CanDropInto(q) && !At(q).affected) {
          DropNew(q);
          released = true;
          break;
        }
      }
    }
    return released;
  }

  void Fill() {
    // The first drop has to happen before the loop, because a board where nothing can fall may
    // still have room under its generators, and the loop would end at once.
    MoveDownOneStep();
    TryDropNewItem();
    for (int step = 0; MoveDownOneStep(); ++step) {
      // Bounds the loop in case the rules keep moving stones around for ever.
      if (step > 1000) throw Uncertain("the filling does not settle");
      TryDropNewItem();
    }
  }

  // Whether a move exists for certain (otherwise the board might be reshuffled).
  bool SureMatch() const {
    int colorBombs = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (Interactable({x, y}) && At({x, y}).item->type == ItemType::COLOR_BOMB) ++colorBombs;
      }
    }
    // AcceptedDrop takes two colour bombs wherever they lie, so no equal neighbours are needed.
    if (colorBombs >= 2) return true;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const Pos p{x, y};
        if (!Interactable(p)) continue;
        for (const auto& q : Neighbours(p)) {
          // Here p is the drop target, q an equal stone beside it and r a third stone that can be
          // dragged from anywhere, the same conditions that AcceptedDrop sets. The stone q need
          // not be movable itself.
          if (CanMerge(p, q) != Tri::Yes) continue;
          for (int yy = 0; yy < height_; ++yy) {
            for (int xx = 0; xx < width_; ++xx) {
              const Pos r{xx, yy};
              if (r == p || r == q || !Interactable(r) || !At(r).item->known) continue;
              if (At(r).item->number == At(p).item->number || At(r).item->type == ItemType::COLOR_BOMB)
                return true;
            }
          }
        }
      }
    }
    return false;
  }

  // One whole move: drop, merge, effects, the turn of the line destroyers and the filling.
  static std::vector<Board> Play(Board board, Pos start, Pos end) {
    // The dragged stone is read here and removed in the next line. It has to be gone before Merge,
    // or it could be absorbed as a neighbour of the target. The refresh clears the marks left by
    // the last filling.
    board.CombineOnDrop(start, end);
    board.At(start).item.reset();
    board.RefreshAffected();
    board.Merge(end);
    std::vector<Board> outcomes;
    for (auto& outcome : RunEffects(std::move(board))) {
      for (auto& cell : outcome.cells_) {
        // The cells switch after the effects and before the filling, so stones fall through the
        // newly opened ones.
        if (cell.type == CellType::OPEN_CLOSE) cell.open = !cell.open;
        if (cell.item && cell.item->type == ItemType::LINE_DESTROYER) {
          const auto o = cell.item->orientations;
          // Turns the set by one direction, so 0b001 becomes 0b010 and 0b100 wraps round to 0b001.
          // A full set stays full, and an unknown direction remains unknown.
          cell.item->orientations = ((o << 1) | (o >> 2)) & kAllDirections;
        }
      }
      outcome.Fill();
      if (!outcome.SureMatch())
        throw Uncertain("after the move the board may have no match and be reshuffled");
      outcomes.push_back(std::move(outcome));
    }
    return outcomes;
  }

  // The flag is not reset between moves and is copied with each fork, so it speaks for the whole
  // game up to this board.
  bool ChainReactions() const { return chainReactions_; }

 private:
  int width_;
  int height_;
  int max_;
  std::vector<Cell> cells_;
  // RunEffects empties this queue, so nothing carries over into the next move.
  std::deque<Effect> pending_;
  // Lies off the board until the first merge, so it matches no cell.
  Pos mergingCell_{-1, -1};
  bool chainReactions_ = false;
};

// The moves count from 1 in playing order, which the test checks.
struct Drag {
  int move;
  Pos start;
  Pos end;
  std::vector<Pos> highlights;  // after the start and end cells
};

struct Script {
  int level;
  std::vector<Drag> drags;
};

// The demonstrated drags of the tutorial scripts, with the cells each message highlights.
const std::vector<Script> kScripts = {
    {1,
     {{1, {4, 2}, {1, 2}, {{0, 3}}},
      {2, {3, 1}, {1, 0}, {{0, 0}, {1, 1}, {2, 1}, {2, 0}}},
      {3, {5, 3}, {5, 0}, {{4, 0}, {6, 0}, {5, 1}, {4, 1}, {6, 1}}}}},
    {2, {{1, {6, 4}, {1, 2}, {{1, 1}, {1, 3}, {0, 2}, {2, 2}}}, {2, {1, 1}, {4, 3}, {{5, 3}}}}},
    {3,
     {{1, {5, 4}, {2, 5}, {{1, 4}, {1, 5}, {2, 4}, {2, 6}}},
      {2, {2, 4}, {4, 2}, {{5, 1}}},
      {3, {5, 0}, {2, 1}, {{2, 0}, {2, 2}, {3, 0}, {3, 1}, {1, 1}, {1, 0}}},
      {4, {2, 0}, {6, 4}, {{7, 4}}}}},
    {4, {{1, {2, 2}, {4, 4}, {{5, 3}}}}},
    {5, {{1, {7, 4}, {4, 3}, {{3, 2}, {3, 3}, {4, 2}, {4, 4}, {5, 2}}}, {2, {4, 2}, {1, 2}, {{0, 2}}}}},
};

// Drops and scripts list cells in different orders, so both sides are sorted by row and then
// column before they are compared.
std::vector<Pos> Sorted(std::vector<Pos> cells) {
  std::sort(cells.begin(), cells.end(), [](Pos a, Pos b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return cells;
}

std::string ShowAll(const std::vector<Pos>& cells) {
  std::string text;
  for (const auto& p : cells) text += Show(p) + " ";
  return text;
}

TEST(TutorialLevels, EveryDemonstratedDragIsAcceptedInEveryGame) {
  for (const auto& script : kScripts) {
    SCOPED_TRACE("level " + std::to_string(script.level));
    const auto path = testing::SourcePath("data/Levels/Level" + std::to_string(script.level) + ".txt");
    const auto decoded = LevelCodec::Decode(testing::ReadBytes(path));
    ASSERT_TRUE(decoded.Ok()) << path << ": " << decoded.Error().Describe();
    const auto& info = decoded.Value();
    // Start boosters would put random special items on the board before the first move.
    EXPECT_TRUE(info.BombLineLocked && info.CrossLocked && info.ColorBombLocked);
    // The level must leave at least one move after the scripted ones.
    EXPECT_GT(info.Moves, static_cast<int>(script.drags.size()));
    try {
      // The level starts with a filling of its own; the start board must offer the first drag for sure.
      Board start(info);
      // Levels may start with gaps that the game fills before the first move, so the drags are
      // judged on the settled board.
      start.Fill();
      if (!start.SureMatch()) throw Uncertain("the start board may have no match and be reshuffled");
      // Holds every board the game could be on at this point. It starts with one and grows when a
      // line destroyer with an open direction goes off; the drag then has to work on all of them.
      std::vector<Board> games = {start};
      for (std::size_t i = 0; i < script.drags.size(); ++i) {
        const auto& drag = script.drags[i];
        SCOPED_TRACE("move " + std::to_string(drag.move) + ": " + Show(drag.start) + " to " + Show(drag.end));
        ASSERT_EQ(drag.move, static_cast<int>(i) + 1);
        std::vector<Board> next;
        for (auto& game : games) {
          const auto merging = game.AcceptedDrop(drag.start, drag.end);
          // Compared as text, so a failure prints the cells of both sides.
          EXPECT_EQ(ShowAll(Sorted(merging)), ShowAll(Sorted(drag.highlights)))
              << "the message highlights other cells than the drop merges with";
          // The last drag only has to be accepted. Its outcome is not played, so uncertainty after
          // it does no harm.
          if (i + 1 == script.drags.size()) continue;
          for (auto& outcome : Board::Play(game, drag.start, drag.end)) {
            EXPECT_FALSE(outcome.ChainReactions()) << "a special item went off by accident";
            next.push_back(std::move(outcome));
          }
        }
        games = std::move(next);
      }
    } catch (const Uncertain& problem) {
      ADD_FAILURE() << problem.what();
    }
  }
}

}  // namespace
}  // namespace velvoria
