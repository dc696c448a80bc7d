#pragma once
// The game's synthesised clips by name: reads every recipe in a folder (data/sounds/*.json), renders
// them (on several threads, the long music tracks first) and keeps the clips. The sound manager
// takes its named clips from here at start-up; the export tool writes them all to WAV files. With a
// cache folder, music is rendered in blocks straight into a WAV file there, and either read back or,
// with `streamMusic`, left there for the device to stream: a track is then never whole in memory. With
// `effectsWhenPlayed`, effects are rendered into the cache too and left there until they are first
// played, so a start after the first renders no sound at all.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace velvoria::engine {

class SoundBank {
 public:
  struct LoadReport {
    std::vector<std::string> errors;  // one line per recipe that could not be read: file and place
    int rendered = 0;
    int fromCache = 0;
  };

  struct Options {
    unsigned threads = 0;               // 0: every core
    std::filesystem::path cacheFolder;  // empty: no cache; else rendered music is kept there
    bool streamMusic = false;           // with a cache: music clips stream from their cached files
    bool effectsWhenPlayed = false;     // with a cache: effects are read from their files when played
  };

  // Reads and renders every *.json recipe in `folder`. Bad recipes are skipped and reported; a
  // missing folder yields an empty bank and one error. Music found in the cache (same recipe text,
  // same renderer) is read instead of rendered; an unusable cache is ignored.
  static SoundBank LoadFolder(const std::filesystem::path& folder, LoadReport& report,
                              const Options& options);
  static SoundBank LoadFolder(const std::filesystem::path& folder, LoadReport& report) {
    return LoadFolder(folder, report, Options{});
  }
  // $XDG_CACHE_HOME/velvoria/sounds, else ~/.cache/velvoria/sounds; empty when neither is known.
  static std::filesystem::path DefaultCacheFolder();

  // The clip of that name, or null.
  ClipRef Get(const std::string& name) const;
  const std::map<std::string, ClipRef>& Clips() const { return clips_; }
  void Add(ClipRef clip);

 private:
  std::map<std::string, ClipRef> clips_;
};

}  // namespace velvoria::engine
