// The board's door to progress: the first move pays the picked start boosters that the level does not
// lock and reserves a life; a won level settles the life and stores its result (best score and stars
// only when beaten, the next level only after the newest one), with the quest counts it reports.

#include "game/progress/LevelProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "ProgressTestSupport.h"
#include "engine/core/World.h"

namespace velvoria::testing {
namespace {

// Runs the progress code against the fixture's store, with a world and a standing clock behind the
// lives manager. SetUp links the world to the store and collects the reported quest counts in a
// list; the tests then drive progress_ and read the outcome back through the static getters, the
// raw store keys and that list. A lives manager exists only after StartLives, so a test chooses
// whether the code under test finds one.
class LevelProgressTest : public StoreFixture {
 protected:
  void SetUp() override {
    // The base goes first because the next line hands its store to the world.
    StoreFixture::SetUp();
    world_.GetServices().store = &Store();
    progress_.addQuestCount = [this](QuestType type, int count) { quests_.emplace_back(type, count); };
  }
  void TearDown() override {
    // The lives manager moves itself under the persistent root, so clearing the scene root alone
    // would leave it alive. Both roots go while the store and clock_ still exist; members are
    // destroyed in reverse order, so clock_ would otherwise go before world_.
    lives_ = nullptr;
    world_.ResetPersistentRoot();
    world_.ResetSceneRoot();
    StoreFixture::TearDown();
  }
  // Call it at most once per test: a second manager destroys itself while the first stays the
  // instance, and lives_ would then point to the wrong one.
  LifesManager& StartLives() {
    lives_ = &world_.SceneRoot().AddChild<LifesManager>(&clock_);
    return *lives_;
  }
  // Level 4 with stars at 1000, 2000 and 3000 points; only the booster locks vary.
  static LevelInfo Level(bool lineLocked, bool crossLocked, bool colorLocked) {
    LevelInfo level;
    level.Level = 4;
    level.Star1 = 1000;
    level.Star2 = 2000;
    level.Star3 = 3000;
    level.BombLineLocked = lineLocked;
    level.CrossLocked = crossLocked;
    level.ColorBombLocked = colorLocked;
    return level;
  }

  engine::World world_;
  // Nothing here moves this clock or steps the world, so no life comes back during a test and the
  // counts stay exact.
  engine::FixedClock clock_{testing::At(2024, 6, 15, 9)};
  // Owned by the world; null until StartLives.
  LifesManager* lives_ = nullptr;
  LevelProgress progress_;
  // Kept in the order reported, which the comparison with the expected list also checks.
  std::vector<std::pair<QuestType, int>> quests_;
};

TEST_F(LevelProgressTest, TheFirstMovePaysThePickedUnlockedStartBoostersAndReservesALife) {
  struct Case {
    // All four arrays share this order of boosters.
    bool picked[3];  // line destroyers, cross destroyer, colour bomb
    bool locked[3];
    int owned[3];
    int left[3];
    const char* why;
  };
  const Case cases[] = {
      {{false, false, false}, {false, false, false}, {2, 2, 2}, {2, 2, 2}, "nothing picked, nothing paid"},
      {{true, true, true}, {false, false, false}, {2, 1, 3}, {1, 0, 2}, "each picked booster costs one"},
      {{true, false, true}, {false, false, false}, {2, 2, 2}, {1, 2, 1}, "only the picked ones"},
      {{true, true, true}, {true, false, true}, {2, 2, 2}, {2, 1, 2}, "a locked booster is not spent"},
      {{true, true, true}, {true, true, true}, {5, 5, 5}, {5, 5, 5}, "all locked"},
      {{true, true, false}, {false, false, false}, {0, 1, 0}, {0, 0, 0}, "none owned: none goes below 0"},
  };
  StartLives();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    PlayerDataManager::SetLineDestroyers(c.owned[0]);
    PlayerDataManager::SetCrossDestroyer(c.owned[1]);
    PlayerDataManager::SetColorBomb(c.owned[2]);
    LevelOptions::LineDestroyerBooster = c.picked[0];
    LevelOptions::CrossDestroyerBooster = c.picked[1];
    LevelOptions::ColorBombBooster = c.picked[2];
    // One manager serves all rows, so the reservation of the row before is cleared; otherwise the
    // check below could pass without a new one.
    lives_->SetNeedRemoveLife(false);
    progress_.PayForLevelStart(Level(c.locked[0], c.locked[1], c.locked[2]));
    EXPECT_EQ(PlayerDataManager::LineDestroyers(), c.left[0]);
    EXPECT_EQ(PlayerDataManager::CrossDestroyer(), c.left[1]);
    EXPECT_EQ(PlayerDataManager::ColorBomb(), c.left[2]);
    // The fallback of -1 matches no expected count, so a key that was never written fails.
    EXPECT_EQ(Store().GetInt("LineDestroyers", -1), c.left[0]);
    EXPECT_TRUE(lives_->NeedRemoveLife());  // the life is reserved, not yet taken
    EXPECT_EQ(lives_->Lifes(), 5);
  }
}

TEST_F(LevelProgressTest, AWonLevelDropsTheReservedLife) {
  StartLives();
  progress_.PayForLevelStart(Level(false, false, false));
  progress_.OnLevelComplete();
  EXPECT_FALSE(lives_->NeedRemoveLife());
  EXPECT_EQ(lives_->Lifes(), 5);
  // Expects a written 0: a missing key would read as -1.
  EXPECT_EQ(Store().GetInt("NeedRemoveLife", -1), 0);
}

TEST_F(LevelProgressTest, WithoutALivesManagerTheBoostersArePaidAndNothingBreaks) {
  PlayerDataManager::SetColorBomb(1);
  LevelOptions::ColorBombBooster = true;
  progress_.PayForLevelStart(Level(false, false, false));
  progress_.OnLevelComplete();
  EXPECT_EQ(PlayerDataManager::ColorBomb(), 0);
  // With no manager to ask and no lives stored, the answer is the full five.
  EXPECT_EQ(LevelProgress::Lives(), 5);
}

TEST_F(LevelProgressTest, TheStarsOfAScoreFollowTheLevelsThresholds) {
  const LevelInfo level = Level(false, false, false);
  // Pairs sit on each side of a threshold: 1999 still gives one star, 2000 gives two.
  const std::pair<int, int> cases[] = {{1000, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, 3}, {99999, 3}};
  for (const auto& [score, stars] : cases)
    EXPECT_EQ(LevelProgress::StarsOfScore(level, score), stars) << score;
}

TEST_F(LevelProgressTest, AResultIsStoredOnlyWhereItBeatsWhatIsStored) {
  using Q = QuestType;
  struct Case {
    const char* why;
    // The newest level is the one where level equals lastOpen: 4 with 4 opens 5, while 4 with 6 is
    // a replay and leaves 6.
    int lastOpen, storedScore, storedStars;  // before
    int level, score, stars;                 // the result
    int bestScore, bestStars, lastOpenAfter;
    // Stars are reported as the rise over the stored ones: 3 over 1 gives 2. Completed levels and
    // score points are reported only for the newest level.
    std::vector<std::pair<QuestType, int>> quests;
    bool afterNewLevel;
  };
  const Case cases[] = {
      {"the newest level beaten for the first time",
       4,
       0,
       0,
       4,
       1500,
       1,
       1500,
       1,
       5,
       {{Q::GetStars, 1}, {Q::CompleteLevels, 1}, {Q::GetScorePoints, 1500}},
       true},
      {"a first win with 0 points still unlocks the next and stores its star",
       4,
       0,
       0,
       4,
       0,
       1,
       0,
       1,
       5,
       {{Q::GetStars, 1}, {Q::CompleteLevels, 1}, {Q::GetScorePoints, 0}},
       true},
      {"an earlier level replayed with a lower score stores nothing",
       6,
       2500,
       2,
       4,
       1800,
       1,
       2500,
       2,
       6,
       {},
       false},
      {"an equal score stores nothing", 6, 2500, 2, 4, 2500, 2, 2500, 2, 6, {}, false},
      {"a higher score below the next threshold keeps the stars",
       6,
       2100,
       2,
       4,
       2900,
       2,
       2900,
       2,
       6,
       {},
       false},
      {"a higher score reaching three stars adds the rise",
       6,
       1200,
       1,
       4,
       3100,
       3,
       3100,
       3,
       6,
       {{Q::GetStars, 2}},
       false},
      {"the newest level won with two stars",
       4,
       0,
       0,
       4,
       2200,
       2,
       2200,
       2,
       5,
       {{Q::GetStars, 2}, {Q::CompleteLevels, 1}, {Q::GetScorePoints, 2200}},
       true},
      {"stars never go down even with a better score", 6, 3000, 3, 4, 3500, 2, 3500, 3, 6, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Rows share the store and the static state, so all of it is cleared. Without this, the flag
    // set by the first two rows would still be true in the third, which expects false.
    Store().DeleteAll();
    PlayerDataManager::Reset();
    MapSceneOptions::Reset();
    quests_.clear();
    PlayerDataManager::SetLastOpenLevel(c.lastOpen);
    // Zeros are not written, so such a row starts like a level never played.
    if (c.storedScore) PlayerDataManager::SetLevelScore(c.level, c.storedScore);
    if (c.storedStars) PlayerDataManager::SetLevelStars(c.level, c.storedStars);
    // The stars are passed in, not worked out from the score, which lets the last row pair 3500
    // points with two stars.
    progress_.StoreResult(c.level, c.score, c.stars);
    EXPECT_EQ(LevelProgress::LevelScore(c.level), c.bestScore);
    EXPECT_EQ(LevelProgress::LevelStars(c.level), c.bestStars);
    EXPECT_EQ(LevelProgress::LastOpenLevel(), c.lastOpenAfter);
    EXPECT_EQ(Store().GetInt("LastOpenLevel", 1), c.lastOpenAfter);
    EXPECT_EQ(quests_, c.quests);
    EXPECT_EQ(MapSceneOptions::AfterNewLevelComplete, c.afterNewLevel);
  }
}

// Without quests yet, the counts are dropped and the result is stored all the same.
TEST_F(LevelProgressTest, WithoutQuestsTheResultIsStoredAllTheSame) {
  // Its addQuestCount is left unset, unlike that of progress_. Level 1 is the newest in an empty
  // store, so winning it opens level 2.
  LevelProgress bare;
  bare.StoreResult(1, 1200, 1);
  EXPECT_EQ(LevelProgress::LevelScore(1), 1200);
  EXPECT_EQ(LevelProgress::LastOpenLevel(), 2);
}

TEST_F(LevelProgressTest, TheBoardReadsTheStoredProgressForItsJson) {
  PlayerDataManager::SetLastOpenLevel(3);
  PlayerDataManager::SetLevelScore(2, 450);
  PlayerDataManager::SetLevelStars(2, 1);
  StartLives().SetLifes(4);
  const LevelProgress::Snapshot read = LevelProgress::Read(2);
  EXPECT_EQ(read.lastOpenLevel, 3);
  EXPECT_EQ(read.levelScore, 450);
  EXPECT_EQ(read.levelStars, 1);
  EXPECT_EQ(read.lives, 4);
  // The text has no enclosing braces, so a caller can put it inside a larger object.
  EXPECT_EQ(LevelProgress::JsonFields(2),
            R"("lastOpenLevel": 3, "levelScore": 450, "levelStars": 1, "lives": 4)");
  // Level 9 has nothing stored: its score and stars read 0, while the last open level and the
  // lives do not depend on the level asked for.
  EXPECT_EQ(LevelProgress::JsonFields(9),
            R"("lastOpenLevel": 3, "levelScore": 0, "levelStars": 0, "lives": 4)");
}

}  // namespace
}  // namespace velvoria::testing
