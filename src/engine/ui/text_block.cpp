/*
 * Lays rich text out into lines, renders it to one texture and reuses that until the text, style,
 * wrap width or renderer changes. Draw checks for such a change, calls Render if needed, then
 * places the picture in the box and paints inline sprites over it. Render turns runs into measured
 * tokens, tokens into lines, and blits the lines onto a surface that becomes the texture. A block
 * holding a texture is listed in a shared pool by raw pointer, so Release must take it off again.
 */
#include "engine/ui/text_block.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/rich_text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

enum class TokenKind { Word, Space, Newline, Sprite };

struct Token {
  TokenKind kind;
  std::size_t run;
  std::string text;  // word or spaces; sprite name for a sprite
  int width = 0;
};

struct Placed {
  std::size_t token;
  int x;
};

struct Line {
  std::vector<Placed> items;
  int width = 0;
};

// Share of the spare room placed before the content: none, half or all of it.
float AlignFactor(TextAlign a) { return a == TextAlign::Center ? 0.5f : a == TextAlign::Right ? 1.0f : 0.0f; }
float AlignFactor(TextVAlign a) { return a == TextVAlign::Middle ? 0.5f : a == TextVAlign::Bottom ? 1.0f : 0.0f; }

}  // namespace

TextBlock::~TextBlock() { Release(); }

void TextBlock::Release() {
  UiTexturePool::Release(_pool, _renderer, _texture);
  // This changes the pool's set, so code walking that set must gather the blocks first and let go
  // of them afterwards.
  if (auto pool = _pool.lock()) pool->texts.erase(this);
  _texture = nullptr;
  _faded = {};
}

void TextBlock::LetGo() {
  Release();
  // Clearing the flag makes the next Draw render even though text and style still match.
  _rendered = false;
}

void TextBlock::Render(UiSystem& ui, Graphics& graphics, const std::string& text, const TextStyle& style,
                       int boxWidth) {
  // This runs before _renderer and _pool are overwritten, since Release needs the old ones. A
  // texture from a different renderer is only forgotten here, because it goes with the renderer
  // that made it.
  if (_renderer == graphics.sdl())
    Release();
  else if (auto pool = _pool.lock())
    pool->texts.erase(this);
  _texture = nullptr;
  _faded = {};
  _renderer = graphics.sdl();
  _pool = ui.texturePool();
  _text = text;
  _style = style;
  _boxWidth = boxWidth;
  // Set before the steps that can fail: without a font or surface the width stays 0, and Draw
  // returns early instead of trying again each frame.
  _rendered = true;
  _sprites.clear();
  _width = _height = 0;
  ui.CountTextRender();

  // Colours are part of the picture: a colour-modulated copy costs the software renderer several
  // times a plain one every frame, far more than rendering again on the rare colour change.
  std::vector<RichRun> runs = ParseRichText(text, style.color, style.bold);
  TTF_Font* regular = ui.Font(style.pixelSize, false);
  TTF_Font* boldFont = ui.Font(style.pixelSize, true);
  if (!regular || !boldFont) return;
  auto fontOf = [&](std::size_t run) { return runs[run].bold ? boldFont : regular; };
  const int lineSkip = TTF_FontLineSkip(regular);
  const int spriteSize = TTF_FontHeight(regular);

  std::vector<Token> tokens;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    if (!runs[r].sprite.empty()) {
      // Sprites are as tall as the font and keep their proportions: a 64 by 32 picture at height
      // 30 becomes 60 wide. One that is not found gets a square.
      int w = spriteSize;
      if (auto sprite = ui.FindSprite(runs[r].sprite); sprite && sprite->width > 0 && sprite->height > 0)
        w = int(std::lround(float(spriteSize) * float(sprite->width) / float(sprite->height)));
      tokens.push_back({TokenKind::Sprite, r, runs[r].sprite, w});
      continue;
    }
    const std::string& s = runs[r].text;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        tokens.push_back({TokenKind::Newline, r, {}, 0});
        ++i;
        continue;
      }
      bool space = s[i] == ' ';
      std::size_t j = i;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
      Token token{space ? TokenKind::Space : TokenKind::Word, r, s.substr(i, j - i), 0};
      int h = 0;
      TTF_SizeUTF8(fontOf(r), token.text.c_str(), &token.width, &h);
      tokens.push_back(std::move(token));
      i = j;
    }
  }

  std::vector<Line> lines(1);
  int x = 0;
  bool wrapped = false;
  auto closeLine = [&](bool byWrap) {
    lines.push_back({});
    x = 0;
    wrapped = byWrap;
  };
  for (std::size_t t = 0; t < tokens.size(); ++t) {
    const Token& token = tokens[t];
    if (token.kind == TokenKind::Newline) {
      closeLine(false);
      continue;
    }
    if (token.kind == TokenKind::Space) {
      // Spaces where a wrapped line starts are dropped.
      if (wrapped && lines.back().items.empty()) continue;
      lines.back().items.push_back({t, x});
      x += token.width;
      continue;
    }
    // With a box of 100, x at 70 and a token of 40, 110 > 100 wraps. The x > 0 test lets a word
    // wider than the box stay on a fresh line instead of leaving an empty one above it.
    if (style.wrap && boxWidth > 0 && x > 0 && x + token.width > boxWidth) closeLine(true);
    lines.back().items.push_back({t, x});
    x += token.width;
    // Only words and sprites extend the width, so trailing spaces do not shift centred or
    // right-aligned lines.
    lines.back().width = x;
  }

  int width = 1;
  for (const auto& line : lines) width = std::max(width, line.width);
  int height = std::max(1, int(lines.size()) * lineSkip);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  const float align = AlignFactor(style.align);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    // In a picture 200 wide, a centred line of 120 starts at 40.
    int offset = int(std::lround(float(width - line.width) * align));
    int y = int(l) * lineSkip;
    // Neighbouring words of one style render together, so they keep their spacing and kerning.
    std::size_t i = 0;
    while (i < line.items.size()) {
      const Token& first = tokens[line.items[i].token];
      if (first.kind == TokenKind::Sprite) {
        _sprites.push_back({first.text, float(offset + line.items[i].x), float(y + (lineSkip - spriteSize) / 2),
                            float(first.width), float(spriteSize)});
        ++i;
        continue;
      }
      std::string piece;
      std::size_t j = i;
      const RichRun& run = runs[first.run];
      while (j < line.items.size()) {
        const Token& next = tokens[line.items[j].token];
        if (next.kind == TokenKind::Sprite) break;
        const RichRun& other = runs[next.run];
        if (other.bold != run.bold || !(other.color == run.color)) break;
        piece += next.text;
        ++j;
      }
      bool blank = piece.find_first_not_of(' ') == std::string::npos;
      if (!blank) {
        SDL_Color c{Byte(run.color.r), Byte(run.color.g), Byte(run.color.b), Byte(run.color.a)};
        if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(fontOf(first.run), piece.c_str(), c)) {
          // Copied with its alpha unchanged; blending onto the transparent surface would darken
          // the soft edges of the glyphs.
          SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
          SDL_Rect dst{offset + line.items[i].x, y, rendered->w, rendered->h};
          SDL_BlitSurface(rendered, nullptr, surface, &dst);
          SDL_FreeSurface(rendered);
        }
      }
      i = j;
    }
  }
  if (ui.fadesInPixels()) {
    // The software renderer's texture keeps the text's pixels once, and the fade reads them there.
    _texture = SDL_CreateTexture(graphics.sdl(), surface->format->format, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* memory = nullptr;
    int pitch = 0;
    if (_texture && SDL_LockTexture(_texture, nullptr, &memory, &pitch) == 0) {
      // The two pitches may differ, so rows are copied one by one, at four bytes a pixel.
      for (int row = 0; row < height; ++row)
        std::memcpy(static_cast<Uint8*>(memory) + std::size_t(row) * std::size_t(pitch),
                    static_cast<const Uint8*>(surface->pixels) + std::size_t(row) * std::size_t(surface->pitch),
                    std::size_t(width) * 4);
      SDL_UnlockTexture(_texture);
      // This surface borrows the texture's memory rather than copying it, so it is usable only
      // while the texture exists.
      _faded = FadedPicture(
          SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32, pitch, surface->format->format), _pool);
    } else if (_texture) {
      // Locking failed: an ordinary texture takes its place, _faded stays empty, and Draw fades
      // through the alpha instead.
      SDL_DestroyTexture(_texture);
      _texture = SDL_CreateTextureFromSurface(graphics.sdl(), surface);
    }
  } else {
    _texture = SDL_CreateTextureFromSurface(graphics.sdl(), surface);
  }
  SDL_FreeSurface(surface);
  if (_texture) SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
  if (auto pool = _pool.lock(); pool && _texture) pool->texts.insert(this);
  _width = width;
  _height = height;
}

void TextBlock::Draw(UiSystem& ui, Graphics& graphics, const UiMatrix& matrix, Vector2 size, float canvasScale,
                     const std::string& text, const TextStyle& style, float alpha) {
  if (canvasScale <= 0) return;
  // Stamped even when nothing is rendered again, as blocks left undrawn for long lose their
  // picture.
  _drawn = ui.draws();
  // Zero without wrapping, so resizing the box then moves the picture but does not render it
  // again.
  int boxWidth = style.wrap ? int(std::lround(size.x * canvasScale)) : 0;
  if (!_rendered || _renderer != graphics.sdl() || boxWidth != _boxWidth || style != _style || text != _text)
    Render(ui, graphics, text, style, boxWidth);
  if (_width <= 0) return;
  // The picture is measured in pixels but the matrix expects canvas units: 300 pixels at a scale
  // of 1.5 span 200 units.
  Vector2 picture{float(_width) / canvasScale, float(_height) / canvasScale};
  Vector2 origin{(size.x - picture.x) * AlignFactor(style.align),
                 (size.y - picture.y) * AlignFactor(style.verticalAlign)};
  UiMatrix placed = matrix * UiMatrix::Translate(origin);
  // Turned too: the renderer's turned copy of a picture it must also fade blends pixel by pixel slowly.
  bool fade = Byte(alpha) < 255 && _faded && !ui.preparing();
  SDL_Texture* faded = fade ? _faded.Get(graphics.sdl(), Byte(alpha)) : nullptr;
  if (faded)
    ui.DrawTexture(graphics, placed, picture, faded, nullptr, {1, 1, 1, 1});
  else if (_texture)
    ui.DrawTexture(graphics, placed, picture, _texture, nullptr, {1, 1, 1, alpha});
  for (const auto& slot : _sprites) {
    UiMatrix at = placed * UiMatrix::Translate({slot.x / canvasScale, slot.y / canvasScale});
    Vector2 box{slot.width / canvasScale, slot.height / canvasScale};
    // Looked up at each draw, so a sprite can change without rendering the text again; its slot
    // keeps the width measured earlier.
    auto sprite = ui.FindSprite(slot.name);
    if (sprite) {
      ui.DrawQuad(graphics, at, box, {1, 1, 1, alpha}, sprite.get());
    } else {
      Color c = PlaceholderColor(slot.name);
      c.a *= alpha;
      ui.DrawQuad(graphics, at, box, c, nullptr);
    }
  }
}

}  // namespace engine
