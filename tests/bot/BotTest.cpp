// The bot through the real game: every policy's play is the same for the same seed and is replayed move
// for move by the game's scripted player; the soak's checks catch a board broken on purpose and name the
// play that shows it; thresholds come from the plays' scores and are written into a source; the command
// line refuses nonsense.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "BotTool.h"
#include "LevelSource.h"
#include "Runner.h"
#include "Soak.h"
#include "Tune.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelCodec.h"
#include "game/scenes/Scenes.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

namespace fs = std::filesystem;

nlohmann::json BoardOf(GameHarness& game) {
  auto json = DumpActiveScene(game.GetEngine());
  return json ? nlohmann::json::parse(*json) : nlohmann::json();
}

// A small level of six moves in a folder of its own, as the bot's --sources would compile it: substrates
// to clear under random stones, so the policies have a mission to weigh.
class SmallLevel {
 public:
  SmallLevel() {
    char pattern[] = "/tmp/velvoria-bot-test-XXXXXX";
    dir_ = mkdtemp(pattern);
    const std::string source =
        "Level 9\nStar1 50\nStar2 100\nStar3 150\nMoves 6\nMission DESTROY_SUBSTRATE\n"
        "MissionInfo MissionInfoSubstrate substrateCount=3\nMaxNumber 8\nBoard\n"
        "G G G G G G\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? ? ? ? ?\n? ? U1:? U1:? ? ?\n? ? ? U1:? ? ?\n";
    LevelInfo info;
    std::string error;
    EXPECT_TRUE(LevelSource::Parse(source, info, error)) << error;
    auto bytes = LevelCodec::Encode(info);
    std::ofstream out(Path(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.Value().data()), std::streamsize(bytes.Value().size()));
  }
  ~SmallLevel() { fs::remove_all(dir_); }
  std::string Dir() const { return dir_.string(); }
  std::string Path() const { return (dir_ / "Level9.txt").string(); }

 private:
  fs::path dir_;
};

class BotPlayTest : public ::testing::TestWithParam<bot::PolicyKind> {};

TEST_P(BotPlayTest, APlayRepeatsForItsSeedAndTheGameReplaysItMoveForMove) {
  SmallLevel level;
  bot::RunOptions options;
  options.policy.kind = GetParam();
  options.policy.width = 4;
  options.levelsDir = level.Dir();
  const bot::Job job{9, 0, bot::PlaySeed(5, 9, 0)};
  const bot::PlayResult first = bot::PlayOne(job, options);
  ASSERT_TRUE(first.error.empty()) << first.error;
  ASSERT_TRUE(first.ended) << "the play stopped before the level was decided";
  ASSERT_GT(first.movesPlayed, 0);
  const bot::PlayResult again = bot::PlayOne(job, options);
  EXPECT_EQ(again.moves, first.moves) << "the same seed plays the same moves";
  EXPECT_EQ(again.score, first.score);

  // The moves, played by the game's own scripted player on the same level and seed, end the same way:
  // the bot played the real board with the real timing.
  GameHarness game({"--level-file", level.Path(), "--seed", std::to_string(job.seed), "--play", first.moves});
  ASSERT_TRUE(game.Started()) << game.Error();
  ASSERT_TRUE(game.RunUntilQuit());
  const nlohmann::json board = BoardOf(game);
  EXPECT_EQ(board["score"], first.score);
  EXPECT_EQ(board["state"], first.won ? "LEVEL_COMPLETE" : "LEVEL_FAILED");
}

INSTANTIATE_TEST_SUITE_P(Policies, BotPlayTest,
                         ::testing::Values(bot::PolicyKind::RANDOM, bot::PolicyKind::GREEDY,
                                           bot::PolicyKind::LOOKAHEAD, bot::PolicyKind::CASUAL),
                         [](const auto& info) { return std::string(bot::PolicyName(info.param)); });

// A board in the game, settled before its first move, for the soak's checks.
class SoakCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<GameHarness>(std::vector<std::string>{"--level", "8", "--seed", "3"});
    ASSERT_TRUE(game_->Started());
    for (int i = 0; i < 600 && !(Board() && Board()->State() == GameState::IDLE); ++i) game_->Frames(1);
    ASSERT_TRUE(Board() && Board()->State() == GameState::IDLE);
  }
  GameBoard* Board() { return GameBoard::Instance; }
  HexaCell* StoneAt(int x, int y) {
    HexaCell* cell = Board()->CellAt(x, y);
    return cell && cell->Item ? cell : nullptr;
  }
  std::unique_ptr<GameHarness> game_;
};

TEST_F(SoakCheckTest, EachBrokenInvariantIsCaught) {
  struct Breakage {
    const char* name;
    std::function<void()> breakIt;
    std::function<void()> mendIt;
    const char* expected;
  };
  Item* kept = nullptr;
  int keptNumber = 0;
  const std::vector<Breakage> cases = {
      {"a number that is no power of two",
       [&] {
         kept = StoneAt(2, 2)->Item;
         keptNumber = kept->Number();
         kept->SetNumber(3);
       },
       [&] { kept->SetNumber(keptNumber); }, "holds the number 3"},
      {"a number above the level's highest",
       [&] {
         kept = StoneAt(2, 2)->Item;
         keptNumber = kept->Number();
         kept->SetNumber(Board()->LevelInfo().MaxNumber * 4);
       },
       [&] { kept->SetNumber(keptNumber); }, "holds the number"},
      {"one stone in two cells",
       [&] {
         kept = StoneAt(3, 2)->Item;
         StoneAt(3, 2)->Item = StoneAt(2, 2)->Item;
       },
       [&] { Board()->CellAt(3, 2)->Item = kept; }, "a stone lies in two cells"},
      {"an empty cell under a stone that can fall",
       [&] {
         kept = StoneAt(3, 2)->Item;
         Board()->CellAt(3, 2)->Item = nullptr;
       },
       [&] { Board()->CellAt(3, 2)->Item = kept; }, "is empty at rest"},
      {"negative moves", [&] { Board()->SetMoves(-1); }, [&] { Board()->SetMoves(20); },
       "moves are negative"},
  };
  for (const Breakage& c : cases) {
    SCOPED_TRACE(c.name);
    bot::SoakWatch watch;
    watch.AtRest(*Board(), game_->GetWorld(), 0);
    ASSERT_FALSE(watch.Violation()) << *watch.Violation();
    c.breakIt();
    watch.AtRest(*Board(), game_->GetWorld(), 4);
    c.mendIt();
    ASSERT_TRUE(watch.Violation());
    EXPECT_NE(watch.Violation()->find(c.expected), std::string::npos) << *watch.Violation();
    EXPECT_EQ(watch.Violation()->rfind("after move 4: ", 0), 0u) << *watch.Violation();
  }
}

TEST(SoakWatch, TheStateMachineMovesOnlyAlongItsTransitions) {
  struct Change {
    GameState from, to;
    bool legal;
  };
  const Change changes[] = {
      {GameState::IDLE, GameState::DRAG_ITEM, true},
      {GameState::DRAG_ITEM, GameState::MERGING, true},
      {GameState::MERGING, GameState::FILLING, true},
      {GameState::FILLING, GameState::LEVEL_FAILED, true},
      {GameState::LEVEL_FAILED, GameState::IDLE, true},
      {GameState::IDLE, GameState::MERGING, false},
      {GameState::MERGING, GameState::IDLE, false},
      {GameState::LEVEL_COMPLETE, GameState::IDLE, false},
      {GameState::BOOSTER_USE, GameState::DRAG_ITEM, false},
  };
  for (const Change& c : changes) {
    bot::SoakWatch watch;
    watch.OnStateChanged(c.from, c.to);
    EXPECT_EQ(!watch.Violation(), c.legal) << EnumName(c.from) << " -> " << EnumName(c.to);
  }
}

TEST(BotSoak, AViolationStopsTheSoakWithTheCommandThatReplaysIt) {
  std::ostringstream out, err;
  const int status = bot::Run(
      {"soak", "--levels", "6-7", "--runs", "2", "--jobs", "1", "--break-at-move", "3", "--quiet"}, out, err);
  EXPECT_EQ(status, 1);
  const std::string report = out.str();
  EXPECT_NE(report.find("soak: violation on level 6, seed "), std::string::npos) << report;
  EXPECT_NE(report.find("after move 3: the test's broken invariant"), std::string::npos) << report;
  // The replay plays the three moves before the violation on the same level and seed.
  const auto play = report.find("--play \"");
  ASSERT_NE(play, std::string::npos) << report;
  const std::string moves = report.substr(play + 8, report.find('"', play + 8) - play - 8);
  std::istringstream words(moves);
  int count = 0;
  for (std::string w; words >> w;) ++count;
  EXPECT_EQ(count, 3) << moves;
  const auto seedAt = report.find("--seed ");
  ASSERT_NE(seedAt, std::string::npos);
  const std::string seed = report.substr(seedAt + 7, report.find(' ', seedAt + 7) - seedAt - 7);
  GameHarness game({"--level", "6", "--seed", seed, "--play", moves});
  ASSERT_TRUE(game.RunUntilQuit());
  EXPECT_EQ(BoardOf(game)["state"], "IDLE");
}

TEST(BotTune, ThresholdsComeFromThePlaysAndGoIntoTheSource) {
  std::vector<bot::PlayResult> plays;
  for (int i = 1; i <= 10; ++i) {
    bot::PlayResult p;
    p.won = i > 2;  // eight of ten won
    p.winScore = 1000 + 100 * i;
    p.score = 2000 + 300 * i;
    plays.push_back(p);
  }
  const auto t = bot::ThresholdsFrom(plays);
  ASSERT_TRUE(t);
  // Star1: the 20th percentile of the winning scores (1400, 1500, ... 2000: the second, 1400); Star3:
  // the top decile of all final scores (the ninth of ten, 4700); Star2 halfway, in steps of 50.
  EXPECT_EQ(t->star1, 1400);
  EXPECT_EQ(t->star3, 4700);
  EXPECT_EQ(t->star2, 3050);
  EXPECT_FALSE(bot::ThresholdsFrom({plays[0], plays[1]})) << "no winning play, no thresholds";
  // A casual player's scores cap the first star: their 20th percentile (of 900, 1000, ... 1800: 1000).
  std::vector<bot::PlayResult> casual;
  for (int i = 0; i < 10; ++i) {
    bot::PlayResult p;
    p.score = 900 + 100 * i;
    casual.push_back(p);
  }
  const auto capped = bot::ThresholdsFrom(plays, casual);
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->star1, 1000);
  EXPECT_EQ(capped->star3, 4700);

  std::string source =
      "# Level 9: a comment about Star1 1\nLevel 9\nStar1 100\nStar2 200\nStar3 300\nMoves 20\n"
      "Board\n? ?\n";
  ASSERT_TRUE(bot::WriteThresholds(source, *t));
  EXPECT_EQ(source,
            "# Level 9: a comment about Star1 1\nLevel 9\nStar1 1400\nStar2 3050\nStar3 4700\nMoves 20\n"
            "Board\n? ?\n");
  std::string noStars = "Level 9\nMoves 20\n";
  EXPECT_FALSE(bot::WriteThresholds(noStars, *t));
}

TEST(BotTune, TheBudgetComesFromTheMovesEachWonPlayNeeded) {
  // Plays at a budget of 40: won with 30, 25, 20 and 10 moves left (10, 15, 20 and 30 moves needed), or lost.
  std::vector<bot::PlayResult> plays(8);
  const int left[] = {30, 25, 20, 10};
  for (int i = 0; i < 4; ++i) {
    plays[std::size_t(i)].won = true;
    plays[std::size_t(i)].movesLeft = left[i];
  }
  struct Case {
    int low, high;
    double aim;
    int moves;
    double rate;
  };
  const Case cases[] = {
      {10, 60, 0.25, 15, 0.25},   // two of eight won within 15
      {10, 60, 0.30, 20, 0.375},  // a share between plays: the budget that first reaches it
      {10, 60, 0.50, 30, 0.50},
      {10, 60, 0.90, 60, 0.50},   // never reached: the highest budget, with what it wins
      {12, 60, 0.10, 12, 0.125},  // never below the lowest budget
  };
  for (const Case& c : cases) {
    double rate = 0;
    EXPECT_EQ(bot::MovesForAim(plays, 40, c.low, c.high, c.aim, rate), c.moves) << c.aim;
    EXPECT_DOUBLE_EQ(rate, c.rate) << c.aim;
  }
}

TEST(BotTune, TheLeversStayWithinTheSourcesBounds) {
  const std::string source =
      "Level 9\nStar1 100\nStar2 200\nStar3 300\nMoves 20\nMaxNumber 8\nMission COLLECT_NUMBERS\n"
      "MissionInfo MissionInfoCollectNumbers collectNumbers1=4:12 collectNumbers2=8:3 collectNumbers3=0:0\n"
      "Hardness HARD\nBoard\n? ?\n";
  std::string error;
  auto bounds = bot::ReadBounds(source, error);
  ASSERT_TRUE(bounds) << error;
  EXPECT_EQ(bounds->movesLow, 10);
  EXPECT_EQ(bounds->movesHigh, 60);
  EXPECT_EQ(bounds->draft, (std::vector<int>{12, 3, 0})) << "without a Tune line the draft is the source";

  std::string tuned = source;
  ASSERT_TRUE(bot::ScaleCounts(tuned, bounds->draft, 0.5));
  ASSERT_TRUE(bot::SetHeader(tuned, "Moves", 31));
  bot::WriteBounds(tuned, *bounds);
  EXPECT_EQ(
      tuned,
      "Level 9\nStar1 100\nStar2 200\nStar3 300\nMoves 31\nMaxNumber 8\nMission COLLECT_NUMBERS\n"
      "MissionInfo MissionInfoCollectNumbers collectNumbers1=4:6 collectNumbers2=8:2 collectNumbers3=0:0\n"
      "Hardness HARD\nTune moves=10-60 counts=0.5-2 draft=12,3,0\nBoard\n? ?\n")
      << "a count above 0 stays above 0, one of 0 stays 0";
  LevelInfo info;
  EXPECT_TRUE(LevelSource::Parse(tuned, info, error)) << "the level tool reads the Tune line: " << error;
  // Tuned again, the counts scale from the draft the line keeps, not from the tuned ones.
  auto again = bot::ReadBounds(tuned, error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->draft, (std::vector<int>{12, 3, 0}));
  EXPECT_EQ(bot::MissionCounts(tuned), (std::vector<int>{6, 2, 0}));

  for (const char* line :
       {"Tune moves=60-10", "Tune counts=1.5-2", "Tune draft=3,x", "Tune speed=3", "Tune moves=ten-20"}) {
    std::string text = "Level 9\n" + std::string(line) + "\nBoard\n? ?\n";
    EXPECT_FALSE(bot::ReadBounds(text, error)) << line;
    EXPECT_FALSE(error.empty()) << line;
  }
  std::string two = "Level 9\nTune moves=10-20\nTune moves=10-30\nBoard\n? ?\n";
  EXPECT_FALSE(LevelSource::Parse(two, info, error)) << "a second Tune line is refused";
}

TEST(BotCommandLine, NonsenseIsRefusedWithAReason) {
  const std::vector<std::vector<std::string>> bad = {
      {"--runs", "3"},                           // no levels
      {"--levels", "5-2"},                       // a range backwards
      {"--levels", "0"},                         // no level 0
      {"--levels", "1-3", "--runs", "-1"},       // negative runs
      {"--levels", "1-3", "--policy", "smart"},  // no such policy
      {"--levels", "1-3", "--jobs"},             // a value missing
      {"--levels", "1-3", "--bogus"},            // no such option
      {"--levels", "1-3", "--level-file", "x"},  // one level file or a list, not both
      {"soak", "--level-file", "x"},             // a level file is played, not soaked
  };
  for (const auto& args : bad) {
    std::ostringstream out, err;
    EXPECT_EQ(bot::Run(args, out, err), 2) << args.back();
    EXPECT_EQ(err.str().rfind("velvoria-bot: ", 0), 0u) << err.str();
  }
  EXPECT_EQ(bot::ParseLevelList("3,1-2,2"), (std::vector<int>{1, 2, 3}));
}

TEST(BotCommandLine, ALevelFileIsPlayedAsAShippedLevelAndABadOneIsNamed) {
  SmallLevel level;
  std::ostringstream out, err;
  ASSERT_EQ(bot::Run({"play", "--level-file", level.Path(), "--policy", "random", "--runs", "2", "--jobs",
                      "1", "--quiet", "--csv", level.Dir() + "/table.csv"},
                     out, err),
            0)
      << err.str();
  std::ifstream csv(level.Dir() + "/table.csv");
  std::string header, row;
  std::getline(csv, header);
  std::getline(csv, row);
  EXPECT_EQ(row.rfind("9,2,", 0), 0u) << "level 9 (the file's own number), two runs: " << row;

  const std::string damaged = level.Dir() + "/damaged.txt";
  std::ofstream(damaged) << "not a level";
  for (const std::string& file : {damaged, level.Dir() + "/missing.txt"}) {
    std::ostringstream out2, err2;
    EXPECT_EQ(bot::Run({"play", "--level-file", file, "--quiet"}, out2, err2), 1) << file;
    EXPECT_NE(err2.str().find(file), std::string::npos) << err2.str();
  }
}

}  // namespace
}  // namespace velvoria::testing
