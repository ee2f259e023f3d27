#include "game/ui/ui_icons.h"

#include "engine/ui/ui_system.h"

namespace game {

const engine::UiSheet& UiIcons::CurrencyAtlas() {
  static const engine::UiSheet sheet = engine::UiSheet::Load("Icons/CurrencyAtlas.json");
  return sheet;
}

const engine::UiSheet& UiIcons::Interface() {
  static const engine::UiSheet sheet = engine::UiSheet::Load("UI/UI.json");
  return sheet;
}

engine::UiSpritePtr UiIcons::LoadIcon(const std::string& name) { return CurrencyAtlas().Find(name); }

engine::UiSpritePtr UiIcons::GetLevelConditionIcon(LevelCompletionCondition condition) {
  return LoadIcon(Enums::GetEnumName(condition));
}

void UiIcons::InstallSpriteLookup(engine::UiSystem& ui) {
  ui.SetSpriteLookup([](const std::string& name) { return LoadIcon(name); });
}

}  // namespace game
