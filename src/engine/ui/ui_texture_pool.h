#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextBlock;

/// Textures the interface made with one renderer, and those let go of, destroyed at the next draw.
struct UiTexturePool {
  SDL_Renderer* renderer = nullptr;
  std::vector<SDL_Texture*> released;
  /// Text blocks holding a picture made with `renderer`, so that those not drawn for a while can
  /// be let go; each block takes itself off when it lets go of its picture.
  std::unordered_set<TextBlock*> texts;

  /// Hands a texture made by `madeBy` back; one whose renderer is gone is only forgotten.
  static void Release(const std::weak_ptr<UiTexturePool>& pool, SDL_Renderer* madeBy, SDL_Texture* texture) {
    if (!texture) return;
    if (auto p = pool.lock(); p && p->renderer == madeBy) p->released.push_back(texture);
  }
};

}  // namespace engine
