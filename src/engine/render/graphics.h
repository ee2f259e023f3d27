#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Renderer;

namespace engine {

enum class TextAlign { Left, Center, Right };

/// Draws on the window or on an off-screen picture; the same calls serve both.
class Graphics {
 public:
  explicit Graphics(SDL_Renderer* renderer);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int width() const;
  int height() const;
  void Clear(Color color);
  void FillRect(float x, float y, float w, float h, Color color);
  /// Draws one line of text with its top at y, aligned on x.
  void DrawText(const std::string& text, float x, float y, int pixelSize, Color color,
                TextAlign align = TextAlign::Left, bool bold = false);
  /// Writes what has been drawn to a PNG file; false (and logged) when it fails.
  bool SavePng(const std::string& path) const;

  SDL_Renderer* sdl() const { return renderer_; }

 private:
  struct Fonts;
  SDL_Renderer* renderer_;
  std::unique_ptr<Fonts> fonts_;
};

/// Path of one of the game's fonts; the DejaVu fonts come with the system.
std::string FontPath(bool bold);

}  // namespace engine
