#pragma once
// The bare SDL programs' textures: one static texture per prepared picture, blended.

#include <SDL.h>

#include <memory>

#include "engine/assets/RasterImage.h"

namespace velvoria::bench {

struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;

inline Texture MakeTexture(SDL_Renderer* renderer, const engine::RasterImage& image) {
  Texture t(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                              image.height));
  SDL_UpdateTexture(t.get(), nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace velvoria::bench
