// The difficulty card of the level-end windows as a player meets it in the windows' gallery (--scene
// windows), through the real input path on the manual clock: the rate button waits for a star, one
// rating per showing is stored and shown at once beside it, a window opened again starts the rating
// afresh over what the level's ratings say, the reset takes two presses, a rating the store cannot keep
// says so, and the card reads whole in long, right-to-left and East Asian scripts at both sizes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/model/LevelOptions.h"
#include "game/progress/LevelHardnessRating.h"
#include "game/scenes/WindowsGalleryScene.h"
#include "game/services/Localisation.h"
#include "game/ui/HardnessCard.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

using testing::GameHarness;

WindowsGalleryMenu& Menu(GameHarness& game) {
  auto* menu = dynamic_cast<WindowsGalleryMenu*>(SceneMenu::FindIn(game.GetWorld().SceneRoot()));
  EXPECT_NE(menu, nullptr);
  return *menu;
}

// The stars lit on the rating panel, as the player sees them.
int LitStars(const RateLevelHardness& rate) {
  int lit = 0;
  for (engine::Image* star : rate.starImages) lit += star->sprite == rate.activeStar ? 1 : 0;
  return lit;
}

std::string CountText(int count) {
  return Localisation::GetString("RatesCount") + " " + std::to_string(count);
}

TEST(HardnessRatingTest, TheRateButtonWaitsForAStarAndOneRatingIsTakenPerShowing) {
  GameHarness game({"--scene", "windows", "--window", "540x960"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  const int level = LevelOptions::Level();
  game.TapWidget("ShowWindowLevelComplete", 1.0);
  HardnessCard& card = *Menu(game).levelComplete->hardness;
  RateLevelHardness& rate = *card.rate;
  ASSERT_EQ(rate.Level(), level);
  EXPECT_EQ(LitStars(rate), 0);
  EXPECT_FALSE(rate.rateButton->Interactable()) << "no star chosen yet";
  EXPECT_EQ(card.info->textStars->text, "0.0");
  EXPECT_EQ(card.info->ratesText->text, CountText(0));
  game.TapWidget("CompleteHardnessRate");
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(level), 0) << "a press without a star rates nothing";

  // The last star chosen counts.
  game.TapWidget("CompleteHardnessStar4");
  EXPECT_EQ(LitStars(rate), 4);
  EXPECT_TRUE(rate.rateButton->Interactable());
  game.TapWidget("CompleteHardnessStar2");
  EXPECT_EQ(LitStars(rate), 2);
  game.TapWidget("CompleteHardnessRate");
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(level), 2.0f);
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(level), 1);
  EXPECT_TRUE(rate.rated);
  EXPECT_FALSE(rate.rateButton->ActiveSelf());
  EXPECT_TRUE(rate.ratedText->ActiveInHierarchy());
  EXPECT_EQ(rate.ratedText->text, Localisation::GetString("HardnessThanks"));
  EXPECT_TRUE(rate.ratedMark->ActiveSelf());
  EXPECT_EQ(card.info->textStars->text, "2.0") << "the rating shows at once";
  EXPECT_EQ(card.info->ratesText->text, CountText(1));

  // Once rated, the stars are as chosen whatever is pressed.
  game.TapWidget("CompleteHardnessStar5");
  EXPECT_EQ(rate.stars, 2);
  EXPECT_EQ(LitStars(rate), 2);
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(level), 1);

  // Shown again, the window asks afresh over what the level's ratings say; 2 and 5 make 3.5.
  game.TapWidget("CompleteToMap", 1.0);
  ASSERT_EQ(Menu(game).CurrentWindow(), nullptr);
  game.TapWidget("ShowWindowLevelComplete", 1.0);
  EXPECT_FALSE(rate.rated);
  EXPECT_EQ(LitStars(rate), 0);
  EXPECT_TRUE(rate.rateButton->ActiveSelf());
  EXPECT_FALSE(rate.rateButton->Interactable());
  EXPECT_FALSE(rate.ratedText->ActiveSelf());
  EXPECT_EQ(card.info->textStars->text, "2.0");
  EXPECT_EQ(card.info->ratesText->text, CountText(1));
  game.TapWidget("CompleteHardnessStar5");
  game.TapWidget("CompleteHardnessRate");
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(level), 3.5f);
  EXPECT_EQ(card.info->textStars->text, "3.5");
  EXPECT_EQ(card.info->ratesText->text, CountText(2));
}

TEST(HardnessRatingTest, TheResetTakesTwoPresses) {
  GameHarness game({"--scene", "windows", "--window", "1080x1920"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  const int level = LevelOptions::Level();
  ASSERT_EQ(LevelHardnessRating::RateLevelHardness(level, 5), "");
  ASSERT_EQ(LevelHardnessRating::RateLevelHardness(level, 4), "");
  game.TapWidget("ShowWindowLevelFailed", 1.0);
  HardnessPanel& info = *Menu(game).levelFailed->hardness->info;
  EXPECT_EQ(info.textStars->text, "4.5");
  EXPECT_EQ(info.ratesText->text, CountText(2));
  EXPECT_EQ(info.buttonImage->sprite, info.greenButtonSpr);

  // The first press only arms the reset.
  game.TapWidget("FailedHardnessReset");
  EXPECT_TRUE(info.resetPushedOnce);
  EXPECT_EQ(info.buttonImage->sprite, info.blueButtonSpr);
  EXPECT_EQ(info.buttonImage->FindChildOfType<LocalisedLabel>()->text,
            Localisation::GetString("ResetConfirm"));
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(level), 4.5f);
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(level), 2);
  EXPECT_EQ(info.textStars->text, "4.5");

  // The second clears the level's rating and the button goes.
  game.TapWidget("FailedHardnessReset");
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(level), 0.0f);
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(level), 0);
  EXPECT_FALSE(info.buttonImage->ActiveSelf());
  EXPECT_EQ(info.textStars->text, "0.0");
  EXPECT_EQ(info.ratesText->text, CountText(0));

  // Shown again, the reset is there, unarmed.
  game.TapWidget("FailedToMap", 1.0);
  game.TapWidget("ShowWindowLevelFailed", 1.0);
  EXPECT_TRUE(info.buttonImage->ActiveSelf());
  EXPECT_FALSE(info.resetPushedOnce);
  EXPECT_EQ(info.buttonImage->sprite, info.greenButtonSpr);
  EXPECT_EQ(info.buttonImage->FindChildOfType<LocalisedLabel>()->text, Localisation::GetString("Reset"));
}

// A profile folder that cannot be made (a file stands in its place) keeps progress for the run only: a
// rating then tells the player it was not saved rather than thanking them for a stored one.
TEST(HardnessRatingTest, ARatingTheStoreCannotKeepSaysSo) {
  char pattern[] = "/tmp/velvoria-hardness-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  const std::filesystem::path blocked = dir / "profile";
  std::ofstream(blocked) << "not a folder";
  {
    GameHarness game({"--scene", "windows", "--profile", blocked.string()});
    ASSERT_TRUE(game.Started());
    game.Frames(2);
    game.TapWidget("ShowWindowLevelComplete", 1.0);
    RateLevelHardness& rate = *Menu(game).levelComplete->hardness->rate;
    game.TapWidget("CompleteHardnessStar3");
    game.TapWidget("CompleteHardnessRate");
    EXPECT_TRUE(rate.rated);
    EXPECT_FALSE(rate.Failure().empty());
    EXPECT_FALSE(rate.rateButton->ActiveSelf());
    EXPECT_EQ(rate.ratedText->text, Localisation::GetString("HardnessNotSaved"));
    EXPECT_FALSE(rate.ratedMark->ActiveSelf()) << "no tick for a rating that was not kept";
    EXPECT_EQ(LevelHardnessRating::GetRatesCount(rate.Level()), 1) << "it still counts for this run";
  }
  std::filesystem::remove_all(dir);
}

TEST(HardnessRatingTest, AveragesShowOneDecimalWithAPoint) {
  const struct {
    float average;
    const char* shown;
  } cases[] = {
      {0.0f, "0.0"},                     // no rating yet
      {3.5f, "3.5"},                     // 5 and 2
      {5.0f, "5.0"},                     // whole numbers keep their decimal
      {3.25f, "3.3"},                    // a half rounds up
      {4.6667f, "4.7"},                  // 5, 5 and 4
      {1.04f, "1.0"},   {2.96f, "3.0"},  // rounding carries into the whole number
  };
  for (const auto& c : cases) EXPECT_EQ(HardnessPanel::FormatAverage(c.average), c.shown) << c.average;
}

// The card after a rating and an armed reset, in the languages with the longest words, right to left and
// East Asian scripts, at both sizes: every text is a real text of the language and stays inside the card.
TEST(HardnessRatingTest, TheCardReadsWholeInEveryScript) {
  const std::filesystem::path folder = std::filesystem::path(UI_TEST_OUTPUT) / "hardness";
  std::filesystem::create_directories(folder);
  for (const char* language : {"English", "German", "Japanese", "Arabic", "Russian", "Finnish", "Thai"}) {
    for (const char* size : {"540x960", "1080x1920"}) {
      SCOPED_TRACE(std::string(language) + " " + size);
      Localisation::Reset();
      Localisation::SetLanguageSource([language = std::string(language)] { return language; });
      GameHarness game({"--scene", "windows", "--window", size});
      ASSERT_TRUE(game.Started());
      // Only the picture is painted: the frames before lay out and animate as drawn ones do.
      game.GetEngine().SetFramesDrawn(false);
      game.Frames(2);
      game.TapWidget("ShowWindowLevelComplete", 2.5);
      HardnessCard& card = *Menu(game).levelComplete->hardness;
      game.TapWidget("CompleteHardnessStar4");
      game.TapWidget("CompleteHardnessRate");
      game.TapWidget("CompleteHardnessReset");
      const engine::Rect inside = card.CanvasRect();
      std::vector<engine::Node*> stack{&card};
      while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        if (!n->ActiveSelf()) continue;
        if (auto* label = dynamic_cast<engine::Label*>(n)) {
          EXPECT_NE(label->text, Localisation::kUnknownString) << n->Name();
          EXPECT_FALSE(label->text.empty()) << n->Name();
          const engine::Rect box = label->CanvasRect();
          EXPECT_GE(box.min.x, inside.min.x) << n->Name();
          EXPECT_LE(box.max.x, inside.max.x) << n->Name();
          EXPECT_GE(box.min.y, inside.min.y) << n->Name();
          EXPECT_LE(box.max.y, inside.max.y) << n->Name();
        }
        for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
      }
      const std::filesystem::path file = folder / (std::string(language) + "_" + size + ".png");
      ASSERT_TRUE(game.Screenshot(file));
      // The picture shows the card drawn over its whole rectangle (its plate, stars, buttons and texts),
      // all of it on the screen.
      const GameHarness::PictureArea picture = game.ReadPicture(file, inside);
      EXPECT_TRUE(picture.read);
      EXPECT_TRUE(picture.inside);
      EXPECT_GE(picture.colours, 12);
    }
  }
  Localisation::Reset();
}

}  // namespace
}  // namespace velvoria
