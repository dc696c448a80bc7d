#pragma once
// The game's command line: parsed into Options before anything starts. Bad arguments give one line
// of explanation and exit status 2; --help prints the usage.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velvoria::app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<int> frames;          // run this many frames, then exit
  std::optional<double> seconds;      // run this long (game clock), then exit
  std::string screenshot;             // PNG written after the last frame
  std::string frameTimes;             // file of each frame's number and time in milliseconds
  std::string profile;                // folder of the save store
  std::optional<std::uint64_t> seed;  // the board's random seed
  int windowWidth = 540;
  int windowHeight = 960;
  bool fullscreen = false;
  std::string renderer = "auto";  // how a window draws: auto, gpu or software
  std::string scene;              // start, map, game or gallery
  std::optional<int> level;
  std::string levelFile;
  std::string play;  // scripted moves "x1,y1>x2,y2 ...", "press@NAME" and "back"
  bool dumpJson = false;
  std::optional<std::int64_t> now;  // the local moment the run starts at (ticks, engine/platform/Clock.h)
  bool listButtons = false;         // print the scene's button names at the end
  std::string ads = "desktop";      // the ads client: desktop (never an ad) or demo (stand-in ads)
  std::string resume;               // the answer to the offer of an interrupted level: yes, no or none
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace velvoria::app
