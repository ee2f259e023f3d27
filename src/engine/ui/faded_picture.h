#pragma once
#include <cstdint>
#include <memory>

#include "engine/ui/ui_texture_pool.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

/// A picture's pixels kept beside it for drawing it faded or tinted. The software renderer blends a
/// picture by its own alpha quickly, but over ten times slower once one alpha for the whole picture
/// is laid on top (a window fading in), or a colour (a tinted panel); so the fade and the tint are
/// folded into the pixels of a copy instead, redone only when they change.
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
  SDL_Texture* Get(SDL_Renderer* renderer, std::uint8_t alpha) { return Get(renderer, 255, 255, 255, alpha); }
  /// The same with the colour `red`, `green`, `blue` folded in too, as the renderer tints a picture.
  SDL_Texture* Get(SDL_Renderer* renderer, std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);

 private:
  void Reset();

  SDL_Surface* _pixels = nullptr;
  SDL_Texture* _faded = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::weak_ptr<UiTexturePool> _pool;
  std::uint32_t _folded = 0;  // the colour and alpha folded into _faded, one byte each
  bool _made = false;
};

}  // namespace engine
