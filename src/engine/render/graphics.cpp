#include "engine/render/graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/picture_decoder.h"

namespace engine {

std::string FontPath(bool bold) {
  const char* dir = "/usr/share/fonts/truetype/dejavu/";
  return std::string(dir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

namespace {
struct FontFile {
  const void* data = nullptr;
  std::size_t size = 0;
};

// Kept for the life of the program: fonts opened from memory read it as long as they are open.
FontFile LoadFontFile(const std::string& path) {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
  // Mapped rather than read: only the pages of the tables and glyphs the texts use become the
  // process's, and they are the file's, which the system can drop and read again.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
    void* mapped = ::mmap(nullptr, std::size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapped != MAP_FAILED) return {mapped, std::size_t(info.st_size)};
  } else if (fd >= 0) {
    ::close(fd);
  }
#endif
  std::size_t size = 0;
  void* data = SDL_LoadFile(path.c_str(), &size);
  return {data, data ? size : 0};
}
}  // namespace

_TTF_Font* OpenFont(int pixelSize, bool bold) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  static FontFile files[2];
  FontFile& file = files[bold ? 1 : 0];
  if (!file.data) file = LoadFontFile(FontPath(bold));
  TTF_Font* font = file.data ? TTF_OpenFontRW(SDL_RWFromConstMem(file.data, int(file.size)), 1, pixelSize) : nullptr;
  if (!font) Log::Error(std::string("Cannot open font: ") + TTF_GetError());
  return font;
}

TTF_Font* SizedFont::At(int size, bool bold) {
  if (!font) {
    font = OpenFont(size, bold);
    pixelSize = size;
  }
  if (font && pixelSize != size) {
    if (TTF_SetFontSize(font, size) == 0)
      pixelSize = size;
    else
      Log::Error(std::string("Cannot size font: ") + TTF_GetError());
  }
  return font && pixelSize == size ? font : nullptr;
}

struct Graphics::Fonts {
  SizedFont open[2];  // regular and bold
  ~Fonts() {
    for (SizedFont& sized : open)
      if (sized.font) TTF_CloseFont(sized.font);
  }
  TTF_Font* Get(int size, bool bold) { return open[bold ? 1 : 0].At(size, bold); }
};

// Locks a streaming texture with `*view`, an RGBA32 surface, over its pixels; false, and left unlocked,
// when either cannot be had.
static bool LockWithView(SDL_Texture* texture, int width, int height, SDL_Surface** view) {
  *view = nullptr;
  void* memory = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &memory, &pitch) != 0) return false;
  *view = SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
  if (*view) return true;
  SDL_UnlockTexture(texture);
  return false;
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

Graphics::Graphics(SDL_Renderer* renderer, SDL_Surface* target)
    : _renderer(renderer), _fonts(std::make_unique<Fonts>()), _target(target) {
#if defined(__GLIBC__)
  // Pictures and their copies are megabytes each. Left to itself glibc raises its mapping threshold
  // past them after the first is freed, and from then on freed pictures stay in the process's heap:
  // a fixed threshold keeps each in its own mapping, given back whole when it is let go.
  static const bool FIXED_THRESHOLD = mallopt(M_MMAP_THRESHOLD, 512 * 1024) == 1;
  (void)FIXED_THRESHOLD;
#endif
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Graphics::~Graphics() {
  for (auto& [key, texture] : _scaled) SDL_DestroyTexture(texture);
  for (auto& [key, texture] : _textures) FreeTexture(texture);
  for (auto& [name, reserved] : _reserved) std::free(reserved.memory.get());
  if (_handedBack) SDL_DestroyTexture(_handedBack);
}

void Graphics::FreeTexture(Texture& texture) {
  if (texture.sdl) SDL_DestroyTexture(texture.sdl);
  if (texture.pixels) SDL_FreeSurface(texture.pixels);
  Release({texture.ownMemory, texture.memoryOwner});
  texture.sdl = nullptr;
  texture.pixels = nullptr;
  texture.ownMemory = nullptr;
  texture.memoryOwner = nullptr;
}

std::size_t Graphics::ScaledHash::operator()(const ScaledKey& k) const {
  std::size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, int(k.tint)}) h = h * 31 + static_cast<std::size_t>(v);
  return h;
}

SDL_Texture* Graphics::Scaled(const Texture& texture, const TextureRegion& region, int width, int height, bool smooth,
                              std::uint32_t tint) {
  ScaledKey key{&texture, region.x, region.y, region.width, region.height, width, height, tint};
  if (auto it = _scaled.find(key); it != _scaled.end()) return it->second;
  // A picture is held in one tint at a size: the copy in the tint before goes.
  if (tint != WHITE)
    std::erase_if(_scaled, [&](const auto& entry) {
      const ScaledKey& k = entry.first;
      bool before = k.texture == key.texture && k.x == key.x && k.y == key.y && k.w == key.w && k.h == key.h &&
                    k.width == key.width && k.height == key.height && k.tint != WHITE;
      if (before) SDL_DestroyTexture(entry.second);
      return before;
    });
  // A zooming camera would make a copy per size: start again rather than grow without end.
  if (_scaled.size() > 1024) {
    for (auto& [k, t] : _scaled) SDL_DestroyTexture(t);
    _scaled.clear();
  }
  // Stretched straight into the copy's own pixels: no picture in between.
  SDL_Texture* made = nullptr;
  SDL_Surface* copy = nullptr;
  if (TakeHandedBack(width, height, &made, &copy) ||
      NewLockedTexture(_renderer, SDL_PIXELFORMAT_RGBA32, width, height, &made, &copy)) {
    void* memory = copy->pixels;
    int pitch = copy->pitch;
    SDL_Rect src{region.x, region.y, region.width, region.height};
    SDL_SetSurfaceBlendMode(texture.pixels, SDL_BLENDMODE_NONE);
    bool copied = (smooth && SDL_SoftStretchLinear(texture.pixels, &src, copy, nullptr) == 0) ||
                  SDL_BlitScaled(texture.pixels, &src, copy, nullptr) == 0;
    // The tint as a blit would lay it on (each channel times the tint's, over 255, rounded down).
    if (copied && tint != WHITE) {
      const unsigned mod[3] = {(tint >> 16) & 0xff, (tint >> 8) & 0xff, tint & 0xff};
      for (int row = 0; row < height; ++row) {
        Uint8* p = static_cast<Uint8*>(memory) + std::size_t(row) * std::size_t(pitch);
        for (int x = 0; x < width; ++x, p += 4)
          for (int c = 0; c < 3; ++c) p[c] = Uint8(p[c] * mod[c] / 255);
      }
    }
    SDL_UnlockTexture(made);
    SDL_FreeSurface(copy);
    if (!copied) {
      SDL_DestroyTexture(made);
      made = nullptr;
    }
  }
  if (made) SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  _scaled[key] = made;
  return made;
}

bool Graphics::TakeHandedBack(int width, int height, SDL_Texture** texture, SDL_Surface** view) {
  int w = 0, h = 0;
  if (!_handedBack || SDL_QueryTexture(_handedBack, nullptr, nullptr, &w, &h) != 0 || w != width || h != height ||
      !LockWithView(_handedBack, width, height, view))
    return false;
  *texture = _handedBack;
  _handedBack = nullptr;
  return true;
}

void Graphics::HandBack(SDL_Texture* copy) {
  if (!copy) return;
  auto bytes = [](SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return std::size_t(w) * std::size_t(h);
  };
  // One is kept: the largest, the picture the size of the screen that is made again in its place.
  if (_handedBack && bytes(_handedBack) >= bytes(copy)) {
    SDL_DestroyTexture(copy);
    return;
  }
  if (_handedBack) SDL_DestroyTexture(_handedBack);
  _handedBack = copy;
}

void Graphics::FinishFrame() {
  Ready();
  if (_handedBack) SDL_DestroyTexture(_handedBack);
  _handedBack = nullptr;
}

int Graphics::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}

int Graphics::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

void Graphics::Clear(Color c) {
  _clearPending = false;
  SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(_renderer);
}

void Graphics::ClearUnlessCovered(Color c) {
  _clearPending = true;
  _clearColor = c;
}

SDL_Renderer* Graphics::Ready() const {
  if (_clearPending) {
    _clearPending = false;
    const Color& c = _clearColor;
    SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderClear(_renderer);
  }
  return _renderer;
}

void Graphics::CoverWith(bool opaque, float x, float y, float w, float h) {
  if (!_clearPending || !opaque || SDL_GetRenderTarget(_renderer)) return;
  SDL_Rect viewport;
  SDL_RenderGetViewport(_renderer, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(_renderer, &sx, &sy);
  if (viewport.x != 0 || viewport.y != 0 || sx != 1 || sy != 1 || SDL_RenderIsClipEnabled(_renderer)) return;
  // A pixel short of an edge keeps the clear.
  if (x <= 0 && y <= 0 && x + w >= float(width()) && y + h >= float(height())) _clearPending = false;
}

SDL_Surface* Graphics::DirectTarget() const {
  if (!_software || SDL_GetRenderTarget(_renderer)) return nullptr;
  SDL_Surface* surface = _target;
  if (!surface)
    if (SDL_Window* window = SDL_RenderGetWindow(_renderer)) surface = SDL_GetWindowSurface(window);
  if (!surface || surface->format->BytesPerPixel != 4 || SDL_RenderIsClipEnabled(_renderer)) return nullptr;
  // Only drawing straight onto the surface's pixels, unscaled, is done by hand.
  SDL_Rect viewport;
  SDL_RenderGetViewport(_renderer, &viewport);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(_renderer, &sx, &sy);
  if (viewport.x != 0 || viewport.y != 0 || sx != 1 || sy != 1) return nullptr;
  return surface;
}

namespace {
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Wide16 = std::uint16_t __attribute__((vector_size(32)));

// v / 255 rounded down, exact for every product of two bytes.
inline unsigned Div255(unsigned v) { return (v + 1 + (v >> 8)) >> 8; }
}  // namespace

// The software renderer blends a translucent fill one pixel at a time through a generic routine,
// about 5 ns a pixel: a full-screen dim cost 11 ms at 1080p. This is the same arithmetic as its
// blend (colour premultiplied, then dst * (255 - a) / 255 + src, each rounded down), sixteen bytes
// at a time, so the picture is the same to the bit.
bool Graphics::BlendFill(float x, float y, float w, float h, Color c, std::uint8_t* copy, std::uint32_t copyOr) {
  SDL_Surface* surface = DirectTarget();
  if (!surface) return false;
  Ready();
  // The renderer's own rounding of a rectangle, then clipped to the surface.
  SDL_Rect rect{static_cast<int>(x), static_cast<int>(y), std::max(static_cast<int>(w), 1),
                std::max(static_cast<int>(h), 1)};
  SDL_Rect clip;
  if (!SDL_IntersectRect(&rect, &surface->clip_rect, &clip)) clip = {0, 0, 0, 0};
  if (!copy && clip.w == 0) return true;
  // What was asked before goes onto the pixels first.
  SDL_RenderFlush(_renderer);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  Uint8 a = Byte(c.a);
  unsigned inva = 255u - a;
  Uint32 mapped = SDL_MapRGBA(surface->format, Uint8(Div255(Byte(c.r) * a)), Uint8(Div255(Byte(c.g) * a)),
                              Uint8(Div255(Byte(c.b) * a)), a);
  Uint8 add[4], keep[4];
  std::memcpy(add, &mapped, 4);
  // Without an alpha channel the renderer leaves the spare byte zero.
  Uint32 kept =
      surface->format->Amask ? 0xffffffffu : surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
  std::memcpy(keep, &kept, 4);
  Wide16 addWide, mulWide;
  for (int i = 0; i < 16; ++i) {
    addWide[i] = add[i % 4];
    mulWide[i] = keep[i % 4] ? std::uint16_t(inva) : 0;
  }
  Uint8 orBytes[4];
  std::memcpy(orBytes, &copyOr, 4);
  Bytes16 orWide;
  for (int i = 0; i < 16; ++i) orWide[i] = orBytes[i % 4];
  const std::size_t rowBytes = std::size_t(surface->w) * 4;
  // Pixels left as they are, into the copy.
  auto copied = [&](const Uint8* from, Uint8* to, std::size_t bytes) {
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
      Bytes16 in;
      std::memcpy(&in, from + i, 16);
      in |= orWide;
      std::memcpy(to + i, &in, 16);
    }
    for (; i < bytes; ++i) to[i] = from[i] | orWide[i % 4];
  };
  for (int row = copy ? 0 : clip.y; row < (copy ? surface->h : clip.y + clip.h); ++row) {
    Uint8* line = static_cast<Uint8*>(surface->pixels) + std::size_t(row) * std::size_t(surface->pitch);
    Uint8* into = copy ? copy + std::size_t(row) * rowBytes : nullptr;
    if (row < clip.y || row >= clip.y + clip.h || clip.w == 0) {
      copied(line, into, rowBytes);
      continue;
    }
    if (into) {
      copied(line, into, std::size_t(clip.x) * 4);
      copied(line + std::size_t(clip.x + clip.w) * 4, into + std::size_t(clip.x + clip.w) * 4,
             rowBytes - std::size_t(clip.x + clip.w) * 4);
      into += std::size_t(clip.x) * 4;
    }
    Uint8* p = line + std::size_t(clip.x) * 4;
    int bytes = clip.w * 4, i = 0;
    for (; i + 16 <= bytes; i += 16) {
      Bytes16 in;
      std::memcpy(&in, p + i, 16);
      Wide16 m = __builtin_convertvector(in, Wide16) * mulWide;
      Wide16 out = ((m + 1 + (m >> 8)) >> 8) + addWide;
      Bytes16 packed = __builtin_convertvector(out, Bytes16);
      std::memcpy(p + i, &packed, 16);
      if (into) {
        packed |= orWide;
        std::memcpy(into + i, &packed, 16);
      }
    }
    for (; i < bytes; ++i) {
      p[i] = Uint8(Div255(unsigned(mulWide[i % 4]) * p[i]) + add[i % 4]);
      if (into) into[i] = p[i] | orWide[i % 4];
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

void Graphics::FillRect(float x, float y, float w, float h, Color c) {
  Uint8 alpha = Byte(c.a);
  if (alpha == 0) return;
  if (alpha < 255 && BlendFill(x, y, w, h, c)) return;
  CoverWith(alpha == 255, x, y, w, h);
  Ready();
  SDL_SetRenderDrawColor(_renderer, Byte(c.r), Byte(c.g), Byte(c.b), alpha);
  SDL_FRect rect{x, y, w, h};
  // The software renderer blends even a solid colour pixel by pixel: a solid one is a plain fill.
  if (alpha == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_RenderFillRectF(_renderer, &rect);
  if (alpha == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

void Graphics::DrawTiled(SDL_Texture* texture, int tileW, int tileH, float x, float y, int w, int h) {
  if (!texture || tileW <= 0 || tileH <= 0) return;
  SDL_Renderer* renderer = Ready();
  SDL_Surface* target = DirectTarget();
  Uint32 format = 0;
  int access = 0, textureW = 0, textureH = 0;
  void* pixels = nullptr;
  int pitch = 0;
  SDL_Surface* view = nullptr;
  // A streaming texture of the software renderer is plain memory, locked in place: a surface over it
  // in its own format, blend mode and modulation is blitted by the same routine the renderer picks.
  if (target && SDL_QueryTexture(texture, &format, &access, &textureW, &textureH) == 0 &&
      access == SDL_TEXTUREACCESS_STREAMING && tileW <= textureW && tileH <= textureH &&
      SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    SDL_UnlockTexture(texture);
    view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, textureW, textureH, 32, pitch, format);
  }
  if (view) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetSurfaceBlendMode(view, blend);
    SDL_SetSurfaceColorMod(view, r, g, b);
    SDL_SetSurfaceAlphaMod(view, a);
    // What was asked before goes onto the pixels first.
    SDL_RenderFlush(renderer);
  }
  for (int ty = 0; ty < h; ty += tileH)
    for (int tx = 0; tx < w; tx += tileW) {
      SDL_Rect part{0, 0, std::min(tileW, w - tx), std::min(tileH, h - ty)};
      if (view) {
        SDL_Rect to{static_cast<int>(x) + tx, static_cast<int>(y) + ty, part.w, part.h};
        SDL_BlitSurface(view, &part, target, &to);
      } else {
        SDL_FRect to{x + float(tx), y + float(ty), float(part.w), float(part.h)};
        SDL_RenderCopyF(renderer, texture, &part, &to);
      }
    }
  if (view) SDL_FreeSurface(view);
}

void Graphics::DrawText(const std::string& text, float x, float y, int pixelSize, Color c, TextAlign align, bool bold) {
  if (text.empty()) return;
  Ready();
  TTF_Font* font = _fonts->Get(pixelSize, bold);
  if (!font) return;
  SDL_Color color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
  float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
  SDL_FreeSurface(surface);
  if (!texture) return;
  if (align == TextAlign::Center) x -= w / 2;
  if (align == TextAlign::Right) x -= w;
  SDL_FRect dst{x, y, w, h};
  SDL_RenderCopyF(_renderer, texture, nullptr, &dst);
  SDL_DestroyTexture(texture);
}

static SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

void Graphics::FillQuad(const Vector2 corners[4], Color c) {
  Ready();
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, ToSdl(c), {0, 0}};
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(_renderer, nullptr, v, 4, indices, 6);
}

static void Blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool opaque,
                 float degrees, bool flipX, bool flipY, Color tint) {
  SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
  SDL_SetTextureAlphaMod(texture, Byte(tint.a));
  // Blending is most of the software renderer's cost; an opaque picture needs none.
  SDL_SetTextureBlendMode(texture, opaque && tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (degrees == 0 && flip == 0)
    SDL_RenderCopyF(renderer, texture, &src, &dst);
  else
    SDL_RenderCopyExF(renderer, texture, &src, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Graphics::DrawTexture(const Texture& texture, TextureRegion region, float x, float y, float w, float h,
                           float degrees, bool flipX, bool flipY, Color tint, bool steadyTint) {
  // A still over the whole of our own pixels is a copy of rows.
  if (texture.ownMemory && !texture.sdl && region.width <= 0 && degrees == 0 && !flipX && !flipY &&
      Byte(tint.r) == 255 && Byte(tint.g) == 255 && Byte(tint.b) == 255 && Byte(tint.a) == 255 && x == 0 && y == 0 &&
      w == float(texture.width) && h == float(texture.height))
    if (SDL_Surface* target = DirectTarget(); target && target->w == texture.width && target->h == texture.height &&
                                              target->format->format == texture.pixels->format->format) {
      CoverWith(true, x, y, w, h);
      Ready();
      SDL_RenderFlush(_renderer);
      if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
      for (int row = 0; row < texture.height; ++row)
        std::memcpy(
            static_cast<Uint8*>(target->pixels) + std::size_t(row) * std::size_t(target->pitch),
            static_cast<const Uint8*>(texture.pixels->pixels) + std::size_t(row) * std::size_t(texture.pixels->pitch),
            std::size_t(texture.width) * 4);
      if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
      return;
    }
  if (!Ready(texture)) return;
  const_cast<Texture&>(texture).drawnAsIs = true;
  if (region.width <= 0 || region.height <= 0) region = {0, 0, texture.width, texture.height};
  if (degrees == 0) CoverWith(texture.opaque && Byte(tint.a) == 255, x, y, w, h);
  Ready();
  SDL_Rect src{region.x, region.y, region.width, region.height};
  SDL_FRect dst{x, y, w, h};
  SDL_Texture* sdl = texture.sdl;
  int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
  std::uint32_t laid = WHITE;
  if (steadyTint) laid = std::uint32_t(Byte(tint.r)) << 16 | std::uint32_t(Byte(tint.g)) << 8 | Byte(tint.b);
  // Opaque pictures stretch quickly as they are; only blended ones need the copies.
  if (_software && texture.pixels && !texture.opaque && degrees == 0 && pw > 0 && ph > 0 && pw <= 4096 && ph <= 4096 &&
      (pw != region.width || ph != region.height || laid != WHITE)) {
    if (SDL_Texture* copy = Scaled(texture, region, pw, ph, false, laid)) {
      sdl = copy;
      src = {0, 0, pw, ph};
      dst = {std::round(x), std::round(y), float(pw), float(ph)};
      if (laid != WHITE) tint = {1, 1, 1, tint.a};
    }
  }
  Blit(_renderer, sdl, src, dst, texture.opaque, degrees, flipX, flipY, tint);
}

void Graphics::DrawTextureWrapped(const Texture& texture, TextureRegion region, float x, float y, float w, float h,
                                  float shift, Color tint, bool smooth) {
  if (!texture.sdl && !texture.pixels && !texture.letGo) return;
  if (region.width <= 0 || region.height <= 0) region = {0, 0, texture.width, texture.height};
  CoverWith(texture.opaque && Byte(tint.a) == 255, x, y, w, h);
  Ready();
  shift -= std::floor(shift);
  int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
  // With the software renderer, stretch the whole picture once to the drawn size and copy its two
  // pieces as they are: the size stays the same from frame to frame while the cut moves.
  if (_software && (texture.pixels || texture.letGo) && pw > 0 && ph > 0 && pw <= 4096 && ph <= 4096) {
    ScaledKey key{&texture, region.x, region.y, region.width, region.height, pw, ph};
    SDL_Texture* copy = nullptr;
    if (auto it = _scaled.find(key); it != _scaled.end())
      copy = it->second;
    else if (!texture.letGo || TakeBack(texture))
      copy = Scaled(texture, region, pw, ph, smooth);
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
      Blit(_renderer, copy, {cut, 0, pw - cut, ph}, {left, top, float(pw - cut), float(ph)}, texture.opaque, 0, false,
           false, tint);
      if (cut > 0)
        Blit(_renderer, copy, {0, 0, cut, ph}, {left + float(pw - cut), top, float(cut), float(ph)}, texture.opaque, 0,
             false, false, tint);
      return;
    }
  }
  if (!Ready(texture)) return;
  SDL_SetTextureScaleMode(texture.sdl, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  int cut = static_cast<int>(std::lround(shift * float(region.width)));
  int firstWidth = region.width - cut;
  float firstW = w * float(firstWidth) / float(region.width);
  if (firstWidth > 0)
    DrawTexture(texture, {region.x + cut, region.y, firstWidth, region.height}, x, y, firstW, h, 0, false, false, tint);
  if (cut > 0)
    DrawTexture(texture, {region.x, region.y, cut, region.height}, x + firstW, y, w - firstW, h, 0, false, false, tint);
}

bool NewLockedTexture(SDL_Renderer* renderer, std::uint32_t format, int width, int height, SDL_Texture** texture,
                      SDL_Surface** view) {
  *texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  *view = nullptr;
  if (*texture && LockWithView(*texture, width, height, view)) return true;
  if (*texture) SDL_DestroyTexture(*texture);
  *texture = nullptr;
  return false;
}

SDL_Texture* TextureHoldingPixels(SDL_Renderer* renderer, const SDL_Surface* rgba, bool software,
                                  SDL_Surface** pixels) {
  *pixels = nullptr;
  if (!software) return SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(rgba));
  SDL_Texture* texture = nullptr;
  if (!NewLockedTexture(renderer, SDL_PIXELFORMAT_RGBA32, rgba->w, rgba->h, &texture, pixels)) return nullptr;
  std::size_t row = std::size_t(rgba->w) * 4;
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(static_cast<Uint8*>((*pixels)->pixels) + std::size_t(y) * std::size_t((*pixels)->pitch),
                static_cast<const Uint8*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch), row);
  SDL_UnlockTexture(texture);
  return texture;
}

// RGBA32 keeps alpha in the top byte of each little-endian pixel.
static bool Opaque(const std::uint32_t* pixels, int w, int h, int stride) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (reinterpret_cast<const Uint8*>(&pixels[y * stride + x])[3] != 255) return false;
  return true;
}

SDL_Texture* DecodedTexture(SDL_Renderer* renderer, const std::string& assetPath, SDL_Surface** pixels,
                            std::string* error) {
  struct IntoTexture : PictureRows {
    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    SDL_Surface* view = nullptr;
    explicit IntoTexture(SDL_Renderer* r) : renderer(r) {}
    bool Begin(int width, int height, std::uint8_t** memory, int* pitch) override {
      if (!NewLockedTexture(renderer, SDL_PIXELFORMAT_RGBA32, width, height, &texture, &view)) return false;
      *memory = static_cast<std::uint8_t*>(view->pixels);
      *pitch = view->pitch;
      return true;
    }
  } into(renderer);
  *pixels = nullptr;
  bool decoded = PictureDecoder::Shared().TakeInto(assetPath, into, error);
  if (into.texture) SDL_UnlockTexture(into.texture);
  if (!decoded) {
    if (into.view) SDL_FreeSurface(into.view);
    if (into.texture) SDL_DestroyTexture(into.texture);
    return nullptr;
  }
  *pixels = into.view;
  return into.texture;
}

bool Graphics::Decode(const std::string& assetPath, Texture& texture, std::string& error) {
  texture.fromAsset = true;
  texture.letGo = false;
  if (_software) {
    // Decoded ahead on the decoder's threads when the game asked for it: that picture is held as it is,
    // its texture made when it is first drawn as it is (one drawn only through copies never needs it).
    // Else decoded here, row by row into the texture itself, with no decoded copy beside it.
    SDL_Surface* rgba = nullptr;
    if (PictureDecoder::Shared().TakeDecodedAhead(assetPath, &rgba, &error)) {
      if (!rgba) return false;
    } else {
      texture.sdl = DecodedTexture(_renderer, assetPath, &rgba, &error);
      if (!texture.sdl) return false;
    }
    texture.opaque = Opaque(static_cast<const std::uint32_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4);
    texture.width = rgba->w;
    texture.height = rgba->h;
    texture.pixels = rgba;
    if (texture.sdl) SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
    return true;
  }
  SDL_Surface* rgba = PictureDecoder::Shared().Take(assetPath, &error);
  if (!rgba) return false;
  texture.opaque = Opaque(static_cast<const std::uint32_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4);
  texture.width = rgba->w;
  texture.height = rgba->h;
  texture.sdl = SDL_CreateTextureFromSurface(_renderer, rgba);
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
  texture.sdl = TextureHoldingPixels(_renderer, decoded, _software, &texture.pixels);
  if (!texture.sdl) {
    Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
    texture.pixels = decoded;
    return false;
  }
  SDL_FreeSurface(decoded);
  std::free(texture.ownMemory);
  texture.ownMemory = nullptr;
  SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
  return true;
}

bool Graphics::TakeBack(const Texture& kept) {
  for (auto& [path, texture] : _textures)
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
  auto found = _textures.find(assetPath);
  if (found != _textures.end()) {
    const Texture& t = found->second;
    return t.sdl || t.pixels || t.letGo ? &t : nullptr;
  }
  // Still on its way (the page fetches it after the first frame): drawn once it is in.
  if (WaitingForAsset(assetPath)) return nullptr;
  Texture& texture = _textures[assetPath];
  std::string error;
  if (!Decode(assetPath, texture, error)) {
    Log::Error("Cannot load texture: " + error);
    return nullptr;
  }
  return &texture;
}

const Texture* Graphics::MakeTexture(const std::string& name, int width, int height, const std::uint32_t* rgba) {
  Texture& texture = _textures[name];
  FreeTexture(texture);
  std::erase_if(_scaled, [&](const auto& entry) {
    if (entry.first.texture != &texture) return false;
    SDL_DestroyTexture(entry.second);
    return true;
  });
  texture = {};
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(rgba), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
  if (view) texture.sdl = TextureHoldingPixels(_renderer, view, _software, &texture.pixels);
  if (view) SDL_FreeSurface(view);
  if (!texture.sdl) return nullptr;
  texture.width = width;
  texture.height = height;
  texture.opaque = Opaque(rgba, width, height, width);
  SDL_SetTextureBlendMode(texture.sdl, SDL_BLENDMODE_BLEND);
  return &texture;
}

void Graphics::ReserveDimmedCopy(const std::string& name) {
  SDL_Surface* target = DirectTarget();
  if (!target || _reserved.count(name)) return;
  std::size_t bytes = std::size_t(target->w) * std::size_t(target->h) * 4;
  // The still will take over the memory of a copy it covers (the world's background), already the
  // process's: none is readied beside it, which would hold both at once.
  if (CopyToTakeOver(bytes) != _scaled.end()) return;
  Reserved& reserved = _reserved[name];
  reserved.width = target->w;
  reserved.height = target->h;
  // Written once, so its pages are the process's before the copy is written into them (not with
  // zeros: a compiler may make that a calloc, which leaves fresh pages untouched).
  auto ready = [bytes]() -> void* {
    void* memory = std::malloc(bytes);
    if (memory) std::memset(memory, 0xff, bytes);
    return memory;
  };
#ifdef __EMSCRIPTEN__
  // No threads in the page: readied as the copy is taken.
  reserved.memory = std::async(std::launch::deferred, ready);
#else
  reserved.memory = std::async(std::launch::async, ready);
#endif
}

auto Graphics::CopyToTakeOver(std::size_t bytes) -> std::unordered_map<ScaledKey, SDL_Texture*, ScaledHash>::iterator {
  auto best = _scaled.end();
  std::size_t bestBytes = 0;
  for (auto it = _scaled.begin(); it != _scaled.end(); ++it) {
    std::size_t held = std::size_t(it->first.width) * std::size_t(it->first.height) * 4;
    if (it->second && held >= bytes && (best == _scaled.end() || held < bestBytes)) {
      best = it;
      bestBytes = held;
    }
  }
  return best;
}

void Graphics::Release(const StillBlock& block) {
  if (block.owner)
    HandBack(block.owner);
  else
    std::free(block.memory);
}

Graphics::StillBlock Graphics::StillMemory(const std::string& name, int width, int height) {
  std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
  if (auto it = _reserved.find(name); it != _reserved.end()) {
    void* memory = it->second.memory.get();
    bool fits = it->second.width == width && it->second.height == height;
    _reserved.erase(it);
    if (fits) return {memory};
    std::free(memory);
  }
  // A still over the whole screen hides what the copies at drawn size drew under it: the largest of
  // them (the world's background, the screen's size) gives its pixels to the still rather than both
  // being held while the window is up. It is made again, once, when drawn again.
  if (auto copy = CopyToTakeOver(bytes); copy != _scaled.end()) {
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy->second, nullptr, &memory, &pitch) == 0) {
      // A streaming texture of the software renderer keeps its pixels where they are.
      SDL_UnlockTexture(copy->second);
      SDL_Texture* owner = copy->second;
      _scaled.erase(copy);
      return {memory, owner};
    }
  }
  return {std::malloc(bytes)};
}

const Texture* Graphics::MakeDimmedCopy(const std::string& name, Color dim, TextureRegion area, bool* dimmedInPlace) {
  if (dimmedInPlace) *dimmedInPlace = false;
  SDL_Renderer* renderer = Ready();
  int w = width(), h = height();
  if (w <= 0 || h <= 0) return nullptr;
  if (area.width <= 0 || area.height <= 0) area = {0, 0, w, h};
  // Drawing on pixels of our own, the dim is blended into them as the fill would blend it, sixteen
  // bytes at a time, and the still is a plain copy of them: the frame that takes it stays short.
  SDL_Surface* target = DirectTarget();
  bool direct = target && target->w == w && target->h == h;
  StillBlock block = direct ? StillMemory(name, w, h) : StillBlock{};
  ForgetTexture(name);
  if (direct) {
    Uint32 format = target->format->format;
    SDL_Surface* still =
        block.memory ? SDL_CreateRGBSurfaceWithFormatFrom(block.memory, w, h, 32, w * 4, format) : nullptr;
    // Dimmed and copied, made opaque, in one pass over the picture.
    if (still && BlendFill(float(area.x), float(area.y), float(area.width), float(area.height), dim,
                           static_cast<Uint8*>(block.memory), target->format->Amask)) {
      Texture& texture = _textures[name];
      texture.width = w;
      texture.height = h;
      texture.opaque = true;
      texture.pixels = still;
      texture.ownMemory = block.memory;
      texture.memoryOwner = block.owner;
      if (dimmedInPlace) *dimmedInPlace = true;
      return &texture;
    }
    if (still) SDL_FreeSurface(still);
    Release(block);
  }
  // Otherwise the drawn picture is read straight into the still's own texture and dimmed there in one
  // pass: no picture in between, no copy of it.
  SDL_Texture* sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  void* memory = nullptr;
  int pitch = 0;
  if (!sdl || SDL_LockTexture(sdl, nullptr, &memory, &pitch) != 0) {
    Log::Warning(std::string("Cannot make the still of the drawn picture: ") + SDL_GetError());
    if (sdl) SDL_DestroyTexture(sdl);
    return nullptr;
  }
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, memory, pitch) != 0) {
    Log::Warning(std::string("Cannot read the drawn picture: ") + SDL_GetError());
    SDL_UnlockTexture(sdl);
    SDL_DestroyTexture(sdl);
    return nullptr;
  }
  // The fill's blend, once and with the same rounding (colour premultiplied, then
  // dst * (255 - a) / 255 + it), so the still is the dimmed picture to the bit; made opaque.
  unsigned a = Byte(dim.a), keep = 255u - a;
  unsigned add[3] = {Div255(Byte(dim.r) * a), Div255(Byte(dim.g) * a), Div255(Byte(dim.b) * a)};
  Uint8 dimmed[3][256];
  for (int c = 0; c < 3; ++c)
    for (unsigned v = 0; v < 256; ++v) dimmed[c][v] = Uint8(Div255(v * keep) + add[c]);
  int left = std::clamp(area.x, 0, w), right = std::clamp(area.x + area.width, 0, w);
  int top = std::clamp(area.y, 0, h), bottom = std::clamp(area.y + area.height, 0, h);
  for (int y = 0; y < h; ++y) {
    Uint8* p = static_cast<Uint8*>(memory) + std::size_t(y) * std::size_t(pitch);
    bool inside = y >= top && y < bottom;
    for (int x = 0; x < w; ++x, p += 4) {
      if (inside && x >= left && x < right) {
        p[0] = dimmed[0][p[0]];
        p[1] = dimmed[1][p[1]];
        p[2] = dimmed[2][p[2]];
      }
      p[3] = 255;
    }
  }
  SDL_UnlockTexture(sdl);
  Texture& texture = _textures[name];
  texture.sdl = sdl;
  texture.width = w;
  texture.height = h;
  texture.opaque = true;
  // As with every picture on the software renderer, its pixels are the texture's own, held once.
  if (_software) texture.pixels = SDL_CreateRGBSurfaceWithFormatFrom(memory, w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  return &texture;
}

void Graphics::ForgetTexture(const std::string& name) {
  if (auto reserved = _reserved.find(name); reserved != _reserved.end()) {
    std::free(reserved->second.memory.get());
    _reserved.erase(reserved);
  }
  auto it = _textures.find(name);
  if (it == _textures.end()) return;
  Texture& texture = it->second;
  std::erase_if(_scaled, [&](const auto& entry) {
    if (entry.first.texture != &texture) return false;
    HandBack(entry.second);
    return true;
  });
  FreeTexture(texture);
  _textures.erase(it);
}

namespace {
// A growable in-memory stream for SDL_image to write a PNG into.
struct MemoryStream {
  std::vector<Uint8> bytes;
  std::size_t at = 0;
};
MemoryStream& StreamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

SDL_RWops* OpenMemoryStream(MemoryStream& stream) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = &stream;
  rw->size = [](SDL_RWops* rw) -> Sint64 { return Sint64(StreamOf(rw).bytes.size()); };
  rw->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    MemoryStream& s = StreamOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s.at) : Sint64(s.bytes.size());
    if (base + offset < 0) return -1;
    s.at = std::size_t(base + offset);
    return Sint64(s.at);
  };
  rw->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  rw->write = [](SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) -> std::size_t {
    MemoryStream& s = StreamOf(rw);
    std::size_t n = size * count;
    if (s.bytes.size() < s.at + n) s.bytes.resize(s.at + n);
    std::copy_n(static_cast<const Uint8*>(data), n, s.bytes.begin() + std::ptrdiff_t(s.at));
    s.at += n;
    return count;
  };
  rw->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  return rw;
}
}  // namespace

bool Graphics::SavePng(const std::string& path) const {
  Ready();
  int w = width(), h = height();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  // SDL_image does not check its writes, so a full disk would pass unseen: the picture is made in
  // memory and the file written with every step checked.
  MemoryStream png;
  SDL_RWops* out = OpenMemoryStream(png);
  bool ok = out && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG_RW(shot, out, 0) == 0;
  if (out) SDL_RWclose(out);
  SDL_FreeSurface(shot);
  std::string why = ok ? "" : SDL_GetError();
  if (ok) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ok = file && std::fwrite(png.bytes.data(), 1, png.bytes.size(), file) == png.bytes.size();
    if (!ok) why = std::strerror(errno);
    if (file && std::fclose(file) != 0 && ok) {
      ok = false;
      why = std::strerror(errno);
    }
  }
  if (!ok) Log::Error("Cannot write screenshot " + path + ": " + why);
  return ok;
}

}  // namespace engine
