#pragma once
// The assembled game: the engine, the game's scenes and the command line's wishes. Main() runs it for
// a player; the test harness builds a Game headless and drives it frame by frame.

#include <cstdio>
#include <future>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/audio/SoundBank.h"
#include "engine/platform/AdsClient.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Notifications.h"
#include "engine/runtime/Engine.h"

namespace velvoria::app {

class Game {
 public:
  explicit Game(Options options);
  ~Game();

  // Opens the window (or the offscreen surface) and loads the first scene.
  bool Init(std::string& error);
  // Runs to the end the options ask for: a number of frames or seconds, or until the player quits.
  void Run();
  // One frame on the manual clock of headless runs.
  void StepFrame();

  engine::Engine& GetEngine() { return *engine_; }
  // The ads client the options chose (the desktop's, or the stand-in ads of --ads demo).
  engine::AdsClient& Ads() { return *ads_; }
  // The analytics sink: the profile's analytics.log.
  engine::LogFileAnalytics& Analytics() { return *analytics_; }
  const Options& GetOptions() const { return options_; }
  // The scene number the options ask to start in.
  int FirstScene() const;
  // The player leaves: the reminders are scheduled (once; the end of Run and the destructor call it).
  void Quit();
  // The local-notification service: the profile's reminders.txt.
  engine::FileNotifications& Notifications() { return *notifications_; }
  // Whether the scene or level asked for could not be opened in a headless run (which then ends at
  // once, with exit status 2).
  bool Unavailable() const { return unavailable_; }
  // A step of --play could not be done (the run ended there).
  bool ScriptFailed() const { return scriptFailed_; }
  // The local clock of the run (lives and their timers): the computer's, or the --now moment running
  // on with the run. Tests set it to try a moment.
  engine::RunClock& LocalClock() { return *localClock_; }
  // Web pages: the desktop's browser, or in headless runs the list of pages asked for.
  engine::DeviceServices& Device() { return *device_; }

 private:
  Options options_;
  bool StartFrameTimes(std::string& error);
  void StartSound();
  void StartLives();
  void StartAds();
  // The animation speed of the options, on the world.
  void ApplyPlayOptions();
  void StartMeta();

  // Declared before the engine, so the file outlives the engine's callback writing to it.
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> frameTimes_;
  std::unique_ptr<engine::Engine> engine_;
  // Both outlive the engine's objects, which reach them through the world's services.
  std::unique_ptr<engine::AdsClient> ads_;
  std::unique_ptr<engine::LogFileAnalytics> analytics_;
  std::unique_ptr<engine::DeviceServices> device_;
  std::unique_ptr<engine::FileNotifications> notifications_;
  std::future<engine::SoundBank> clipsLoading_;
  engine::SoundBank clips_;
  engine::ManualClock clock_;
  std::unique_ptr<engine::RunClock> localClock_;
  bool unavailable_ = false;
  bool scriptFailed_ = false;
  bool quit_ = false;
};

// The exit status of a run whose --play had a step that could not be done (bad arguments and a scene or
// level that cannot be opened give 2).
inline constexpr int kScriptFailedStatus = 3;

int Main(int argc, char** argv);

// The profile folder the options name (--profile), or the player's own.
std::filesystem::path ProfileDir(const Options& options);

}  // namespace velvoria::app
