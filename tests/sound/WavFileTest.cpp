/*
 * Round-trips a clip through WriteWav and ReadWav, then checks that unreadable input and an
 * unwritable path are refused with a useful message. Both tests work on a temporary file that they
 * remove at their end.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

// The random prefix keeps test runs that share the temporary folder from overwriting each other's
// files.
fs::path TempFile(const std::string& name) {
  return fs::path(testing::TempDir()) / (std::to_string(std::random_device{}()) + "-" + name);
}

TEST(WavFile, WritesAndReadsBackTheSameSamples) {
  std::vector<std::int16_t> samples;
  // Steps of 37 climb from -32768 to 32759 and wrap once, at i = 1772, so both signs and nearly
  // the full 16-bit range are covered.
  for (int i = 0; i < 2000; ++i) samples.push_back(std::int16_t((i * 37) % 65536 - 32768));
  AudioClip clip("Tone", 22050, samples, false);
  auto file = TempFile("tone.wav");
  std::string error;
  ASSERT_TRUE(WriteWav(clip, file, error)) << error;
  EXPECT_EQ(fs::file_size(file), 44u + samples.size() * 2);
  auto back = ReadWav(file, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->SampleRate(), 22050);
  EXPECT_EQ(back->Samples(), samples);
  // The name comes from the file, not from the clip that was written: "Tone" is not stored.
  EXPECT_EQ(back->Name(), file.stem().string());
  fs::remove(file);
}

TEST(WavFile, RefusesFilesItCannotRead) {
  auto file = TempFile("bad.wav");
  // The longer byte strings are built with an explicit length because they contain zero bytes, at
  // which a plain literal would be cut off.
  struct Case {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"hello", "not a RIFF/WAVE"},
      {std::string("RIFF\x10\0\0\0WAVEdata\xff\0\0\0", 20), "runs past the end"},
      {std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x03\0\x02\0\x44\xac\0\0\0\0\0\0\x08\0\x20\0data\0\0\0\0",
                   44),
       "only 16-bit PCM"},
  };
  for (const auto& c : cases) {
    // The temporary stream is flushed and closed at the end of this statement, before ReadWav
    // opens the file. Opening it again truncates it, so no bytes of the previous case remain.
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_FALSE(ReadWav(file, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ReadWav(file.string() + ".missing", error));
  EXPECT_NE(error.find("cannot be opened (No such file or directory)"), std::string::npos) << error;
  // Only regular files are read: a device is refused without reading it.
  EXPECT_FALSE(ReadWav("/dev/zero", error));
  EXPECT_EQ(error, "/dev/zero: is a device, not a regular file");
  AudioClip clip("x", 44100, std::vector<std::int16_t>{0, 0}, false);
  EXPECT_FALSE(WriteWav(clip, "/no/such/folder/x.wav", error));
  fs::remove(file);
}

}  // namespace
}  // namespace velvoria::engine
