#include "engine/render/graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/picture_decoder.h"

namespace engine {

std::string FontPath(bool bold) {
  const char* dir = "/usr/share/fonts/truetype/dejavu/";
  return std::string(dir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

_TTF_Font* OpenFont(int pixelSize, bool bold) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  // Kept for the life of the program: fonts opened from memory read it as long as they are open.
  static std::vector<Uint8> files[2];
  std::vector<Uint8>& bytes = files[bold ? 1 : 0];
  if (bytes.empty()) {
    std::size_t size = 0;
    if (void* data = SDL_LoadFile(FontPath(bold).c_str(), &size)) {
      bytes.assign(static_cast<Uint8*>(data), static_cast<Uint8*>(data) + size);
      SDL_free(data);
    }
  }
  TTF_Font* font = bytes.empty() ? nullptr
                                 : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixelSize);
  if (!font) Log::Error(std::string("Cannot open font: ") + TTF_GetError());
  return font;
}

struct Graphics::Fonts {
  std::map<std::pair<int, bool>, TTF_Font*> open;
  ~Fonts() {
    for (auto& [key, font] : open) TTF_CloseFont(font);
  }
  TTF_Font* Get(int size, bool bold) {
    auto& font = open[{size, bold}];
    if (!font) font = OpenFont(size, bold);
    return font;
  }
};

Graphics::Graphics(SDL_Renderer* renderer) : renderer_(renderer), fonts_(std::make_unique<Fonts>()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Graphics::~Graphics() {
  for (auto& [key, texture] : scaled_) SDL_DestroyTexture(texture);
  for (auto& [key, texture] : textures_) {
    if (texture.sdl) SDL_DestroyTexture(texture.sdl);
    if (texture.pixels) SDL_FreeSurface(texture.pixels);
  }
}

std::size_t Graphics::ScaledHash::operator()(const ScaledKey& k) const {
  std::size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 31 + static_cast<std::size_t>(v);
  return h;
}

SDL_Texture* Graphics::Scaled(const Texture& texture, const TextureRegion& region, int width, int height) {
  ScaledKey key{&texture, region.x, region.y, region.width, region.height, width, height};
  if (auto it = scaled_.find(key); it != scaled_.end()) return it->second;
  // A zooming camera would make a copy per size: start again rather than grow without end.
  if (scaled_.size() > 1024) {
    for (auto& [k, t] : scaled_) SDL_DestroyTexture(t);
    scaled_.clear();
  }
  // Stretched straight into the copy's own pixels: no picture in between.
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
  void* memory = nullptr;
  int pitch = 0;
  SDL_Surface* copy = nullptr;
  if (made && SDL_LockTexture(made, nullptr, &memory, &pitch) == 0) {
    copy = SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect src{region.x, region.y, region.width, region.height};
    SDL_SetSurfaceBlendMode(texture.pixels, SDL_BLENDMODE_NONE);
    bool copied = copy && SDL_BlitScaled(texture.pixels, &src, copy, nullptr) == 0;
    SDL_UnlockTexture(made);
    if (copy) SDL_FreeSurface(copy);
    if (!copied) {
      SDL_DestroyTexture(made);
      made = nullptr;
    }
  } else if (made) {
    SDL_DestroyTexture(made);
    made = nullptr;
  }
  if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  scaled_[key] = made;
  return made;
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


void Graphics::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(renderer_);
}

void Graphics::FillRect(float x, float y, float w, float h, Color c) {
  Uint8 alpha = Byte(c.a);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), alpha);
  SDL_FRect rect{x, y, w, h};
  // The software renderer blends even a solid colour pixel by pixel: a solid one is a plain fill.
  if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(renderer_, &rect);
  if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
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

static void Blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool opaque,
                 float degrees, bool flipX, bool flipY, Color tint) {
  SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(texture, Byte(tint.a));
  // Blending is most of the software renderer's cost; an opaque picture needs none.
  SDL_SetTextureBlendMode(texture, opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (degrees == 0 && flip == 0) SDL_RenderCopyF(renderer, texture, &src, &dst);
  else SDL_RenderCopyExF(renderer, texture, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Graphics::DrawTexture(const Texture& texture, TextureRegion region, float x, float y, float w, float h,
                           float degrees, bool flipX, bool flipY, Color tint) {
  if (!Ready(texture)) return;
  const_cast<Texture&>(texture).drawnAsIs = true;
  if (region.width <= 0 || region.height <= 0) region = {0, 0, texture.width, texture.height};
  SDL_Rect src{region.x, region.y, region.width, region.height};
  SDL_FRect dst{x, y, w, h};
  SDL_Texture* sdl = texture.sdl;
  int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
  // Opaque pictures stretch quickly as they are; only blended ones need the copies.
  if (software_ && texture.pixels && !texture.opaque && degrees == 0 && pw > 0 && ph > 0 && pw <= 4096 && ph <= 4096 &&
      (pw != region.width || ph != region.height)) {
    if (SDL_Texture* copy = Scaled(texture, region, pw, ph)) {
      sdl = copy;
      src = {0, 0, pw, ph};
      dst = {std::round(x), std::round(y), float(pw), float(ph)};
    }
  }
  Blit(renderer_, sdl, src, dst, texture.opaque, degrees, flipX, flipY, tint);
}

void Graphics::DrawTextureWrapped(const Texture& texture, TextureRegion region, float x, float y, float w, float h,
                                  float shift, Color tint) {
  if (!texture.sdl && !texture.pixels && !texture.letGo) return;
  if (region.width <= 0 || region.height <= 0) region = {0, 0, texture.width, texture.height};
  shift -= std::floor(shift);
  int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
  // With the software renderer, stretch the whole picture once to the drawn size and copy its two
  // pieces as they are: the size stays the same from frame to frame while the cut moves.
  if (software_ && (texture.pixels || texture.letGo) && pw > 0 && ph > 0 && pw <= 4096 && ph <= 4096) {
    ScaledKey key{&texture, region.x, region.y, region.width, region.height, pw, ph};
    SDL_Texture* copy = nullptr;
    if (auto it = scaled_.find(key); it != scaled_.end()) copy = it->second;
    else if (!texture.letGo || TakeBack(texture)) copy = Scaled(texture, region, pw, ph);
    if (copy) {
      // Drawn only as this one layer, the picture needs no more than its copy at this size.
      bool whole = region.x == 0 && region.y == 0 && region.width == texture.width && region.height == texture.height;
      if (whole && !texture.drawnAsIs && texture.fromAsset && !texture.letGo) {
        auto& held = const_cast<Texture&>(texture);
        SDL_FreeSurface(held.pixels);
        if (held.sdl) SDL_DestroyTexture(held.sdl);
        held.pixels = nullptr;
        held.sdl = nullptr;
        held.letGo = true;
      }
      int cut = static_cast<int>(std::lround(shift * float(pw))) % pw;
      float left = std::round(x), top = std::round(y);
      Blit(renderer_, copy, {cut, 0, pw - cut, ph}, {left, top, float(pw - cut), float(ph)}, texture.opaque, 0, false,
           false, tint);
      if (cut > 0) Blit(renderer_, copy, {0, 0, cut, ph}, {left + float(pw - cut), top, float(cut), float(ph)},
                        texture.opaque, 0, false, false, tint);
      return;
    }
  }
  if (!Ready(texture)) return;
  int cut = static_cast<int>(std::lround(shift * float(region.width)));
  int firstWidth = region.width - cut;
  float firstW = w * float(firstWidth) / float(region.width);
  if (firstWidth > 0) DrawTexture(texture, {region.x + cut, region.y, firstWidth, region.height}, x, y, firstW, h, 0,
                                  false, false, tint);
  if (cut > 0) DrawTexture(texture, {region.x, region.y, cut, region.height}, x + firstW, y, w - firstW, h, 0, false,
                           false, tint);
}

SDL_Texture* TextureHoldingPixels(SDL_Renderer* renderer, const SDL_Surface* rgba, bool software,
                                  SDL_Surface** pixels) {
  *pixels = nullptr;
  if (!software) return SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(rgba));
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, rgba->w,
                                           rgba->h);
  void* memory = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &memory, &pitch) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  std::size_t row = std::size_t(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(static_cast<Uint8*>(memory) + std::size_t(y) * std::size_t(pitch),
                static_cast<const Uint8*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch), row);
  SDL_UnlockTexture(texture);
  *pixels = SDL_CreateRGBSurfaceWithFormatFrom(memory, rgba->w, rgba->h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
  if (!*pixels) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

// RGBA32 keeps alpha in the top byte of each little-endian pixel.
static bool Opaque(const std::uint32_t* pixels, int w, int h, int stride) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (reinterpret_cast<const Uint8*>(&pixels[y * stride + x])[3] != 255) return false;
  return true;
}

bool Graphics::Decode(const std::string& assetPath, Texture& texture, std::string& error) {
  // Decoded ahead on the decoder's threads when the game asked for it, else here.
  SDL_Surface* rgba = PictureDecoder::Shared().Take(assetPath, &error);
  if (!rgba) return false;
  texture.opaque = Opaque(static_cast<const std::uint32_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4);
  texture.width = rgba->w;
  texture.height = rgba->h;
  texture.fromAsset = true;
  texture.letGo = false;
  if (software_) {
    // The texture is made when first drawn as it is: a picture drawn only through copies never needs it.
    texture.pixels = rgba;
    return true;
  }
  texture.sdl = SDL_CreateTextureFromSurface(renderer_, rgba);
  SDL_FreeSurface(rgba);
  if (!texture.sdl) {
    error = std::string("cannot make a texture of ") + assetPath + ": " + SDL_GetError();
    return false;
  }
  SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
  return true;
}

bool Graphics::Ready(const Texture& kept) {
  if (kept.letGo && !TakeBack(kept)) return false;
  if (kept.sdl || !kept.pixels) return kept.sdl != nullptr;
  auto& texture = const_cast<Texture&>(kept);
  SDL_Surface* decoded = texture.pixels;
  texture.sdl = TextureHoldingPixels(renderer_, decoded, software_, &texture.pixels);
  if (!texture.sdl) {
    Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    texture.pixels = decoded;
    return false;
  }
  SDL_FreeSurface(decoded);
  SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
  return true;
}

bool Graphics::TakeBack(const Texture& kept) {
  for (auto& [path, texture] : textures_)
    if (&texture == &kept) {
      std::string error;
      if (Decode(path, texture, error)) return true;
      Log::Error("Cannot load texture: " + error);
      texture.letGo = false;  // no more tries: it draws nothing from now on
      return false;
    }
  return false;
}

const Texture* Graphics::LoadTexture(const std::string& assetPath) {
  auto found = textures_.find(assetPath);
  if (found != textures_.end()) {
    const Texture& t = found->second;
    return t.sdl || t.pixels || t.letGo ? &t : nullptr;
  }
  Texture& texture = textures_[assetPath];
  std::string error;
  if (!Decode(assetPath, texture, error)) {
    Log::Error("Cannot load texture: " + error);
    return nullptr;
  }
  return &texture;
}

const Texture* Graphics::MakeTexture(const std::string& name, int width, int height, const std::uint32_t* rgba) {
  Texture& texture = textures_[name];
  if (texture.sdl) SDL_DestroyTexture(texture.sdl);
  if (texture.pixels) SDL_FreeSurface(texture.pixels);
  std::erase_if(scaled_, [&](const auto& entry) {
    if (entry.first.texture != &texture) return false;
    SDL_DestroyTexture(entry.second);
    return true;
  });
  texture = {};
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(rgba), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (view) texture.sdl = TextureHoldingPixels(renderer_, view, software_, &texture.pixels);
  if (view) SDL_FreeSurface(view);
  if (!texture.sdl) return nullptr;
  texture.width = width;
  texture.height = height;
  texture.opaque = Opaque(rgba, width, height, width);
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
