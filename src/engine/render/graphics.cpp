#include "engine/render/graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

std::string FontPath(bool bold) {
  const char* dir = "/usr/share/fonts/truetype/dejavu/";
  return std::string(dir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

struct Graphics::Fonts {
  std::map<std::pair<int, bool>, TTF_Font*> open;
  ~Fonts() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
  }
  TTF_Font* Get(int size, bool bold) {
    auto& font = open[{size, bold}];
    if (!font) {
      if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
      font = TTF_OpenFontRW(SDL_RWFromFile(FontPath(bold).c_str(), "rb"), 1, size);
      if (!font) Log::Error(std::string("Cannot open font: ") + TTF_GetError());
    }
    return font;
  }
};

Graphics::Graphics(SDL_Renderer* renderer) : renderer_(renderer), fonts_(std::make_unique<Fonts>()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Graphics::~Graphics() {
  for (auto& [key, texture] : textures_)
    if (texture.sdl) SDL_DestroyTexture(texture.sdl);
}

int Graphics::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Graphics::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

static Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Graphics::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(renderer_);
}

void Graphics::FillRect(float x, float y, float w, float h, Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_FRect rect{x, y, w, h};
  SDL_RenderFillRectF(renderer_, &rect);
}

void Graphics::DrawText(const std::string& text, float x, float y, int pixelSize, Color c, TextAlign align,
                        bool bold) {
  if (text.empty()) return;
  TTF_Font* font = fonts_->Get(pixelSize, bold);
  if (!font) return;
  SDL_Color color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
  SDL_FreeSurface(surface);
  if (!texture) return;
  if (align == TextAlign::Center) x -= w / 2;
  if (align == TextAlign::Right) x -= w;
  SDL_FRect dst{x, y, w, h};
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  SDL_DestroyTexture(texture);
}

static SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

void Graphics::FillQuad(const Vector2 corners[4], Color c) {
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, ToSdl(c), {0, 0}};
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Graphics::DrawTexture(const Texture& texture, TextureRegion region, float x, float y, float w, float h,
                           float degrees, bool flipX, bool flipY, Color tint) {
  if (!texture.sdl) return;
  if (region.width <= 0 || region.height <= 0) region = {0, 0, texture.width, texture.height};
  SDL_Rect src{region.x, region.y, region.width, region.height};
  SDL_FRect dst{x, y, w, h};
  SDL_SetTextureColorMod(texture.sdl, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(texture.sdl, Byte(tint.a));
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (degrees == 0 && flip == 0) SDL_RenderCopyF(renderer_, texture.sdl, &src, &dst);
  else SDL_RenderCopyExF(renderer_, texture.sdl, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

const Texture* Graphics::LoadTexture(const std::string& assetPath) {
  auto found = textures_.find(assetPath);
  if (found != textures_.end()) return found->second.sdl ? &found->second : nullptr;
  Texture& texture = textures_[assetPath];
  std::string error;
  auto bytes = ReadAsset(assetPath, &error);
  if (bytes) {
    // Through SDL's streams, so the same call reads from an Android package later.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    texture.sdl = stream ? IMG_LoadTexture_RW(renderer_, stream, 1) : nullptr;
    if (!texture.sdl) error = std::string("cannot decode ") + assetPath + ": " + IMG_GetError();
  }
  if (!texture.sdl) {
    Log::Error("Cannot load texture: " + error);
    return nullptr;
  }
  SDL_QueryTexture(texture.sdl, nullptr, nullptr, &texture.width, &texture.height);
  SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
  return &texture;
}

const Texture* Graphics::MakeTexture(const std::string& name, int width, int height, const std::uint32_t* rgba) {
  Texture& texture = textures_[name];
  if (texture.sdl) SDL_DestroyTexture(texture.sdl);
  texture = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height), width,
             height};
  if (!texture.sdl) return nullptr;
  SDL_UpdateTexture(texture.sdl, nullptr, rgba, width * 4);
  SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
  return &texture;
}

bool Graphics::SavePng(const std::string& path) const {
  int w = width(), h = height();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  SDL_FreeSurface(shot);
  if (!ok) Log::Error("Cannot write screenshot " + path + ": " + SDL_GetError());
  return ok;
}

}  // namespace engine
