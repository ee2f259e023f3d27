#pragma once
#include <string>

#include "game/core/singleton.h"

namespace game {

/// The frame time and frame rate in the top-left corner, smoothed over real time.
class FPSDisplay : public Singleton<FPSDisplay> {
 public:
  /// Smooths the frame time and draws the label for this frame.
  void Update() override;
  /// "16.7 ms (60 fps)" for the smoothed frame time.
  std::string Text() const;
  /// The label's height and font size for a screen this high: 2 % of it.
  static int FontSizeFor(int screenHeight) { return screenHeight * 2 / 100; }
  float deltaTime() const { return _deltaTime; }

 private:
  float _deltaTime = 0;
};

}  // namespace game
