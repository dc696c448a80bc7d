// Each of the player's actions killed at every commit its run makes, then the game started again: the keys
// the action writes are all as before it or all as after it, never some of each. A run does one action
// on a saved profile, pressing the buttons a player presses; every commit of the run is a kill point
// (VELVORIA_KILL_AT_COMMIT), so an action that wrote its keys one commit each would show the keys of its
// first commits without those of its last.

#include <map>

#include "KillSupport.h"

namespace velvoria::testing {
namespace {

// The moment every run starts at.
constexpr const char* kNow = "2027-01-04T12:00:00";

struct Action {
  const char* name;
  std::vector<std::pair<std::string, std::string>> saved;  // integer values, or text as 'text'
  std::vector<std::string> args;                           // the run after --headless --profile --now
  std::vector<std::string> keys;                           // the keys the action writes
  std::vector<std::string> setUp = {};                     // a run that makes the saved state, if any
};

// The moment a life was last spent, two minutes before the runs start: two lives left stay two.
constexpr const char* kLifeSpentJustNow = "'639346606800000000";

std::vector<std::pair<std::string, std::string>> StarsOnLevels(int levels) {
  std::vector<std::pair<std::string, std::string>> stars{{"LastOpenLevel", std::to_string(levels + 1)}};
  for (int level = 1; level <= levels; ++level) stars.emplace_back("LevelStars" + std::to_string(level), "3");
  return stars;
}

// A deal of the nine video chests: a power hit, two gold, a life, ten gold and five chests of two or
// three gold.
std::vector<std::pair<std::string, std::string>> VideoChestDeal() {
  const std::vector<std::pair<int, int>> chests = {{4, 1}, {0, 3}, {1, 1}, {0, 10}, {0, 2},
                                                   {0, 3}, {0, 2}, {0, 3}, {0, 2}};
  std::vector<std::pair<std::string, std::string>> deal;
  for (std::size_t i = 0; i < chests.size(); ++i) {
    deal.emplace_back("Reward" + std::to_string(i + 1), std::to_string(chests[i].first));
    deal.emplace_back("RewardCount" + std::to_string(i + 1), std::to_string(chests[i].second));
  }
  return deal;
}

// Two hours before the runs start.
constexpr const char* kTwoHoursBefore = "'639346536000000000";

// Stands in an action's run for the path of the level file the test writes (levelFilePath).
constexpr const char* kLevelFile = "LEVEL_FILE";

template <typename... Lists>
std::vector<std::pair<std::string, std::string>> Joined(Lists... lists) {
  std::vector<std::pair<std::string, std::string>> all;
  (all.insert(all.end(), lists.begin(), lists.end()), ...);
  return all;
}

const std::vector<Action> kActions = {
    {"booster shop 3-pack",
     {{"Gold", "100"}},
     {"--scene", "map", "--play", "press@BagButton press@AddPowerHitButton press@BuyBooster3"},
     {"Gold", "PowerHit"}},
    // The third step of the stars ladder: an hour of unlimited lives, four keys besides the step's own
    // (the quests, open from level 8, show on their own first).
    {"stars reward",
     Joined(StarsOnLevels(34),
            std::vector<std::pair<std::string, std::string>>{{"LastClaimedReward1", "60"}}),
     {"--scene", "map", "--play", "press@WindowQuestsClose press@StarsRewardButton press@StarsClaimButton"},
     {"LastClaimedReward1", "Lifes", "UnlimitedLifes", "UnlimStartTime", "UnlimDuration"}},
    // Today's quest, done: its reward (10 gold) and the emptied slot.
    {"quest claim",
     {{"Gold", "5"},
      {"LastOpenLevel", "9"},
      {"QuestsCounter", "1"},
      {"QuestIndext1", "0"},
      {"ProgressCount1", "120"},
      {"QuestAddedDate", "'639346176000000000"}},
     {"--scene", "map", "--play", "press@QuestClaim1"},
     {"Gold", "QuestIndext1", "ProgressCount1"}},
    {"life shop refill",
     {{"Gold", "100"}, {"Lifes", "2"}, {"LastOpenLevel", "3"}, {"LifeSpendTime", kLifeSpentJustNow}},
     {"--scene", "map", "--play", "press@LifesButton press@RefillButton"},
     {"Gold", "Lifes"}},
    // A power hit in a level kept after its first move: the booster's payment and the board after its
    // hit are one commit, so a kill during the hit leaves the booster owned and the board before it.
    {"in-level power hit",
     {{"PowerHit", "2"}, {"LastOpenLevel", "7"}},
     {"--resume", "yes", "--play", "power@3,3"},
     {"PowerHit", "LevelInProgress"},
     {"--level", "6", "--seed", "7", "--play", "0,1>5,0"}},
    // The second chest of a deal whose first is open, twenty minutes after the first (two hours here):
    // on the desktop a tap opens it. Its gold, its open flag, the wait's start and the reminder's moment.
    {"video chest",
     Joined(VideoChestDeal(),
            std::vector<std::pair<std::string, std::string>>{{"Gold", "5"},
                                                             {"LastOpenLevel", "6"},
                                                             {"RewardOpen1", "1"},
                                                             {"VideoChestShownDateTime", kTwoHoursBefore}}),
     {"--scene", "map", "--play", "press@VideoRewardsButton press@VideoRewardButton2"},
     {"Gold", "Reward2", "RewardCount2", "RewardOpen2", "VideoChestShownDateTime", "RewardsResetDateTime"}},
    // A damaged deal (a chest without its count) with its three chests open, shown when the window opens:
    // the nine chests dealt anew, all closed. Which rewards they hold is drawn afresh each run.
    {"video chests dealt anew",
     Joined(VideoChestDeal(),
            std::vector<std::pair<std::string, std::string>>{{"RewardCount1", "0"},
                                                             {"LastOpenLevel", "6"},
                                                             {"RewardOpen7", "1"},
                                                             {"RewardOpen8", "1"},
                                                             {"RewardOpen9", "1"},
                                                             {"VideoChestShownDateTime", kLifeSpentJustNow}}),
     {"--scene", "map", "--play", "press@VideoRewardsButton"},
     {"RewardOpen1", "RewardOpen2", "RewardOpen3", "RewardOpen4", "RewardOpen5", "RewardOpen6", "RewardOpen7",
      "RewardOpen8", "RewardOpen9"}},
    // A level won by its first and only move (levelFilePath): its score and stars, the next level open,
    // the quests it counts for (levels won, stars, 4s taken; today's quest given already) and the board
    // kept for the move dropped.
    {"won level",
     {{"LastOpenLevel", "9"},
      {"QuestsCounter", "3"},
      {"QuestIndext1", "10"},
      {"QuestIndext2", "11"},
      {"QuestIndext3", "2"},
      {"QuestAddedDate", "'639346176000000000"}},
     {"--level-file", kLevelFile, "--seed", "1", "--play", "3,1>1,1"},
     {"LevelScore9", "LevelStars9", "LastOpenLevel", "LevelInProgress", "ProgressCount1", "ProgressCount2",
      "ProgressCount3"}},
};

// The file kLevelFile stands for while the test runs: one move merges the 2s and then the 4s for 150
// points, past the first star's 100, and it is the level's last move.
std::string levelFilePath;

std::vector<std::string> GameArgs(const Profile& profile, const std::vector<std::string>& args) {
  std::vector<std::string> all{"--headless", "--profile", profile.Dir(), "--now", kNow};
  for (const std::string& arg : args) all.push_back(arg == kLevelFile ? levelFilePath : arg);
  return all;
}

// The saved state of an action: its values, then its set-up run, if any.
void Prepare(const Profile& profile, const Action& action) {
  {
    engine::SettingsStore settings(profile.File());
    for (const auto& [key, value] : action.saved) {
      if (value.front() == '\'')
        settings.SetString(key, value.substr(1));
      else
        settings.SetInt(key, std::stoi(value));
    }
  }
  if (!action.setUp.empty()) {
    ASSERT_EQ(Wait(Spawn(GameArgs(profile, action.setUp))), 0) << "the set-up run";
  }
}

// A profile holding what `from` holds (a store closed by its game, so the file alone).
void CopyProfile(const Profile& from, const Profile& to) {
  fs::copy(from.File(), to.File(), fs::copy_options::overwrite_existing);
}

// The action's keys as the store holds them after the game has started once more.
std::map<std::string, std::string> AfterAStart(const Profile& profile, const Action& action) {
  Wait(Spawn(GameArgs(profile, {"--frames", "3"})));
  RawStore store(profile.File());
  std::map<std::string, std::string> values;
  for (const std::string& key : action.keys) values[key] = store.Value(key);
  return values;
}

std::string Shown(const std::map<std::string, std::string>& values) {
  std::string text;
  for (const auto& [key, value] : values) text += key + "=" + value + " ";
  return text;
}

TEST(ActionKillTest, AKillAtAnyCommitOfAnActionLeavesItsKeysAllBeforeOrAllAfter) {
  const LevelFile wonByItsFirstMove({"X 8 X X", "4 4 X 4", "2 2 X 2"}, 32, 1, false);
  levelFilePath = wonByItsFirstMove.Path();
  for (const Action& action : kActions) {
    SCOPED_TRACE(action.name);
    Profile saved, untouched, whole;
    Prepare(saved, action);
    CopyProfile(saved, untouched);
    CopyProfile(saved, whole);
    const auto before = AfterAStart(untouched, action);
    ASSERT_EQ(Wait(Spawn(GameArgs(whole, action.args))), 0);
    const auto after = AfterAStart(whole, action);
    ASSERT_NE(before, after) << "the action changes nothing: " << Shown(before);
    bool ended = false;
    for (int moment = 1; !ended && moment < 400; ++moment) {
      SCOPED_TRACE("kill at commit " + std::to_string(moment));
      Profile profile;
      CopyProfile(saved, profile);
      const int status = Wait(Spawn(GameArgs(profile, action.args), -1, moment));
      if (WIFEXITED(status)) {
        ended = true;  // the run made fewer commits than this: every one has had its kill
        continue;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
      const auto values = AfterAStart(profile, action);
      EXPECT_TRUE(values == before || values == after)
          << "between: " << Shown(values) << "\nbefore:  " << Shown(before) << "\nafter:   " << Shown(after);
    }
    EXPECT_TRUE(ended) << "the run never ends";
  }
}

}  // namespace
}  // namespace velvoria::testing
