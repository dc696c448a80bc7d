// The level windows and small dialogs as a player meets them in the windows' gallery (--scene windows),
// through the real input path on the manual clock: the stars of a won level appear one by one with
// their sounds, the out-of-moves offer shows what the player owns and keeps its video count, the failed
// window shows the life lost and plays its jingle, the options persist from one run to the next, the
// help book pages round, the rating and privacy pages open through the platform layer (noted, never
// opened, in headless runs) and the quit dialog ends the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Browser.h"
#include "game/model/GameStore.h"
#include "game/model/LevelOptions.h"
#include "game/model/LevelsDataManager.h"
#include "game/model/PlayOptions.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/WindowsGalleryScene.h"
#include "game/services/AdsManager.h"
#include "game/services/GameLinks.h"
#include "game/services/Localisation.h"
#include "game/services/SoundManager.h"
#include "game/ui/LocalisedLabel.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

using engine::Vec2;

// What the player hears: the effects by name, with the game time they started at.
class Ears {
 public:
  explicit Ears(engine::World& world) : world_(world) {
    // Named clips, so the silent device's plays can be told apart.
    for (std::string_view name : SoundManager::ClipNames())
      bank_.Add(std::make_shared<engine::AudioClip>(std::string(name), 44100, std::vector<float>(64), false));
    if (SoundManager::Instance) SoundManager::Instance->AssignClips(bank_);
    SoundManager::EffectPlayed.Subscribe(this, &Ears::Heard);
  }
  ~Ears() { SoundManager::EffectPlayed.Unsubscribe(this, &Ears::Heard); }

  // When `name` was heard, in order.
  std::vector<double> Times(const std::string& name) const {
    std::vector<double> times;
    for (const auto& [n, t] : heard_)
      if (n == name) times.push_back(t);
    return times;
  }

 private:
  void Heard(const std::string& name) { heard_.push_back({name, world_.GetTime().GameTime()}); }

  engine::World& world_;
  engine::SoundBank bank_;
  std::vector<std::pair<std::string, double>> heard_;
};

engine::UiNode& Widget(testing::GameHarness& game, const std::string& name) {
  auto* widget = dynamic_cast<engine::UiNode*>(game.Find(name));
  EXPECT_NE(widget, nullptr) << name;
  static engine::UiNode none;
  return widget ? *widget : none;
}

// Taps the centre of a widget through the real input path, then lets the press play out.
void Tap(testing::GameHarness& game, const std::string& name) {
  game.TapCanvas(Widget(game, name).CanvasRect().Centre());
  game.Seconds(0.25);
}

WindowsGalleryMenu& Menu(testing::GameHarness& game) {
  auto* menu = dynamic_cast<WindowsGalleryMenu*>(SceneMenu::FindIn(game.GetWorld().SceneRoot()));
  EXPECT_NE(menu, nullptr);
  return *menu;
}

engine::RecordingServices& Device(testing::GameHarness& game) {
  return dynamic_cast<engine::RecordingServices&>(game.GetGame().Device());
}

// A won level's stars appear one after another at 0.5, 1.0 and 1.5 s after the window opens, each won
// star followed 0.25 s later by its sound; the first sound plays even with no star won.
TEST(LevelWindowsTest, TheStarsOfAWonLevelAppearOneByOneWithTheirSounds) {
  const std::optional<LevelInfo> level = LevelsDataManager::GetLevelInfo(1);
  ASSERT_TRUE(level);
  struct Case {
    const char* what;
    int score;
    int stars;
  };
  const Case cases[] = {
      {"below the first threshold", level->Star1 - 1, 0},
      {"exactly the first threshold", level->Star1, 1},
      {"exactly the second", level->Star2, 2},
      {"above the third", level->Star3 + 50, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::GameHarness game({"--scene", "windows"});
    ASSERT_TRUE(game.Started());
    game.Frames(2);
    LevelOptions::SetLevel(1);
    Ears ears(game.GetWorld());
    WindowLevelComplete& window = *Menu(game).levelComplete;
    WindowLevelComplete::Score = c.score;
    game.TapCanvas(Widget(game, "ShowWindowLevelComplete").CanvasRect().Centre());
    // Frame by frame: when the window set itself up, and when each star showed.
    const engine::Time& time = game.GetWorld().GetTime();
    double opened = -1;
    double shown[3] = {-1, -1, -1};
    engine::Image* stars[] = {window.star1, window.star2, window.star3};
    for (int frame = 0; frame < 60 * 4; ++frame) {
      game.Frames(1);
      if (opened < 0 && window.SetUpCount() == 1) opened = time.GameTime();
      for (int i = 0; i < 3; ++i)
        if (shown[i] < 0 && stars[i]->visible) shown[i] = time.GameTime();
    }
    ASSERT_GE(opened, 0.0);
    EXPECT_TRUE(window.IsActive());
    EXPECT_FALSE(window.StarsPlaying()) << "the sequence ends 2.15 s after the show";
    const double frame = 1.0 / 60 + 1e-9;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i + 1);
      if (i < c.stars) {
        EXPECT_NEAR(shown[i] - opened, 0.5 + 0.5 * i, frame);
      } else {
        EXPECT_LT(shown[i], 0.0) << "a star not won stays dark";
      }
      const std::vector<double> sound = ears.Times("start" + std::to_string(i + 1));
      const bool heard = i == 0 || i < c.stars;
      ASSERT_EQ(sound.size(), heard ? 1u : 0u);
      if (heard) {
        EXPECT_NEAR(sound[0] - opened, 0.75 + 0.5 * i, frame);
      }
    }
    // The caption and the scores.
    EXPECT_EQ(window.caption.Shown(), window.caption.levelNormalText);
    EXPECT_EQ(window.caption.Shown()->text, Localisation::GetString("Level") + " 1");
    EXPECT_EQ(window.score->text, Localisation::GetString("Score") + " " + std::to_string(c.score));
  }
}

// The extra-moves badge shows what the player owns, and changes at once when boosters are bought while
// the window is open; the close button and the back key give up through the scene.
TEST(LevelWindowsTest, TheExtraMovesBadgeFollowsTheBoostersOwned) {
  testing::GameHarness game({"--scene", "windows"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  PlayerDataManager::SetAdditionalMoves(0);
  WindowPreFailed& window = *Menu(game).preFailed;
  Tap(game, "ShowWindowPreFailed");
  game.Seconds(0.6);
  ASSERT_TRUE(window.IsActive());
  EXPECT_EQ(window.additionalMovesImage->sprite, window.plusBoosterSpr);
  EXPECT_EQ(window.additionalMovesCount->text, "");
  EXPECT_EQ(window.plus5Moves->text, "+5 " + Localisation::GetString("Moves"));
  EXPECT_EQ(window.plus3Moves->text, "+3 " + Localisation::GetString("Moves"));
  PlayerDataManager::SetAdditionalMoves(3);  // bought in the booster shop over the window
  EXPECT_EQ(window.additionalMovesImage->sprite, window.countBoosterSpr);
  EXPECT_EQ(window.additionalMovesCount->text, "3");
  EXPECT_FALSE(window.videoButton->ActiveSelf()) << "the desktop never has a video ready";
  game.Back();
  game.Seconds(0.8);
  EXPECT_FALSE(window.IsActive());
  EXPECT_EQ(window.animator->GetCurrentStateName(), "NotActive");
}

// The video offer: shown only while a rewarded video is ready and fewer than five offers were taken in
// the five hours since the period's first; a period over starts the count again. Pressing counts once
// per showing and dates the period's first offer.
TEST(LevelWindowsTest, TheVideoOfferIsLimitedToFiveAPeriodOfFiveHours) {
  struct Case {
    const char* what;
    const char* ads;
    int used;
    double hoursAgo;
    bool shown;
    int usedAfterShow;
  };
  const Case cases[] = {
      {"a fresh install", "demo", 0, 1e6, true, 0},
      {"four taken within the period", "demo", 4, 1.0, true, 4},
      {"five taken within the period", "demo", 5, 4.9, false, 5},
      {"five taken, the period over", "demo", 5, 5.0, true, 0},
      {"no video ready", "desktop", 0, 1e6, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::GameHarness game({"--scene", "windows", "--ads", c.ads, "--now", "2026-12-24T10:00:00"});
    ASSERT_TRUE(game.Started());
    const std::int64_t now = LifesManager::Instance->GetClock().Now();
    const GameStore store = GameStore::Active();
    store.WriteInt(StoreKeys::VideoMovesUsed, c.used);
    store.WriteTicks(StoreKeys::VideoMovesShownDateTime,
                     c.hoursAgo > 1e5 ? 0 : now - std::int64_t(c.hoursAgo * double(engine::kTicksPerHour)));
    // The window reads its count when it starts: a scene built after the store was written.
    game.GetWorld().Scenes().LoadScene(kWindowsGallerySceneIndex);
    game.Seconds(1.0);  // the stand-in video loads in half a second
    WindowPreFailed& window = *Menu(game).preFailed;
    Tap(game, "ShowWindowPreFailed");
    game.Seconds(0.6);
    ASSERT_TRUE(window.IsActive());
    EXPECT_EQ(window.videoButton->ActiveSelf(), c.shown);
    EXPECT_EQ(window.VideoMovesUsed(), c.usedAfterShow);
    if (!c.shown) continue;
    const std::int64_t before = window.VideoMovesShownDateTime();
    Tap(game, "VideoMovesButton");
    window.OnVideoButton();  // a second press in the same showing counts nothing
    EXPECT_EQ(window.VideoMovesUsed(), c.usedAfterShow + 1);
    EXPECT_EQ(store.ReadInt(StoreKeys::VideoMovesUsed), c.usedAfterShow + 1);
    const std::int64_t dated = window.VideoMovesShownDateTime();
    if (c.usedAfterShow == 0) {
      EXPECT_NEAR(double(dated - now), 0.0, double(engine::kTicksPerSecond * 5)) << "the period starts now";
    } else {
      EXPECT_EQ(dated, before) << "later offers keep the period's start";
    }
    // Left to run out, the stand-in video counts as watched and the window leaves downwards.
    game.Seconds(3.0);
    EXPECT_FALSE(window.IsActive());
  }
}

// The failed window names the level, shows the life lost ("-1", or the infinity sign with unlimited
// lives) and plays its jingle: the music stops 0.1 s after it opens and "Lose" follows 0.3 s later.
TEST(LevelWindowsTest, TheFailedWindowShowsTheLifeLostAndPlaysItsJingle) {
  for (bool unlimited : {false, true}) {
    SCOPED_TRACE(unlimited ? "unlimited lives" : "counted lives");
    testing::GameHarness game({"--scene", "windows"});
    ASSERT_TRUE(game.Started());
    game.Frames(2);
    LevelOptions::SetLevel(1);
    if (unlimited) LifesManager::Instance->SetUnlimLifes(engine::kTicksPerHour);
    Ears ears(game.GetWorld());
    SoundManager& sound = *SoundManager::Instance;
    sound.PlayMusic(sound.mapMusic);
    WindowLevelFailed& window = *Menu(game).levelFailed;
    game.TapCanvas(Widget(game, "ShowWindowLevelFailed").CanvasRect().Centre());
    const engine::Time& time = game.GetWorld().GetTime();
    double opened = -1, stopped = -1;
    for (int frame = 0; frame < 60 && stopped < 0; ++frame) {
      game.Frames(1);
      if (opened < 0 && window.SetUpCount() == 1) opened = time.GameTime();
      if (opened >= 0 && !sound.musicSource->IsPlaying()) stopped = time.GameTime();
    }
    game.Seconds(1.0);
    ASSERT_GE(opened, 0.0);
    EXPECT_NEAR(stopped - opened, 0.1, 1.0 / 60 + 1e-9);
    const std::vector<double> lose = ears.Times("Lose");
    ASSERT_EQ(lose.size(), 1u);
    EXPECT_NEAR(lose[0] - opened, 0.4, 1.0 / 60 + 1e-9);
    EXPECT_EQ(window.lifesText->text, unlimited ? "<size=150%>\u221E" : "-1");
    EXPECT_EQ(window.caption.Shown()->text, Localisation::GetString("Level") + " 1");
  }
}

// The options: the sound slider moved, the music switched off and the options of play changed in one
// run are what the next run reads; opened with the music off, the music slider stands at 0 and the
// stored volume stays.
TEST(LevelWindowsTest, OptionsPersistFromOneRunToTheNext) {
  std::filesystem::path profile;
  float soundVolume = 0;
  {
    testing::GameHarness first({"--scene", "windows"}, /*keepProfile=*/true);
    ASSERT_TRUE(first.Started());
    first.Frames(2);
    profile = first.Profile();
    WindowOptions& options = *Menu(first).options;
    Tap(first, "ShowWindowOptions");
    first.Seconds(0.6);
    ASSERT_TRUE(options.IsActive());
    // Drag the sound slider's handle to a third of its track.
    const engine::Rect track = options.soundSlider->CanvasRect();
    const Vec2 handle = options.soundSlider->Handle().CanvasRect().Centre();
    first.DragCanvas(handle, {track.min.x + track.Size().x / 3, handle.y});
    first.Frames(2);
    soundVolume = SoundManager::Instance->SoundVolume();
    EXPECT_GT(soundVolume, 0.1f);  // from 0.8, towards the left end
    EXPECT_LT(soundVolume, 0.45f);
    Tap(first, "MusicButton");
    EXPECT_FALSE(SoundManager::Instance->MusicOn());
    EXPECT_EQ(options.musicSlider->Value(), 0.0f);
    EXPECT_EQ(options.musicImage->sprite, options.musicOffSpr);
    Tap(first, "Speed2x");
    Tap(first, "ReducedMotionSwitch");
    Tap(first, "HintsSwitch");
    EXPECT_EQ(first.GetWorld().SimulationSpeed(), 2.0f);
    Tap(first, "OptionsResume");
  }
  testing::GameHarness second({"--scene", "windows", "--profile", profile.string()});
  ASSERT_TRUE(second.Started());
  second.Frames(2);
  EXPECT_FLOAT_EQ(SoundManager::Instance->SoundVolume(), soundVolume);
  EXPECT_FALSE(SoundManager::Instance->MusicOn());
  EXPECT_FLOAT_EQ(SoundManager::Instance->MusicVolume(), SoundManager::kDefaultMusicVolume);
  EXPECT_EQ(PlayOptions::AnimationSpeed(), 2.0f);
  EXPECT_TRUE(PlayOptions::ReducedMotion());
  EXPECT_FALSE(PlayOptions::HintsOn());
  EXPECT_EQ(second.GetWorld().SimulationSpeed(), 2.0f);
  WindowOptions& options = *Menu(second).options;
  Tap(second, "ShowWindowOptions");
  second.Seconds(0.6);
  EXPECT_NEAR(options.soundSlider->Value(), soundVolume, 1e-6);
  EXPECT_EQ(options.musicSlider->Value(), 0.0f);
  EXPECT_EQ(options.speedButtons[2]->sprite, "ui_button_gold");
  EXPECT_TRUE(options.reducedMotionSwitch->IsOn());
  EXPECT_FALSE(options.hintsSwitch->IsOn());
  // Sliding the music up while it is off switches it on at the new volume.
  const engine::Rect track = options.musicSlider->CanvasRect();
  second.TapCanvas({track.max.x - 2, track.Centre().y});
  second.Frames(2);
  EXPECT_TRUE(SoundManager::Instance->MusicOn());
  EXPECT_GT(SoundManager::Instance->MusicVolume(), 0.9f);
  std::filesystem::remove_all(profile);
}

// The help book: next from the last page shows the first, previous from the first the last; the page
// is kept when the book is closed and opened again.
TEST(LevelWindowsTest, TheHelpBookPagesRoundAndKeepsItsPage) {
  testing::GameHarness game({"--scene", "windows"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  WindowHelp& help = *Menu(game).help;
  Tap(game, "ShowWindowHelp");
  game.Seconds(0.6);
  const auto page = [&](int n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(help.pageslText->text, std::to_string(n) + "/7");
    EXPECT_EQ(help.tutorialText->text, Localisation::GetString("Help" + std::to_string(n)));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(help.images[i]->ActiveSelf(), i == n - 1);
  };
  page(1);
  Tap(game, "HelpPrevious");
  page(7);
  Tap(game, "HelpNext");
  page(1);
  for (int n = 2; n <= 7; ++n) {
    Tap(game, "HelpNext");
    page(n);
  }
  Tap(game, "HelpPrevious");
  page(6);
  Tap(game, "HelpOk");
  game.Seconds(0.6);
  Tap(game, "ShowWindowHelp");
  game.Seconds(0.6);
  page(6);
}

// Rating opens the game's page and records the game as rated whatever the stars chosen (none
// included), then closes; the privacy link opens the privacy page; in a headless run neither reaches a
// browser, they are only noted.
TEST(LevelWindowsTest, RatingAndThePrivacyLinkOpenTheirPagesAndRatingIsRecorded) {
  for (int stars : {0, 3}) {
    SCOPED_TRACE(stars);
    testing::GameHarness game({"--scene", "windows"});
    ASSERT_TRUE(game.Started());
    game.Frames(2);
    WindowRate& rate = *Menu(game).rate;
    Tap(game, "ShowWindowRate");
    game.Seconds(0.6);
    if (stars) Tap(game, "RateStar" + std::to_string(stars));
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(rate.starImages[i]->sprite, i < stars ? rate.activeStar : rate.notActiveStar);
    Tap(game, "RateButton");
    game.Seconds(0.6);
    EXPECT_TRUE(PlayerDataManager::GameRated());
    EXPECT_EQ(Device(game).OpenedUrls(), std::vector<std::string>{std::string(GameLinks::kGamePageUrl)});
    EXPECT_EQ(rate.animator->GetCurrentStateName(), "NotActive");
    // Open again: the stars start dark.
    Tap(game, "ShowWindowRate");
    EXPECT_EQ(rate.stars, 0);
  }
  testing::GameHarness game({"--scene", "windows"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  Tap(game, "ShowWindowOptions");
  game.Seconds(0.6);
  Tap(game, "PrivacyButton");
  EXPECT_EQ(Device(game).OpenedUrls(), std::vector<std::string>{std::string(GameLinks::kPrivacyPolicyUrl)});
}

// The quit dialog: "No" closes it and the game runs on; "Yes" ends the run.
TEST(LevelWindowsTest, ConfirmingTheQuitDialogEndsTheRun) {
  testing::GameHarness game({"--scene", "windows"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  Tap(game, "ShowWindowQuit");
  game.Seconds(0.6);
  Tap(game, "QuitNo");
  game.Seconds(0.6);
  EXPECT_FALSE(game.GetEngine().QuitRequested());
  EXPECT_EQ(Menu(game).quit->animator->GetCurrentStateName(), "NotActive");
  Tap(game, "ShowWindowQuit");
  game.Seconds(0.6);
  Tap(game, "QuitYes");
  EXPECT_TRUE(game.GetEngine().QuitRequested());
}

// Reduced motion shortens the dimmer's fade to about half (the board's rules are the play tests'): the
// window's dimmer reaches its full darkness in about 0.13 s instead of 0.25 s.
TEST(LevelWindowsTest, ReducedMotionShortensTheFades) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    testing::GameHarness game({"--scene", "windows"});
    ASSERT_TRUE(game.Started());
    game.Frames(2);
    PlayOptions::SetReducedMotion(reduced);
    UIBackground& dim = *Menu(game).background.Get();
    Menu(game).ShowWindow(*Menu(game).rate);
    int frames = 0;
    while (dim.showAnim && frames < 60) {
      game.Frames(1);
      ++frames;
    }
    EXPECT_NEAR(frames, reduced ? 8 : 15, 1);
  }
}

// The map's options button opens the options, whose help button stacks the help book over them; the back
// key closes them in order. On the title screen the back key asks whether to quit, and "Yes" ends the run.
TEST(LevelWindowsTest, TheMapAndTheTitleScreenOpenTheirDialogs) {
  {
    testing::GameHarness game({"--scene", "map"});
    ASSERT_TRUE(game.Started());
    game.Seconds(1.0);
    SceneMenu* menu = SceneMenu::FindIn(game.GetWorld().SceneRoot());
    ASSERT_NE(menu, nullptr);
    Tap(game, "OptionsButton");
    game.Seconds(0.6);
    ASSERT_NE(menu->CurrentWindow(), nullptr);
    EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowOptions");
    EXPECT_FALSE(Widget(game, "OptionsQuit").ActiveSelf()) << "leaving a level is for the pause only";
    Tap(game, "OptionsHelp");
    game.Seconds(0.8);
    ASSERT_EQ(menu->Stack().size(), 2u);
    EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowHelp");
    game.Back();
    game.Seconds(0.8);
    EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowOptions");
    game.Back();
    game.Seconds(0.8);
    EXPECT_TRUE(menu->Stack().empty());
  }
  testing::GameHarness game({"--scene", "start"});
  ASSERT_TRUE(game.Started());
  game.Seconds(1.0);
  game.Back();
  game.Seconds(0.8);
  SceneMenu* menu = SceneMenu::FindIn(game.GetWorld().SceneRoot());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->CurrentWindow(), nullptr);
  EXPECT_EQ(menu->CurrentWindow()->ClassName(), "WindowQuit");
  Tap(game, "QuitYes");
  EXPECT_TRUE(game.GetEngine().QuitRequested());
}

// Pictures of every window at both sizes in English, and of the level-complete and options windows
// in long, right-to-left and East Asian scripts, for looking at; every text a window shows is a real
// text of the language, and the window stays on the screen.
// Distinct colours a drawn window shows at least in a grid of samples over its rectangle (its panel,
// ribbon, buttons and texts); an area nothing was drawn on shows one.
constexpr int kDrawnColours = 12;

TEST(LevelWindowsTest, PicturesOfEveryWindowInEveryScript) {
  struct Shot {
    const char* language;
    const char* size;
    const char* window;
  };
  std::vector<Shot> shots;
  const char* windows[] = {"LevelComplete", "PreFailed",      "LevelFailed", "GameComplete", "Options",
                           "Help",          "PreQuitMessage", "Rate",        "Quit",         "FacebookInfo"};
  for (const char* size : {"1080x1920", "540x960"})
    for (const char* window : windows) shots.push_back({"English", size, window});
  for (const char* language : {"German", "Arabic", "Thai", "Japanese", "Chinese"})
    for (const char* window : {"LevelComplete", "Options"}) shots.push_back({language, "1080x1920", window});
  const std::filesystem::path folder = std::filesystem::path(UI_TEST_OUTPUT) / "windows";
  std::filesystem::create_directories(folder);
  for (const Shot& shot : shots) {
    SCOPED_TRACE(std::string(shot.language) + " " + shot.size + " " + shot.window);
    Localisation::Reset();
    Localisation::SetLanguageSource([language = std::string(shot.language)] { return language; });
    testing::GameHarness game({"--scene", "windows", "--window", shot.size});
    ASSERT_TRUE(game.Started());
    // Only the pictures are painted: the frames between lay out and animate as drawn ones do.
    game.GetEngine().SetFramesDrawn(false);
    game.Frames(2);
    LevelOptions::SetLevel(1);
    Tap(game, std::string("ShowWindow") + shot.window);
    game.Seconds(2.5);  // the stars of the complete window have all come
    AnimatedWindow* open = Menu(game).CurrentWindow();
    if (!open && Menu(game).preFailed->IsActive()) open = Menu(game).preFailed;
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->IsActive());
    const engine::Rect rect = open->CanvasRect();
    EXPECT_GE(rect.min.y, -960.0f);
    EXPECT_LE(rect.max.y, 960.0f);
    std::vector<engine::Node*> stack{open};
    while (!stack.empty()) {
      engine::Node* n = stack.back();
      stack.pop_back();
      if (!n->ActiveSelf()) continue;
      if (auto* label = dynamic_cast<engine::Label*>(n)) {
        EXPECT_NE(label->text, Localisation::kUnknownString) << n->Name();
      }
      for (std::size_t i = 0; i < n->ChildCount(); ++i) stack.push_back(&n->Child(i));
    }
    const std::filesystem::path file =
        folder / (std::string(shot.window) + "_" + shot.language + "_" + shot.size + ".png");
    ASSERT_TRUE(game.Screenshot(file));
    // The picture shows the window: drawn over its whole rectangle, and all of it on the screen.
    const testing::GameHarness::PictureArea picture = game.ReadPicture(file, rect);
    EXPECT_TRUE(picture.read);
    EXPECT_TRUE(picture.inside);
    EXPECT_GE(picture.colours, kDrawnColours);
  }
  Localisation::Reset();
}

}  // namespace
}  // namespace velvoria
