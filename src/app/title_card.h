#pragma once
#include <string>

#include "engine/render/drawable.h"

namespace app {

/// The game's name in the middle of the screen, until the menus exist.
class TitleCard : public engine::ComponentOf<TitleCard, engine::Drawable> {
 public:
  std::string title = "Skyhook";
  std::string subtitle = "hold to throw the line, release to let go";
  void Draw(engine::Graphics& graphics) override;
};

}  // namespace app
