// velvoria-prerender: rasterises sprites into sprite-cache entries at the build, so that a player's
// first start finds them made (the logo's soft shadows are blur filters that cost tens of milliseconds
// to rasterise). The entries are the ones the game itself would write: the same rasteriser, the same
// key from the file's bytes, and the sprite's own size beside its pixels.
// usage: velvoria-prerender OUT_DIR SPRITES_DIR NAME WIDTHxHEIGHT...

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/FileRead.h"
#include "engine/assets/SpriteDiskCache.h"
#include "engine/assets/SvgRasteriser.h"

namespace {

bool ParseSize(const std::string& text, int& width, int& height) {
  char extra = 0;
  return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) == 2 && width >= 1 && height >= 1 &&
         width <= 8192 && height <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace velvoria::engine;
  if (argc < 5) {
    std::fprintf(stderr, "usage: velvoria-prerender OUT_DIR SPRITES_DIR NAME WIDTHxHEIGHT...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::filesystem::path file = std::filesystem::path(argv[2]) / (std::string(argv[3]) + ".svg");
  const auto bytes = ReadWholeFile(file);
  if (!bytes) {
    std::fprintf(stderr, "velvoria-prerender: cannot read %s\n", file.c_str());
    return 1;
  }
  std::string error;
  const auto document = SvgDocument::FromBytes(*bytes, &error);
  if (!document) {
    std::fprintf(stderr, "velvoria-prerender: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  const SpriteDiskCache cache(out);
  const std::uint64_t key = SpriteDiskCache::ContentKey(*bytes);
  if (!cache.StoreSize(key, document->IntrinsicSize())) {
    std::fprintf(stderr, "velvoria-prerender: cannot write into %s\n", out.c_str());
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    int width = 0, height = 0;
    if (!ParseSize(argv[i], width, height)) {
      std::fprintf(stderr, "velvoria-prerender: %s is not a size like 480x300\n", argv[i]);
      return 2;
    }
    const auto image = document->Rasterise(width, height);
    if (!image || !cache.Store(key, Color::White(), *image)) {
      std::fprintf(stderr, "velvoria-prerender: cannot make %s at %dx%d\n", file.c_str(), width, height);
      return 1;
    }
  }
  return 0;
}
