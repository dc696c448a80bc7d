// The bare start the game's start-up is measured against: a program that links SDL alone, makes the
// same offscreen surface and software renderer as a headless game, reads the sprite textures the game's
// first frame uses from the game's own disk cache (their files on the command line), uploads them,
// draws each once, and exits. No parsing, no fonts, no store: the least a first frame can cost.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bare_start WIDTHxHEIGHT FILE.px...\n");
    return 2;
  }
  int width = 0, height = 0;
  if (std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width < 1 || height < 1) return 2;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 0x1b, 0x24, 0x40, 255);
  SDL_RenderClear(renderer);
  std::vector<std::uint32_t> pixels;
  for (int i = 2; i < argc; ++i) {
    std::FILE* file = std::fopen(argv[i], "rb");
    if (!file) return 1;
    // The cache entry: a 40-byte header whose words 4 and 5 (from byte 16) are the width and height.
    unsigned char header[40];
    std::uint32_t size[2] = {0, 0};
    if (std::fread(header, sizeof header, 1, file) != 1) return 1;
    std::memcpy(size, header + 16, sizeof size);
    pixels.resize(std::size_t(size[0]) * size[1]);
    if (std::fread(pixels.data(), 4, pixels.size(), file) != pixels.size()) return 1;
    std::fclose(file);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             int(size[0]), int(size[1]));
    SDL_UpdateTexture(texture, nullptr, pixels.data(), int(size[0]) * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Rect at{0, 0, int(size[0]), int(size[1])};
    SDL_RenderCopy(renderer, texture, nullptr, &at);
  }
  SDL_RenderFlush(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}
