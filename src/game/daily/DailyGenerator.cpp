#include "game/daily/DailyGenerator.h"

#include <algorithm>
#include <array>

#include "game/model/MissionInfo.h"

namespace velvoria {

namespace {

constexpr std::uint64_t kSalt = 0x56656C766F726961ull;  // "Velvoria"

std::uint64_t Mix(std::uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

// What grows with the day's difficulty, by LevelHardness (easy, normal, hard).
struct Levers {
  int movesLow, movesHigh;  // moves, before the maker's shift
  int blockerPairsLow, blockerPairsHigh;
  int substratesLow, substratesHigh;  // mirrored pairs of substrates
  int beesLow, beesHigh;
  int healthHigh;  // blockers' health is 1 up to this
  std::array<int, 2> maxNumbers;
};

constexpr std::array<Levers, 3> kLevers = {{
    {16, 20, 0, 2, 3, 4, 3, 4, 1, {16, 16}},
    {12, 16, 1, 3, 4, 6, 4, 5, 2, {16, 32}},
    {10, 13, 2, 4, 5, 7, 5, 6, 3, {32, 64}},
}};

// A board under construction: cells and start items, written in mirrored pairs so the board is
// symmetric about its middle column.
struct Draft {
  int width, height;
  LevelMask<CellInfo> cells;
  LevelMask<ItemInfo> items;

  Draft(int w, int h) : width(w), height(h), cells(h, w), items(h, w) {
    for (int row = 0; row < h; ++row) {
      for (int column = 0; column < w; ++column) {
        const bool top = row == h - 1;
        cells(row, column) = CellInfo{top ? CellType::GENERATOR : CellType::SIMPLE, 0, false, false};
        items(row, column) = top ? ItemInfo{0, ItemInfo::kNoItem} : ItemInfo{0, 0};
      }
    }
  }
  bool Plain(int row, int column) const { return cells(row, column).Type == CellType::SIMPLE; }
  // Sets (row, column) and its mirror; false when either is taken already.
  bool Pair(int row, int column, CellInfo cell, bool holdsStone) {
    const int mirror = width - 1 - column;
    if (!Plain(row, column) || !Plain(row, mirror)) return false;
    for (int at : {column, mirror}) {
      cells(row, at) = cell;
      items(row, at) = holdsStone ? ItemInfo{0, 0} : ItemInfo{0, ItemInfo::kNoItem};
    }
    return true;
  }
  int Count(CellType type) const {
    return int(std::count_if(cells.Cells().begin(), cells.Cells().end(),
                             [type](const CellInfo& cell) { return cell.Type == type; }));
  }
};

// Places up to `pairs` mirrored pairs of `cell` in rows [rowLow, rowHigh), trying a bounded number of
// spots so a crowded board cannot loop.
void Scatter(Draft& draft, DailyRandom& random, int pairs, int rowLow, int rowHigh, CellInfo cell,
             bool holdsStone) {
  for (int tries = 0; pairs > 0 && tries < 40; ++tries) {
    const int row = random.Range(rowLow, rowHigh);
    const int column = random.Range(0, (draft.width + 1) / 2);
    if (draft.Pair(row, column, cell, holdsStone)) --pairs;
  }
}

}  // namespace

std::uint64_t DailyRandom::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t value = state_;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

int DailyRandom::Range(int low, int high) {
  if (high <= low) return low;
  return low + int(Next() % std::uint64_t(high - low));
}

DailyPlan DailyGenerator::PlanOf(const DailyDate& date) {
  DailyPlan plan;
  plan.date = date;
  plan.seed = Mix(std::uint64_t(date.Number()) ^ kSalt);
  const int weekday = date.Weekday();
  if (weekday <= 1) {
    plan.hardness = LevelHardness::EASY;
    plan.winLowPercent = 85;
    plan.winHighPercent = 100;
  } else if (weekday <= 4) {
    plan.hardness = LevelHardness::NORMAL;
    plan.winLowPercent = 55;
    plan.winHighPercent = 85;
  } else {
    plan.hardness = LevelHardness::HARD;
    plan.winLowPercent = 30;
    plan.winHighPercent = 55;
  }
  return plan;
}

LevelInfo DailyGenerator::Candidate(const DailyPlan& plan, int index, int movesShift) {
  DailyRandom random(Mix(plan.seed + std::uint64_t(index)));
  const Levers& levers = kLevers[std::size_t(plan.hardness)];

  const int width = random.Range(7, 10);
  const int height = random.Range(8, 11);  // the generator row included
  Draft draft(width, height);

  // Holes: the bottom corners, sometimes a notch in each side wall.
  if (random.Chance(50)) draft.Pair(0, 0, CellInfo{CellType::EMPTY, 0, false, false}, false);
  if (random.Chance(35)) {
    draft.Pair(random.Range(2, height - 3), 0, CellInfo{CellType::EMPTY, 0, false, false}, false);
  }
  // A solid pillar pair in the middle of the board now and then.
  if (random.Chance(30)) {
    draft.Pair(random.Range(2, height - 3), random.Range(1, width / 2),
               CellInfo{CellType::NOT_DETSROYABLE_BLOCK, 0, false, false}, false);
  }

  const MissionType kinds[] = {MissionType::NONE, MissionType::DESTROY_SUBSTRATE, MissionType::FREE_BEES,
                               MissionType::COLLECT_NUMBERS};
  const MissionType mission = kinds[random.Range(0, 4)];

  LevelInfo info;
  info.Level = LevelNumber(plan.date);
  info.Mission = mission;
  info.MaxNumber = levers.maxNumbers[std::size_t(random.Range(0, 2))];
  info.Hardness = plan.hardness;
  info.BackgrondIndex = 0;

  // The mission's objects first, low on the board where the player has to reach.
  switch (mission) {
    case MissionType::DESTROY_SUBSTRATE: {
      const int pairs = random.Range(levers.substratesLow, levers.substratesHigh + 1);
      for (int placed = 0, tries = 0; placed < pairs && tries < 60; ++tries) {
        const int row = random.Range(0, std::min(4, height - 2));
        const int column = random.Range(0, (width + 1) / 2);
        const auto health = std::int16_t(random.Range(1, std::min(2, levers.healthHigh) + 1));
        if (draft.Pair(row, column, CellInfo{CellType::SUBSTRATE, health, false, false}, true)) ++placed;
      }
      info.MissionInfo = std::make_unique<MissionInfoSubstrate>(draft.Count(CellType::SUBSTRATE));
      break;
    }
    case MissionType::FREE_BEES: {
      const int wanted = random.Range(levers.beesLow, levers.beesHigh + 1);
      for (int tries = 0; draft.Count(CellType::BLOCKED_BEE) < wanted && tries < 60; ++tries) {
        const int row = random.Range(1, height - 3);
        const int column = random.Range(0, (width + 1) / 2);
        const auto health = std::int16_t(random.Range(1, levers.healthHigh + 1));
        draft.Pair(row, column, CellInfo{CellType::BLOCKED_BEE, health, false, false}, false);
      }
      info.MissionInfo = std::make_unique<MissionInfoFreeBees>(draft.Count(CellType::BLOCKED_BEE));
      break;
    }
    case MissionType::COLLECT_NUMBERS: {
      // Two numbers to collect: a common one and a rarer one, both within MaxNumber.
      const int low = 1 << random.Range(2, 4);  // 4 or 8
      const int high = std::min(info.MaxNumber, low * (2 << random.Range(0, 2)));
      const int scale = 3 + int(plan.hardness);
      info.MissionInfo = std::make_unique<MissionInfoCollectNumbers>(
          CollectNumbersInfo{low, random.Range(3, 5) * scale},
          CollectNumbersInfo{high, random.Range(1, 3) + int(plan.hardness)}, CollectNumbersInfo{});
      break;
    }
    default:
      break;
  }

  // Blockers between the mission's objects and the generators.
  const int blockerPairs = random.Range(levers.blockerPairsLow, levers.blockerPairsHigh + 1);
  for (int pair = 0; pair < blockerPairs; ++pair) {
    const auto health = std::int16_t(random.Range(1, levers.healthHigh + 1));
    switch (random.Range(0, 3)) {
      case 0:
        Scatter(draft, random, 1, 1, height - 2, CellInfo{CellType::DETSROYABLE_BLOCK, health, false, false},
                false);
        break;
      case 1:
        Scatter(draft, random, 1, 1, height - 2, CellInfo{CellType::CHAIN, health, false, false}, true);
        break;
      default:
        Scatter(draft, random, 1, 1, height - 2, CellInfo{CellType::GLASS, 0, false, false}, true);
        break;
    }
  }

  info.Moves = std::clamp(random.Range(levers.movesLow, levers.movesHigh + 1) + movesShift, 8, 60);
  info.Star1 = 50;
  info.Star2 = 100;
  info.Star3 = 150;
  info.BoardWidth = width;
  info.BoardHeight = height;
  info.CellsMask = std::move(draft.cells);
  info.ItemsMask = std::move(draft.items);
  return info;
}

}  // namespace velvoria
