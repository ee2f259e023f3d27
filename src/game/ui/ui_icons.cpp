/*
 * Finds interface sprites and icons through SpritesLoaderManager and gives the UI system a lookup
 * for label tags. Without a loader instance the lookups return null.
 */
#include "game/ui/ui_icons.h"

#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/ui/ui_system.h"
#include "game/level/sprites_loader_manager.h"

namespace game {

engine::UiSpritePtr UiIcons::InterfaceSheet::Find(const std::string& name) const {
  SpritesLoaderManager* loader = SpritesLoaderManager::Instance();
  return loader ? loader->LoadSprite("UI", name, "UI") : nullptr;
}

engine::UiSheet::Border UiIcons::InterfaceSheet::BorderOf(const std::string& name) const {
  // The sheet is loaded on the first call and shared by later ones.
  static const engine::UiSheet sheet = engine::UiSheet::Load("UI/UI.json");
  return sheet.BorderOf(name);
}

const UiIcons::InterfaceSheet& UiIcons::Interface() {
  static const InterfaceSheet sheet;
  return sheet;
}

engine::UiSpritePtr UiIcons::LoadIcon(const std::string& name) {
  SpritesLoaderManager* loader = SpritesLoaderManager::Instance();
  return loader ? loader->LoadIcon(name) : nullptr;
}

void UiIcons::InstallSpriteLookup(engine::UiSystem& ui) {
  // Asked for at every draw of a label with the tag: the fault is told once.
  auto reported = std::make_shared<std::unordered_set<std::string>>();
  // The lambda holds a share of the set, so the reported names live as long as the lookup.
  ui.SetSpriteLookup([reported](const std::string& name) -> engine::UiSpritePtr {
    try {
      return LoadIcon(name);
    } catch (const std::runtime_error& e) {
      // insert's second is true only for a name not yet in the set, so repeats return null
      // silently.
      if (reported->insert(name).second) engine::Log::Error(e.what());
      return nullptr;
    }
  });
}

}  // namespace game
