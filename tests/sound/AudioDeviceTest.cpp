#include "engine/audio/AudioDevice.h"

#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

// A quiet tone long enough to still be playing whatever the test machine's speed.
ClipRef Tone(double seconds, const char* name = "tone") {
  std::vector<float> s(std::size_t(seconds * 44100) * 2);
  for (std::size_t f = 0; f < s.size() / 2; ++f) s[2 * f] = s[2 * f + 1] = 0.1f * std::sin(float(f) * 0.05f);
  return std::make_shared<AudioClip>(name, 44100, s, false);
}

AudioDevice::Options NoDevice(bool allowDummy) {
  AudioDevice::Options o;
  o.driver = "no-such-driver";
  o.allowDummy = allowDummy;
  return o;
}

TEST(AudioDevice, OpensSdlsDummyDriverWhenThereIsNoSoundCard) {
  // The tests run with SDL_AUDIODRIVER=dummy, as CI and headless runs do.
  AudioDevice device;
  EXPECT_EQ(device.GetMode(), AudioDevice::Mode::Dummy);
  EXPECT_EQ(device.DriverName(), "dummy");
  EXPECT_TRUE(device.Problem().empty());
}

// The environment variable unset for one scope, as on a player's desktop.
class Unset {
 public:
  explicit Unset(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
    unsetenv(name);
  }
  ~Unset() {
    if (saved_) setenv(name_, saved_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// With SDL left to choose its driver, a machine without a sound card (as CI is) ends on the dummy
// driver and says why, and the sound libraries tried on the way print nothing of their own (ALSA alone
// printed eight lines). A machine with sound opens it, silently too.
TEST(AudioDevice, WithoutASoundCardTheDriversTriedPrintNothing) {
  Unset driver("SDL_AUDIODRIVER");
  ::testing::internal::CaptureStderr();
  {
    AudioDevice device;
    EXPECT_NE(device.GetMode(), AudioDevice::Mode::Silent);
    if (device.GetMode() == AudioDevice::Mode::Dummy) {
      EXPECT_FALSE(device.Problem().empty()) << "a fallback says why";
    }
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(AudioDevice, FallsBackToDummyThenToSilence) {
  {
    AudioDevice fallback(NoDevice(true));
    EXPECT_EQ(fallback.GetMode(), AudioDevice::Mode::Dummy);
    EXPECT_FALSE(fallback.Problem().empty()) << "the driver asked for is not there, and it says so";
  }
  AudioDevice silent(NoDevice(false));
  EXPECT_EQ(silent.GetMode(), AudioDevice::Mode::Silent);
  EXPECT_FALSE(silent.Problem().empty());
  // Every call still works; the music source remembers what it plays.
  auto tone = Tone(0.5);
  silent.Effects().PlayOneShot(tone);
  EXPECT_EQ(silent.Effects().PlayingCount(), 0);
  silent.Music().SetClip(tone);
  silent.Music().SetLoop(true);
  silent.Music().Play();
  EXPECT_TRUE(silent.Music().IsPlaying());
  silent.Music().SetMute(true);
  silent.Music().SetVolume(0.3f);
  EXPECT_TRUE(silent.Music().IsPlaying());
  silent.Music().Stop();
  EXPECT_FALSE(silent.Music().IsPlaying());
  EXPECT_EQ(silent.ChunkFor(tone), nullptr);
}

TEST(AudioDevice, ASecondDeviceWhileOneIsOpenIsSilent) {
  AudioDevice first;
  AudioDevice second;
  EXPECT_NE(first.GetMode(), AudioDevice::Mode::Silent);
  EXPECT_EQ(second.GetMode(), AudioDevice::Mode::Silent);
}

TEST(AudioDevice, MusicLoopsAndMutingSilencesWithoutStopping) {
  AudioDevice device;
  AudioSource& music = device.Music();
  music.SetVolume(0.4f);
  music.SetClip(Tone(5.0, "loop"));
  music.SetLoop(true);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.MixerVolume(), 51);
  music.SetMute(true);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.MixerVolume(), 0);
  EXPECT_FLOAT_EQ(music.Volume(), 0.4f);  // a muted source keeps its volume
  music.SetMute(false);
  EXPECT_EQ(music.MixerVolume(), 51);
  music.SetVolume(0.0f);  // a volume of 0 is not a mute
  EXPECT_FALSE(music.Mute());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

// Music from a file: the mixer streams it, looping, under the source's volume and mute.
TEST(AudioDevice, AStreamedClipPlaysFromItsFile) {
  const fs::path file = fs::path(::testing::TempDir()) / "velvoria-streamed-tone.wav";
  std::string error;
  ASSERT_TRUE(WriteWav(*Tone(2.0, "tone"), file, error)) << error;
  AudioDevice device;
  AudioSource& music = device.Music();
  music.SetClip(std::make_shared<AudioClip>("tone", 44100, file, std::int64_t(2 * 44100), true));
  music.SetLoop(true);
  music.SetVolume(0.5f);
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_EQ(music.PlayingCount(), 1);
  EXPECT_EQ(device.ChunkFor(music.Clip()), nullptr) << "never loaded whole";
  music.SetMute(true);
  EXPECT_TRUE(music.IsPlaying()) << "muted, it goes on";
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  fs::remove(file);
}

// Music at another rate is converted as it streams; a file that is not a WAV it can stream plays
// nothing, and the game goes on.
TEST(AudioDevice, AStreamedClipAtAnotherRateOrInNoWavFormat) {
  const fs::path file = fs::path(::testing::TempDir()) / "velvoria-streamed-22k.wav";
  const fs::path junk = fs::path(::testing::TempDir()) / "velvoria-streamed-junk.wav";
  std::vector<std::int16_t> samples(22050 * 2 * 3, 1000);
  std::string error;
  ASSERT_TRUE(WriteWav(AudioClip("slow", 22050, samples, false), file, error)) << error;
  { std::ofstream(junk, std::ios::binary) << "not a sound at all"; }
  AudioDevice device;
  ASSERT_NE(device.GetMode(), AudioDevice::Mode::Silent);
  AudioSource& music = device.Music();
  music.SetClip(std::make_shared<AudioClip>("slow", 22050, file, std::int64_t(22050 * 3), false));
  music.Play();
  EXPECT_TRUE(music.IsPlaying());
  ASSERT_NE(device.StreamFor(music.Clip()), nullptr);
  EXPECT_EQ(device.StreamFor(music.Clip())->sampleRate, 22050);
  music.SetClip(std::make_shared<AudioClip>("junk", 44100, junk, std::int64_t(44100), true));
  music.Play();
  EXPECT_FALSE(music.IsPlaying()) << "the track before stopped, the junk never started";
  EXPECT_EQ(device.StreamFor(music.Clip()), nullptr);
  EXPECT_EQ(music.PlayingCount(), 0);
  fs::remove(file);
  fs::remove(junk);
}

// A clip kept in a file is read whole at its first play, then played from memory like any other; a
// file gone before that play leaves the effect silent, the game going on.
TEST(AudioDevice, AClipKeptInAFileIsReadAtItsFirstPlay) {
  const fs::path file = fs::path(::testing::TempDir()) / "velvoria-kept-tone.wav";
  std::string error;
  const ClipRef tone = Tone(0.5, "tone");
  ASSERT_TRUE(WriteWav(*tone, file, error)) << error;
  const auto kept = std::make_shared<AudioClip>("tone", 44100, file, tone->Frames(), false,
                                                AudioClip::InFile::ReadWhenPlayed);
  EXPECT_FALSE(kept->Streamed());
  EXPECT_TRUE(kept->Samples().empty());
  AudioDevice device;
  ASSERT_NE(device.GetMode(), AudioDevice::Mode::Silent);
  device.Effects().PlayOneShot(kept);
  EXPECT_EQ(device.Effects().PlayingCount(), 1);
  const PcmChunk* chunk = device.ChunkFor(kept);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(chunk->count, tone->Samples().size());
  EXPECT_EQ(std::memcmp(chunk->samples, tone->Samples().data(), chunk->count * 2), 0);
  fs::remove(file);
  EXPECT_EQ(device.ChunkFor(kept), chunk) << "read once";
  const auto gone = std::make_shared<AudioClip>("gone", 44100, file, tone->Frames(), false,
                                                AudioClip::InFile::ReadWhenPlayed);
  EXPECT_EQ(device.ChunkFor(gone), nullptr);
  device.Effects().PlayOneShot(gone);
  EXPECT_EQ(device.Effects().PlayingCount(), 1);
}

TEST(AudioDevice, VolumesAreClampedAndNonsenseIsSilence) {
  AudioDevice device;
  struct Case {
    float set, expect;
  } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {NAN, 0.0f}, {INFINITY, 0.0f}};
  for (const auto& c : cases) {
    device.Effects().SetVolume(c.set);
    EXPECT_FLOAT_EQ(device.Effects().Volume(), c.expect) << c.set;
  }
}

TEST(AudioDevice, EffectsOverlapAndTheOldestGivesWayWhenAllChannelsAreBusy) {
  AudioDevice::Options options;
  options.effectChannels = 3;
  AudioDevice device(options);
  ASSERT_NE(device.GetMode(), AudioDevice::Mode::Silent);
  auto tone = Tone(5.0);
  device.Effects().PlayOneShot(tone);
  device.Effects().PlayOneShot(tone);
  EXPECT_EQ(device.Effects().PlayingCount(), 2);
  device.Effects().PlayOneShot(tone);
  device.Effects().PlayOneShot(tone);
  EXPECT_EQ(device.Effects().PlayingCount(), 3);
  // One-shots never take the music's channel.
  EXPECT_FALSE(device.Music().IsPlaying());
  device.Effects().PlayOneShot(nullptr);
  EXPECT_EQ(device.Effects().PlayingCount(), 3);
}

TEST(AudioDevice, ConvertsEachClipOnce) {
  AudioDevice device;
  auto tone = Tone(0.2);
  const PcmChunk* chunk = device.ChunkFor(tone);
  ASSERT_NE(chunk, nullptr);
  EXPECT_EQ(device.ChunkFor(tone), chunk);
  EXPECT_NE(device.ChunkFor(Tone(0.2)), chunk);
  EXPECT_EQ(device.ChunkFor(nullptr), nullptr);
}

}  // namespace
}  // namespace velvoria::engine
