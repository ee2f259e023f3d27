#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/graphics.h"
#include "engine/ui/faded_picture.h"
#include "engine/ui/ui_matrix.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class UiSystem;
struct UiTexturePool;

enum class TextVAlign { Top, Middle, Bottom };

/// How a block of rich text is laid out; sizes in screen pixels.
struct TextStyle {
  int pixelSize = 24;
  Color color{1, 1, 1, 1};  ///< colour of text outside colour tags (its alpha is applied when drawing)
  bool bold = false;
  TextAlign align = TextAlign::Left;
  TextVAlign verticalAlign = TextVAlign::Top;
  bool wrap = true;
  bool operator==(const TextStyle&) const = default;
};

/// Rich text rendered once into a picture and kept until its text, style or box width changes.
/// Inline sprites are drawn over it each frame, from the interface's sprite lookup.
class TextBlock {
 public:
  TextBlock() = default;
  ~TextBlock();
  /// A copy starts empty and renders on its first draw.
  TextBlock(const TextBlock&) : TextBlock() {}
  TextBlock& operator=(const TextBlock&) { return *this; }

  /// Draws `text` inside a box of `size` canvas units mapped by `matrix`; `canvasScale` turns canvas
  /// units into pixels for the layout. Renders again only when something that shapes it changed.
  void Draw(UiSystem& ui, Graphics& graphics, const UiMatrix& matrix, Vector2 size, float canvasScale,
            const std::string& text, const TextStyle& style, float alpha);

  /// Size of the rendered picture in pixels (0 before the first draw).
  int pixelWidth() const { return _width; }
  int pixelHeight() const { return _height; }
  /// Whether the rendered picture is held now.
  bool holdsPicture() const { return _texture != nullptr; }
  /// The interface's draw this block was last drawn (or readied) in.
  long lastDrawn() const { return _drawn; }
  /// Lets go of the rendered picture; the next draw renders it again.
  void LetGo();

 private:
  struct SpriteSlot {
    std::string name;
    float x, y, width, height;
  };
  void Render(UiSystem& ui, Graphics& graphics, const std::string& text, const TextStyle& style, int boxWidth);
  void Release();

  std::string _text;
  TextStyle _style;
  int _boxWidth = -1;
  SDL_Renderer* _renderer = nullptr;
  SDL_Texture* _texture = nullptr;
  FadedPicture _faded;
  std::weak_ptr<UiTexturePool> _pool;
  int _width = 0, _height = 0;
  std::vector<SpriteSlot> _sprites;
  bool _rendered = false;
  long _drawn = 0;
};

}  // namespace engine
