/*
 * Keeps a picture's pixels in memory and writes them, with a colour and an alpha multiplied in, to
 * a streaming texture. The object owns the surface from construction until Reset, while the
 * texture is created on the first Get and handed to the pool on release. Get remembers the last
 * colour and alpha it wrote, so asking again with the same values returns the texture without
 * touching a pixel.
 */
#include "engine/ui/faded_picture.h"

#include <SDL.h>

#include <cstdint>
#include <utility>

namespace engine {

FadedPicture::FadedPicture(SDL_Surface* pixels, std::weak_ptr<UiTexturePool> pool)
    : _pixels(pixels), _pool(std::move(pool)) {
  // The pixel loop in Get reads whole 32-bit values and needs an alpha mask. Any other surface is
  // freed here, since it is already owned, and Get then returns null.
  if (_pixels && (_pixels->format->BytesPerPixel != 4 || !_pixels->format->Amask)) {
    SDL_FreeSurface(_pixels);
    _pixels = nullptr;
  }
}

FadedPicture& FadedPicture::operator=(FadedPicture&& other) noexcept {
  // Moving onto itself would otherwise free the very pixels it is about to take.
  if (this != &other) {
    Reset();
    _pixels = std::exchange(other._pixels, nullptr);
    _faded = std::exchange(other._faded, nullptr);
    _renderer = std::exchange(other._renderer, nullptr);
    _pool = std::move(other._pool);
    _folded = std::exchange(other._folded, 0);
    _made = std::exchange(other._made, false);
  }
  return *this;
}

void FadedPicture::Reset() {
  UiTexturePool::Release(_pool, _renderer, _faded);
  _faded = nullptr;
  if (_pixels) SDL_FreeSurface(_pixels);
  _pixels = nullptr;
  _made = false;
}

SDL_Texture* FadedPicture::Get(SDL_Renderer* renderer, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                               std::uint8_t alpha) {
  if (!_pixels || !renderer) return nullptr;
  // A texture works only with the renderer that created it, so another renderer means starting
  // anew.
  if (_faded && _renderer != renderer) {
    UiTexturePool::Release(_pool, _renderer, _faded);
    _faded = nullptr;
  }
  if (!_faded) {
    _faded = SDL_CreateTexture(renderer, _pixels->format->format, SDL_TEXTUREACCESS_STREAMING, _pixels->w, _pixels->h);
    if (!_faded) return nullptr;
    SDL_SetTextureBlendMode(_faded, SDL_BLENDMODE_BLEND);
    _renderer = renderer;
    _made = false;
  }
  const std::uint32_t wanted = std::uint32_t(red) << 24 | std::uint32_t(green) << 16 | std::uint32_t(blue) << 8 | alpha;
  // A new texture has undefined contents even when the wanted value equals the last one folded,
  // hence the separate flag.
  if (!_made || _folded != wanted) {
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_faded, nullptr, &out, &pitch) != 0) return nullptr;
    const SDL_PixelFormat& format = *_pixels->format;
    const std::uint32_t mask = format.Amask;
    const int shift = format.Ashift;
    // The bitwise AND is 255 only when all three bytes are 255, that is, with no tint.
    const bool tinted = (red & green & blue) != 255;
    // The renderer's tint: each colour byte times the tint's, over 255, rounded down.
    std::uint8_t scaled[3][256];
    if (tinted) {
      const std::uint8_t by[3] = {red, green, blue};
      for (int c = 0; c < 3; ++c)
        for (unsigned v = 0; v < 256; ++v) scaled[c][v] = std::uint8_t(v * by[c] / 255);
    }
    const int shifts[3] = {format.Rshift, format.Gshift, format.Bshift};
    for (int y = 0; y < _pixels->h; ++y) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_pixels->pixels) +
                                                                std::size_t(y) * std::size_t(_pixels->pitch));
      auto* to =
          reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) + std::size_t(y) * std::size_t(pitch));
      // Source and texture rows may be padded differently, so each row start is computed from its
      // own pitch.
      for (int x = 0; x < _pixels->w; ++x) {
        std::uint32_t p = from[x], a = ((p & mask) >> shift) * alpha;
        if (tinted) {
          std::uint32_t colour = 0;
          for (int c = 0; c < 3; ++c) colour |= std::uint32_t(scaled[c][(p >> shifts[c]) & 0xff]) << shifts[c];
          p = colour;
        }
        // Divides by 255 with rounding, without a division: an opaque pixel at alpha 128 gives
        // 32640, which comes out as 128.
        to[x] = (p & ~mask) | ((((a + 128) + ((a + 128) >> 8)) >> 8) << shift);
      }
    }
    SDL_UnlockTexture(_faded);
    _folded = wanted;
    _made = true;
  }
  return _faded;
}

}  // namespace engine
