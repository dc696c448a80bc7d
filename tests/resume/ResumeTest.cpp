// A level kept across a crash, through the real game: the board kept at every idle moment after the first
// move, the level resumed from it cell by cell and going on with the same stones to come, the kept board
// dropped when the level ends, the offer at the next start and its two answers, and kept boards that
// cannot be resumed dropped without costing anything.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ResumeSupport.h"
#include "app/CommandLine.h"
#include "game/progress/LevelResume.h"
#include "game/progress/LifesManager.h"
#include "game/scenes/ScriptedInterface.h"
#include "game/ui/GameMenu.h"
#include "game/ui/WindowResumeLevel.h"

namespace velvoria::testing {
namespace {

// Levels with every kind of cell state the capture keeps: substrates and glass (10), chains (15), cells
// that open and close (24), and the numbers mission (6).
struct LevelCase {
  int level;
  const char* what;
};
const LevelCase kLevels[] = {{6, "the numbers mission"},
                             {10, "substrates under glass"},
                             {15, "chains"},
                             {24, "open and closed cells"}};

TEST(ResumeTest, AResumedLevelStandsAsItWasKeptAndGoesOnWithTheSameStonesToCome) {
  for (const LevelCase& c : kLevels) {
    SCOPED_TRACE(c.what);
    const std::string level = std::to_string(c.level);
    // The level left after three moves found on the board (the run ends as a crash would end it).
    Profile profile;
    {
      GameHarness game({"--profile", profile.Dir(), "--level", level, "--seed", "11"});
      ASSERT_TRUE(game.Started());
      ASSERT_EQ(PlayFoundMoves(game, 3).size(), 3u) << "the level should offer moves";
      const auto kept = Kept(profile.File());
      ASSERT_TRUE(kept);
      EXPECT_EQ(DifferenceFrom(BoardOf(game), *kept), "");
    }
    const auto kept = Kept(profile.File());
    ASSERT_TRUE(kept);
    // Resumed, it stands cell by cell as it was kept, with its life still reserved...
    nlohmann::json after;
    int waited = 0;
    {
      GameHarness resumed({"--profile", profile.Dir(), "--resume", "yes"});
      ASSERT_TRUE(resumed.Started());
      for (int i = 0; i < 600 && !(GameBoard::Instance && GameBoard::Instance->IsBuilt()); ++i)
        resumed.Frames(1);
      ASSERT_NE(GameBoard::Instance, nullptr);
      EXPECT_TRUE(GameBoard::Instance->Resumed());
      EXPECT_EQ(GameBoard::Instance->State(), GameState::IDLE);
      EXPECT_FALSE(GameBoard::Instance->FirstMove());
      EXPECT_EQ(DifferenceFrom(BoardOf(resumed), *kept), "");
      ASSERT_NE(LifesManager::Instance, nullptr);
      EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
      EXPECT_TRUE(LifesManager::Instance->NeedRemoveLife());
      // ...and after the level-start banner (an idle wait, in which hints draw on the board's random
      // numbers) three more moves bring the same stones as a run without a break that waited as long.
      while (!resumed.UntilPlayable(1.0 / 60.0) && waited < 60 * 60) ++waited;
      PlayFoundMoves(resumed, 3);
      after = BoardOf(resumed);
    }
    GameHarness whole({"--level", level, "--seed", "11"});
    PlayFoundMoves(whole, 3);
    whole.Frames(waited);
    PlayFoundMoves(whole, 3);
    EXPECT_EQ(DifferenceBetween(after, BoardOf(whole)), "");
  }
}

TEST(ResumeTest, ACrashDuringTheFirstMoveKeepsTheBoardFromBeforeIt) {
  Profile profile;
  nlohmann::json before;
  {
    GameHarness game({"--profile", profile.Dir(), "--level", "6", "--seed", "3"});
    ASSERT_TRUE(RunUntilSettled(game));
    game.Frames(1);
    before = BoardOf(game);
    EXPECT_FALSE(KeptText(profile.File())) << "nothing is at stake before the first move";
    const auto move = FindMove(before);
    ASSERT_TRUE(move);
    int sx, sy, tx, ty;
    ASSERT_EQ(std::sscanf(move->c_str(), "%d,%d>%d,%d", &sx, &sy, &tx, &ty), 4);
    const GameBoard& board = *GameBoard::Instance;
    game.Drag(board.GetCellGlobalPosition(sx, sy),
              board.GetCellGlobalPosition(tx, ty) - board.ItemDragShift(), 8);
    game.Frames(3);  // merging: the run ends here
    ASSERT_EQ(GameBoard::Instance->State(), GameState::MERGING);
  }
  const auto kept = Kept(profile.File());
  ASSERT_TRUE(kept);
  EXPECT_EQ(DifferenceFrom(before, *kept), "");
  EXPECT_EQ(kept->moves, 10);  // level 6's whole budget
  GameHarness game({"--profile", profile.Dir(), "--resume", "yes"});
  game.Frames(2);
  EXPECT_EQ(DifferenceFrom(BoardOf(game), *kept), "");
  EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
}

TEST(ResumeTest, ALevelThatEndsDropsItsKeptBoard) {
  // One move scores past the first star with one move left; the second ends the level, which is won.
  const std::vector<std::string> rows = {"X 8 X X", "4 4 X 4", "2 2 X 2"};
  LevelFile level(rows, 32, 2, false);
  Profile profile;
  {
    GameHarness game(
        {"--profile", profile.Dir(), "--level-file", level.Path(), "--seed", "1", "--play", "3,1>1,1"});
    ASSERT_TRUE(game.RunUntilQuit());
    EXPECT_TRUE(KeptText(profile.File()));
  }
  {
    // The kept board is of a level file, not of a level the game has: it cannot be offered, and it is
    // dropped without a life taken.
    GameHarness game({"--profile", profile.Dir()});
    game.Frames(2);
    EXPECT_FALSE(KeptText(profile.File()));
    EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
    EXPECT_FALSE(LifesManager::Instance->NeedRemoveLife());
  }
  GameHarness game(
      {"--profile", profile.Dir(), "--level-file", level.Path(), "--seed", "1", "--play", "3,1>1,1 3,0>1,0"});
  ASSERT_TRUE(game.RunUntilQuit());
  EXPECT_EQ(BoardOf(game)["state"], "LEVEL_COMPLETE");
  EXPECT_FALSE(KeptText(profile.File()));
  EXPECT_EQ(game.GetEngine().Store().GetInt("LevelScore9", 0), BoardOf(game)["score"].get<int>());
}

TEST(ResumeTest, ALostLevelWhoseLifeIsTakenDropsItsKeptBoard) {
  Profile profile;
  GameHarness game({"--profile", profile.Dir(), "--level", "6", "--seed", "5"});
  PlayFoundMoves(game, 1);
  ASSERT_TRUE(KeptText(profile.File()));
  LifesManager::Instance->OnLevelFailed();  // the game screen, when the level is lost or quit
  EXPECT_FALSE(KeptText(profile.File()));
  EXPECT_EQ(LifesManager::Instance->Lifes(), 4);
}

// The offer over the start screen: a tap on one of its buttons.
void Tap(GameHarness& game, const char* button) {
  std::optional<engine::Vec2> at;
  for (int i = 0; i < 120 && !(at = PressPoint(game.GetWorld(), button)); ++i) game.Frames(1);
  ASSERT_TRUE(at) << button << " cannot be pressed";
  game.TapCanvas(*at);
}

// A profile left in level 6 after two moves.
void LeaveLevelSix(const Profile& profile) {
  GameHarness game({"--profile", profile.Dir(), "--level", "6", "--seed", "7"});
  ASSERT_EQ(PlayFoundMoves(game, 2).size(), 2u);
}

TEST(ResumeTest, TheStartScreenOffersTheLevelAndResumeOpensItWhereItStood) {
  Profile profile;
  LeaveLevelSix(profile);
  const auto kept = Kept(profile.File());
  ASSERT_TRUE(kept);
  GameHarness game({"--profile", profile.Dir()});
  game.Frames(40);
  EXPECT_EQ(BoardOf(game)["windows"], nlohmann::json::array({"WindowResumeLevel"}));
  EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
  Tap(game, WindowResumeLevel::kResumeButton);
  game.Frames(30);
  const nlohmann::json board = BoardOf(game);
  EXPECT_EQ(board["scene"], "game");
  EXPECT_EQ(board["level"], 6);
  EXPECT_EQ(DifferenceFrom(board, *kept), "");
  EXPECT_TRUE(LifesManager::Instance->NeedRemoveLife());
  // It goes on at once: the level's goal, shown when it began, is not shown again.
  EXPECT_TRUE(game.UntilPlayable(0.5)) << "the level-start banner or its dimmer is still up";
  EXPECT_FALSE(GameMenu::Instance->IsLevelStartShowing());
}

TEST(ResumeTest, DecliningTheOfferLeavesTheLevelAndCostsItsLife) {
  Profile profile;
  LeaveLevelSix(profile);
  GameHarness game({"--profile", profile.Dir()});
  game.Frames(40);
  Tap(game, WindowResumeLevel::kNoButton);
  game.Frames(60);
  const nlohmann::json board = BoardOf(game);
  EXPECT_EQ(board["scene"], "start");
  EXPECT_EQ(board["windows"], nlohmann::json::array());
  EXPECT_FALSE(KeptText(profile.File()));
  EXPECT_EQ(LifesManager::Instance->Lifes(), 4);
  EXPECT_FALSE(LifesManager::Instance->NeedRemoveLife());
  // The start screen goes on: its play button is there to be pressed.
  EXPECT_TRUE(PressPoint(game.GetWorld(), "PlayButton"));
}

// Another level started with the offer declined on the command line leaves the kept one, as quitting it
// would: its life is taken.
TEST(ResumeTest, AnotherLevelStartedWithTheOfferDeclinedLeavesTheKeptOne) {
  Profile profile;
  LeaveLevelSix(profile);
  GameHarness game({"--profile", profile.Dir(), "--level", "7", "--seed", "2", "--resume", "no"});
  game.Frames(2);
  EXPECT_EQ(LifesManager::Instance->Lifes(), 4);
  EXPECT_FALSE(KeptText(profile.File()));
  EXPECT_FALSE(GameBoard::Instance->Resumed());
  EXPECT_EQ(BoardOf(game)["level"], 7);
}

// A start past the start screen (the map, a level, the game scene at the saved level, moves to play)
// while a level is kept, with no answer on the command line: the headless run keeps the level exactly as
// it stood, its life still reserved, and names it on stderr; a level asked for over it is not started
// (the run ends as for a level that cannot be opened, saying why); the next start offers it.
TEST(ResumeTest, AStartPastTheStartScreenKeepsTheKeptLevelAndNamesIt) {
  Profile left;
  LeaveLevelSix(left);
  const std::optional<std::string> kept = KeptText(left.File());
  ASSERT_TRUE(kept);
  struct Case {
    std::vector<std::string> args;
    bool opens;  // the scene asked for opens (the map); a level is refused
  };
  const Case cases[] = {
      {{"--scene", "map"}, true},
      {{"--level", "7", "--seed", "2"}, false},
      {{"--level", "6", "--seed", "2"}, false},
      {{"--scene", "game"}, false},
      {{"--play", "0,1>1,1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    Profile profile;
    fs::copy_file(left.File(), profile.File());
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--profile", profile.Dir()});
    ::testing::internal::CaptureStderr();
    {
      GameHarness game(args);
      ASSERT_TRUE(game.Started());
      game.Frames(30);
      EXPECT_EQ(game.GetGame().Unavailable(), !c.opens);
      if (c.opens) {
        EXPECT_EQ(BoardOf(game)["scene"], "map");
      }
      EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
      EXPECT_TRUE(LifesManager::Instance->NeedRemoveLife());
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("velvoria: level 6 was interrupted and is kept as it stood; --resume yes opens it, "
                       "--resume no gives it up\n"),
              std::string::npos)
        << err;
    if (!c.opens) {
      EXPECT_NE(
          err.find("cannot be started while level 6, kept from an interrupted game, waits for an answer"),
          std::string::npos)
          << err;
    }
    EXPECT_EQ(KeptText(profile.File()), kept);
    GameHarness next({"--profile", profile.Dir()});
    next.Frames(40);
    EXPECT_EQ(BoardOf(next)["windows"], nlohmann::json::array({"WindowResumeLevel"}));
  }
}

// Kept boards that cannot be resumed: each is dropped with a line on stderr, offers nothing and costs no
// life; the other saved progress stays.
TEST(ResumeTest, AKeptBoardThatCannotBeResumedIsDroppedAndCostsNothing) {
  Profile source;
  LeaveLevelSix(source);
  const std::string good = *KeptText(source.File());
  const auto edited = [&](const char* key, nlohmann::json value) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(good);
    json[key] = std::move(value);
    return json.dump();
  };
  nlohmann::ordered_json shortCells = nlohmann::ordered_json::parse(good);
  shortCells["cells"].erase(shortCells["cells"].begin());
  nlohmann::ordered_json solidHole = nlohmann::ordered_json::parse(good);
  // A generator of the top row turned into a plain cell: no longer level 6's board.
  const int top = (solidHole["height"].get<int>() - 1) * solidHole["width"].get<int>();
  solidHole["cells"][std::size_t(top)] = {int(CellType::SIMPLE), 0, 1, 0, 4, 0, 0};
  struct Case {
    const char* what;
    std::string text;
    const char* said;  // in the line on stderr
  };
  const Case cases[] = {
      {"garbage", "\x01\x02 not a board at all", "not a board capture"},
      {"another version", edited("version", 2), "another version"},
      {"a level file that changed", edited("levelFingerprint", "0123456789abcdef"), "has changed"},
      {"a level that is gone", edited("level", 9999), "no readable file"},
      {"a cell missing", shortCells.dump(), "its cells"},
      {"a cell of another kind", solidHole.dump(), "another kind"},
      {"a random state of zeros", edited("rand", {0, 0, 0, 0}), "random state"},
      {"negative moves", edited("moves", -3), "damaged"},
      // Near the top of the integer range the next points would overflow the score.
      {"a score past the highest", edited("score", std::numeric_limits<std::int32_t>::max() - 50), "score"},
      {"a text longer than any board writes", edited("note", std::string(BoardState::kMaxTextSize, 'x')),
       "longer than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Profile profile;
    {
      engine::SettingsStore store(profile.File());
      store.SetString("LevelInProgress", c.text);
      store.SetInt("NeedRemoveLife", 1);
      store.SetInt("LevelScore3", 4321);
      store.SetInt("LastOpenLevel", 7);
    }
    ::testing::internal::CaptureStderr();
    GameHarness game({"--profile", profile.Dir()});
    game.Frames(30);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be resumed"), std::string::npos) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(BoardOf(game)["windows"], nlohmann::json::array());
    EXPECT_FALSE(KeptText(profile.File()));
    EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
    EXPECT_FALSE(LifesManager::Instance->NeedRemoveLife());
    EXPECT_EQ(game.GetEngine().Store().GetInt("LevelScore3", 0), 4321);
    EXPECT_EQ(game.GetEngine().Store().GetInt("LastOpenLevel", 0), 7);
  }
}

// A kept board nesting 100,000 arrays deep (in its mission, or under a key the game does not know) was
// once read in full, and its mission copied, recursing as deep: the stack overflowed at every start. Each
// start, the start screen's offer and both answers given on the command line, drops it with its line on
// stderr and gives its life back.
TEST(ResumeTest, AKeptBoardNestedTooDeepIsDroppedAtEveryStart) {
  Profile source;
  LeaveLevelSix(source);
  const std::string good = *KeptText(source.File());
  constexpr std::size_t kDepth = 100'000;
  const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
  // The deep value is spliced into the text: building it as JSON would recurse as deep.
  const auto nested = [&](const std::string& key) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(good);
    json[nlohmann::ordered_json::json_pointer(key)] = "@deep@";
    std::string text = json.dump();
    text.replace(text.find("\"@deep@\""), 8, deep);
    return text;
  };
  struct Start {
    const char* what;
    std::vector<std::string> arguments;
  };
  const Start starts[] = {
      {"the start screen", {}}, {"--resume yes", {"--resume", "yes"}}, {"--resume no", {"--resume", "no"}}};
  for (const char* key : {"/mission/note", "/unknownKey"}) {
    const std::string text = nested(key);
    for (const Start& start : starts) {
      SCOPED_TRACE(std::string(key) + ", " + start.what);
      Profile profile;
      {
        engine::SettingsStore store(profile.File());
        store.SetString("LevelInProgress", text);
        store.SetInt("NeedRemoveLife", 1);
        store.SetInt("LevelScore3", 4321);
      }
      std::vector<std::string> arguments{"--profile", profile.Dir()};
      arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
      ::testing::internal::CaptureStderr();
      GameHarness game(arguments);
      game.Frames(30);
      const std::string said = ::testing::internal::GetCapturedStderr();
      EXPECT_NE(said.find("cannot be resumed (a damaged capture (nested deeper"), std::string::npos) << said;
      EXPECT_EQ(BoardOf(game)["scene"], "start");
      EXPECT_EQ(BoardOf(game)["windows"], nlohmann::json::array());
      EXPECT_FALSE(KeptText(profile.File()));
      EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
      EXPECT_FALSE(LifesManager::Instance->NeedRemoveLife());
      EXPECT_EQ(game.GetEngine().Store().GetInt("LevelScore3", 0), 4321);
    }
  }
}

// A level resumed one point short of the highest score stops there: the points of its next move are
// summed without overflow.
TEST(ResumeTest, PointsPastTheHighestScoreStopAtIt) {
  Profile profile;
  LeaveLevelSix(profile);
  {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(*KeptText(profile.File()));
    json["score"] = BoardState::kMaxScore - 1;
    engine::SettingsStore store(profile.File());
    store.SetString("LevelInProgress", json.dump());
  }
  GameHarness game({"--profile", profile.Dir(), "--resume", "yes"});
  ASSERT_TRUE(RunUntilSettled(game));
  EXPECT_TRUE(GameBoard::Instance->Resumed());
  EXPECT_EQ(GameBoard::Instance->Score(), BoardState::kMaxScore - 1);
  ASSERT_EQ(PlayFoundMoves(game, 1).size(), 1u);
  EXPECT_EQ(GameBoard::Instance->Score(), BoardState::kMaxScore);
  EXPECT_EQ(BoardOf(game)["score"], BoardState::kMaxScore);
  // The board kept after the move reads back with it.
  const auto kept = Kept(profile.File());
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->score, BoardState::kMaxScore);
}

TEST(ResumeTest, TheCommandLineAnswersTheOfferAndSaysWhenThereIsNone) {
  EXPECT_EQ(app::ParseCommandLine({"--resume", "maybe"}).error, "--resume needs yes or no, not 'maybe'");
  EXPECT_NE(app::ParseCommandLine({"--resume", "yes", "--level", "3"}).error.find("--resume yes"),
            std::string::npos);
  EXPECT_EQ(app::ParseCommandLine({"--resume", "no", "--level", "3"}).error, "");
  EXPECT_NE(app::Usage().find("  --resume yes|no"), std::string::npos);
  Profile profile;
  ::testing::internal::CaptureStderr();
  GameHarness game({"--profile", profile.Dir(), "--resume", "yes"});
  game.Frames(2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("no interrupted level"), std::string::npos);
  EXPECT_EQ(BoardOf(game)["scene"], "start");
}

}  // namespace
}  // namespace velvoria::testing
