#pragma once
#include <algorithm>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

/// A picture in video memory, owned by the Graphics that made it.
struct Texture {
  SDL_Texture* sdl = nullptr;  ///< with the software renderer, made when first drawn as it is
  int width = 0, height = 0;
  bool opaque = false;  ///< no pixel is see-through: drawn untinted it skips blending
  /// With the software renderer, the picture's pixels for scaled copies: the decoded picture until
  /// the texture is made (when first drawn as it is), then a surface over the texture's own pixels,
  /// so the picture is held once. Null with other renderers.
  SDL_Surface* pixels = nullptr;
  /// With the software renderer, a picture drawn only as one repeating layer is held as its copy at
  /// the drawn size alone: the picture itself is let go and decoded again if ever needed.
  bool letGo = false;
  bool drawnAsIs = false;  ///< drawn other than wrapped whole, so it is kept
  bool fromAsset = false;  ///< can be decoded again
  /// A still's pixels, held by the Graphics itself (`pixels` lies over them); copied straight onto the
  /// target where the Graphics draws on pixels of its own.
  void* ownMemory = nullptr;
  /// When set, `ownMemory` is this texture's pixels (a copy that the still took over), let go with it.
  SDL_Texture* memoryOwner = nullptr;
};

/// A new streaming texture of `format`, locked for its pixels to be written, and `*view`, an RGBA32
/// surface over them (SDL_FreeSurface frees only the surface). False, with nothing left made, when any
/// of it cannot be had. The caller unlocks the texture.
bool NewLockedTexture(SDL_Renderer* renderer, std::uint32_t format, int width, int height, SDL_Texture** texture,
                      SDL_Surface** view);

/// A texture with a copy of `rgba` (an RGBA32 surface the caller keeps). With the software
/// renderer a streaming texture's pixels are plain memory that stays where it is: `*pixels` is then
/// a surface over them (SDL_FreeSurface frees only the surface), valid while the texture lives, so
/// no second copy is kept for making scaled ones. With other renderers `*pixels` is null.
SDL_Texture* TextureHoldingPixels(SDL_Renderer* renderer, const SDL_Surface* rgba, bool software, SDL_Surface** pixels);

/// A streaming texture of a PNG asset, decoded (with the software renderer) row by row into the
/// texture's own pixels: `*pixels` is a surface over them as TextureHoldingPixels gives, and no decoded
/// copy exists beside them even while it is made. Null with `error` set when it cannot be had.
SDL_Texture* DecodedTexture(SDL_Renderer* renderer, const std::string& assetPath, SDL_Surface** pixels,
                            std::string* error);

/// A region of a texture in pixels; width 0 takes the whole texture.
struct TextureRegion {
  int x = 0, y = 0, width = 0, height = 0;
};

/// Draws on the window or on an off-screen picture; the same calls serve both.
class Graphics {
 public:
  /// `target` is the surface a software renderer was made for, if it was; a software renderer of a
  /// window finds its surface itself.
  explicit Graphics(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  /// Drawing with SDL's software renderer, which blends pixel by pixel and wants pictures prepared.
  bool software() const { return _software; }
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int width() const;
  int height() const;
  void Clear(Color color);
  /// Clears the picture when the next drawing needs it, and not at all when that drawing is an
  /// opaque picture or fill over the whole of it (a frame's background); FinishFrame before presenting.
  void ClearUnlessCovered(Color color);
  /// Carries out a clear that no drawing has needed yet.
  void FinishFrame();
  void FillRect(float x, float y, float w, float h, Color color);
  /// Lays the top-left `tileW` x `tileH` pixels of `texture` side by side, unscaled, over the pixel
  /// rectangle (x, y, w, h) on whole pixels, with the texture's blend mode and modulation. With the
  /// software renderer on pixels the Graphics knows, a streaming texture's tiles are blitted straight
  /// there, as the renderer would blit each, without its cost for every draw call.
  void DrawTiled(SDL_Texture* texture, int tileW, int tileH, float x, float y, int w, int h);
  /// Draws one line of text with its top at y, aligned on x.
  void DrawText(const std::string& text, float x, float y, int pixelSize, Color color,
                TextAlign align = TextAlign::Left, bool bold = false);
  /// Fills a convex four-cornered shape given in pixels, in order around it.
  void FillQuad(const Vector2 corners[4], Color color);
  /// Draws a region of a texture into a pixel rectangle, turned clockwise by `degrees` about
  /// its centre, mirrored as asked and tinted by `tint`.
  /// A `steadyTint` is one the picture is drawn in frame after frame: with the software renderer it is laid
  /// into the picture's copy at its drawn size once (a tinted blit costs several times a plain one), the
  /// copy in the tint before let go.
  void DrawTexture(const Texture& texture, TextureRegion region, float x, float y, float w, float h, float degrees = 0,
                   bool flipX = false, bool flipY = false, Color tint = {}, bool steadyTint = false);

  /// Draws a region of a texture into a pixel rectangle, slid sideways by `shift` (0..1 of its
  /// width) and wrapped round, as a repeating background is; `smooth` filters the stretch, for a soft
  /// picture stretched far, where nearest pixels would show as blocks.
  void DrawTextureWrapped(const Texture& texture, TextureRegion region, float x, float y, float w, float h, float shift,
                          Color tint = {}, bool smooth = false);

  /// The texture of a PNG asset (a path under the assets folder), loaded once and kept;
  /// null (logged once) when it cannot be read.
  const Texture* LoadTexture(const std::string& assetPath);
  /// Makes (or replaces) a texture from RGBA pixels, kept under `name` like a loaded one.
  const Texture* MakeTexture(const std::string& name, int width, int height, const std::uint32_t* rgba);

  /// A still copy of what has been drawn so far, with `dim` laid over it once (over `area` alone
  /// where it is given), kept under `name` like a made texture (replacing one made before): drawn each
  /// frame, an opaque copy costs a plain copy where a translucent fill over the live picture costs a
  /// blend of every pixel. Null when the pixels cannot be read.
  /// `*dimmedInPlace` tells whether the drawn picture itself was dimmed too (drawing on pixels of our
  /// own), so it need not be drawn again this frame.
  const Texture* MakeDimmedCopy(const std::string& name, Color dim, TextureRegion area = {},
                                bool* dimmedInPlace = nullptr);
  /// Readies the memory a dimmed copy under `name` will be taken into, frames ahead and on a thread of
  /// its own, where the copy is taken from pixels of our own: a picture the size of the screen costs
  /// milliseconds to be given by the system, which the frame that takes the copy then does not pay.
  void ReserveDimmedCopy(const std::string& name);
  /// Lets go of a texture made under `name`; pointers to it are no longer valid.
  void ForgetTexture(const std::string& name);

  /// Writes what has been drawn to a PNG file; false (and logged) when it fails.
  bool SavePng(const std::string& path) const;

  /// The renderer, for drawing with SDL directly (a pending clear is done first).
  SDL_Renderer* sdl() const { return Ready(); }

 private:
  struct Fonts;
  SDL_Renderer* _renderer;
  std::unique_ptr<Fonts> _fonts;
  std::unordered_map<std::string, Texture> _textures;  // by asset path or name; empty when it failed
  // The software renderer blends scaled pictures pixel by pixel, slowly: draw from copies made
  // once at the drawn size instead (an orthographic view draws each sprite at one size).
  struct ScaledKey {
    const Texture* texture;
    int x, y, w, h, width, height;
    std::uint32_t tint = WHITE;  ///< RGB laid into the copy
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledHash {
    std::size_t operator()(const ScaledKey& k) const;
  };
  std::unordered_map<ScaledKey, SDL_Texture*, ScaledHash> _scaled;
  struct Reserved {
    std::future<void*> memory;
    int width = 0, height = 0;
  };
  std::unordered_map<std::string, Reserved> _reserved;
  /// The copy a still took over, handed back when the still goes: the copy made again in the same
  /// frame (the world drawn again where the still lay) takes it, memory the process already has.
  /// Let go at the end of a frame that did not take it.
  SDL_Texture* _handedBack = nullptr;
  /// The handed-back copy, locked with `*view` over its pixels as NewLockedTexture gives, when it is of
  /// this size.
  bool TakeHandedBack(int width, int height, SDL_Texture** texture, SDL_Surface** view);
  /// Lets go of a copy at drawn size, keeping it as the handed-back one when it is the largest let go
  /// this frame.
  void HandBack(SDL_Texture* copy);
  /// Memory for a still's pixels, and the copy whose pixels they were when it is one.
  struct StillBlock {
    void* memory = nullptr;
    SDL_Texture* owner = nullptr;
  };
  /// Memory of a still reserved under `name` for a picture of this size, else that of a copy at drawn
  /// size at least as large, else a fresh block; null memory when none.
  StillBlock StillMemory(const std::string& name, int width, int height);
  /// Frees a still's memory, or hands back the copy it was.
  void Release(const StillBlock& block);
  /// The copy at drawn size that a still of `bytes` would take over: the smallest that holds it.
  std::unordered_map<ScaledKey, SDL_Texture*, ScaledHash>::iterator CopyToTakeOver(std::size_t bytes);
  void FreeTexture(Texture& texture);
  bool _software = false;
  mutable bool _clearPending = false;
  Color _clearColor;
  /// The renderer with any pending clear done.
  SDL_Renderer* Ready() const;
  /// Drops a pending clear that an opaque drawing over (x, y, w, h) would cover.
  void CoverWith(bool opaque, float x, float y, float w, float h);
  SDL_Surface* _target = nullptr;
  /// The pixels the software renderer draws on now, when they can be written directly.
  SDL_Surface* DirectTarget() const;
  /// With `copy`, the whole picture is written there too as it is blended, in one pass (rows of
  /// `copy` packed), with `copyOr` set in every pixel.
  bool BlendFill(float x, float y, float w, float h, Color color, std::uint8_t* copy = nullptr,
                 std::uint32_t copyOr = 0);
  static constexpr std::uint32_t WHITE = 0xffffff;
  SDL_Texture* Scaled(const Texture& texture, const TextureRegion& region, int width, int height, bool smooth = false,
                      std::uint32_t tint = WHITE);
  bool Decode(const std::string& assetPath, Texture& texture, std::string& error);
  /// Decodes a picture that was let go again; false if it cannot be.
  bool TakeBack(const Texture& texture);
  /// Makes the texture of a decoded picture if it is not made yet; false if there is none.
  bool Ready(const Texture& texture);
};

/// A colour channel from 0..1 as the byte drawn.
inline std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

/// Hands the memory of pictures and texts let go back to the system. Small ones live among other
/// allocations, and the freed pages between them stay the process's until given back.
void ReturnFreedMemory();

/// Path of one of the game's fonts; the DejaVu fonts come with the system.
std::string FontPath(bool bold);
/// Opens one of the game's fonts at a pixel size, or null with an error logged. The file is read
/// into memory once, so each new size and its first glyphs are not read from the disk again.
_TTF_Font* OpenFont(int pixelSize, bool bold);
/// One of the game's fonts, opened when first asked for and then set to each pixel size a text asks
/// for: a font opened per size holds its own face and tables, some 200 KB. Its holder closes it.
struct SizedFont {
  _TTF_Font* font = nullptr;
  int pixelSize = 0;  ///< the size it is set to now
  /// The font at `pixelSize`; null (logged) when it cannot be opened or sized.
  _TTF_Font* At(int pixelSize, bool bold);
};

}  // namespace engine
