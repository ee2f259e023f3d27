#pragma once
#include <string>

#include "engine/ui/ui_sheet.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/enums.h"

namespace engine {
class UiSystem;
}

namespace game {

/// The interface's pictures: the icon sheet "CurrencyAtlas" of the folder "Icons" and the interface
/// sheet, each read once on first use.
struct UiIcons {
  static const engine::UiSheet& CurrencyAtlas();
  static const engine::UiSheet& Interface();
  /// An icon of the currency sheet by name ("Gems", "Artifacts", ...); null when there is none.
  static engine::UiSpritePtr LoadIcon(const std::string& name);
  /// The icon of a completion condition (the sheet names them after the conditions).
  static engine::UiSpritePtr GetLevelConditionIcon(LevelCompletionCondition condition);
  /// Lets `<sprite name="Gems">` in labels show the icons of the currency sheet.
  static void InstallSpriteLookup(engine::UiSystem& ui);
};

}  // namespace game
