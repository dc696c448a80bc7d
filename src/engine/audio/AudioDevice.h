#pragma once
// The sound output: SDL's audio subsystem and SDL_mixer, with two sources, effects and music. Opens
// SDL's default driver (or the one asked for), falls back to SDL's dummy driver when there is no sound
// card (CI, headless runs), and when even that fails becomes a silent device on which every call still
// works, so the game goes on. The runtime or the sound manager owns one; clips are converted to the
// device's format once and cached.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace velvoria::engine {

class AudioDevice {
 public:
  enum class Mode { Device, Dummy, Silent };
  struct Options {
    std::string driver;       // empty: SDL's choice (SDL_AUDIODRIVER, then the platform's drivers)
    bool allowDummy = true;   // fall back to SDL's dummy driver before going silent
    bool silent = false;      // open no driver at all: every call works and nothing sounds
    int effectChannels = 16;  // one-shots that can sound at once
  };

  AudioDevice();
  explicit AudioDevice(Options options);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  Mode GetMode() const { return mode_; }
  // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...), empty when silent.
  const std::string& DriverName() const { return driver_; }
  // Why the device is not the one asked for (it fell back to the dummy driver or to silence); empty
  // when it is, the dummy driver included when that was asked for.
  const std::string& Problem() const { return problem_; }

  AudioSource& Effects() { return *effects_; }
  AudioSource& Music() { return *music_; }

  // The mixer chunk of a clip in the device's format (made once per clip, a clip kept in a file read
  // from it then); null when silent, for a streamed clip, or when the file cannot be read.
  Mix_Chunk* ChunkFor(const ClipRef& clip);
  // The mixer's stream of a streamed clip, opened once per clip; null when silent or unreadable.
  _Mix_Music* MusicFor(const ClipRef& clip);

 private:
  bool TryOpen(const std::string& driver);
  void Close();

  struct Converted {
    ClipRef clip;                    // kept so the PCM stays valid while the chunk may play
    std::vector<std::int16_t> read;  // the samples of a clip kept in a file, read at its first play
    std::vector<std::uint8_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };

  Mode mode_ = Mode::Silent;
  std::string driver_;
  std::string problem_;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
  std::map<std::uint64_t, Converted> converted_;
  struct Stream {
    ClipRef clip;
    _Mix_Music* music = nullptr;
  };
  std::map<std::uint64_t, Stream> streams_;
  std::unique_ptr<AudioSource> effects_;
  std::unique_ptr<AudioSource> music_;
};

}  // namespace velvoria::engine
