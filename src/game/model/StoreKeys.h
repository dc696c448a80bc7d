#pragma once
// Every key the game keeps in the settings store, in one list: its name (or the prefix of a numbered
// key), the type of its value, the value of a fresh install and the values that make sense. Saves of
// earlier versions rely on these names, types, defaults and encodings, so none of them may change.
// GameStore reads and writes the keys; nothing in the game reaches the store by any other way.

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/platform/Clock.h"

namespace velvoria {

enum class StoreType : std::uint8_t {
  Integer,   // a 32-bit integer
  Flag,      // an integer written as 0 or 1; any value but 0 reads as true
  Float,     // a 32-bit float
  Moment,    // text: the decimal ticks of a local moment (engine/platform/Clock.h); "0" is long past
  Duration,  // text: the decimal ticks of a length of time
  Text,      // text as it stands
};

struct StoreKey {
  std::string_view name;  // the key, or the prefix of a numbered key
  StoreType type = StoreType::Integer;
  // One key per level, map, quest slot or chest: the prefix followed directly by the decimal number,
  // with no leading zeros or separator ("LevelScore12").
  bool numbered = false;
  // False for keys whose readers test whether they are present before reading them.
  bool hasDefault = true;
  std::int64_t defaultValue = 0;  // integers, flags (0 or 1), moments and durations (ticks)
  float defaultFloat = 0.0f;
  // The values that make sense; a stored value outside them is nonsense and reads as the default.
  std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  float lowestFloat = -std::numeric_limits<float>::infinity();
  float highestFloat = std::numeric_limits<float>::infinity();

  // The key under which the value of `number` lives: the name itself for a key that is not numbered.
  std::string Name(int number = 0) const {
    return numbered ? std::string(name) + std::to_string(number) : std::string(name);
  }
  // A value brought into the entry's range, as its writers store it.
  constexpr std::int64_t Bounded(std::int64_t value) const {
    return value < lowest ? lowest : value > highest ? highest : value;
  }
  // A float brought into the range; one that is not a finite number becomes the default.
  constexpr float BoundedFloat(float value) const {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    if (value != value || value == infinity || value == -infinity) return defaultFloat;
    return value < lowestFloat ? lowestFloat : value > highestFloat ? highestFloat : value;
  }
};

// Makers of the table's entries.
constexpr StoreKey IntegerKey(std::string_view name, int defaultValue,
                              int lowest = std::numeric_limits<std::int32_t>::min(),
                              int highest = std::numeric_limits<std::int32_t>::max()) {
  StoreKey key;
  key.name = name;
  key.defaultValue = defaultValue;
  key.lowest = lowest;
  key.highest = highest;
  return key;
}
constexpr StoreKey FlagKey(std::string_view name, bool defaultValue) {
  StoreKey key;
  key.name = name;
  key.type = StoreType::Flag;
  key.defaultValue = defaultValue ? 1 : 0;
  return key;
}
constexpr StoreKey FloatKey(std::string_view name, float defaultValue,
                            float lowest = -std::numeric_limits<float>::infinity(),
                            float highest = std::numeric_limits<float>::infinity()) {
  StoreKey key;
  key.name = name;
  key.type = StoreType::Float;
  key.defaultFloat = defaultValue;
  key.lowestFloat = lowest;
  key.highestFloat = highest;
  return key;
}
constexpr StoreKey TicksKey(std::string_view name, StoreType type) {
  StoreKey key;
  key.name = name;
  key.type = type;
  key.lowest = 0;
  key.highest = engine::kMaxMomentTicks;
  return key;
}
constexpr StoreKey MomentKey(std::string_view name) {
  return TicksKey(name, StoreType::Moment);
}
constexpr StoreKey DurationKey(std::string_view name) {
  return TicksKey(name, StoreType::Duration);
}
constexpr StoreKey TextKey(std::string_view name) {
  StoreKey key;
  key.name = name;
  key.type = StoreType::Text;
  return key;
}
constexpr StoreKey Numbered(StoreKey key) {
  key.numbered = true;
  return key;
}
constexpr StoreKey WithoutDefault(StoreKey key) {
  key.hasDefault = false;
  return key;
}

namespace StoreKeys {

// The player's inventory and progress (PlayerDataManager).
inline constexpr StoreKey Gold = IntegerKey("Gold", 0, 0);
inline constexpr StoreKey LastOpenLevel = IntegerKey("LastOpenLevel", 1, 1);
inline constexpr StoreKey AdditionalMoves = IntegerKey("AdditionalMoves", 0, 0);
inline constexpr StoreKey PowerHit = IntegerKey("PowerHit", 0, 0);
inline constexpr StoreKey Replace = IntegerKey("Replace", 0, 0);
inline constexpr StoreKey DestroyOneType = IntegerKey("DestroyOneType", 0, 0);
inline constexpr StoreKey MergeOneType = IntegerKey("MergeOneType", 0, 0);
inline constexpr StoreKey LineDestroyers = IntegerKey("LineDestroyers", 0, 0);
inline constexpr StoreKey CrossDestroyer = IntegerKey("CrossDestroyer", 0, 0);
inline constexpr StoreKey ColorBomb = IntegerKey("ColorBomb", 0, 0);
inline constexpr StoreKey GameRated = FlagKey("GameRated", false);
inline constexpr StoreKey VideoPanelShown = FlagKey("VideoPanelShown", false);
inline constexpr StoreKey StarsRewardWindowShown = FlagKey("StarsRewardWindowShown", false);
inline constexpr StoreKey ShopWindowShown = FlagKey("ShopWindowShown", false);
inline constexpr StoreKey LevelScore = Numbered(IntegerKey("LevelScore", 0, 0));
inline constexpr StoreKey LevelStars = Numbered(IntegerKey("LevelStars", 0, 0, 3));
inline constexpr StoreKey LastClaimedReward = Numbered(IntegerKey("LastClaimedReward", 0, 0));

// The level chosen to be played next (LevelOptions).
inline constexpr StoreKey PlayLevel = IntegerKey("PlayLevel", 1, 1);

// Lives (LifesManager).
inline constexpr StoreKey Lifes = IntegerKey("Lifes", 5, 0);
inline constexpr StoreKey UnlimitedLifes = FlagKey("UnlimitedLifes", false);
inline constexpr StoreKey LifeSpendTime = MomentKey("LifeSpendTime");
inline constexpr StoreKey UnlimStartTime = MomentKey("UnlimStartTime");
inline constexpr StoreKey UnlimDuration = DurationKey("UnlimDuration");
inline constexpr StoreKey NeedRemoveLife = FlagKey("NeedRemoveLife", false);

// The players' difficulty rating of levels (LevelHardnessRating): ratings are 1 to 5 stars.
inline constexpr StoreKey LevelHardness = Numbered(FloatKey("LevelHardness", 0.0f, 0.0f, 5.0f));
inline constexpr StoreKey HardnessRatesCount = Numbered(IntegerKey("HardnessRatesCount", 0, 0));

// Daily quests; the three slots are numbered 1 to 3.
inline constexpr StoreKey ShowQuests = FlagKey("ShowQuests", true);
inline constexpr StoreKey HilightQuests = FlagKey("HilightQuests", false);
inline constexpr StoreKey QuestAddedDate = MomentKey("QuestAddedDate");
inline constexpr StoreKey QuestsCounter = IntegerKey("QuestsCounter", 0, 0);
inline constexpr StoreKey QuestIndext = Numbered(IntegerKey("QuestIndext", -1, -1));
inline constexpr StoreKey ProgressCount = Numbered(IntegerKey("ProgressCount", 0, 0));
inline constexpr StoreKey QuestAddedTime = WithoutDefault(MomentKey("QuestAddedTime"));
inline constexpr StoreKey QuestShowed = FlagKey("QuestShowed", false);

// Video-reward chests, numbered by chest.
inline constexpr StoreKey VideoChestShownDateTime = MomentKey("VideoChestShownDateTime");
inline constexpr StoreKey Reward = WithoutDefault(Numbered(IntegerKey("Reward", 0, 0)));
inline constexpr StoreKey RewardCount = WithoutDefault(Numbered(IntegerKey("RewardCount", 0, 0)));
inline constexpr StoreKey RewardOpen = Numbered(FlagKey("RewardOpen", false));

// The life shop's free video life, and the reminder of the video chests.
inline constexpr StoreKey LifesVideoDate = MomentKey("LifesVideoDate");
inline constexpr StoreKey RewardsResetDateTime = MomentKey("RewardsResetDateTime");
// Where the game has no ads (the desktop): when the gold shop last gave its gold for the wait alone.
inline constexpr StoreKey GoldGiftDateTime = MomentKey("GoldGiftDateTime");

// Extra moves for a video, and the full-screen advert of the game screen's scene changes.
inline constexpr StoreKey VideoMovesUsed = IntegerKey("VideoMovesUsed", 0, 0);
inline constexpr StoreKey VideoMovesShownDateTime = MomentKey("VideoMovesShownDateTime");
inline constexpr StoreKey AdsCounter = IntegerKey("AdsCounter", 0, 0);

// The level tutorial, numbered by level.
inline constexpr StoreKey LevelTutorialShowed = Numbered(FlagKey("LevelTutorialShowed", false));

// The level in progress, kept across a crash (LevelResume): the board of its last idle moment as the
// board writes it (BoardState), present from the level's first move until the level ends.
inline constexpr StoreKey LevelInProgress = WithoutDefault(TextKey("LevelInProgress"));

// The daily level (DailyResults): the proven level of the newest date made, as the hexadecimal text of
// its level file, and that date's number (20270104); each date's best score and stars, numbered by the
// date's number. Days won in a row are counted from the stars, so no streak is kept apart.
inline constexpr StoreKey DailyLevelDate = IntegerKey("DailyLevelDate", 0, 0);
inline constexpr StoreKey DailyLevelRecord = WithoutDefault(TextKey("DailyLevelRecord"));
inline constexpr StoreKey DailyScore = Numbered(IntegerKey("DailyScore", 0, 0));
inline constexpr StoreKey DailyStars = Numbered(IntegerKey("DailyStars", 0, 0, 3));

// Sound (SoundManager). The volumes are brought into 0..1 by their reader.
inline constexpr StoreKey SoundOn = FlagKey("SoundOn", true);
inline constexpr StoreKey MusicOn = FlagKey("MusicOn", true);
inline constexpr StoreKey SoundVolume = FloatKey("SoundVolume", 0.8f);
inline constexpr StoreKey MusicVolume = FloatKey("MusicVolume", 0.4f);

// The options of play (PlayOptions): animation speed in percent (100, 150 or 200; other values read as
// the nearest of them), reduced motion and hints. None of them changes a rule of the board.
inline constexpr StoreKey AnimationSpeed = IntegerKey("AnimationSpeed", 100, 0);
inline constexpr StoreKey ReducedMotion = FlagKey("ReducedMotion", false);
inline constexpr StoreKey HintsOn = FlagKey("HintsOn", true);

// The whole list.
inline constexpr auto kAll = std::to_array<const StoreKey*>({
    &Gold,
    &LastOpenLevel,
    &AdditionalMoves,
    &PowerHit,
    &Replace,
    &DestroyOneType,
    &MergeOneType,
    &LineDestroyers,
    &CrossDestroyer,
    &ColorBomb,
    &GameRated,
    &VideoPanelShown,
    &StarsRewardWindowShown,
    &ShopWindowShown,
    &LevelScore,
    &LevelStars,
    &LastClaimedReward,
    &PlayLevel,
    &Lifes,
    &UnlimitedLifes,
    &LifeSpendTime,
    &UnlimStartTime,
    &UnlimDuration,
    &NeedRemoveLife,
    &LevelHardness,
    &HardnessRatesCount,
    &ShowQuests,
    &HilightQuests,
    &QuestAddedDate,
    &QuestsCounter,
    &QuestIndext,
    &ProgressCount,
    &QuestAddedTime,
    &QuestShowed,
    &VideoChestShownDateTime,
    &Reward,
    &RewardCount,
    &RewardOpen,
    &LifesVideoDate,
    &RewardsResetDateTime,
    &GoldGiftDateTime,
    &VideoMovesUsed,
    &VideoMovesShownDateTime,
    &AdsCounter,
    &LevelTutorialShowed,
    &LevelInProgress,
    &DailyLevelDate,
    &DailyLevelRecord,
    &DailyScore,
    &DailyStars,
    &SoundOn,
    &MusicOn,
    &SoundVolume,
    &MusicVolume,
    &AnimationSpeed,
    &ReducedMotion,
    &HintsOn,
});

}  // namespace StoreKeys

}  // namespace velvoria
