#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/assets/FileRead.h"
#include "engine/audio/WavFile.h"

namespace velvoria::engine {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kEffectsGroup = 1;
constexpr int kRate = 44100;

// SDL_mixer has one output per process; a second device while one is open plays silently.
bool mixerInUse = false;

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

AudioDevice::AudioDevice() : AudioDevice(Options{}) {}

AudioDevice::AudioDevice(Options options) {
  const int effects = std::clamp(options.effectChannels, 1, 64);
  if (options.silent) {
    problem_ = "silent by request";
  } else if (mixerInUse) {
    problem_ = "another audio device is open";
  } else if (TryOpen(options.driver)) {
    mode_ = driver_ == "dummy" ? Mode::Dummy : Mode::Device;
  } else if (options.allowDummy) {
    // Keep why the driver asked for failed: the sound the player expects is not there.
    const std::string why = problem_;
    if (TryOpen("dummy")) {
      mode_ = Mode::Dummy;
      problem_ = why;
    }
  }
  if (mode_ != Mode::Silent) {
    mixerInUse = true;
    Mix_AllocateChannels(1 + effects);
    Mix_ReserveChannels(1);  // the music channel is never taken for anything else
    Mix_GroupChannels(1, effects, kEffectsGroup);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    frequency_ = frequency;
    format_ = format;
    channels_ = channels;
  }
  music_ = std::make_unique<AudioSource>(*this, kMusicChannel, 1, -1);
  effects_ = std::make_unique<AudioSource>(*this, 1, effects, kEffectsGroup);
}

AudioDevice::~AudioDevice() {
  Close();
}

bool AudioDevice::TryOpen(const std::string& driver) {
  QuietAlsa();
  if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  const bool init = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!init) {
    problem_ = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, AudioClip::kChannels, 1024) != 0) {
    problem_ = std::string("no audio output: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  driver_ = name ? name : "";
  problem_.clear();
  return true;
}

void AudioDevice::Close() {
  if (mode_ == Mode::Silent) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [id, c] : converted_) Mix_FreeChunk(c.chunk);
  converted_.clear();
  for (auto& [id, s] : streams_) Mix_FreeMusic(s.music);
  streams_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixerInUse = false;
  mode_ = Mode::Silent;
}

Mix_Chunk* AudioDevice::ChunkFor(const ClipRef& clip) {
  if (mode_ == Mode::Silent || !clip || clip->Streamed()) return nullptr;
  if (auto it = converted_.find(clip->Id()); it != converted_.end()) return it->second.chunk;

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
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, AudioClip::kChannels, clip->SampleRate(), format_,
                        Uint8(channels_), frequency_) < 0)
    return nullptr;
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  Uint8* data = nullptr;
  std::size_t size = bytes;
  if (cvt.needed) {
    c.pcm.resize(bytes * std::size_t(cvt.len_mult));
    std::memcpy(c.pcm.data(), samples.data(), bytes);
    cvt.buf = c.pcm.data();
    cvt.len = int(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) return nullptr;
    c.pcm.resize(std::size_t(cvt.len_cvt));
    std::vector<std::int16_t>().swap(c.read);
    data = c.pcm.data();
    size = c.pcm.size();
  } else {
    // Same format: the mixer reads the samples in place (the clip's own, which `c.clip` keeps alive,
    // or those read from its file, which move with `c` without moving in memory).
    data = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data()));
  }
  c.chunk = Mix_QuickLoad_RAW(data, Uint32(size));
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  converted_.emplace(clip->Id(), std::move(c));
  return chunk;
}

Mix_Music* AudioDevice::MusicFor(const ClipRef& clip) {
  if (mode_ == Mode::Silent || !clip || !clip->Streamed()) return nullptr;
  if (auto it = streams_.find(clip->Id()); it != streams_.end()) return it->second.music;
  // SDL_mixer reads the WAV file as it plays, a buffer at a time, converting to the device's format.
  // The file is opened here, as a regular file only and without waiting, and handed over open: a pipe
  // put in the cached track's place cannot hold the mixer's open.
  const int fd = OpenRegularFile(clip->StreamFile());
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
  if (!rw) {
    std::fclose(file);
    return nullptr;
  }
  Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
  if (!music) return nullptr;
  streams_.emplace(clip->Id(), Stream{clip, music});
  return music;
}

}  // namespace velvoria::engine
