// velvoria-icons: writes the game's icon as PNG files of the usual sizes, for the desktop's icon theme.
// usage: velvoria-icons ICON.svg OUT_DIR SIZE...   (writes OUT_DIR/SIZExSIZE/velvoria.png)

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/assets/SvgRasteriser.h"

// Exits with 2 for bad arguments and 1 when loading, drawing or saving fails. Sizes are handled in
// turn, so icons written before a failure stay on disk.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: velvoria-icons ICON.svg OUT_DIR SIZE...\n");
    return 2;
  }
  std::string error;
  const auto document = velvoria::engine::SvgDocument::FromFile(argv[1], &error);
  if (!document) {
    std::fprintf(stderr, "velvoria-icons: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    // atoi gives 0 for text that does not start with a number, which the range test then refuses.
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > 1024) {
      std::fprintf(stderr, "velvoria-icons: %s is not an icon size (8 to 1024)\n", argv[i]);
      return 2;
    }
    const auto image = document->Rasterise(size, size);
    if (!image) {
      std::fprintf(stderr, "velvoria-icons: cannot draw the icon at %d px\n", size);
      return 1;
    }
    // The surface borrows the image's pixels, so the image must outlive it; a row takes size * 4
    // bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(image->pixels.data()), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
    const std::filesystem::path folder =
        std::filesystem::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "velvoria.png").string();
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    // Freeing accepts a null surface and leaves the borrowed pixels to the image.
    SDL_FreeSurface(surface);
    if (!saved) {
      std::fprintf(stderr, "velvoria-icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
