// The game screen in the running game, as a player meets it: level 1's tutorial (a note dismissed by a
// tap, then a demonstration that refuses every other drag and takes its own, with its finger and
// masks), the booster bar (plus badges and the shop asked for with none owned, the active look while
// a booster is in use, presses ignored while a tutorial message shows), and the top panel's counters
// following the level (moves, score and its stars, the banner before the first move), and the screen
// mirrored in a language written right to left.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/UiNode.h"
#include "game/board/GameBoard.h"
#include "game/progress/PlayerDataManager.h"
#include "game/services/Localisation.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/BoostersUI.h"
#include "game/ui/GameMenu.h"
#include "game/ui/MissionsUI.h"
#include "game/ui/ScoreUI.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

using testing::GameHarness;

void Tap(GameHarness& game, engine::Vec2 at) {
  game.Press(at);
  game.Frames(1);
  game.Release(at);
  game.Frames(1);
}

engine::Vec2 Cell(int x, int y) {
  return GameBoard::Instance->GetCellGlobalPosition(x, y);
}

// A drag of the stone on (fx, fy) so that it lies over (tx, ty) when let go.
void DragStone(GameHarness& game, int fx, int fy, int tx, int ty) {
  game.Drag(Cell(fx, fy), Cell(tx, ty) - GameBoard::Instance->ItemDragShift());
}

TEST(GameScreenTest, LevelOnesTutorialTakesOnlyItsDemonstratedDrag) {
  GameHarness game({"--level", "1", "--seed", "3"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = *GameBoard::Instance;
  ASSERT_TRUE(TutorialManager::IsMessageActive()) << "the first note shows once the banner has gone";
  EXPECT_TRUE(TutorialManager::IsCurrentMessageSkipable());
  EXPECT_EQ(TutorialManager::Instance->activeCellMasks.size(), 3u);

  // A tap dismisses the note; the next message demonstrates (4,2) onto (1,2) with the finger.
  Tap(game, Cell(0, 0));
  ASSERT_TRUE(TutorialManager::IsMessageActive());
  EXPECT_FALSE(TutorialManager::IsCurrentMessageSkipable());
  ASSERT_NE(TutorialManager::Instance->fingerPointer, nullptr);
  EXPECT_TRUE(TutorialManager::Instance->fingerPointer->ActiveSelf());
  game.Seconds(0.3);
  EXPECT_GT(TutorialManager::Instance->fingerPointer->WorldPosition().x, Cell(1, 2).x)
      << "the finger travels from the start cell towards the end cell";

  // Another stone cannot be picked up; the right stone dropped elsewhere flies back.
  DragStone(game, 2, 2, 1, 2);
  game.Seconds(0.5);
  EXPECT_EQ(board.Moves(), 20);
  DragStone(game, 4, 2, 0, 3);
  game.Seconds(0.5);
  EXPECT_EQ(board.Moves(), 20) << "a drop away from the end cell fails the move";
  EXPECT_TRUE(TutorialManager::IsMessageActive());

  DragStone(game, 4, 2, 1, 2);
  EXPECT_EQ(board.State(), GameState::MERGING) << "the demonstrated drag is taken";
  EXPECT_FALSE(TutorialManager::IsMessageActive());
  EXPECT_TRUE(TutorialManager::Instance->activeCellMasks.empty());
  ASSERT_TRUE(game.UntilPlayable());
  EXPECT_EQ(board.Moves(), 19);
  EXPECT_TRUE(TutorialManager::IsMessageActive()) << "the second move's note waits";
}

TEST(GameScreenTest, ALevelWithoutAScriptShowsNoTutorial) {
  GameHarness game({"--level", "6", "--seed", "3"});
  ASSERT_TRUE(game.UntilPlayable());
  EXPECT_FALSE(TutorialManager::IsInitialized());
  EXPECT_FALSE(TutorialManager::IsMessageActive());
}

BoostersUI* Bar(GameHarness& game) {
  return dynamic_cast<BoostersUI*>(game.Find("BoostersUI"));
}

TEST(GameScreenTest, TheBoosterBarShowsCountsStartsBoostersAndWaitsAfterOne) {
  GameHarness game({"--level", "6", "--seed", "3"});
  game.Frames(1);
  PlayerDataManager::SetReplace(0);
  PlayerDataManager::SetPowerHit(2);
  ASSERT_TRUE(game.UntilPlayable());
  BoostersUI* bar = Bar(game);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->replaceCountImage->sprite, bar->plusBoosterSpr);
  EXPECT_EQ(bar->replaceCount->text, "");
  EXPECT_EQ(bar->powerCountImage->sprite, bar->countBoosterSpr);
  EXPECT_EQ(bar->powerHitCount->text, "2");

  // With none owned, the press asks for the shop (not made yet: skipped) and the board stays idle.
  bar->OnButtonReplace();
  EXPECT_EQ(GameBoard::Instance->State(), GameState::IDLE);

  // A booster owned starts on the board; its button looks active until the booster ends.
  bar->OnButtonPowerHit();
  game.Frames(1);
  EXPECT_EQ(GameBoard::Instance->State(), GameState::BOOSTER_USE);
  EXPECT_TRUE(bar->powerHitButton->IsActiveState());
  EXPECT_FALSE(bar->boostersInteractable);
  // A touch beside the board cancels it.
  Tap(game, {0.0f, -20.0f});
  game.Frames(2);
  EXPECT_EQ(GameBoard::Instance->State(), GameState::IDLE);
  EXPECT_FALSE(bar->powerHitButton->IsActiveState());
  bar->OnButtonPowerHit();
  EXPECT_EQ(GameBoard::Instance->State(), GameState::IDLE) << "ignored for 0.4 s after a booster ends";
  game.Seconds(0.5);
  bar->OnButtonPowerHit();
  game.Frames(1);
  EXPECT_EQ(GameBoard::Instance->State(), GameState::BOOSTER_USE);

  // Buying in a shop updates the badge at once.
  PlayerDataManager::SetReplace(3);
  EXPECT_EQ(bar->replaceCount->text, "3");
}

engine::Vec2 CentreOf(const engine::UiNode& widget) {
  return widget.CanvasRect().Centre();
}

// A level with boosters to spend, playable; the board's state is then read after each press.
struct BoosterLevel {
  GameHarness game{{"--level", "6", "--seed", "3"}};
  BoostersUI* bar = nullptr;
  BoosterLevel() {
    game.Frames(1);
    for (BoosterType type : {BoosterType::POWER_HIT, BoosterType::REPLACE, BoosterType::DESTROY_ONE_TYPE,
                             BoosterType::MERGE_ONE_TYPE})
      PlayerDataManager::SetBoosterCount(type, 2);
    EXPECT_TRUE(game.UntilPlayable());
    bar = Bar(game);
    EXPECT_NE(bar, nullptr);
  }
  GameState State() const { return GameBoard::Instance->State(); }
  // Selects the booster as a player would, with a tap on its button, and lets its press play out.
  void Select(BoosterType type) {
    game.TapCanvas(CentreOf(*bar->ButtonOf(type)));
    game.Seconds(0.3);
  }
};

// While a booster waits for its cell, a press anywhere on the bars leaves it at no cost, and that press
// is spent on leaving it: its click when the finger lifts, however late, starts no booster.
TEST(GameScreenTest, APressOnTheBarsLeavesASelectedBoosterAndStartsNothingElse) {
  struct Case {
    const char* what;
    BoosterType selected;
    std::function<engine::Vec2(GameHarness&, BoostersUI&)> where;
    double hold;  // seconds between the press and the release
  };
  const auto button = [](BoosterType type) {
    return [type](GameHarness&, BoostersUI& bar) { return CentreOf(*bar.ButtonOf(type)); };
  };
  const auto named = [](const char* name) {
    return [name](GameHarness& game, BoostersUI&) {
      return CentreOf(*dynamic_cast<engine::UiNode*>(game.Find(name)));
    };
  };
  const Case cases[] = {
      {"its own button, a quick tap", BoosterType::POWER_HIT, button(BoosterType::POWER_HIT), 0.02},
      {"its own button, held past the bar's wait", BoosterType::MERGE_ONE_TYPE,
       button(BoosterType::MERGE_ONE_TYPE), 0.6},
      {"another booster's button", BoosterType::REPLACE, button(BoosterType::DESTROY_ONE_TYPE), 0.6},
      {"the bar beside the buttons", BoosterType::DESTROY_ONE_TYPE,
       [](GameHarness&, BoostersUI& bar) {
         return CentreOf(*bar.powerHitButton) - engine::Vec2{150.0f, 0.0f};
       },
       0.02},
      {"the top panel's moves counter", BoosterType::POWER_HIT, named("MovesUI"), 0.02},
  };
  for (const Case& c : cases) {
    BoosterLevel level;
    level.Select(c.selected);
    ASSERT_EQ(level.State(), GameState::BOOSTER_USE) << c.what;
    ASSERT_TRUE(level.bar->ButtonOf(c.selected)->IsActiveState()) << c.what;
    const int moves = GameBoard::Instance->Moves();

    const engine::Vec2 at = c.where(level.game, *level.bar);
    level.game.PressCanvas(at);
    level.game.Frames(1);
    // (A replace left passes through a filling pass, as a tap beside the board leaves it.)
    EXPECT_NE(level.State(), GameState::BOOSTER_USE) << c.what << ": the press itself leaves the booster";
    EXPECT_FALSE(level.bar->ButtonOf(c.selected)->IsActiveState()) << c.what;
    EXPECT_FALSE(level.bar->cancelHint->ActiveSelf()) << c.what;
    level.game.Seconds(c.hold);
    level.game.ReleaseCanvas(at);
    level.game.Seconds(1.0);
    EXPECT_EQ(level.State(), GameState::IDLE) << c.what << ": the release starts no booster";
    EXPECT_EQ(PlayerDataManager::GetBoosterCount(c.selected), 2) << c.what << ": leaving costs nothing";
    EXPECT_EQ(GameBoard::Instance->Moves(), moves) << c.what;

    // The bar takes the next tap as a press again.
    level.Select(BoosterType::MERGE_ONE_TYPE);
    EXPECT_EQ(level.State(), GameState::BOOSTER_USE) << c.what;
  }
}

// A window open over the board keeps its presses: the pause window (the back key opens it while a
// booster waits) takes taps without touching the booster, which still waits once the window is shut.
TEST(GameScreenTest, PressesOnAnOpenWindowLeaveTheSelectedBoosterAlone) {
  BoosterLevel level;
  level.Select(BoosterType::POWER_HIT);
  ASSERT_EQ(level.State(), GameState::BOOSTER_USE);
  level.game.Back();
  level.game.Seconds(1.0);
  ASSERT_TRUE(GameMenu::Instance->InterfaceBusy());
  level.game.TapCanvas({0.0f, 0.0f});                          // on the pause window
  level.game.TapCanvas(CentreOf(*level.bar->powerHitButton));  // the bar under the window's dimmer
  level.game.Seconds(0.5);
  EXPECT_EQ(level.State(), GameState::BOOSTER_USE);
  level.game.Back();
  level.game.Seconds(1.0);
  ASSERT_FALSE(GameMenu::Instance->InterfaceBusy());
  EXPECT_EQ(level.State(), GameState::BOOSTER_USE);
  EXPECT_TRUE(level.bar->powerHitButton->IsActiveState());
}

// The booster in use says how to leave it: a cancel mark in place of its count, and the hint over it
// whose tail points at its button (the hint's plate keeps clear of the info button and the screen's
// edge), in the player's language.
TEST(GameScreenTest, TheSelectedBoosterShowsHowToLeaveIt) {
  BoosterLevel level;
  for (BoosterType type : {BoosterType::POWER_HIT, BoosterType::MERGE_ONE_TYPE}) {
    BoosterButton& button = *level.bar->ButtonOf(type);
    EXPECT_FALSE(button.cancelMark->ActiveSelf());
    EXPECT_FALSE(level.bar->cancelHint->ActiveSelf());
    level.Select(type);
    ASSERT_EQ(level.State(), GameState::BOOSTER_USE);
    EXPECT_TRUE(button.cancelMark->ActiveInHierarchy()) << EnumName(type);
    EXPECT_FALSE(button.countImage->ActiveSelf()) << EnumName(type);
    ASSERT_TRUE(level.bar->cancelHint->ActiveInHierarchy()) << EnumName(type);
    EXPECT_EQ(level.bar->cancelHintText->text, Localisation::GetString("BoosterCancelHint"));
    EXPECT_NE(level.bar->cancelHintText->text, "Unknown string");
    const engine::Rect hint = level.bar->cancelHint->CanvasRect();
    const engine::Rect slot = button.CanvasRect();
    const engine::Rect info =
        dynamic_cast<engine::UiNode*>(level.game.Find("BoosterInfoButton"))->CanvasRect();
    auto* tail = dynamic_cast<engine::UiNode*>(level.bar->cancelHint->Find("Tail"));
    ASSERT_NE(tail, nullptr);
    EXPECT_NEAR(tail->CanvasRect().Centre().x, slot.Centre().x, 0.5f) << EnumName(type);
    EXPECT_GT(hint.min.y, slot.max.y) << EnumName(type) << ": over the slot, not on it";
    EXPECT_LT(hint.max.x, info.min.x) << EnumName(type);
    EXPECT_GT(hint.min.x, -540.0f) << EnumName(type);
    // A tap beside the board leaves it; the count is back.
    level.game.Press({0.0f, -20.0f});
    level.game.Frames(1);
    level.game.Release({0.0f, -20.0f});
    level.game.Seconds(0.6);
    EXPECT_EQ(level.State(), GameState::IDLE);
    EXPECT_FALSE(button.cancelMark->ActiveSelf());
    EXPECT_TRUE(button.countImage->ActiveSelf());
    EXPECT_FALSE(level.bar->cancelHint->ActiveSelf());
  }
}

TEST(GameScreenTest, BoosterButtonsWaitWhileATutorialMessageShows) {
  GameHarness game({"--level", "1", "--seed", "3"});
  game.Frames(1);
  PlayerDataManager::SetPowerHit(2);
  ASSERT_TRUE(game.UntilPlayable());
  ASSERT_TRUE(TutorialManager::IsMessageActive());
  Bar(game)->OnButtonPowerHit();
  game.Frames(1);
  EXPECT_EQ(GameBoard::Instance->State(), GameState::IDLE);
}

// In Arabic the top panel and the booster bar stand mirrored across the screen's centre (pause on the
// right, the goals on the left, the boosters the other way round) and the score bar fills from the right;
// in English they stand where they always did. The board does not mirror.
TEST(GameScreenTest, ArabicMirrorsThePanelsAndEnglishKeepsThem) {
  const char* names[] = {"PauseButton",        "MovesUI",           "ScoreUI",
                         "MissionsPlate",      "PowerHitButton",    "ReplaceButton",
                         "MergeOneTypeButton", "BoosterInfoButton", "Fill"};
  struct Shot {
    std::vector<engine::Rect> rects;
    engine::Vec2 cell;
  };
  auto shoot = [&names](const char* language) {
    Localisation::Reset();
    Localisation::SetLanguageSource([language] { return std::string(language); });
    GameHarness game({"--level", "6", "--seed", "7"});
    game.GetEngine().SetFramesDrawn(false);
    game.Frames(2);
    Shot shot;
    auto* score = dynamic_cast<ScoreUI*>(game.Find("ScoreUI"));
    if (score) score->fillTransform->SetLocalScale({0.5f, 1.0f});  // half the first star's way
    game.Frames(1);
    for (const char* name : names) {
      auto* widget = dynamic_cast<engine::UiNode*>(game.Find(name));
      EXPECT_NE(widget, nullptr) << name;
      shot.rects.push_back(widget ? widget->CanvasRect() : engine::Rect{});
    }
    shot.cell = Cell(0, 0);
    Localisation::Reset();
    return shot;
  };
  const Shot english = shoot("English");
  const Shot arabic = shoot("Arabic");
  // Left to right in English: pause, moves, score, goals; the fill starts at the bar's left end.
  EXPECT_LT(english.rects[0].max.x, english.rects[1].min.x);
  EXPECT_LT(english.rects[1].max.x, english.rects[2].min.x);
  EXPECT_LT(english.rects[2].max.x, english.rects[3].min.x);
  EXPECT_LT(english.rects[4].max.x, english.rects[5].min.x);
  EXPECT_LT(english.rects[8].Centre().x, english.rects[2].Centre().x) << "a half-full bar in its left half";
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const engine::Rect& e = english.rects[i];
    const engine::Rect& a = arabic.rects[i];
    EXPECT_NEAR(a.min.x, -e.max.x, 0.05f) << names[i];
    EXPECT_NEAR(a.max.x, -e.min.x, 0.05f) << names[i];
    EXPECT_NEAR(a.min.y, e.min.y, 0.05f) << names[i];
  }
  EXPECT_GT(arabic.rects[8].Centre().x, arabic.rects[2].Centre().x) << "the fill grows from the right";
  EXPECT_EQ(arabic.cell, english.cell) << "the board stands as it does in English";
}

TEST(GameScreenTest, TheTopPanelFollowsTheLevel) {
  GameHarness game({"--level", "6", "--seed", "7", "--play", "0,1>5,0"});
  game.Frames(2);
  auto* moves = dynamic_cast<engine::Label*>(game.Find("MovesText"));
  auto* score = dynamic_cast<ScoreUI*>(game.Find("ScoreUI"));
  auto* missions = dynamic_cast<MissionsUI*>(game.Find("MissionsUI"));
  ASSERT_TRUE(moves && score && missions);
  ASSERT_TRUE(GameMenu::Instance->IsLevelStartShowing()) << "the banner states the goal first";
  EXPECT_EQ(moves->text, std::to_string(GameBoard::Instance->Moves()));
  EXPECT_TRUE(missions->SlotShown(0));
  const int movesAtStart = GameBoard::Instance->Moves();
  ASSERT_TRUE(game.RunUntilQuit());
  EXPECT_EQ(moves->text, std::to_string(movesAtStart - 1));
  EXPECT_EQ(score->scoreText->text, std::to_string(GameBoard::Instance->Score()));
  EXPECT_GT(score->fillTransform->LocalScale().x, 0.0f);
  // A score of 0 changes nothing; stars light as their thresholds are passed and stay lit.
  score->OnScoreChanged(0);
  EXPECT_EQ(score->scoreText->text, std::to_string(GameBoard::Instance->Score()));
  score->OnScoreChanged(score->star2);
  EXPECT_TRUE(score->star1Reached && score->star2Reached && !score->star3Reached);
  EXPECT_EQ(score->star2Image->sprite, score->starSprite);
}

TEST(GameScreenTest, AMissionSlotCountsDownWhenItsFlightArrives) {
  GameHarness game({"--level", "6", "--seed", "3"});
  ASSERT_TRUE(game.UntilPlayable());
  auto* missions = dynamic_cast<MissionsUI*>(game.Find("MissionsUI"));
  ASSERT_NE(missions, nullptr);
  const int count = missions->MissonCount1();
  ASSERT_GT(count, 0);
  // More arrivals than the count: the tick shows and the text is empty.
  for (int i = 0; i <= count; ++i) missions->SetMissonCount1(missions->MissonCount1() - 1);
  EXPECT_TRUE(missions->SlotChecked(0));
  EXPECT_EQ(missions->missionTexts[0]->text, "");
  // The flights land on the slot's picture, which sits in the top panel.
  const engine::Vec2 target = GameMenu::Instance->GetCollectStonePosition(4);
  EXPECT_GT(target.y, GameBoard::Instance->WorldMax().y);
}

}  // namespace
}  // namespace velvoria
