#include "app/App.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "engine/assets/ResourceLoader.h"
#include "engine/assets/TextRasteriser.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DesktopAdsClient.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/ScriptedAdsClient.h"
#include "engine/render/Renderer.h"
#include "engine/store/ProfileLock.h"
#include "game/meta/AndroidNotifications.h"
#include "game/meta/Quests.h"
#include "game/model/PlayOptions.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/scenes/ResumeOffer.h"
#include "game/scenes/Scenes.h"
#include "game/services/AdsManager.h"
#include "game/services/Languages.h"
#include "game/services/Localisation.h"
#include "game/services/SoundManager.h"
#include "game/ui/SceneMenu.h"

namespace velvoria::app {

std::filesystem::path ProfileDir(const Options& options) {
  return options.profile.empty() ? engine::Engine::DefaultProfileDir()
                                 : std::filesystem::path(options.profile);
}

Game::Game(Options options) : options_(std::move(options)) {
  engine::EngineConfig config;
  config.headless = options_.headless;
  config.width = options_.windowWidth;
  config.height = options_.windowHeight;
  config.fullscreen = options_.fullscreen;
  if (options_.renderer == "gpu") config.drawing = engine::WindowDrawing::Gpu;
  if (options_.renderer == "software") config.drawing = engine::WindowDrawing::Software;
  const std::filesystem::path profile = ProfileDir(options_);
  config.storeFile = profile / "settings.sqlite3";
  config.icon = engine::ResourceLoader::ShippedDataRoot() / "sprites" / "velvoria_icon.svg";
  engine_ = std::make_unique<engine::Engine>(config);
  // The player data is cached from the store this game opened, not from an earlier one.
  PlayerDataManager::Reset();
  PlayOptions::Reset();
  localClock_ = std::make_unique<engine::RunClock>(engine_->GetWorld().GetTime());
  if (options_.now) localClock_->Set(*options_.now);
  analytics_ = std::make_unique<engine::LogFileAnalytics>(profile / "analytics.log");
  engine_->GetWorld().GetServices().analytics = analytics_.get();
  // Reminders: recorded in the profile; a windowed game also schedules them with the user's systemd.
  if (options_.headless)
    notifications_ = std::make_unique<engine::FileNotifications>(profile / "reminders.txt");
  else
    notifications_ = std::make_unique<engine::SystemdNotifications>(profile / "reminders.txt");
  engine_->GetWorld().GetServices().notifications = notifications_.get();
  // Web pages open in the desktop's browser; a headless run only notes them.
  if (options_.headless)
    device_ = std::make_unique<engine::RecordingServices>();
  else
    device_ = std::make_unique<engine::DesktopServices>();
  engine_->GetWorld().GetServices().device = device_.get();
}

void Game::ApplyPlayOptions() {
  engine_->GetWorld().SetSimulationSpeed(PlayOptions::AnimationSpeed());
}

Game::~Game() {
  // Leaving the game schedules the player's reminders.
  Quit();
  // The world's objects go first: they hold the clips and the loader's references, and reach the ads
  // client and the analytics through the services.
  PlayOptions::Changed.Unsubscribe(this, &Game::ApplyPlayOptions);
  engine_.reset();
  PlayerDataManager::Reset();
  PlayOptions::Reset();
  ads_.reset();
  analytics_.reset();
  notifications_.reset();
}

void Game::Quit() {
  if (quit_) return;
  quit_ = true;
  if (AndroidNotifications* reminders = AndroidNotifications::Instance) reminders->OnApplicationQuit();
}

int Game::FirstScene() const {
  if (options_.scene == "start") return SceneIndexes::Start;
  if (options_.scene == "map") return SceneIndexes::Map;
  if (options_.scene == "gallery") return kGallerySceneIndex;
  if (options_.scene == "windows") return kWindowsGallerySceneIndex;
  // A level, a level file or moves to play ask for the board.
  if (options_.scene == "game" || options_.level || !options_.levelFile.empty() || !options_.play.empty())
    return SceneIndexes::Game;
  return SceneIndexes::Start;
}

bool Game::Init(std::string& error) {
  if (!engine_->Init(error)) return false;
  if (!options_.frameTimes.empty() && !StartFrameTimes(error)) return false;
  // Text is laid out for the player's language, so fonts of its script are picked; the interface
  // mirrors for a language written right to left.
  const std::string_view language = LanguageCode(Localisation::GetCurrentLanguage());
  if (engine::Renderer* renderer = engine_->GetRenderer()) renderer->SetLanguage(language);
  engine_->GetWorld().GetServices().rightToLeft = engine::TextRasteriser::ReadsRightToLeft(language);
  LaunchSettings launch;
  launch.level = options_.level;
  launch.levelFile = options_.levelFile;
  launch.seed = options_.seed;
  launch.play = options_.play;
  launch.quitWhenPlayed = !options_.play.empty() && !options_.frames && !options_.seconds;
  // The player sees a message with a way back; the reason goes to stderr, and a headless run, which
  // has nobody to read the message, ends there as a failure.
  launch.onUnavailable = [this](const std::string& reason) {
    std::fprintf(stderr, "velvoria: %s\n", reason.c_str());
    if (!options_.headless) return;
    unavailable_ = true;
    engine_->RequestQuit();
  };
  // The reason is printed by the scripted player; the run ends with its own status.
  launch.onScriptFailed = [this](const std::string&) { scriptFailed_ = true; };
  ApplyPlayOptions();
  PlayOptions::Changed.Subscribe(this, &Game::ApplyPlayOptions);
  // Closing the window or Ctrl+Q asks through the scene's quit window where it has one.
  engine_->GetWorld().GetServices().askToQuit = [&world = engine_->GetWorld()] {
    SceneMenu* menu = SceneMenu::FindIn(world.SceneRoot());
    return menu && menu->OnQuitRequest();
  };
  StartSound();
  StartLives();
  StartMeta();
  StartAds();
  RegisterScenes(*engine_, launch);
  // --resume answers the offer of an interrupted level before any scene asks; a yes opens that level.
  bool resuming = false;
  if (!options_.resume.empty()) {
    resuming = AnswerResumeOffer(options_.resume == "yes");
    if (!resuming && options_.resume == "yes")
      std::fprintf(stderr, "velvoria: --resume: there is no interrupted level to resume\n");
  }
  // Without an answer, a kept level is offered (or kept, headless) wherever the game starts.
  const int first = PrepareKeptLevelOffer(resuming ? SceneIndexes::Game : FirstScene(), options_.headless,
                                          !options_.resume.empty());
  OpenFirstScene(*engine_, first, launch);
  return true;
}

namespace {

// Hands the sound clips to the sound manager once their background rendering is done.
class ClipLoader : public engine::Node {
 public:
  ClipLoader(std::future<engine::SoundBank>& loading, engine::SoundBank& clips)
      : Node("ClipLoader"), loading_(loading), clips_(clips) {}
  void Update() override {
    if (!loading_.valid() || loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    clips_ = loading_.get();
    if (SoundManager* sound = SoundManager::Instance) {
      sound->AssignClips(clips_);
      sound->StartSceneMusic();
    }
    Destroy();
  }

 private:
  std::future<engine::SoundBank>& loading_;
  engine::SoundBank& clips_;
};

}  // namespace

void Game::StartSound() {
  engine::Node& persistent = engine_->GetWorld().PersistentRoot();
  persistent.AddChild<SoundManager>();
  // Headless runs have nothing to hear, so they skip making the clips.
  if (options_.headless) return;
  engine::ResourceLoader::Default();  // made here, on the main thread, before the worker reads it
  clipsLoading_ = std::async(std::launch::async, [] {
    std::vector<std::string> problems;
    engine::SoundBank bank = SoundManager::LoadGameClips(problems);
    for (const std::string& p : problems) std::fprintf(stderr, "velvoria: %s\n", p.c_str());
    return bank;
  });
  persistent.AddChild<ClipLoader>(clipsLoading_, clips_);
}

// --frame-times: each frame's number and milliseconds, a line each, so a run can be measured from
// outside. The file is written as the run goes (buffered), and whole when the game is closed.
bool Game::StartFrameTimes(std::string& error) {
  frameTimes_.reset(std::fopen(options_.frameTimes.c_str(), "w"));
  if (!frameTimes_) {
    error = "cannot write the frame times to " + options_.frameTimes + ": " + std::strerror(errno);
    return false;
  }
  engine_->onFrameTimed = [file = frameTimes_.get()](std::int64_t frame, double milliseconds) {
    std::fprintf(file, "%lld %.3f\n", static_cast<long long>(frame), milliseconds);
  };
  return true;
}

// The lives manager lives as long as the game; it reads the run's local clock.
void Game::StartLives() {
  engine_->GetWorld().PersistentRoot().AddChild<LifesManager>(localClock_.get());
}

// The daily quests and the reminders live as long as the game, on the run's local clock. The reminders
// also follow the window going to the background and coming back.
void Game::StartMeta() {
  engine::Node& persistent = engine_->GetWorld().PersistentRoot();
  persistent.AddChild<Quests>(localClock_.get());
  persistent.AddChild<AndroidNotifications>(localClock_.get());
  engine_->onApplicationPause = [](bool paused) {
    if (AndroidNotifications* reminders = AndroidNotifications::Instance)
      reminders->OnApplicationPause(paused);
  };
}

// The ads client and the mediator, which lives for the whole run.
void Game::StartAds() {
  engine::World& world = engine_->GetWorld();
  if (options_.ads == "demo") {
    auto demo = std::make_unique<engine::ScriptedAdsClient>(world);
    demo->cardTitle = Localisation::GetString("Advertisement");
    ads_ = std::move(demo);
  } else {
    ads_ = std::make_unique<engine::DesktopAdsClient>();
  }
  world.GetServices().ads = ads_.get();
  world.PersistentRoot().AddChild<AdsMediator::AdsManager>();
}

void Game::StepFrame() {
  // Each world step of the frame takes the manual clock's next frame, so a faster game runs the very
  // steps of a game at speed 1.
  std::vector<std::int64_t> steps(static_cast<std::size_t>(engine_->StepsForNextFrame()));
  for (std::int64_t& ticks : steps) ticks = clock_.NextFrameTicks();
  engine_->Frame(steps);
}

void Game::Run() {
  // Frames and seconds of the run as the player sees them, whatever the animation speed.
  auto within = [&] {
    if (options_.frames) return engine_->FramesRun() < *options_.frames;
    if (options_.seconds) return engine_->SecondsRun() + 1e-9 < *options_.seconds;
    return true;
  };
  if (options_.headless) {
    // Headless runs on the manual clock; without a limit they stop after ten seconds of game, or once
    // the scripted moves are played (at most an hour of game).
    if (!options_.frames && !options_.seconds) options_.seconds = options_.play.empty() ? 10.0 : 3600.0;
    while (within() && !engine_->QuitRequested()) StepFrame();
  } else {
    engine_->Run(within);
  }
  Quit();
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "velvoria: %s\n", parsed.error.c_str());
    return 2;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::cout << Usage();
    return 0;
  }
  if (o.version) {
    std::cout << "Velvoria " << VELVORIA_VERSION << "\n";
    return 0;
  }
  // One game per profile, headless runs included: a second one would overwrite the first's progress
  // with its own copy.
  const engine::ProfileLock profileLock(ProfileDir(o));
  if (profileLock.GetState() == engine::ProfileLock::State::InUse) {
    std::fprintf(stderr, "velvoria: %s\n", profileLock.InUseMessage().c_str());
    return 2;
  }
  Game game(o);
  std::string error;
  if (!game.Init(error)) {
    std::fprintf(stderr, "velvoria: %s\n", error.c_str());
    return 1;
  }
  game.Run();
  if (o.listButtons)
    for (const std::string& name : ActiveSceneButtons(game.GetEngine())) std::cout << name << "\n";
  if (o.dumpJson) {
    std::optional<std::string> json = DumpActiveScene(game.GetEngine());
    std::cout << (json ? *json : std::string("null")) << "\n";
  }
  if (!o.screenshot.empty() && !game.GetEngine().Screenshot(o.screenshot)) {
    std::fprintf(stderr, "velvoria: could not write the screenshot %s\n", o.screenshot.c_str());
    return 1;
  }
  if (game.Unavailable()) return 2;
  return game.ScriptFailed() ? kScriptFailedStatus : 0;
}

}  // namespace velvoria::app
