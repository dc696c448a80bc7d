#pragma once
// The sound output: SDL's audio device with our own small mixer, and two sources, effects and music.
// Opens SDL's default driver (or the one asked for), falls back to SDL's dummy driver when there is no
// sound card (CI, headless runs), and when even that fails becomes a silent device on which every call
// still works, so the game goes on. The runtime or the sound manager owns one; clips are converted to
// the device's format once and cached.
//
// The mixer adds up a fixed set of channels in SDL's audio callback: channel 0 is the music's, the rest
// are the effects'. Each channel plays PCM already in the device's format, once or looped, at its own
// volume. A streamed clip plays on the music channel from a ring of samples that a reader thread fills
// from its WAV file, so the callback never waits on a file.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"

namespace velvoria::engine {

// Interleaved stereo 16-bit samples in the device's format, ready for a mixer channel.
struct PcmChunk {
  const std::int16_t* samples = nullptr;
  std::size_t count = 0;  // samples, both channels counted
};

class AudioDevice {
 public:
  enum class Mode { Device, Dummy, Silent };
  struct Options {
    std::string driver;       // empty: SDL's choice (SDL_AUDIODRIVER, then the platform's drivers)
    bool allowDummy = true;   // fall back to SDL's dummy driver before going silent
    bool silent = false;      // open no driver at all: every call works and nothing sounds
    int effectChannels = 16;  // one-shots that can sound at once
  };
  // The loudest a channel plays (its samples as they are).
  static constexpr int kMaxVolume = 128;
  static constexpr int kRate = 44100;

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

  // The samples of a clip in the device's format (made once per clip, a clip kept in a file read from
  // it then); null when silent, for a streamed clip, or when the file cannot be read.
  const PcmChunk* ChunkFor(const ClipRef& clip);
  // Where the samples of a streamed clip lie in its file, checked once per clip; null when silent or
  // when the file is not a WAV the mixer can stream.
  const WavLayout* StreamFor(const ClipRef& clip);

 private:
  friend class AudioSource;
  struct Mixer;

  bool TryOpen(const std::string& driver, int channels);
  void Close();

  // The mixer's channels, for the sources. Each call takes the audio lock for a moment.
  void PlayChannel(int channel, const PcmChunk& chunk, bool loop);
  void HaltChannel(int channel);
  bool ChannelPlaying(int channel) const;
  void SetChannelVolume(int channel, int volume);
  // A channel of [first, first + count) that is free, or -1; the one playing longest, or -1.
  int FreeChannel(int first, int count) const;
  int OldestChannel(int first, int count) const;
  // The music stream, on channel 0 beside (never with) a chunk there.
  void PlayStream(const ClipRef& clip, const WavLayout& layout, bool loop);
  void HaltStream();
  bool StreamPlaying() const;
  void SetStreamVolume(int volume);

  struct Converted {
    ClipRef clip;                    // kept so the PCM stays valid while the chunk may play
    std::vector<std::int16_t> read;  // the samples of a clip kept in a file, read at its first play
    std::vector<std::int16_t> pcm;   // the samples converted to the device's rate
    PcmChunk chunk;
  };

  Mode mode_ = Mode::Silent;
  std::string driver_;
  std::string problem_;
  std::unique_ptr<Mixer> mixer_;
  std::map<std::uint64_t, Converted> converted_;
  struct Stream {
    ClipRef clip;
    WavLayout layout;
  };
  std::map<std::uint64_t, Stream> streams_;
  std::unique_ptr<AudioSource> effects_;
  std::unique_ptr<AudioSource> music_;
};

}  // namespace velvoria::engine
