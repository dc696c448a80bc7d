/*
 * Turns clips into RIFF/WAVE bytes and back, assembling little-endian fields byte by byte so the
 * host's byte order does not matter. Writing builds the complete file in memory and sends it out
 * in one write. Reading loads the file under a size cap, walks its chunks and yields stereo
 * samples, while the layout reader walks the same chunks by seeking in the open file, so sample
 * data stays on disk and the cap does not apply. Both readers report failure as an empty optional
 * plus a message in `error`.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/assets/FileRead.h"

namespace velvoria::engine {

namespace {

// Six minutes of 16-bit stereo at 44.1 kHz: longer than any clip or track the game makes.
constexpr std::size_t kMaxWavBytes = std::size_t(64) << 20;

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v & 0xff));
  out.push_back(std::uint8_t(v >> 8));
}
// Least significant byte first: 300 (0x12C) goes out as 2C 01 00 00.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t((v >> (8 * i)) & 0xff));
}
// Needs four readable bytes at `p`. Each byte is widened to unsigned before shifting, so a top
// byte of 0x80 or more never shifts into an int's sign bit.
std::uint32_t Get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t Get16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | p[1] << 8);
}

}  // namespace

std::vector<std::uint8_t> WavHeader(std::uint32_t frames, int sampleRate) {
  const std::uint32_t dataBytes = frames * AudioClip::kChannels * 2;
  std::vector<std::uint8_t> out;
  out.reserve(44);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36. In stereo, 1000 frames hold 4000 data bytes, so 4036 is
  // stored.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, AudioClip::kChannels);
  Put32(out, std::uint32_t(sampleRate));
  Put32(out, std::uint32_t(sampleRate * AudioClip::kChannels * 2));
  Put16(out, AudioClip::kChannels * 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  return out;
}

bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error) {
  const auto& samples = clip.Samples();
  // `samples` interleaves the channels, so its size counts single values rather than frames and
  // needs no channel factor here.
  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, AudioClip::kChannels);
  Put32(out, std::uint32_t(clip.SampleRate()));
  Put32(out, std::uint32_t(clip.SampleRate() * AudioClip::kChannels * 2));
  Put16(out, AudioClip::kChannels * 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
  for (std::int16_t s : samples) Put16(out, std::uint16_t(s));
  std::ofstream f(file, std::ios::binary);
  if (!f) {
    error = "cannot write " + file.string();
    return false;
  }
  f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  if (!f) {
    error = "write failed for " + file.string();
    return false;
  }
  return true;
}

std::optional<AudioClip> ReadWav(const std::filesystem::path& file, std::string& error) {
  // The game's bounded read: regular files only, so a pipe or a device cannot hang or flood it.
  FileReadError readError;
  const std::optional<std::vector<std::uint8_t>> read = ReadWholeFile(file, &readError, kMaxWavBytes);
  if (!read) {
    error = file.string() + ": " + readError.reason;
    return std::nullopt;
  }
  const std::vector<std::uint8_t>& bytes = *read;
  // The length test comes first, so the comparisons never look beyond a short file.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = file.string() + ": not a RIFF/WAVE file";
    return std::nullopt;
  }
  int channels = 0, rate = 0, bits = 0, format = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  // Chunks may come in either order, since nothing is judged until the walk ends; a repeated chunk
  // replaces the earlier one. Fewer than 8 leftover bytes cannot hold a chunk header and are
  // ignored.
  for (std::size_t pos = 12; pos + 8 <= bytes.size();) {
    std::uint32_t size = Get32(&bytes[pos + 4]);
    if (pos + 8 + size > bytes.size()) {
      error = file.string() + ": chunk at byte " + std::to_string(pos) + " runs past the end";
      return std::nullopt;
    }
    // The 16-byte minimum covers the last field read, the bit depth at offsets 22 and 23 from the
    // chunk's start.
    if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
      format = Get16(&bytes[pos + 8]);
      channels = Get16(&bytes[pos + 10]);
      rate = int(Get32(&bytes[pos + 12]));
      bits = Get16(&bytes[pos + 22]);
    } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
      data = &bytes[pos + 8];
      dataSize = size;
    }
    // RIFF pads odd-sized chunks to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    pos += 8 + size + (size & 1);
  }
  // A file without a format chunk fails here too, because `format` is still 0.
  if (format != 1 || bits != 16 || (channels != 1 && channels != 2) || rate <= 0 || !data) {
    error = file.string() + ": only 16-bit PCM mono or stereo is read";
    return std::nullopt;
  }
  std::vector<std::int16_t> samples;
  const std::size_t count = dataSize / 2;
  samples.reserve(channels == 1 ? count * 2 : count);
  for (std::size_t i = 0; i < count; ++i) {
    auto s = std::int16_t(Get16(data + 2 * i));
    samples.push_back(s);
    // Mono is doubled into both channels, so 5, 7 becomes 5, 5, 7, 7.
    if (channels == 1) samples.push_back(s);
  }
  return AudioClip(file.stem().string(), rate, std::move(samples), false);
}

std::optional<WavLayout> ReadWavLayout(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // Tested before opening, because opening a pipe can block. A missing file also ends here,
  // without an exception.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + ": not a regular file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::uint8_t head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = file.string() + ": not a RIFF/WAVE file";
    return std::nullopt;
  }
  const std::uint64_t fileBytes = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    return std::nullopt;
  }
  WavLayout layout;
  int format = 0, bits = 0;
  bool haveData = false;
  for (std::uint64_t pos = 12; pos + 8 <= fileBytes;) {
    // Room for the 8-byte chunk header and the 16 format bytes, so field offsets match those in
    // ReadWav.
    std::uint8_t chunk[24];
    in.seekg(std::streamoff(pos));
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
    const std::uint32_t size = Get32(chunk + 4);
    if (pos + 8 + size > fileBytes) {
      error = file.string() + ": chunk at byte " + std::to_string(pos) + " runs past the end";
      return std::nullopt;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      if (!in.read(reinterpret_cast<char*>(chunk + 8), 16)) break;
      format = Get16(chunk + 8);
      layout.channels = Get16(chunk + 10);
      layout.sampleRate = int(Get32(chunk + 12));
      bits = Get16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      layout.dataOffset = pos + 8;
      layout.dataBytes = size;
      haveData = true;
    }
    // The next seek jumps over the chunk's body. 64-bit positions keep a size near 4 GiB from
    // wrapping.
    pos += 8 + std::uint64_t(size) + (size & 1);
  }
  if (format != 1 || bits != 16 || (layout.channels != 1 && layout.channels != 2) || layout.sampleRate <= 0 ||
      !haveData) {
    error = file.string() + ": only 16-bit PCM mono or stereo is read";
    return std::nullopt;
  }
  // Drops a trailing partial frame: 10 stereo bytes become 8. The check above has ruled out zero
  // channels, which would make this divide by zero.
  layout.dataBytes -= layout.dataBytes % std::uint64_t(2 * layout.channels);
  return layout;
}

}  // namespace velvoria::engine
