#pragma once
// The enumerations every part of the game shares: cell kinds, item kinds, board states, missions,
// boosters, level difficulty and line directions. Each is stored as a 32-bit value equal to its position.
// EnumName/EnumFromName/EnumFromValue give the names and range checks the level codec and tools need.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velvoria {

enum class CellType : std::int32_t {
  EMPTY,
  SIMPLE,
  NOT_DETSROYABLE_BLOCK,
  GENERATOR,
  GLASS,
  DETSROYABLE_BLOCK,
  OPEN_CLOSE,
  SUBSTRATE,
  BLOCKED_BEE,
  DRAG_TARGET,
  CHAIN,
};

enum class ItemType : std::int32_t {
  SIMPLE,
  LINE_DESTROYER,
  SUPER_LINE_DESTROYER,
  CROSS_DESTROYER,
  BOMB,
  SUPER_BOMB,
  SUPER_CROSS_BOMB,
  COLOR_BOMB,
  COLOR_BOMB_BOMB,
  COLOR_BOMB_LINE,
  MEGA_BOMB,
  COLLECTABLE_1,
  COLLECTABLE_2,
  COLLECTABLE_3,
};

enum class GameState : std::int32_t {
  START_FILLING,
  IDLE,
  DRAG_ITEM,
  MOVE_FAILED,
  MERGING,
  FILLING,
  BOOSTER_USE,
  LEVEL_COMPLETE,
  LEVEL_FAILED,
};

enum class MissionType : std::int32_t {
  NONE,
  DESTROY_SUBSTRATE,
  FREE_BEES,
  COLLECT_ITEMS,
  COLLECT_BOOSTERS,
  COLLECT_DRAG_ITEMS,
  COLLECT_NUMBERS,
};

enum class BoosterType : std::int32_t {
  ADDITIONLA_MOVES,
  POWER_HIT,
  REPLACE,
  DESTROY_ONE_TYPE,
  MERGE_ONE_TYPE,
  LINE_DESTROYERS,
  CROSSDESTROYER,
  COLOR_BOMB,
};

enum class LevelHardness : std::int32_t {
  EASY,
  NORMAL,
  HARD,
  VERY_HARD,
};

enum class LineDestroyerOrientation : std::int32_t {
  DEGREES_0,
  DEGREES_60,
  DEGREES_120,
};

// The kinds of daily quest; the board and the level end report progress by kind.
enum class QuestType : std::int32_t {
  DestroyStones1,
  DestroyStones2,
  DestroyStones4,
  DestroyStones8,
  DestroyStones16,
  DestroyStones32,
  TriggerBomb,
  TriggerLineBomb,
  TriggerColorBomb,
  TriggerCrossBomb,
  CompleteLevels,
  GetStars,
  GetScorePoints,
  CombineBombVsBomb,
  CombineBombVsLine,
  CombineLineVsLine,
  CombineCorssVsBomb,
  CombineCorssVsLine,
  CombineColorVsBomb,
  CombineColorVsLine,
  CombineColorVsCross,
  CombineCrossVsCross,
  CombineColorVsColor,
};

// The value names of each enumeration, in value order, and the type's own name.
template <typename E>
struct EnumNames;

template <>
struct EnumNames<CellType> {
  static constexpr std::string_view type = "CellType";
  static constexpr std::array<std::string_view, 11> values = {
      "EMPTY",      "SIMPLE",    "NOT_DETSROYABLE_BLOCK", "GENERATOR",   "GLASS", "DETSROYABLE_BLOCK",
      "OPEN_CLOSE", "SUBSTRATE", "BLOCKED_BEE",           "DRAG_TARGET", "CHAIN"};
};

template <>
struct EnumNames<ItemType> {
  static constexpr std::string_view type = "ItemType";
  static constexpr std::array<std::string_view, 14> values = {
      "SIMPLE",     "LINE_DESTROYER",   "SUPER_LINE_DESTROYER", "CROSS_DESTROYER", "BOMB",
      "SUPER_BOMB", "SUPER_CROSS_BOMB", "COLOR_BOMB",           "COLOR_BOMB_BOMB", "COLOR_BOMB_LINE",
      "MEGA_BOMB",  "COLLECTABLE_1",    "COLLECTABLE_2",        "COLLECTABLE_3"};
};

template <>
struct EnumNames<GameState> {
  static constexpr std::string_view type = "GameState";
  static constexpr std::array<std::string_view, 9> values = {
      "START_FILLING", "IDLE",        "DRAG_ITEM",      "MOVE_FAILED", "MERGING",
      "FILLING",       "BOOSTER_USE", "LEVEL_COMPLETE", "LEVEL_FAILED"};
};

template <>
struct EnumNames<MissionType> {
  static constexpr std::string_view type = "MissionType";
  static constexpr std::array<std::string_view, 7> values = {
      "NONE",           "DESTROY_SUBSTRATE", "FREE_BEES",
      "COLLECT_ITEMS",  "COLLECT_BOOSTERS",  "COLLECT_DRAG_ITEMS",
      "COLLECT_NUMBERS"};
};

template <>
struct EnumNames<BoosterType> {
  static constexpr std::string_view type = "BoosterType";
  static constexpr std::array<std::string_view, 8> values = {
      "ADDITIONLA_MOVES", "POWER_HIT",       "REPLACE",        "DESTROY_ONE_TYPE",
      "MERGE_ONE_TYPE",   "LINE_DESTROYERS", "CROSSDESTROYER", "COLOR_BOMB"};
};

template <>
struct EnumNames<LevelHardness> {
  static constexpr std::string_view type = "LevelHardness";
  static constexpr std::array<std::string_view, 4> values = {"EASY", "NORMAL", "HARD", "VERY_HARD"};
};

template <>
struct EnumNames<LineDestroyerOrientation> {
  static constexpr std::string_view type = "LineDestroyerOrientation";
  static constexpr std::array<std::string_view, 3> values = {"DEGREES_0", "DEGREES_60", "DEGREES_120"};
};

template <>
struct EnumNames<QuestType> {
  static constexpr std::string_view type = "QuestType";
  static constexpr std::array<std::string_view, 23> values = {
      "DestroyStones1",      "DestroyStones2",      "DestroyStones4",     "DestroyStones8",
      "DestroyStones16",     "DestroyStones32",     "TriggerBomb",        "TriggerLineBomb",
      "TriggerColorBomb",    "TriggerCrossBomb",    "CompleteLevels",     "GetStars",
      "GetScorePoints",      "CombineBombVsBomb",   "CombineBombVsLine",  "CombineLineVsLine",
      "CombineCorssVsBomb",  "CombineCorssVsLine",  "CombineColorVsBomb", "CombineColorVsLine",
      "CombineColorVsCross", "CombineCrossVsCross", "CombineColorVsColor"};
};

// Number of values of an enumeration.
template <typename E>
constexpr std::size_t EnumCount() {
  return EnumNames<E>::values.size();
}

// The value's name, or an empty view for a value outside the list.
template <typename E>
constexpr std::string_view EnumName(E value) {
  const auto index = static_cast<std::int64_t>(value);
  if (index < 0 || index >= static_cast<std::int64_t>(EnumCount<E>())) return {};
  return EnumNames<E>::values[static_cast<std::size_t>(index)];
}

// The value of a name, or none for a name the enumeration does not have.
template <typename E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
    if (EnumNames<E>::values[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

// The enumeration value of a stored integer, or none when it lies outside the list.
template <typename E>
constexpr std::optional<E> EnumFromValue(std::int64_t value) {
  if (value < 0 || value >= static_cast<std::int64_t>(EnumCount<E>())) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace velvoria
