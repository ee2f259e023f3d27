#pragma once
#include <string>

#include "engine/ui/ui_sheet.h"
#include "engine/ui/ui_sprite.h"

namespace engine {
class UiSystem;
}

namespace game {

/// The interface's pictures, all loaded through the sprites loader, so that a missing one is the
/// error "There is no sprite with ID ..." rather than a blank: the icons of the currency sheet
/// "CurrencyAtlas" of the folder "Icons", and the pictures of the interface sheet "UI/UI".
struct UiIcons {
  /// The interface sheet: its pictures and their 9-slice borders.
  struct InterfaceSheet {
    /// The picture of that name; throws when the sheet has none.
    engine::UiSpritePtr Find(const std::string& name) const;
    engine::UiSheet::Border BorderOf(const std::string& name) const;
  };
  static const InterfaceSheet& Interface();
  /// An icon of the currency sheet by name ("Gems", "Artifacts", "Lives", ...); throws when there is none.
  static engine::UiSpritePtr LoadIcon(const std::string& name);
  /// Lets `<sprite name="Gems">` in labels show the icons of the currency sheet; a name it lacks is
  /// logged once and drawn as a placeholder.
  static void InstallSpriteLookup(engine::UiSystem& ui);
};

}  // namespace game
