// Start-up, headless with offscreen drawing, to the first frame that shows the start screen and the
// game scene of a level.
// - Cold: the real velvoria binary launched as a new process, timed from the spawn until it exits after
//   that frame (wall time). Each run pays for everything a player's launch pays for: loading the program
//   and its libraries, the font and sprite set-up, opening the save store, the scene. The files stay in
//   the system's cache between runs, so the disk is not part of the figure.
// - Warm: a new game inside this process, which has already started one: libraries loaded, the font and
//   sprite caches filled. It shows what of a start is the game's own work.
// The cold starts run with a sprite disk cache of their own ($XDG_CACHE_HOME pointed at a temporary
// folder): filled by the untimed first launch (the usual case), or emptied before every launch (a
// player's very first start, "ColdCache"; the logo the build rasterised is read from the cache the game
// ships either way). Beside each launch of the game, the bare start is launched:
// a program linking SDL alone that makes the same offscreen renderer and uploads the same sprite
// textures, read from those caches (bare_ms, and game_per_bare for the ratio in the same run).
// - Memory: the peak resident memory of level 6 in a window on a virtual X server, first run and warm.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "app/App.h"
#include "bench/support/TempProfile.h"
#include "engine/assets/SpriteDiskCache.h"
#include "engine/core/SceneManager.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/SceneIndexes.h"

extern char** environ;

namespace {

using velvoria::app::Game;
using velvoria::app::ParseCommandLine;

using velvoria::bench::TempProfile;

// What one launch of the game cost: wall time from the spawn to the exit, the game's own CPU time and
// its peak memory. Empty `error` on a clean exit.
struct Launch {
  double wallSeconds = 0.0;
  double cpuSeconds = 0.0;
  double maxRssMegabytes = 0.0;
  std::string error;
};

// Runs `program` with `args`, its standard output discarded (or written to `output`), and waits for it
// to exit.
Launch LaunchProgram(std::string program, const std::vector<std::string>& args,
                     const std::string& output = "/dev/null") {
  Launch launch;
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    launch.error = "cannot start " + program + ": " + std::generic_category().message(spawned);
    return launch;
  }
  int status = 0;
  rusage usage{};
  const pid_t waited = wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  launch.wallSeconds = std::chrono::duration<double>(end - start).count();
  auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  launch.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  launch.maxRssMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    launch.error = program + " did not exit cleanly (status " + std::to_string(status) + ")";
  return launch;
}

Launch LaunchGame(const std::vector<std::string>& args, const std::string& output = "/dev/null") {
  return LaunchProgram(VELVORIA_BINARY, args, output);
}

// The untimed first launch again with --dump-json: the scene it ended on shows that the launch reaches
// what it is timed for (`expected`: words the JSON must hold, as "\"scene\": \"game\""). Empty when
// it does, else what is wrong.
std::string CheckReached(std::vector<std::string> args, const std::vector<std::string>& expected,
                         const std::string& folder) {
  const std::string output = folder + "/reached.json";
  args.push_back("--dump-json");
  if (const Launch launch = LaunchGame(args, output); !launch.error.empty()) return launch.error;
  std::ifstream file(output);
  const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const std::string& word : expected)
    if (json.find(word) == std::string::npos) return "the launch did not reach its scene (no " + word + ")";
  return {};
}

// The sprite cache's entries, for the bare start to upload; with them the entries of the cache the game
// ships (its logo) whose size is `shippedSize` ("480x300"), which the game read from there.
std::vector<std::string> CacheEntries(const std::filesystem::path& folder, const std::string& shippedSize) {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".px") files.push_back(entry.path().string());
  if (shippedSize.empty()) return files;
  const std::string suffix = "-" + shippedSize + ".px";
  for (const auto& entry :
       std::filesystem::directory_iterator(velvoria::engine::SpriteDiskCache::ShippedFolder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      files.push_back(entry.path().string());
  }
  return files;
}

// A launch's own save store and sprite and sound cache ($XDG_CACHE_HOME points there while it lives).
class LaunchFolders {
 public:
  LaunchFolders() {
    if (Ok()) setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
  }
  ~LaunchFolders() { unsetenv("XDG_CACHE_HOME"); }
  LaunchFolders(const LaunchFolders&) = delete;
  LaunchFolders& operator=(const LaunchFolders&) = delete;
  bool Ok() const { return profile.Ok() && cache.Ok(); }

  const TempProfile profile;
  const TempProfile cache;
};

// Cold start: one launch of the binary per iteration, running `frames` frames, and one of the bare
// start. The profile and the sprite cache are made by one untimed launch first, so that every timed one
// opens an existing save store, as every launch but a player's first does; `emptyCache` removes the
// sprite cache before each timed launch. Before all, a launch with --dump-json checks that those frames
// show what the benchmark claims (`reached`).
// `shippedSize`: the size of the shipped entries the scene draws (the start screen's logo).
void ColdStart(benchmark::State& state, std::vector<std::string> args, int frames, bool emptyCache,
               const std::vector<std::string>& reached, const std::string& shippedSize = "") {
  const LaunchFolders folders;
  const TempProfile& profile = folders.profile;
  const TempProfile& cache = folders.cache;
  if (!folders.Ok()) {
    state.SkipWithError("cannot make a profile folder");
    return;
  }
  const std::filesystem::path sprites = std::filesystem::path(cache.Path()) / "velvoria" / "sprites";
  std::string size = "540x960";
  for (std::size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--window") size = args[i + 1];
  args.insert(args.begin(), {"--headless", "--profile", profile.Path(), "--frames", std::to_string(frames)});
  // The check's dump may read sprites the launch does not: the cache it leaves is dropped.
  if (const std::string problem = CheckReached(args, reached, profile.Path()); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  std::error_code removed;
  std::filesystem::remove_all(sprites, removed);
  if (const Launch first = LaunchGame(args); !first.error.empty()) {
    state.SkipWithError(first.error.c_str());
    return;
  }
  std::vector<std::string> bareArgs = CacheEntries(sprites, shippedSize);
  bareArgs.insert(bareArgs.begin(), size);
  double cpuSeconds = 0.0, maxRss = 0.0, gameWall = 0.0, bareWall = 0.0;
  for (auto _ : state) {
    if (emptyCache) {
      std::error_code ec;
      std::filesystem::remove_all(sprites, ec);
    }
    const Launch launch = LaunchGame(args);
    const Launch bare = LaunchProgram(BARE_START_BINARY, bareArgs);
    if (!launch.error.empty() || !bare.error.empty()) {
      state.SkipWithError((launch.error + bare.error).c_str());
      break;
    }
    state.SetIterationTime(launch.wallSeconds);
    cpuSeconds += launch.cpuSeconds;
    maxRss += launch.maxRssMegabytes;
    gameWall += launch.wallSeconds;
    bareWall += bare.wallSeconds;
  }
  // The CPU column is this program's own waiting; the game's CPU time is the counter.
  state.counters["game_cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["game_max_rss_MB"] = benchmark::Counter(maxRss, benchmark::Counter::kAvgIterations);
  state.counters["bare_ms"] = benchmark::Counter(bareWall * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["game_per_bare"] = gameWall / std::max(bareWall, 1e-9);
  state.counters["textures"] = double(bareArgs.size() - 1);
}

// What the first frames show: the start screen; level 6's board, built with its moves and its cells.
const std::vector<std::string> kStartScreen = {"\"scene\": \"start\""};
// The moves are level 6's own budget, read from its record, so the check follows the level's tuning.
std::vector<std::string> LevelSix() {
  const velvoria::LevelInfo* level = velvoria::LevelCatalogue::Default().Find(6);
  return {"\"scene\": \"game\"", "\"level\": 6", "\"moves\": " + std::to_string(level ? level->Moves : -1),
          "\"cells\": [{"};
}

// The start screen is drawn in the first frame; a level's board is built in the first frame and drawn
// in the second.
void BM_ColdStartupToStartScreen(benchmark::State& state) {
  ColdStart(state, {}, 1, false, kStartScreen, "480x300");
}
BENCHMARK(BM_ColdStartupToStartScreen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStartupToLevelSix(benchmark::State& state) {
  ColdStart(state, {"--level", "6", "--seed", "7"}, 2, false, LevelSix());
}
BENCHMARK(BM_ColdStartupToLevelSix)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColdStartupToLevelSix1080x1920(benchmark::State& state) {
  ColdStart(state, {"--level", "6", "--seed", "7", "--window", "1080x1920"}, 2, false, LevelSix());
}
BENCHMARK(BM_ColdStartupToLevelSix1080x1920)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// A player's first start: no sprite cache yet, every sprite rasterised (and stored).
void BM_ColdStartupToStartScreenColdCache(benchmark::State& state) {
  ColdStart(state, {}, 1, true, kStartScreen, "480x300");
}
BENCHMARK(BM_ColdStartupToStartScreenColdCache)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ColdStartupToLevelSixColdCache(benchmark::State& state) {
  ColdStart(state, {"--level", "6", "--seed", "7"}, 2, true, LevelSix());
}
BENCHMARK(BM_ColdStartupToLevelSixColdCache)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak resident memory of a windowed level: the game in a window on a virtual X server (xvfb-run),
// level 6 played for a few seconds of real time with its sound made in the background. The peak is the
// largest of the launched tree (wait4's maximum), which is the game: the X server holds far less. First
// run: an empty profile and an empty cache ($XDG_CACHE_HOME, so sprites are rasterised, every sound
// rendered, and Mesa compiles its shaders afresh); warm: both left by an untimed run before. The game
// draws a window without a graphics processor (as here) by software; `renderer` "gpu" measures the
// accelerated renderer on Mesa's emulated GL instead, for comparison.
void WindowedLevelMemory(benchmark::State& state, bool firstRun, const char* renderer = "auto") {
  const char* xvfb = "/usr/bin/xvfb-run";
  if (::access(xvfb, X_OK) != 0) {
    state.SkipWithError("xvfb-run is missing: install xvfb and xauth (scripts/setup)");
    return;
  }
  const LaunchFolders folders;
  const TempProfile& profile = folders.profile;
  const TempProfile& cache = folders.cache;
  if (!folders.Ok()) {
    state.SkipWithError("cannot make a profile folder");
    return;
  }
  const char* audio = std::getenv("SDL_AUDIODRIVER");
  if (!audio) setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Long enough on a first run for every sound to be rendered (a few seconds on one worker).
  const std::vector<std::string> args = {"-a",
                                         "-s",
                                         "-screen 0 1080x1920x24",
                                         VELVORIA_BINARY,
                                         "--profile",
                                         profile.Path(),
                                         "--level",
                                         "6",
                                         "--seed",
                                         "7",
                                         "--renderer",
                                         renderer,
                                         "--seconds",
                                         firstRun ? "8" : "3"};
  auto clear = [&] {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(profile.Path(), ec))
      std::filesystem::remove_all(entry.path(), ec);
    for (const auto& entry : std::filesystem::directory_iterator(cache.Path(), ec))
      std::filesystem::remove_all(entry.path(), ec);
  };
  std::string error;
  if (!firstRun) error = LaunchProgram(xvfb, args).error;
  double peak = 0.0;
  for (auto _ : state) {
    if (!error.empty()) break;
    if (firstRun) clear();
    const Launch launch = LaunchProgram(xvfb, args);
    error = launch.error;
    state.SetIterationTime(launch.wallSeconds);
    peak = std::max(peak, launch.maxRssMegabytes);
  }
  if (!audio) unsetenv("SDL_AUDIODRIVER");
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.counters["peak_rss_MB"] = peak;
}

void BM_WindowedLevelSixPeakMemory(benchmark::State& state) {
  WindowedLevelMemory(state, false);
}
BENCHMARK(BM_WindowedLevelSixPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowedLevelSixPeakMemoryFirstRun(benchmark::State& state) {
  WindowedLevelMemory(state, true);
}
BENCHMARK(BM_WindowedLevelSixPeakMemoryFirstRun)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WindowedLevelSixPeakMemoryEmulatedGl(benchmark::State& state) {
  WindowedLevelMemory(state, false, "gpu");
}
BENCHMARK(BM_WindowedLevelSixPeakMemoryEmulatedGl)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Starts a game in this process and steps it to the frame that shows its scene; false with `error`
// when it does not start or another scene than `scene` shows.
bool StartToFirstFrame(const velvoria::app::Options& options, int scene, std::string& error) {
  Game game(options);
  if (!game.Init(error)) return false;
  // The scene becomes active at the end of the first frame and is drawn in the next.
  game.StepFrame();
  game.StepFrame();
  const int shown = game.GetEngine().GetWorld().Scenes().ActiveSceneIndex();
  if (shown != scene) {
    error = "scene " + std::to_string(shown) + " shows instead of scene " + std::to_string(scene);
    return false;
  }
  return true;
}

// Warm start: a new game in this process, stepped to the frame that shows its scene.
void WarmStart(benchmark::State& state, std::vector<std::string> args, int scene) {
  const TempProfile profile;
  if (!profile.Ok()) {
    state.SkipWithError("cannot make a profile folder");
    return;
  }
  args.insert(args.begin(), {"--headless", "--profile", profile.Path()});
  const auto parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    state.SkipWithError(parsed.error.c_str());
    return;
  }
  // One untimed start first, so that even the first timed one finds the process warm.
  std::string error;
  if (!StartToFirstFrame(parsed.options, scene, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    if (!StartToFirstFrame(parsed.options, scene, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
}

void BM_WarmStartupToStartScreen(benchmark::State& state) {
  WarmStart(state, {}, velvoria::SceneIndexes::Start);
}
BENCHMARK(BM_WarmStartupToStartScreen)->Unit(benchmark::kMillisecond);

void BM_WarmStartupToLevelSix(benchmark::State& state) {
  WarmStart(state, {"--level", "6", "--seed", "7"}, velvoria::SceneIndexes::Game);
}
BENCHMARK(BM_WarmStartupToLevelSix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
