/*
 * Reads and writes rasterised sprites as single files, each a fixed header followed by raw 32-bit
 * pixels. A key made of content hash, size and tint is hashed into a file name, which reads look
 * for first in the player's folder and then in the shipped one. ReadEntry accepts a file only if
 * its header repeats the whole key and the checksum matches, so a bad entry counts as a missing
 * one. Store writes to the player's folder alone, and the size functions reuse the same path with
 * a two-pixel image.
 */
#include "engine/assets/SpriteDiskCache.h"

#include <stdio.h>

#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/assets/FileRead.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/PrivateFiles.h"

namespace velvoria::engine {

namespace {

// The layout of an entry: a header of little-endian words, then the pixels.
constexpr char kMagic[8] = {'V', 'L', 'V', 'S', 'P', 'R', '0', '1'};
// Written and read as raw memory, so the order and width of the fields are the file format. A
// change here needs a new kMagic, or old files would be read under the new layout.
struct Header {
  char magic[8];
  std::uint64_t content;
  std::uint32_t width, height, tint, reserved;
  std::uint64_t checksum;
};
// 8 + 8 + 4 * 4 + 8 = 40 bytes, which proves that the struct has no padding.
static_assert(sizeof(Header) == 40);
// Bounds what a read may allocate or fill: 8192 * 8192 pixels of 4 bytes are 256 MiB.
constexpr int kMaxSide = 8192;

// Alpha goes in the top byte: a=255, r=18, g=52, b=86 gives 0xff123456.
std::uint32_t PackTint(Color c) {
  return (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
}

// Each step can be undone, so different inputs never give the same output. Zero stays zero, which
// is why some callers add a constant first.
std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// A checksum of the pixels, four words at a time so that checking a large entry costs little beside
// reading it.
std::uint64_t Checksum(const std::uint32_t* pixels, std::size_t count) {
  // Different seeds make the lanes unequal, so words swapped between lanes change the result.
  std::array<std::uint64_t, 4> lanes{0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull,
                                     0x2545f4914f6cdd1dull};
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8)
    for (std::size_t k = 0; k < 4; ++k) {
      std::uint64_t word = pixels[i + 2 * k] | (std::uint64_t(pixels[i + 2 * k + 1]) << 32);
      // Multiplying carries changes only towards the high bits; adding the shifted old value
      // brings them back down.
      lanes[k] = (lanes[k] ^ word) * 0x100000001b3ull + (lanes[k] >> 29);
    }
  std::uint64_t h = Mix(lanes[0]) ^ Mix(lanes[1] + 1) ^ Mix(lanes[2] + 2) ^ Mix(lanes[3] + 3);
  // Takes the pixels left after the blocks of eight: of 10 pixels, 8 go through the lanes and 2
  // come here. A two-pixel size entry is hashed here entirely.
  for (; i < count; ++i) h = Mix(h ^ pixels[i]);
  return Mix(h ^ count);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

// A variable set to nothing counts as unset. With neither usable the path is empty, which turns
// storing off.
std::filesystem::path SpriteDiskCache::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "velvoria" / "sprites";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "velvoria" / "sprites";
  return {};
}

std::filesystem::path SpriteDiskCache::ShippedFolder() {
  // The checkout's sprites are rasterised into its build tree; installed data carries its own.
  const std::filesystem::path root = ResourceLoader::ShippedDataRoot();
  // Compares the paths as spelled, without asking the file system whether both lead to the same
  // folder.
  if (root == std::filesystem::path(VELVORIA_DATA_DIR)) return VELVORIA_PRERENDERED_DIR;
  return root / "prerendered";
}

std::uint64_t SpriteDiskCache::ContentKey(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a: SVG files are a few kilobytes
  for (std::uint8_t b : bytes) h = (h ^ b) * 0x100000001b3ull;
  return Mix(h ^ bytes.size());
}

// The size is readable in the name, while content and tint are only in the hash, as in "<16 hex
// digits>-64x32.px". Changing the mixing orphans every stored entry, shipped ones included.
std::string SpriteDiskCache::EntryName(std::uint64_t content, int width, int height, Color tint) {
  const std::uint64_t key =
      Mix(content ^ Mix((std::uint64_t(std::uint32_t(width)) << 32) | std::uint32_t(height)) ^
          Mix(PackTint(tint) + 0x51ull));
  char name[40];
  std::snprintf(name, sizeof name, "%016llx-%dx%d.px", static_cast<unsigned long long>(key), width, height);
  return name;
}

std::filesystem::path SpriteDiskCache::EntryPath(std::uint64_t content, int width, int height,
                                                 Color tint) const {
  return folder_ / EntryName(content, width, height, tint);
}

std::optional<RasterImage> SpriteDiskCache::Load(std::uint64_t content, int width, int height,
                                                 Color tint) const {
  // Checked before the resize, so an absurd size allocates nothing.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  RasterImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(std::size_t(width) * std::size_t(height));
  if (!LoadInto(content, width, height, tint, image.pixels.data())) return std::nullopt;
  return image;
}

bool SpriteDiskCache::LoadInto(std::uint64_t content, int width, int height, Color tint,
                               std::uint32_t* pixels) const {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || !pixels) return false;
  const std::string name = EntryName(content, width, height, tint);
  // A damaged entry here may already have overwritten part of the pixels; the shipped read then
  // starts again from the first one.
  if (!folder_.empty() && ReadEntry(folder_ / name, content, width, height, tint, pixels)) return true;
  return !shipped_.empty() && ReadEntry(shipped_ / name, content, width, height, tint, pixels);
}

bool SpriteDiskCache::Has(std::uint64_t content, int width, int height, Color tint) const {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  const std::string name = EntryName(content, width, height, tint);
  std::error_code ec;
  return (!folder_.empty() && std::filesystem::is_regular_file(folder_ / name, ec)) ||
         (!shipped_.empty() && std::filesystem::is_regular_file(shipped_ / name, ec));
}

namespace {

// Reads exactly `size` bytes; false at an error or the end of the file before them.
bool ReadWhole(int fd, void* into, std::size_t size) {
  auto* at = static_cast<std::uint8_t*>(into);
  while (size > 0) {
    const ssize_t got = ::read(fd, at, size);
    // A signal arriving before any data is no failure, so the read is tried again. A short read
    // just continues from where it stopped.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    size -= std::size_t(got);
  }
  return true;
}

}  // namespace

bool SpriteDiskCache::ReadEntry(const std::filesystem::path& path, std::uint64_t content, int width,
                                int height, Color tint, std::uint32_t* pixels) {
  // Opened as a regular file only and without waiting: a pipe or a device in an entry's place is no
  // entry, and cannot hold the frame that wanted it.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  Header header{};
  if (!ReadWhole(fd, &header, sizeof header)) return false;
  // The name holds only a hash of the key, so the full key is compared here, before any pixel is
  // touched.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.content != content ||
      header.width != std::uint32_t(width) || header.height != std::uint32_t(height) ||
      header.tint != PackTint(tint))
    return false;
  // Straight into the caller's pixels (a texture's own memory), with no buffer between.
  const std::size_t count = std::size_t(width) * std::size_t(height);
  if (!ReadWhole(fd, pixels, count * 4)) return false;
  char extra = 0;
  if (::read(fd, &extra, 1) != 0) return false;  // longer than its header says
  return Checksum(pixels, count) == header.checksum;
}

bool SpriteDiskCache::Store(std::uint64_t content, Color tint, const RasterImage& image) const {
  if (!Enabled() || image.width < 1 || image.height < 1 ||
      image.pixels.size() != std::size_t(image.width) * std::size_t(image.height))
    return false;
  std::error_code ec;
  // The error is not looked at: if the folder is missing, opening the temporary file fails below.
  CreatePrivateFolders(folder_, ec);
  const std::filesystem::path path = EntryPath(content, image.width, image.height, tint);
  std::filesystem::path temporary = path;
  // The process id keeps two running games from writing into the same temporary file.
  temporary += ".tmp-" + std::to_string(getpid());
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.content = content;
  header.width = std::uint32_t(image.width);
  header.height = std::uint32_t(image.height);
  header.tint = PackTint(tint);
  header.checksum = Checksum(image.pixels.data(), image.pixels.size());
  {
    std::unique_ptr<std::FILE, FileCloser> file(OpenPrivateFile(temporary, "wb"));
    if (!file) return false;
    const bool written =
        std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
        std::fwrite(image.pixels.data(), 4, image.pixels.size(), file.get()) == image.pixels.size();
    // Flushing here brings out write errors, such as a full disk, while the entry can still be
    // abandoned. The inner block then closes the file before the rename.
    if (!written || std::fflush(file.get()) != 0) {
      file.reset();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // Both names are in one folder, so the rename replaces an older entry in a single step.
  std::filesystem::rename(temporary, path, ec);
  if (!ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

std::optional<Vec2> SpriteDiskCache::LoadSize(std::uint64_t content) const {
  // The two floats are stored bit for bit as the pixels of a 2x1 image: a width of 1.0 is the word
  // 0x3f800000.
  const std::optional<RasterImage> entry = Load(content, 2, 1, Color::Clear());
  if (!entry) return std::nullopt;
  const Vec2 size{std::bit_cast<float>(entry->pixels[0]), std::bit_cast<float>(entry->pixels[1])};
  // Written as a negated >= so that NaN, which fails every comparison, is refused along with
  // negative sizes. A size of zero passes.
  if (!(size.x >= 0.0f && size.y >= 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y))
    return std::nullopt;
  return size;
}

bool SpriteDiskCache::StoreSize(std::uint64_t content, Vec2 size) const {
  RasterImage entry;
  entry.width = 2;
  entry.height = 1;
  entry.pixels = {std::bit_cast<std::uint32_t>(size.x), std::bit_cast<std::uint32_t>(size.y)};
  return Store(content, Color::Clear(), entry);
}

}  // namespace velvoria::engine
