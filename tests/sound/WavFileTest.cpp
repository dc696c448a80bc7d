/*
 * Checks WAV writing, reading whole files, and finding where the samples lie without loading them.
 * Some files come from WriteWav; the others are put together byte by byte, with FmtChunk and Chunk
 * making the pieces and Riff wrapping them. Each test writes its cases one after another to a
 * single temporary file, reads it back, and removes it at the end. Damaged files must give no
 * result and a message that says why.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <random>

namespace velvoria::engine {
namespace {

namespace fs = std::filesystem;

// The random number in front keeps runs that share a temporary folder from writing to the same
// file. Only the path is made here; the test creates the file and removes it.
fs::path TempFile(const std::string& name) {
  return fs::path(testing::TempDir()) / (std::to_string(std::random_device{}()) + "-" + name);
}

TEST(WavFile, WritesAndReadsBackTheSameSamples) {
  std::vector<std::int16_t> samples;
  // The values climb by 37 from -32768 and wrap once: i = 1771 gives 32759 and i = 1772 gives
  // -32740. Both ends of the 16-bit range are therefore covered, where a mistake in sign or byte
  // order shows.
  for (int i = 0; i < 2000; ++i) samples.push_back(std::int16_t((i * 37) % 65536 - 32768));
  AudioClip clip("Tone", 22050, samples, false);
  auto file = TempFile("tone.wav");
  std::string error;
  ASSERT_TRUE(WriteWav(clip, file, error)) << error;
  // The 44 bytes are 12 for the RIFF header, 24 for the format chunk and 8 for the header of the
  // data chunk. Each sample adds 2, so the file has 4044.
  EXPECT_EQ(fs::file_size(file), 44u + samples.size() * 2);
  auto back = ReadWav(file, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->SampleRate(), 22050);
  EXPECT_EQ(back->Samples(), samples);
  // The name is taken from the file, not from the clip that was written, which was called Tone.
  EXPECT_EQ(back->Name(), file.stem().string());
  fs::remove(file);
}

TEST(WavFile, RefusesFilesItCannotRead) {
  auto file = TempFile("bad.wav");
  // The byte strings contain zeros, so their lengths are given explicitly; without them the string
  // would stop at the first zero. The second case announces 255 bytes of data and has none.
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
    // The stream is a temporary, so the file is flushed and closed before ReadWav opens it.
    // Opening it also empties it, so no bytes of an earlier case remain.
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
  // The variable still holds the message of the missing file, so comparing the whole text also
  // shows that ReadWav replaces an old message instead of adding to it.
  EXPECT_EQ(error, "/dev/zero: is a device, not a regular file");
  AudioClip clip("x", 44100, std::vector<std::int16_t>{0, 0}, false);
  EXPECT_FALSE(WriteWav(clip, "/no/such/folder/x.wav", error));
  fs::remove(file);
}

// The header of a 16-bit PCM file: a `fmt ` chunk of `channels` at `rate`.
std::string FmtChunk(int channels, int rate, int bits = 16) {
  std::string c = "fmt ";
  // Appends the lowest byte first, as RIFF requires: 44100 is 0xAC44 and becomes 44 AC 00 00.
  auto put = [&c](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) c.push_back(char((v >> (8 * i)) & 0xff));
  };
  put(16, 4);
  put(1, 2);
  put(std::uint32_t(channels), 2);
  put(std::uint32_t(rate), 4);
  // Bytes per second, then bytes per frame: stereo at 44100 with 16 bits gives 176400 and 4.
  put(std::uint32_t(rate * channels * bits / 8), 4);
  put(std::uint32_t(channels * bits / 8), 2);
  put(std::uint32_t(bits), 2);
  return c;
}

// The size field counts the body alone, while an odd body is followed by one padding byte that it
// leaves out. The body "abc" is stored with size 3 but takes 4 + 4 + 3 + 1 = 12 bytes, which the
// offset of the mono case below depends on.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string c = id;
  for (int i = 0; i < 4; ++i) c.push_back(char((body.size() >> (8 * i)) & 0xff));
  c += body;
  if (body.size() % 2) c.push_back('\0');
  return c;
}

std::string Riff(const std::string& chunks) {
  return Chunk("RIFF", "WAVE" + chunks);
}

// Music is streamed from where the layout says its samples lie, without reading them first.
TEST(WavFile, TheLayoutSaysWhereTheSamplesLie) {
  auto file = TempFile("layout.wav");
  // Offsets count from the start of the file to the first sample, past the 8 bytes of the data
  // chunk's header. With the data chunk first that is 12 + 8 = 20. In the last case a stereo frame
  // takes 4 bytes, so 6 bytes hold one whole frame and 4 are reported.
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t offset, bytesOfSamples;
    int channels, rate;
  } cases[] = {
      {"as the game writes it", Riff(FmtChunk(2, 44100) + Chunk("data", std::string(400, '\1'))), 44, 400, 2,
       44100},
      {"a list chunk first, and mono",
       Riff(Chunk("LIST", "abc") + FmtChunk(1, 22050) + Chunk("data", "abcdef")), 12 + 12 + 24 + 8, 6, 1,
       22050},
      {"the format after the samples", Riff(Chunk("data", std::string(8, '\0')) + FmtChunk(2, 48000)), 20, 8,
       2, 48000},
      {"half a frame at the end is left out", Riff(FmtChunk(2, 44100) + Chunk("data", std::string(6, '\0'))),
       44, 4, 2, 44100},
  };
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::string error;
    const std::optional<WavLayout> layout = ReadWavLayout(file, error);
    ASSERT_TRUE(layout) << c.what << ": " << error;
    EXPECT_EQ(layout->dataOffset, c.offset) << c.what;
    EXPECT_EQ(layout->dataBytes, c.bytesOfSamples) << c.what;
    EXPECT_EQ(layout->channels, c.channels) << c.what;
    EXPECT_EQ(layout->sampleRate, c.rate) << c.what;
  }
  fs::remove(file);
}

TEST(WavFile, TheLayoutOfAFileItCannotStreamIsRefused) {
  auto file = TempFile("nolayout.wav");
  // A file without a data chunk gets the same message as one with 8-bit samples. The last case
  // adds a data header that claims 255 bytes with nothing behind it.
  struct Case {
    std::string bytes;
    const char* says;
  } cases[] = {
      {"hello", "not a RIFF/WAVE"},
      {Riff(FmtChunk(2, 44100)), "only 16-bit PCM"},  // no samples
      {Riff(FmtChunk(2, 44100, 8) + Chunk("data", "ab")), "only 16-bit PCM"},
      {Riff(FmtChunk(2, 44100)) + std::string("data\xff\0\0\0", 8), "runs past the end"},
  };
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_FALSE(ReadWavLayout(file, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(ReadWavLayout(file.string() + ".missing", error));
  EXPECT_FALSE(ReadWavLayout(testing::TempDir(), error)) << "a folder";
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  // This device never reaches an end, so a reader that tried to load it would not return.
  EXPECT_FALSE(ReadWavLayout("/dev/zero", error));
  fs::remove(file);
}

}  // namespace
}  // namespace velvoria::engine
