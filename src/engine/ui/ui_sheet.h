#pragma once
#include <array>
#include <string>
#include <unordered_map>

#include "engine/ui/ui_sprite.h"

namespace engine {

/// The named pictures of one sprite sheet (a PNG with a JSON list of regions, see tools/artgen).
class UiSheet {
 public:
  /// Left, top, right and bottom edges kept unstretched, in sheet pixels (zeros: stretch it all).
  using Border = std::array<int, 4>;

  /// Reads `relativeJsonPath` under the assets folder; an unreadable sheet is empty, with a warning.
  static UiSheet Load(const std::string& relativeJsonPath);

  /// The picture of that name, or null.
  UiSpritePtr Find(const std::string& name) const;
  /// The 9-slice border of that picture; zeros when it has none.
  Border BorderOf(const std::string& name) const;
  std::size_t size() const { return _sprites.size(); }
  /// Every picture of the sheet by name.
  const std::unordered_map<std::string, UiSpritePtr>& sprites() const { return _sprites; }

 private:
  std::unordered_map<std::string, UiSpritePtr> _sprites;
  std::unordered_map<std::string, Border> _borders;
};

}  // namespace engine
