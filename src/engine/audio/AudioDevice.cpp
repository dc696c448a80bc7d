#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/assets/FileRead.h"
#include "engine/audio/WavFile.h"

namespace velvoria::engine {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kCallbackFrames = 1024;
// Half a second of music read ahead, filled a piece at a time.
constexpr std::size_t kRingSamples = std::size_t(AudioDevice::kRate) * AudioClip::kChannels / 2;
constexpr std::size_t kReadFrames = 4096;

// One output per process: a second device while one is open would fight the first for the driver.
bool deviceInUse = false;

// ALSA's own error handler, as libasound declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA writes eight lines of its own to stderr while SDL tries it, for a case the
// game expects and reports in one line of its own. SDL loads libasound at run time, so we do the same
// (a machine without it loses nothing) and point its error handler at nothing. The library stays
// loaded, so the handler holds when SDL loads it again.
void QuietAlsa() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = SDL_LoadObject("libasound.so.2");
  if (!alsa) {
    SDL_ClearError();
    return;
  }
  auto setHandler =
      reinterpret_cast<int (*)(AlsaErrorHandler)>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&IgnoreAlsaError);
  SDL_ClearError();
}

}  // namespace

// The mixer's state. Everything the callback reads is changed only under SDL's lock of the device
// (which the callback runs under); the reader thread takes that lock only to copy samples it has
// already read into the ring.
struct AudioDevice::Mixer {
  struct Channel {
    const std::int16_t* samples = nullptr;  // null: free
    std::size_t count = 0;
    std::size_t position = 0;
    bool loop = false;
    int volume = kMaxVolume;
    std::uint64_t started = 0;  // when it began, in plays: the smallest has played longest
  };
  // The music stream's side of the ring, under the device lock.
  struct Music {
    bool playing = false;
    bool ended = false;  // the reader has put the whole file in the ring (not looping)
    int volume = kMaxVolume;
    std::uint64_t generation = 0;  // bumped by every play and stop, so a stale read is dropped
    std::vector<std::int16_t> ring = std::vector<std::int16_t>(kRingSamples);
    std::size_t read = 0;
    std::size_t filled = 0;
  };
  // What the reader thread is to read, under `jobMutex`.
  struct Job {
    std::filesystem::path file;  // empty: nothing
    WavLayout layout;
    bool loop = false;
    std::uint64_t generation = 0;
  };

  SDL_AudioDeviceID id = 0;
  std::vector<Channel> channels;
  std::uint64_t plays = 0;
  Music music;
  std::vector<std::int32_t> sum;

  std::mutex jobMutex;
  std::condition_variable jobChanged;
  Job job;
  bool quit = false;
  std::thread reader;

  ~Mixer() {
    if (reader.joinable()) {
      {
        std::lock_guard lock(jobMutex);
        quit = true;
      }
      jobChanged.notify_all();
      reader.join();
    }
    if (id != 0) SDL_CloseAudioDevice(id);
  }

  static void Callback(void* self, Uint8* out, int bytes) {
    static_cast<Mixer*>(self)->Mix(reinterpret_cast<std::int16_t*>(out), std::size_t(bytes) / 2);
  }

  void Mix(std::int16_t* out, std::size_t count) {
    while (count > 0) {
      const std::size_t n = std::min(count, sum.size());
      std::fill_n(sum.begin(), n, 0);
      for (Channel& c : channels) {
        std::size_t done = 0;
        while (c.samples && done < n) {
          const std::size_t take = std::min(n - done, c.count - c.position);
          const std::int16_t* from = c.samples + c.position;
          for (std::size_t i = 0; i < take; ++i) sum[done + i] += std::int32_t(from[i]) * c.volume;
          done += take;
          c.position += take;
          if (c.position >= c.count) {
            c.position = 0;
            if (!c.loop) c.samples = nullptr;
          }
        }
      }
      if (music.playing) {
        const std::size_t take = std::min(n, music.filled);
        for (std::size_t i = 0; i < take; ++i) {
          sum[i] += std::int32_t(music.ring[music.read]) * music.volume;
          music.read = music.read + 1 == music.ring.size() ? 0 : music.read + 1;
        }
        music.filled -= take;
        if (music.filled == 0 && music.ended) music.playing = false;
      }
      for (std::size_t i = 0; i < n; ++i)
        out[i] = std::int16_t(std::clamp(sum[i] / kMaxVolume, std::int32_t(-32768), std::int32_t(32767)));
      out += n;
      count -= n;
    }
  }

  void StartReader() {
    if (!reader.joinable()) reader = std::thread([this] { ReadLoop(); });
  }

  // Copies what it can of `pending` into the ring; false when the play it was read for is over.
  bool Deliver(std::vector<std::int16_t>& pending, std::size_t& from, std::uint64_t generation, bool last) {
    SDL_LockAudioDevice(id);
    const bool current = music.generation == generation;
    if (current) {
      const std::size_t take = std::min(pending.size() - from, music.ring.size() - music.filled);
      std::size_t write = (music.read + music.filled) % music.ring.size();
      for (std::size_t i = 0; i < take; ++i) {
        music.ring[write] = pending[from + i];
        write = write + 1 == music.ring.size() ? 0 : write + 1;
      }
      music.filled += take;
      from += take;
      if (last && from == pending.size()) music.ended = true;
    }
    SDL_UnlockAudioDevice(id);
    return current;
  }

  // The reader thread: reads the music's file a piece at a time, converts it to the device's format
  // and hands it to the ring as the callback makes room, starting over at the end of a looped track.
  void ReadLoop() {
    std::FILE* file = nullptr;
    Job mine;
    std::uint64_t position = 0;  // bytes of the file's samples read
    bool atEnd = false;
    bool endSent = false;  // the ring knows the track ends
    SDL_AudioStream* convert = nullptr;
    std::vector<std::uint8_t> raw(kReadFrames * 4);
    std::vector<std::int16_t> pending;
    std::size_t from = 0;
    auto closeFile = [&] {
      if (file) std::fclose(file);
      file = nullptr;
      if (convert) SDL_FreeAudioStream(convert);
      convert = nullptr;
    };
    for (;;) {
      {
        std::unique_lock lock(jobMutex);
        if (quit) break;
        if (job.generation != mine.generation) {
          closeFile();
          mine = job;
          position = 0;
          atEnd = false;
          endSent = false;
          pending.clear();
          from = 0;
          if (!mine.file.empty()) {
            // A regular file only, opened without waiting: a pipe put in the cached track's place
            // since it was checked cannot hold this thread, and with it the game's quit.
            if (const int fd = OpenRegularFile(mine.file); fd >= 0) {
              file = ::fdopen(fd, "rb");
              if (!file) ::close(fd);
            }
            const WavLayout& l = mine.layout;
            if (l.channels != AudioClip::kChannels || l.sampleRate != kRate)
              convert = SDL_NewAudioStream(AUDIO_S16LSB, Uint8(l.channels), l.sampleRate, AUDIO_S16SYS,
                                           AudioClip::kChannels, kRate);
            // A file gone since it was checked ends the track at once.
            if (!file || std::fseek(file, long(l.dataOffset), SEEK_SET) != 0) atEnd = true;
          }
        }
        if (mine.file.empty() || endSent) {
          // Nothing to read until the next play (a wait with a bound, should a wake-up be missed).
          jobChanged.wait_for(lock, std::chrono::milliseconds(50));
          continue;
        }
      }
      if (from == pending.size() && !atEnd && file) {
        // Read the next piece, outside every lock: the callback never waits on the file.
        pending.clear();
        from = 0;
        const std::uint64_t left = mine.layout.dataBytes - position;
        const std::size_t want = std::size_t(std::min<std::uint64_t>(left, raw.size()));
        const std::size_t got = want ? std::fread(raw.data(), 1, want, file) : 0;
        position += got;
        if (got < want) atEnd = true;  // the file shrank or failed: the track ends here
        if (position >= mine.layout.dataBytes && !atEnd) {
          if (mine.loop && mine.layout.dataBytes > 0) {
            position = 0;
            if (std::fseek(file, long(mine.layout.dataOffset), SEEK_SET) != 0) atEnd = true;
          } else {
            atEnd = true;
          }
        }
        const std::size_t whole = got - got % std::size_t(2 * mine.layout.channels);
        if (convert) {
          SDL_AudioStreamPut(convert, raw.data(), int(whole));
          if (atEnd) SDL_AudioStreamFlush(convert);
          pending.resize(std::size_t(SDL_AudioStreamAvailable(convert)) / 2);
          const int out = SDL_AudioStreamGet(convert, pending.data(), int(pending.size() * 2));
          pending.resize(out > 0 ? std::size_t(out) / 2 : 0);
        } else {
          pending.resize(whole / 2);
          for (std::size_t i = 0; i < pending.size(); ++i)
            pending[i] = std::int16_t(std::uint16_t(raw[2 * i] | raw[2 * i + 1] << 8));
        }
      }
      const std::size_t before = from;
      if (!Deliver(pending, from, mine.generation, atEnd)) {
        pending.clear();
        from = 0;
        continue;
      }
      if (atEnd && from == pending.size()) endSent = true;
      if (from == before && from < pending.size()) {
        // The ring is full: wait for the callback to play some of it.
        std::unique_lock lock(jobMutex);
        jobChanged.wait_for(lock, std::chrono::milliseconds(10));
      }
    }
    closeFile();
  }
};

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(Options options) {
  const int effects = std::clamp(options.effectChannels, 1, 64);
  if (options.silent) {
    problem_ = "silent by request";
  } else if (deviceInUse) {
    problem_ = "another audio device is open";
  } else if (TryOpen(options.driver, 1 + effects)) {
    mode_ = driver_ == "dummy" ? Mode::Dummy : Mode::Device;
  } else if (options.allowDummy) {
    // Keep why the driver asked for failed: the sound the player expects is not there.
    const std::string why = problem_;
    if (TryOpen("dummy", 1 + effects)) {
      mode_ = Mode::Dummy;
      problem_ = why;
    }
  }
  if (mode_ != Mode::Silent) deviceInUse = true;
  music_ = std::make_unique<AudioSource>(*this, kMusicChannel, 1, -1);
  effects_ = std::make_unique<AudioSource>(*this, 1, effects, 1);
}

AudioDevice::~AudioDevice() {
  Close();
}

bool AudioDevice::TryOpen(const std::string& driver, int channels) {
  QuietAlsa();
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const bool init = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!init) {
    problem_ = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  auto mixer = std::make_unique<Mixer>();
  mixer->channels.resize(std::size_t(channels));
  mixer->sum.resize(std::size_t(kCallbackFrames) * AudioClip::kChannels);
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = AudioClip::kChannels;
  want.samples = kCallbackFrames;
  want.callback = &Mixer::Callback;
  want.userdata = mixer.get();
  // No changes allowed: SDL converts to whatever the hardware wants, so the mixer works in one format.
  SDL_AudioSpec have{};
  mixer->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (mixer->id == 0) {
    problem_ = std::string("no audio output: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer_ = std::move(mixer);
  SDL_PauseAudioDevice(mixer_->id, 0);
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  problem_.clear();
  return true;
}

void AudioDevice::Close() {
  if (mode_ == Mode::Silent) return;
  // Stops the callback and the reader before the samples they read go.
  mixer_.reset();
  converted_.clear();
  streams_.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceInUse = false;
  mode_ = Mode::Silent;
}

const PcmChunk* AudioDevice::ChunkFor(const ClipRef& clip) {
  if (mode_ == Mode::Silent || !clip || clip->Streamed()) return nullptr;
  if (auto it = converted_.find(clip->Id()); it != converted_.end()) return &it->second.chunk;

  Converted c;
  c.clip = clip;
  if (clip->ReadWhenPlayed()) {
    // A small file in the sound cache: read whole now, kept for the next plays.
    std::string error;
    std::optional<AudioClip> read = ReadWav(clip->StreamFile(), error);
    if (!read) return nullptr;
    c.read = read->Samples();
  }
  const std::vector<std::int16_t>& samples = clip->ReadWhenPlayed() ? c.read : clip->Samples();
  if (samples.empty()) return nullptr;
  if (clip->SampleRate() == kRate) {
    // The device's format: the mixer reads the samples in place (the clip's own, which `c.clip` keeps
    // alive, or those read from its file, which move with `c` without moving in memory).
    c.chunk = PcmChunk{samples.data(), samples.size()};
  } else {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, AudioClip::kChannels, clip->SampleRate(), AUDIO_S16SYS,
                          AudioClip::kChannels, kRate) < 0)
      return nullptr;
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    c.pcm.resize((bytes * std::size_t(cvt.len_mult) + 1) / 2);
    std::memcpy(c.pcm.data(), samples.data(), bytes);
    cvt.buf = reinterpret_cast<Uint8*>(c.pcm.data());
    cvt.len = int(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) return nullptr;
    c.pcm.resize(std::size_t(cvt.len_cvt) / 2);
    std::vector<std::int16_t>().swap(c.read);
    if (c.pcm.empty()) return nullptr;
    c.chunk = PcmChunk{c.pcm.data(), c.pcm.size()};
  }
  auto placed = converted_.emplace(clip->Id(), std::move(c)).first;
  return &placed->second.chunk;
}

const WavLayout* AudioDevice::StreamFor(const ClipRef& clip) {
  if (mode_ == Mode::Silent || !clip || !clip->Streamed()) return nullptr;
  if (auto it = streams_.find(clip->Id()); it != streams_.end()) return &it->second.layout;
  std::string error;
  std::optional<WavLayout> layout = ReadWavLayout(clip->StreamFile(), error);
  if (!layout) return nullptr;
  return &streams_.emplace(clip->Id(), Stream{clip, *layout}).first->second.layout;
}

void AudioDevice::PlayChannel(int channel, const PcmChunk& chunk, bool loop) {
  if (!mixer_ || channel < 0 || std::size_t(channel) >= mixer_->channels.size() || chunk.count == 0) return;
  SDL_LockAudioDevice(mixer_->id);
  Mixer::Channel& c = mixer_->channels[std::size_t(channel)];
  c.samples = chunk.samples;
  c.count = chunk.count;
  c.position = 0;
  c.loop = loop;
  c.started = ++mixer_->plays;
  SDL_UnlockAudioDevice(mixer_->id);
}

void AudioDevice::HaltChannel(int channel) {
  if (!mixer_ || channel < 0 || std::size_t(channel) >= mixer_->channels.size()) return;
  SDL_LockAudioDevice(mixer_->id);
  mixer_->channels[std::size_t(channel)].samples = nullptr;
  SDL_UnlockAudioDevice(mixer_->id);
}

bool AudioDevice::ChannelPlaying(int channel) const {
  if (!mixer_ || channel < 0 || std::size_t(channel) >= mixer_->channels.size()) return false;
  SDL_LockAudioDevice(mixer_->id);
  const bool playing = mixer_->channels[std::size_t(channel)].samples != nullptr;
  SDL_UnlockAudioDevice(mixer_->id);
  return playing;
}

void AudioDevice::SetChannelVolume(int channel, int volume) {
  if (!mixer_ || channel < 0 || std::size_t(channel) >= mixer_->channels.size()) return;
  SDL_LockAudioDevice(mixer_->id);
  mixer_->channels[std::size_t(channel)].volume = std::clamp(volume, 0, kMaxVolume);
  SDL_UnlockAudioDevice(mixer_->id);
}

int AudioDevice::FreeChannel(int first, int count) const {
  if (!mixer_) return -1;
  int found = -1;
  SDL_LockAudioDevice(mixer_->id);
  for (int c = std::max(first, 0); c < first + count && std::size_t(c) < mixer_->channels.size(); ++c) {
    if (!mixer_->channels[std::size_t(c)].samples) {
      found = c;
      break;
    }
  }
  SDL_UnlockAudioDevice(mixer_->id);
  return found;
}

int AudioDevice::OldestChannel(int first, int count) const {
  if (!mixer_) return -1;
  int found = -1;
  std::uint64_t oldest = 0;
  SDL_LockAudioDevice(mixer_->id);
  for (int c = std::max(first, 0); c < first + count && std::size_t(c) < mixer_->channels.size(); ++c) {
    const Mixer::Channel& channel = mixer_->channels[std::size_t(c)];
    if (channel.samples && (found < 0 || channel.started < oldest)) {
      found = c;
      oldest = channel.started;
    }
  }
  SDL_UnlockAudioDevice(mixer_->id);
  return found;
}

void AudioDevice::PlayStream(const ClipRef& clip, const WavLayout& layout, bool loop) {
  if (!mixer_ || !clip) return;
  SDL_LockAudioDevice(mixer_->id);
  Mixer::Music& music = mixer_->music;
  const std::uint64_t generation = ++music.generation;
  music.playing = true;
  music.ended = false;
  music.read = 0;
  music.filled = 0;
  SDL_UnlockAudioDevice(mixer_->id);
  {
    std::lock_guard lock(mixer_->jobMutex);
    mixer_->job = Mixer::Job{clip->StreamFile(), layout, loop, generation};
  }
  mixer_->StartReader();
  mixer_->jobChanged.notify_all();
}

void AudioDevice::HaltStream() {
  if (!mixer_) return;
  SDL_LockAudioDevice(mixer_->id);
  Mixer::Music& music = mixer_->music;
  const std::uint64_t generation = ++music.generation;
  music.playing = false;
  music.filled = 0;
  SDL_UnlockAudioDevice(mixer_->id);
  {
    std::lock_guard lock(mixer_->jobMutex);
    mixer_->job = Mixer::Job{{}, {}, false, generation};
  }
  mixer_->jobChanged.notify_all();
}

bool AudioDevice::StreamPlaying() const {
  if (!mixer_) return false;
  SDL_LockAudioDevice(mixer_->id);
  const bool playing = mixer_->music.playing;
  SDL_UnlockAudioDevice(mixer_->id);
  return playing;
}

void AudioDevice::SetStreamVolume(int volume) {
  if (!mixer_) return;
  SDL_LockAudioDevice(mixer_->id);
  mixer_->music.volume = std::clamp(volume, 0, kMaxVolume);
  SDL_UnlockAudioDevice(mixer_->id);
}

}  // namespace velvoria::engine
