#pragma once
// SVG art through librsvg: a parsed document rasterised at any pixel size, and a folder of named
// sprites ("stone_8" is <folder>/stone_8.svg) parsed once each. The renderer asks for the exact pixel
// size a sprite covers on screen, so the art stays crisp at every window size.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/RasterImage.h"
#include "engine/core/Math.h"

namespace velvoria::engine {

class SvgDocument {
 public:
  // None when the file is missing or is not a readable SVG; `error` then says why.
  static std::optional<SvgDocument> FromFile(const std::filesystem::path& path, std::string* error = nullptr);
  static std::optional<SvgDocument> FromBytes(std::span<const std::uint8_t> bytes,
                                              std::string* error = nullptr);

  SvgDocument(SvgDocument&&) noexcept;
  SvgDocument& operator=(SvgDocument&&) noexcept;
  ~SvgDocument();

  // The document's own size in CSS pixels (from width/height or the viewBox); (0,0) if it has none.
  Vec2 IntrinsicSize() const { return intrinsic_; }
  // The whole document stretched to exactly width x height pixels. None for sizes outside 1..8192.
  std::optional<RasterImage> Rasterise(int width, int height) const;

 private:
  struct Handle;
  explicit SvgDocument(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
  Vec2 intrinsic_;
};

class SvgRasteriser {
 public:
  explicit SvgRasteriser(std::filesystem::path folder);

  // The parsed sprite, or null if its file is missing or damaged. Each name is read from disk once;
  // a name that fails is reported once on standard error and stays absent until Reload().
  const SvgDocument* Find(std::string_view name);
  std::optional<RasterImage> Rasterise(std::string_view name, int width, int height);

  // Forgets every parsed document, so edited or newly added files are read again.
  void Reload();
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::filesystem::path folder_;
  std::unordered_map<std::string, std::optional<SvgDocument>, NameHash, std::equal_to<>> documents_;
};

}  // namespace velvoria::engine
