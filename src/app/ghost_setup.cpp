/*
 * Assembles the ghost from scene objects: an animated picture under a parent object, a line of its
 * own, and a runner component that receives references to both along with the world's character,
 * rope and camera. The marker is added only when the game's interface already exists, so the
 * interface has to be built first, as SetUpGame does.
 */
#include "app/ghost_setup.h"

#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_sheet.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/gameplay/character.h"
#include "game/gameplay/ghost.h"
#include "game/gameplay/rope_system.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_building.h"

namespace app {
namespace {
// Behind the avatar and its line, in front of the platforms.
constexpr int GHOST_ORDER = 7;
}  // namespace

game::GhostRunner* BuildGhost(engine::Scene& scene, const World& world, const GhostLooks& looks) {
  engine::SpriteAnimation swing;
  // A sprite counts only when its name starts with the prefix, and the frames keep the order in
  // which the sheet lists them.
  for (const auto& s : engine::LoadSpriteSheet("Sprites", "World"))
    if (s.sprite->name.rfind("Avatar_Swing_", 0) == 0) swing.frames.push_back(s.sprite);
  swing.framesPerSecond = 8;

  engine::GameObject* ghost = scene.CreateObject("Ghost");
  engine::GameObject* look = scene.CreateObject("GhostSprite", ghost);
  // The picture sits on a child while the runner holds the parent, so this 0.1 lift stays wherever
  // the parent is placed.
  look->transform().SetLocalPosition(engine::Vector2{0, 0.1f});
  auto* sprite = look->AddComponent<engine::SpriteRenderer>();
  // front() on an empty list is undefined, so a sheet without matching names leaves the sprite
  // null.
  sprite->sprite = swing.frames.empty() ? nullptr : swing.frames.front();
  sprite->size = {0.64f, 0.72f};
  sprite->color = looks.tint;
  sprite->sortingOrder = GHOST_ORDER;
  look->AddComponent<engine::Animator>()->AddState({"Swing", swing, {}});

  // Created outside the ghost object, so the line does not inherit the ghost's position.
  auto* line = scene.CreateObject("GhostLine")->AddComponent<engine::LineRenderer>();
  line->width = 0.04f;
  line->color = looks.lineColor;
  line->sortingOrder = GHOST_ORDER;

  auto* runner = scene.CreateObject("GhostRunner")->AddComponent<game::GhostRunner>();
  runner->_character = world.character;
  runner->_rope = world.rope;
  runner->_ghost = ghost;
  runner->_ghostLine = line;
  runner->_camera = world.camera;

  // The marker of a ghost ahead: on the right edge under the pause button, leaving with the game.
  if (game::GameUI* ui = game::GameUI::Instance(); ui && ui->_inGameDisplay) {
    engine::GameObject* marker =
        game::UiBuilding::Element(scene, ui->_inGameDisplay.Get(), "GhostMarker", {1, 0}, {1, 0}, {0, 272}, {330, 64});
    auto* shade = marker->AddComponent<engine::Image>();
    shade->color = {0.06f, 0.08f, 0.16f, 0.8f};
    shade->raycastTarget = false;
    auto* label = game::UiBuilding::Stretched(scene, marker, "Text")->AddComponent<engine::Label>();
    label->fontSize = 36;
    label->bold = true;
    label->color = {0.72f, 0.9f, 1.0f, 1};
    label->alignment = engine::TextAlign::Center;
    label->verticalAlignment = engine::TextVAlign::Middle;
    label->wrap = false;
    // Both fields keep their defaults when there is no in-game display.
    runner->_marker = marker;
    runner->_markerText = label;
  }
  return runner;
}

}  // namespace app
