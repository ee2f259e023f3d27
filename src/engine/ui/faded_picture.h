#pragma once
#include <cstdint>
#include <memory>

#include "engine/ui/ui_texture_pool.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

/// A picture's pixels kept beside it for drawing it faded. The software renderer blends a picture
/// by its own alpha quickly, but over ten times slower once one alpha for the whole picture is laid
/// on top (a window fading in); so the fade is folded into the pixels of a copy instead, redone only
/// when the alpha changes.
class FadedPicture {
 public:
  FadedPicture() = default;
  /// Takes the surface (32-bit, with alpha); textures go back to `pool`.
  FadedPicture(SDL_Surface* pixels, std::weak_ptr<UiTexturePool> pool);
  FadedPicture(FadedPicture&& other) noexcept { *this = std::move(other); }
  FadedPicture& operator=(FadedPicture&& other) noexcept;
  ~FadedPicture() { Reset(); }

  explicit operator bool() const { return _pixels != nullptr; }
  /// The picture with `alpha` folded in, made with `renderer`, to draw unfaded; null if it cannot be made.
  SDL_Texture* Get(SDL_Renderer* renderer, std::uint8_t alpha);

 private:
  void Reset();

  SDL_Surface* _pixels = nullptr;
  SDL_Texture* _faded = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::weak_ptr<UiTexturePool> _pool;
  int _alpha = -1;  // folded into _faded
};

}  // namespace engine
