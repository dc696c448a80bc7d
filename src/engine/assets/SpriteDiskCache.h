#pragma once
// Rasterised sprites kept on disk between runs, so that a start finds its textures without parsing or
// rasterising one SVG file: $XDG_CACHE_HOME/velvoria/sprites (else ~/.cache/velvoria/sprites). The
// renderer looks an entry up before rasterising and stores what it rasterised. An entry is keyed by the
// SVG file's contents, the pixel size and the tint, and carries a checksum of its pixels; one that is
// short, of another key or damaged is ignored (the caller rasterises again and overwrites it). The game
// also ships entries made when it was built (velvoria-prerender: the sprites whose filters cost most, at
// the sizes most windows draw them), read when the player's own cache lacks them and never written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/assets/RasterImage.h"
#include "engine/core/Math.h"

namespace velvoria::engine {

class SpriteDiskCache {
 public:
  // An empty folder caches nothing; `shipped` (may be empty) is read after it.
  explicit SpriteDiskCache(std::filesystem::path folder = {}, std::filesystem::path shipped = {})
      : folder_(std::move(folder)), shipped_(std::move(shipped)) {}

  static std::filesystem::path DefaultFolder();
  // Where the entries made with the build are: beside the build in a checkout, else with the
  // installed data.
  static std::filesystem::path ShippedFolder();
  // The key of an SVG file's contents.
  static std::uint64_t ContentKey(std::span<const std::uint8_t> bytes);

  bool Enabled() const { return !folder_.empty(); }
  const std::filesystem::path& Folder() const { return folder_; }
  bool HasShipped() const { return !shipped_.empty(); }

  // The pixels stored for the key, or none (no entry, or one that does not read back whole and right).
  std::optional<RasterImage> Load(std::uint64_t content, int width, int height, Color tint) const;
  // The same read into `pixels` (width x height words, rows without gaps): a texture's own memory, so a
  // screen-sized entry costs no buffer of its own. False, the pixels in any state, when there is none.
  bool LoadInto(std::uint64_t content, int width, int height, Color tint, std::uint32_t* pixels) const;
  // Whether an entry for the key is there (its contents unchecked, as Load() checks them).
  bool Has(std::uint64_t content, int width, int height, Color tint) const;
  // Writes the entry (through a temporary file, so a reader never sees half of it); false if it cannot.
  bool Store(std::uint64_t content, Color tint, const RasterImage& image) const;
  // A sprite's own size (its SVG's width and height), kept beside its pixels so that drawing a nine-slice
  // or sizing a box by it parses no SVG either: an entry like the others, of two words under a tint
  // nothing is drawn with.
  std::optional<Vec2> LoadSize(std::uint64_t content) const;
  bool StoreSize(std::uint64_t content, Vec2 size) const;
  // Where the entry for a key lives.
  std::filesystem::path EntryPath(std::uint64_t content, int width, int height, Color tint) const;

 private:
  static std::string EntryName(std::uint64_t content, int width, int height, Color tint);
  static bool ReadEntry(const std::filesystem::path& path, std::uint64_t content, int width, int height,
                        Color tint, std::uint32_t* pixels);

  std::filesystem::path folder_;
  std::filesystem::path shipped_;
};

}  // namespace velvoria::engine
