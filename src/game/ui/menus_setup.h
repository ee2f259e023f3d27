#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace game {

class StartScreen;
class MainMenuScreen;
class LevelSelectionScreen;
class SkillsScreen;
class ShopScreen;
class NoLivesWindow;
class SettingsScreen;

/// The menus made under the screens canvas, for the app and for tests.
struct MenuScreens {
  StartScreen* startScreen = nullptr;
  MainMenuScreen* mainMenu = nullptr;
  LevelSelectionScreen* levelSelection = nullptr;
  SkillsScreen* skills = nullptr;
  ShopScreen* shop = nullptr;
  SettingsScreen* settings = nullptr;
  NoLivesWindow* noLivesWindow = nullptr;
};

/// Builds the start screen, main menu, level list, skills screen, shop, settings and no-lives window, all off,
/// under `canvas` (a 1920x1080 reference canvas). The top 130 units of the menus stay clear for the
/// top bar, whose panels open and close the shop. `drawingDetailSetting` adds the settings' row for the
/// drawing's detail, for a host that offers the choice.
MenuScreens BuildMenuScreens(engine::Scene& scene, engine::GameObject* canvas, bool drawingDetailSetting = false);

}  // namespace game
