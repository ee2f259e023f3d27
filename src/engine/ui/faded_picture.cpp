#include "engine/ui/faded_picture.h"

#include <SDL.h>

#include <cstdint>
#include <utility>

namespace engine {

FadedPicture::FadedPicture(SDL_Surface* pixels, std::weak_ptr<UiTexturePool> pool)
    : pixels_(pixels), pool_(std::move(pool)) {
  if (pixels_ && (pixels_->format->BytesPerPixel != 4 || !pixels_->format->Amask)) {
    SDL_FreeSurface(pixels_);
    pixels_ = nullptr;
  }
}

FadedPicture& FadedPicture::operator=(FadedPicture&& other) noexcept {
  if (this != &other) {
    Reset();
    pixels_ = std::exchange(other.pixels_, nullptr);
    faded_ = std::exchange(other.faded_, nullptr);
    renderer_ = std::exchange(other.renderer_, nullptr);
    pool_ = std::move(other.pool_);
    alpha_ = std::exchange(other.alpha_, -1);
  }
  return *this;
}

void FadedPicture::Reset() {
  UiTexturePool::Release(pool_, renderer_, faded_);
  faded_ = nullptr;
  if (pixels_) SDL_FreeSurface(pixels_);
  pixels_ = nullptr;
  alpha_ = -1;
}

SDL_Texture* FadedPicture::Get(SDL_Renderer* renderer, std::uint8_t alpha) {
  if (!pixels_ || !renderer) return nullptr;
  if (faded_ && renderer_ != renderer) {
    UiTexturePool::Release(pool_, renderer_, faded_);
    faded_ = nullptr;
  }
  if (!faded_) {
    faded_ = SDL_CreateTexture(renderer, pixels_->format->format, SDL_TEXTUREACCESS_STREAMING, pixels_->w, pixels_->h);
    if (!faded_) return nullptr;
    SDL_SetTextureBlendMode(faded_, SDL_BLENDMODE_BLEND);
    renderer_ = renderer;
    alpha_ = -1;
  }
  if (alpha_ != alpha) {
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(faded_, nullptr, &out, &pitch) != 0) return nullptr;
    const std::uint32_t mask = pixels_->format->Amask;
    const int shift = pixels_->format->Ashift;
    for (int y = 0; y < pixels_->h; ++y) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels_->pixels) +
                                                                 std::size_t(y) * std::size_t(pixels_->pitch));
      auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out) + std::size_t(y) * std::size_t(pitch));
      for (int x = 0; x < pixels_->w; ++x) {
        std::uint32_t p = from[x], a = ((p & mask) >> shift) * alpha;
        to[x] = (p & ~mask) | ((((a + 128) + ((a + 128) >> 8)) >> 8) << shift);
      }
    }
    SDL_UnlockTexture(faded_);
    alpha_ = alpha;
  }
  return faded_;
}

}  // namespace engine
