// The real game killed with SIGKILL at every moment a scripted level can be killed at, as far as its
// store can tell: before each of the run's store commits (VELVORIA_KILL_AT_COMMIT: the process kills
// itself as that commit is about to be made); a kill between two commits leaves the store as a kill at
// the second does. After every kill the store passes SQLite's integrity check, the progress saved before
// the run keeps every value, no life is lost, and the level resumed from the store stands as its last
// idle board, cell by cell. Counting commits, not time, puts each kill at the same point however loaded
// the machine is.

#include <atomic>
#include <thread>

#include "KillSupport.h"

namespace velvoria::testing {
namespace {

// The progress a player had saved before the level: none of it may change.
const std::pair<const char*, int> kSaved[] = {{"LastOpenLevel", 9}, {"LevelScore3", 2345}, {"LevelStars3", 2},
                                              {"LevelScore5", 990}, {"LevelStars5", 1},    {"Gold", 55},
                                              {"PowerHit", 2}};

TEST(KillTest, AKillAtAnyMomentLosesNothingAndTheLevelResumesAsItsLastIdleBoard) {
  constexpr int kWorkers = 2;
  // The script: six moves found on the board of level 6.
  std::vector<std::string> moves;
  {
    GameHarness scout({"--level", "6", "--seed", "21"});
    moves = PlayFoundMoves(scout, 6);
  }
  ASSERT_GE(moves.size(), 4u);
  const std::string script = Join(moves);
  Profile saved;
  {
    engine::SettingsStore store(saved.File());
    for (const auto& [key, value] : kSaved) store.SetInt(key, value);
  }
  const auto run = [&](const Profile& profile) {
    return std::vector<std::string>{"--headless", "--profile", profile.Dir(), "--level", "6",
                                    "--seed",     "21",        "--play",      script};
  };
  const auto prepare = [&](const Profile& profile) {
    fs::copy(saved.File(), profile.File(), fs::copy_options::overwrite_existing);
  };
  {
    Profile whole;
    prepare(whole);
    ASSERT_EQ(Wait(Spawn(run(whole))), 0);
    ASSERT_TRUE(KeptText(whole.File()));
  }
  // Kills at commits 1, 2, 3, ... (a worker takes the next), until a run ends before its commit: every
  // commit of the run has had its kill then.
  std::atomic<int> next{0}, resumed{0}, killed{0};
  std::atomic<bool> runEnded{false};
  const auto worker = [&] {
    for (int moment; !runEnded && (moment = ++next) < (1 << 12);) {
      SCOPED_TRACE("kill at commit " + std::to_string(moment));
      Profile profile;
      prepare(profile);
      const pid_t pid = Spawn(run(profile), -1, moment);
      ASSERT_GT(pid, 0);
      const int status = Wait(pid);
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        runEnded = true;  // the run made fewer commits than this
        continue;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
          << "the run ended with status " << status;
      ++killed;

      std::optional<std::string> kept;
      {
        RawStore store(profile.File());
        EXPECT_EQ(store.One("PRAGMA integrity_check"), "ok");
        for (const auto& [key, value] : kSaved) EXPECT_EQ(store.Value(key), std::to_string(value)) << key;
        // A kill never takes a life: the lives are the fresh five, the level's one at most reserved.
        const std::string lives = store.Value("Lifes");
        EXPECT_TRUE(lives == "(none)" || lives == "5") << lives;
        if (const std::string text = store.Value("LevelInProgress"); text != "(none)") kept = text;
      }
      if (!kept) continue;
      std::string error;
      const auto snapshot = BoardState::FromText(*kept, error);
      ASSERT_TRUE(snapshot) << error;
      // The level resumed from the store is the last idle board, with its life still reserved.
      const std::string out = Output(
          {"--headless", "--profile", profile.Dir(), "--resume", "yes", "--frames", "3", "--dump-json"});
      const auto board = nlohmann::json::parse(out, nullptr, false);
      ASSERT_FALSE(board.is_discarded()) << out;
      EXPECT_EQ(board["scene"], "game");
      EXPECT_EQ(DifferenceFrom(board, *snapshot), "");
      EXPECT_EQ(board["lives"], 5);
      RawStore after(profile.File());
      EXPECT_EQ(after.Value("NeedRemoveLife"), "1");
      ++resumed;
    }
  };
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) workers.emplace_back(worker);
  for (std::thread& t : workers) t.join();
  EXPECT_TRUE(runEnded) << "the run never ends";
  // Most commits come after the first move, so many kills leave a level to resume.
  EXPECT_GE(resumed.load(), killed / 2) << "of " << killed << " kills";
  std::printf("%d of %d kills left a level to resume\n", resumed.load(), killed.load());
}

}  // namespace
}  // namespace velvoria::testing
