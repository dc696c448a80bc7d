// The stored keys: the one list of them against the names, types and defaults saved games rely on;
// every key written and read back in its exact encoding; nonsense in a key read as its default without
// harm to the others; and no part of the game reaching the store by any other way.

#include "game/model/StoreKeys.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "ProgressTestSupport.h"
#include "game/model/GameStore.h"
#include "game/progress/LevelHardnessRating.h"

namespace velvoria::testing {
namespace {

using Type = StoreType;

// The keys as saved games have them: name (prefix for numbered keys), type and the default's text.
// These literals are the contract with the stores already out there, written here apart from the list.
struct Expected {
  const char* name;
  Type type;
  bool numbered;
  const char* defaultText;  // "none": read only once present
};
const Expected kExpected[] = {
    {"Gold", Type::Integer, false, "0"},
    {"LastOpenLevel", Type::Integer, false, "1"},
    {"AdditionalMoves", Type::Integer, false, "0"},
    {"PowerHit", Type::Integer, false, "0"},
    {"Replace", Type::Integer, false, "0"},
    {"DestroyOneType", Type::Integer, false, "0"},
    {"MergeOneType", Type::Integer, false, "0"},
    {"LineDestroyers", Type::Integer, false, "0"},
    {"CrossDestroyer", Type::Integer, false, "0"},
    {"ColorBomb", Type::Integer, false, "0"},
    {"GameRated", Type::Flag, false, "0"},
    {"VideoPanelShown", Type::Flag, false, "0"},
    {"StarsRewardWindowShown", Type::Flag, false, "0"},
    {"ShopWindowShown", Type::Flag, false, "0"},
    {"LevelScore", Type::Integer, true, "0"},
    {"LevelStars", Type::Integer, true, "0"},
    {"LastClaimedReward", Type::Integer, true, "0"},
    {"PlayLevel", Type::Integer, false, "1"},
    {"Lifes", Type::Integer, false, "5"},
    {"UnlimitedLifes", Type::Flag, false, "0"},
    {"LifeSpendTime", Type::Moment, false, "0"},
    {"UnlimStartTime", Type::Moment, false, "0"},
    {"UnlimDuration", Type::Duration, false, "0"},
    {"NeedRemoveLife", Type::Flag, false, "0"},
    {"LevelHardness", Type::Float, true, "0"},
    {"HardnessRatesCount", Type::Integer, true, "0"},
    {"ShowQuests", Type::Flag, false, "1"},
    {"HilightQuests", Type::Flag, false, "0"},
    {"QuestAddedDate", Type::Moment, false, "0"},
    {"QuestsCounter", Type::Integer, false, "0"},
    {"QuestIndext", Type::Integer, true, "-1"},
    {"ProgressCount", Type::Integer, true, "0"},
    {"QuestAddedTime", Type::Moment, false, "none"},
    {"QuestShowed", Type::Flag, false, "0"},
    {"VideoChestShownDateTime", Type::Moment, false, "0"},
    {"Reward", Type::Integer, true, "none"},
    {"RewardCount", Type::Integer, true, "none"},
    {"RewardOpen", Type::Flag, true, "0"},
    {"LifesVideoDate", Type::Moment, false, "0"},
    {"RewardsResetDateTime", Type::Moment, false, "0"},
    {"GoldGiftDateTime", Type::Moment, false, "0"},
    {"VideoMovesUsed", Type::Integer, false, "0"},
    {"VideoMovesShownDateTime", Type::Moment, false, "0"},
    {"AdsCounter", Type::Integer, false, "0"},
    {"LevelTutorialShowed", Type::Flag, true, "0"},
    {"LevelInProgress", Type::Text, false, "none"},
    {"DailyLevelDate", Type::Integer, false, "0"},
    {"DailyLevelRecord", Type::Text, false, "none"},
    {"DailyScore", Type::Integer, true, "0"},
    {"DailyStars", Type::Integer, true, "0"},
    {"SoundOn", Type::Flag, false, "1"},
    {"MusicOn", Type::Flag, false, "1"},
    {"SoundVolume", Type::Float, false, "0.8"},
    {"MusicVolume", Type::Float, false, "0.4"},
    {"AnimationSpeed", Type::Integer, false, "100"},
    {"ReducedMotion", Type::Flag, false, "0"},
    {"HintsOn", Type::Flag, false, "1"},
};

std::string DefaultText(const StoreKey& key) {
  if (!key.hasDefault) return "none";
  if (key.type == Type::Float) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", key.defaultFloat);
    return text;
  }
  return std::to_string(key.defaultValue);
}

TEST(StoreKeysTest, TheListHoldsEveryKeyWithTheNameTypeAndDefaultSavedGamesUse) {
  ASSERT_EQ(StoreKeys::kAll.size(), std::size(kExpected));
  for (std::size_t i = 0; i < std::size(kExpected); ++i) {
    const Expected& e = kExpected[i];
    ASSERT_NE(StoreKeys::kAll[i], nullptr) << i;
    const StoreKey& key = *StoreKeys::kAll[i];
    EXPECT_EQ(key.name, e.name);
    EXPECT_EQ(key.type, e.type) << e.name;
    EXPECT_EQ(key.numbered, e.numbered) << e.name;
    EXPECT_EQ(DefaultText(key), e.defaultText) << e.name;
    // Every default lies in the key's own range, so a fallback is never itself refused.
    if (key.type == Type::Float) {
      EXPECT_TRUE(key.defaultFloat >= key.lowestFloat && key.defaultFloat <= key.highestFloat) << e.name;
    } else {
      EXPECT_TRUE(key.defaultValue >= key.lowest && key.defaultValue <= key.highest) << e.name;
    }
  }
  // No key is another's prefix followed by digits, so numbered keys never collide with plain ones.
  std::set<std::string_view> names;
  for (const StoreKey* key : StoreKeys::kAll) EXPECT_TRUE(names.insert(key->name).second) << key->name;
  const std::regex digits("[0-9]+");
  for (const StoreKey* a : StoreKeys::kAll)
    for (const StoreKey* b : StoreKeys::kAll)
      if (a != b && a->numbered && b->name.substr(0, a->name.size()) == a->name) {
        EXPECT_FALSE(std::regex_match(std::string(b->name.substr(a->name.size())), digits)) << b->name;
      }
  EXPECT_EQ(StoreKeys::LevelScore.Name(12), "LevelScore12");
  EXPECT_EQ(StoreKeys::QuestIndext.Name(3), "QuestIndext3");
  EXPECT_EQ(StoreKeys::Gold.Name(12), "Gold");
}

using StoreKeysStoreTest = StoreFixture;

TEST_F(StoreKeysStoreTest, AFreshStoreReadsEveryKeyAsItsDefault) {
  const GameStore store = GameStore::Active();
  for (const StoreKey* key : StoreKeys::kAll) {
    EXPECT_FALSE(store.Has(*key, 4)) << key->name;
    switch (key->type) {
      case Type::Integer:
        EXPECT_EQ(store.ReadInt(*key, 4), key->defaultValue) << key->name;
        break;
      case Type::Flag:
        EXPECT_EQ(store.ReadFlag(*key, 4), key->defaultValue != 0) << key->name;
        break;
      case Type::Float:
        EXPECT_FLOAT_EQ(store.ReadFloat(*key, 4), key->defaultFloat) << key->name;
        break;
      case Type::Moment:
      case Type::Duration:
        EXPECT_EQ(store.ReadTicks(*key, 4), 0) << key->name;
        break;
      case Type::Text:
        EXPECT_EQ(store.ReadText(*key, 4), "") << key->name;
        break;
    }
  }
}

// Every key written through the game's store access and read straight from SQLite: flags as the
// integers 0 and 1, moments and durations as the decimal text of their ticks, floats as floats, and a
// value of one type never readable as another.
TEST_F(StoreKeysStoreTest, EveryKeyRoundTripsInItsExactEncoding) {
  const GameStore store = GameStore::Active();
  const std::int64_t noon = At(2024, 3, 10, 12);
  for (const StoreKey* key : StoreKeys::kAll) {
    const std::string name = key->Name(12);
    SCOPED_TRACE(name);
    switch (key->type) {
      case Type::Integer: {
        const int value = static_cast<int>(std::min<std::int64_t>(key->highest, 3));
        store.WriteInt(*key, 12, value);
        EXPECT_EQ(Store().GetInt(name, -100), value);
        EXPECT_EQ(Store().GetString(name, "not text"), "not text");
        EXPECT_EQ(store.ReadInt(*key, 12), value);
        break;
      }
      case Type::Flag: {
        const bool value = key->defaultValue == 0;
        store.WriteFlag(*key, 12, value);
        EXPECT_EQ(Store().GetInt(name, -100), value ? 1 : 0);
        EXPECT_EQ(store.ReadFlag(*key, 12), value);
        break;
      }
      case Type::Float:
        store.WriteFloat(*key, 12, 0.25f);
        EXPECT_FLOAT_EQ(Store().GetFloat(name, -100.0f), 0.25f);
        EXPECT_EQ(Store().GetInt(name, -100), -100);
        EXPECT_FLOAT_EQ(store.ReadFloat(*key, 12), 0.25f);
        break;
      case Type::Moment:
      case Type::Duration:
        store.WriteTicks(*key, 12, noon);
        EXPECT_EQ(Store().GetString(name, "absent"), "638456688000000000");
        EXPECT_EQ(Store().GetInt(name, -100), -100);
        EXPECT_EQ(store.ReadTicks(*key, 12), noon);
        break;
      case Type::Text:
        // Text keys are not numbered: the text is written under the key's own name.
        ASSERT_FALSE(key->numbered);
        store.WriteText(*key, "{\"it's\": \"text\"}");
        EXPECT_EQ(Store().GetString(std::string(key->name), "absent"), "{\"it's\": \"text\"}");
        EXPECT_EQ(Store().GetInt(std::string(key->name), -100), -100);
        EXPECT_EQ(store.ReadText(*key), "{\"it's\": \"text\"}");
        EXPECT_TRUE(store.Has(*key));
        store.Remove(*key);
        EXPECT_FALSE(store.Has(*key));
        continue;
    }
    EXPECT_TRUE(store.Has(*key, 12));
  }
}

// The owners' own setters, each with the raw row it leaves.
TEST_F(StoreKeysStoreTest, TheOwnersWriteTheirKeysAsSavedGamesHaveThem) {
  struct Case {
    const char* what;
    std::function<void()> write;
    const char* key;
    Type type;
    std::string raw;  // the stored value as text (integers and floats in decimal)
  };
  LifesManager lives;  // not in a world: its setters still write through
  const Case cases[] = {
      {"gold", [] { PlayerDataManager::SetGold(250); }, "Gold", Type::Integer, "250"},
      {"a booster", [] { PlayerDataManager::SetCrossDestroyer(4); }, "CrossDestroyer", Type::Integer, "4"},
      {"a flag", [] { PlayerDataManager::SetShopWindowShown(true); }, "ShopWindowShown", Type::Integer, "1"},
      {"the newest level", [] { PlayerDataManager::SetLastOpenLevel(8); }, "LastOpenLevel", Type::Integer,
       "8"},
      {"a best score", [] { PlayerDataManager::SetLevelScore(12, 4300); }, "LevelScore12", Type::Integer,
       "4300"},
      {"best stars", [] { PlayerDataManager::SetLevelStars(12, 2); }, "LevelStars12", Type::Integer, "2"},
      {"a stars reward", [] { PlayerDataManager::SetLastClaimedReward(1, 30); }, "LastClaimedReward1",
       Type::Integer, "30"},
      {"the level to play", [] { LevelOptions::SetLevel(9); }, "PlayLevel", Type::Integer, "9"},
      {"lives", [&] { lives.SetLifes(3); }, "Lifes", Type::Integer, "3"},
      {"unlimited lives", [&] { lives.SetUnlimitedLifes(true); }, "UnlimitedLifes", Type::Integer, "1"},
      {"the spend time", [&] { lives.SetLifeSpendTime(At(2024, 3, 10, 12)); }, "LifeSpendTime", Type::Moment,
       "638456688000000000"},
      {"the unlimited start", [&] { lives.SetUnlimStartTime(At(1970, 1, 1)); }, "UnlimStartTime",
       Type::Moment, "621355968000000000"},
      {"the unlimited length", [&] { lives.SetUnlimDuration(Minutes(60)); }, "UnlimDuration", Type::Duration,
       "36000000000"},
      {"a reserved life", [&] { lives.SetNeedRemoveLife(true); }, "NeedRemoveLife", Type::Integer, "1"},
      {"a rating", [] { LevelHardnessRating::RateLevelHardness(7, 4); }, "LevelHardness7", Type::Float, "4"},
      {"the rating count", [] { LevelHardnessRating::RateLevelHardness(8, 2); }, "HardnessRatesCount8",
       Type::Integer, "1"},
  };
  for (const Case& c : cases) {
    c.write();
    std::string raw;
    if (c.type == Type::Integer) raw = std::to_string(Store().GetInt(c.key, -100));
    if (c.type == Type::Float) raw = std::to_string(int(Store().GetFloat(c.key, -100.0f)));
    if (c.type == Type::Moment || c.type == Type::Duration) raw = Store().GetString(c.key, "absent");
    EXPECT_EQ(raw, c.raw) << c.what;
  }
}

// Nonsense in one key (from another program, a hand edit or an old bug) reads as that key's default;
// the keys beside it keep their values, and the next write puts a proper value back.
TEST_F(StoreKeysStoreTest, NonsenseInAKeyReadsAsItsDefaultAndTheOthersKeepTheirs) {
  using engine::SettingsStore;
  struct Case {
    const char* what;
    std::function<void(SettingsStore&)> spoil;
    const StoreKey& key;
    int number;
  };
  const Case cases[] = {
      {"gold as text", [](SettingsStore& s) { s.SetString("Gold", "lots"); }, StoreKeys::Gold, 0},
      {"negative gold", [](SettingsStore& s) { s.SetInt("Gold", -20); }, StoreKeys::Gold, 0},
      {"a booster as a float", [](SettingsStore& s) { s.SetFloat("PowerHit", 2.5f); }, StoreKeys::PowerHit,
       0},
      {"level 0 open", [](SettingsStore& s) { s.SetInt("LastOpenLevel", 0); }, StoreKeys::LastOpenLevel, 0},
      {"nine stars", [](SettingsStore& s) { s.SetInt("LevelStars3", 9); }, StoreKeys::LevelStars, 3},
      {"a score as a float", [](SettingsStore& s) { s.SetFloat("LevelScore3", 12.5f); },
       StoreKeys::LevelScore, 3},
      {"negative lives", [](SettingsStore& s) { s.SetInt("Lifes", -1); }, StoreKeys::Lifes, 0},
      {"a moment in words", [](SettingsStore& s) { s.SetString("LifeSpendTime", "yesterday"); },
       StoreKeys::LifeSpendTime, 0},
      {"a moment before the count", [](SettingsStore& s) { s.SetString("LifeSpendTime", "-5"); },
       StoreKeys::LifeSpendTime, 0},
      {"a moment past the year 9999",
       [](SettingsStore& s) { s.SetString("UnlimStartTime", "99999999999999999999"); },
       StoreKeys::UnlimStartTime, 0},
      {"a moment with a space",
       [](SettingsStore& s) { s.SetString("UnlimStartTime", " 638456688000000000"); },
       StoreKeys::UnlimStartTime, 0},
      {"a moment as an integer", [](SettingsStore& s) { s.SetInt("LifeSpendTime", 12345); },
       StoreKeys::LifeSpendTime, 0},
      {"a duration in exponent form", [](SettingsStore& s) { s.SetString("UnlimDuration", "1e9"); },
       StoreKeys::UnlimDuration, 0},
      {"an empty duration", [](SettingsStore& s) { s.SetString("UnlimDuration", ""); },
       StoreKeys::UnlimDuration, 0},
      {"a rating that is not a number", [](SettingsStore& s) { s.SetFloat("LevelHardness4", NAN); },
       StoreKeys::LevelHardness, 4},
      {"a rating of 9.5 stars", [](SettingsStore& s) { s.SetFloat("LevelHardness4", 9.5f); },
       StoreKeys::LevelHardness, 4},
      {"a negative rating count", [](SettingsStore& s) { s.SetInt("HardnessRatesCount4", -3); },
       StoreKeys::HardnessRatesCount, 4},
      {"a flag as text", [](SettingsStore& s) { s.SetString("SoundOn", "yes"); }, StoreKeys::SoundOn, 0},
      {"a quest slot below empty", [](SettingsStore& s) { s.SetInt("QuestIndext2", -9); },
       StoreKeys::QuestIndext, 2},
      {"level -4 to play", [](SettingsStore& s) { s.SetInt("PlayLevel", -4); }, StoreKeys::PlayLevel, 0},
  };
  const GameStore store = GameStore::Active();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    // The neighbours: saved progress that must come through untouched.
    store.WriteInt(StoreKeys::LevelScore, 2, 900);
    store.WriteInt(StoreKeys::LevelStars, 2, 3);
    store.WriteInt(StoreKeys::LastOpenLevel, 6);
    store.WriteTicks(StoreKeys::UnlimDuration, Minutes(30));
    c.spoil(Store());
    switch (c.key.type) {
      case Type::Integer:
        EXPECT_EQ(store.ReadInt(c.key, c.number), c.key.defaultValue);
        break;
      case Type::Flag:
        EXPECT_EQ(store.ReadFlag(c.key, c.number), c.key.defaultValue != 0);
        break;
      case Type::Float:
        EXPECT_FLOAT_EQ(store.ReadFloat(c.key, c.number), c.key.defaultFloat);
        break;
      case Type::Moment:
      case Type::Duration:
        EXPECT_EQ(store.ReadTicks(c.key, c.number), c.key.defaultValue);
        break;
      case Type::Text:
        break;
    }
    EXPECT_EQ(store.ReadInt(StoreKeys::LevelScore, 2), 900);
    EXPECT_EQ(store.ReadInt(StoreKeys::LevelStars, 2), 3);
    if (&c.key != &StoreKeys::LastOpenLevel) {
      EXPECT_EQ(store.ReadInt(StoreKeys::LastOpenLevel), 6);
    }
    if (&c.key != &StoreKeys::UnlimDuration) {
      EXPECT_EQ(store.ReadTicks(StoreKeys::UnlimDuration), Minutes(30));
    }
  }
  // A write puts a proper value back, and a writer given nonsense stores the nearest sensible value.
  store.WriteTicks(StoreKeys::LifeSpendTime, -40);
  EXPECT_EQ(Store().GetString("LifeSpendTime"), "0");
  store.WriteInt(StoreKeys::LevelStars, 3, 7);
  EXPECT_EQ(Store().GetInt("LevelStars3"), 3);
  store.WriteFloat(StoreKeys::MusicVolume, NAN);
  EXPECT_FLOAT_EQ(Store().GetFloat("MusicVolume"), 0.4f);
}

// A row another program wrote can be marked as one type and hold a value of another form. Whatever the
// row holds that is not a value of the key's type within its range reads as the key's default (never
// as what SQLite would turn it into), the keys beside it keep theirs, and writing the value it was once
// misread as stores that value.
TEST_F(StoreKeysStoreTest, AValueOfTheWrongFormReadsAsTheDefault) {
  struct Case {
    const char* what;
    const StoreKey& key;
    int kind;           // the type the row is marked with: 0 integer, 1 float
    const char* value;  // as SQL
    int misread;        // what SQLite turns it into
  };
  const Case cases[] = {
      {"text", StoreKeys::Lifes, 0, "'abc'", 0},
      {"a blob", StoreKeys::Lifes, 0, "x'0102'", 0},
      {"NULL", StoreKeys::Lifes, 0, "NULL", 0},
      {"-2^63", StoreKeys::Lifes, 0, "-9223372036854775808", 0},
      {"a fraction", StoreKeys::Lifes, 0, "3.7", 3},
      {"wider than 32 bits", StoreKeys::Lifes, 0, "4294967299", 3},
      {"2^32 + 7", StoreKeys::LastOpenLevel, 0, "4294967303", 7},
      {"text in a flag", StoreKeys::SoundOn, 0, "'no'", 0},
      {"a fraction in a flag", StoreKeys::SoundOn, 0, "0.25", 0},
      {"text in a float", StoreKeys::MusicVolume, 1, "'loud'", 0},
      {"a blob in a float", StoreKeys::MusicVolume, 1, "x'00'", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    GameStore::Active().WriteInt(StoreKeys::LevelScore, 2, 900);
    GameStore::Active().WriteFloat(StoreKeys::SoundVolume, 0.75f);
    CloseStore();
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
      const std::string sql = "INSERT OR REPLACE INTO settings (key, kind, value) VALUES ('" + c.key.Name() +
                              "', " + std::to_string(c.kind) + ", " + c.value + ")";
      EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      sqlite3_close(db);
    }
    OpenStore();
    const GameStore reopened = GameStore::Active();
    switch (c.key.type) {
      case Type::Integer:
        EXPECT_EQ(reopened.ReadInt(c.key), c.key.defaultValue);
        reopened.WriteInt(c.key, c.misread);
        EXPECT_EQ(reopened.ReadInt(c.key), c.misread);
        break;
      case Type::Flag:
        EXPECT_EQ(reopened.ReadFlag(c.key), c.key.defaultValue != 0);
        reopened.WriteFlag(c.key, c.misread != 0);
        EXPECT_EQ(reopened.ReadFlag(c.key), c.misread != 0);
        break;
      case Type::Float:
        EXPECT_FLOAT_EQ(reopened.ReadFloat(c.key), c.key.defaultFloat);
        reopened.WriteFloat(c.key, float(c.misread));
        EXPECT_FLOAT_EQ(reopened.ReadFloat(c.key), float(c.misread));
        break;
      default:
        ADD_FAILURE() << "no case for this type";
    }
    EXPECT_EQ(reopened.ReadInt(StoreKeys::LevelScore, 2), 900);
    EXPECT_FLOAT_EQ(reopened.ReadFloat(StoreKeys::SoundVolume), 0.75f);
  }
}

// Reads and writes of the store happen in one file of the game: GameStore.cpp. Anything else that
// called the settings store by key would bypass the list of keys and its encodings.
TEST(StoreKeysSourceTest, NothingButTheGameStoreReadsOrWritesTheSettingsStore) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(VELVORIA_DATA_DIR).parent_path() / "src";
  const std::regex storeCall(
      R"([.>](GetInt|GetFloat|GetString|SetInt|SetFloat|SetString|HasKey|DeleteKey|DeleteAll)\s*\()");
  int files = 0;
  for (const char* folder : {"game", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string relative = fs::relative(entry.path(), src).generic_string();
      if (relative == "game/model/GameStore.cpp") continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number)
        EXPECT_FALSE(std::regex_search(line, storeCall)) << relative << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(files, 50);
}

}  // namespace
}  // namespace velvoria::testing
