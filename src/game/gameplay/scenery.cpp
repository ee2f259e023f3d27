#include "game/gameplay/scenery.h"

#include <algorithm>

#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/clone_map.h"
#include "game/core/constants.h"
#include "game/gameplay/game_manager.h"
#include "game/level/platform.h"
#include "game/level/water.h"

namespace game {

void Scenery::Awake() { Singleton::Awake(); }

void Scenery::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_sky);
  map.Remap(_veil);
  for (auto& land : _land) map.Remap(land);
}

void Scenery::ShowLook(const std::string& name) {
  auto it = std::find_if(_looks.begin(), _looks.end(), [&](const Look& look) { return look.name == name; });
  Show(it == _looks.end() ? 0 : std::size_t(it - _looks.begin()));
}

void Scenery::StartFreeRun() {
  _stretch = 0;
  Show(FreeRunLookAt(0));
}

std::size_t Scenery::FreeRunLookAt(int metres) const {
  if (_looks.empty()) return 0;
  return std::size_t(std::max(metres, 0) / Constants::FREE_RUN_LOOK_METRES) % _looks.size();
}

std::vector<Scenery::Tinted> Scenery::TintedRenderers() {
  std::vector<Tinted> tinted;
  for (auto& land : _land)
    if (engine::SpriteRenderer* r = land.Get()) tinted.push_back({r, &Look::land});
  for (Platform* platform : scene().FindObjectsOfType<Platform>(true))
    if (auto* r = platform->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
      tinted.push_back({r, &Look::platforms});
  // The depth is a plain fill of its own colour; the surface's picture is tinted.
  for (Water* water : scene().FindObjectsOfType<Water>(true))
    for (auto* r : water->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
      tinted.push_back({r, r->sprite ? &Look::waterSurface : &Look::waterDepth});
  return tinted;
}

void Scenery::Tint(const std::vector<Tinted>& renderers, const Look& from, const Look& to, float t) {
  for (const Tinted& each : renderers) {
    engine::Color c = engine::Color::Lerp(from.*each.color, to.*each.color, t);
    if (engine::SpriteRenderer* r = each.renderer.Get()) {
      r->color = {c.r, c.g, c.b, r->color.a};
      r->steadyTint = true;
    }
  }
}

void Scenery::Show(std::size_t index) {
  if (index >= _looks.size()) return;
  // The looks are given after the component is made.
  if (_skies.size() != _looks.size()) {
    _skies.clear();
    for (const Look& look : _looks) {
      auto sky = std::make_shared<engine::Sprite>();
      sky->name = look.name;
      sky->texturePath = look.sky;
      _skies.push_back(sky);
    }
  }
  _current = index;
  _crossing = false;
  _crossingRenderers.clear();
  if (engine::QuadRenderer* sky = _sky.Get()) sky->texture = _skies[index];
  if (engine::QuadRenderer* veil = _veil.Get()) veil->color.a = 0;
  Tint(TintedRenderers(), _looks[index], _looks[index], 1);
}

void Scenery::Update() {
  GameManager* manager = GameManager::Exists() ? GameManager::Instance() : nullptr;
  if (_looks.empty()) return;
  if (manager && manager->IsFreeRunMode() && manager->IsGameStarted) {
    int stretch = std::max(manager->DistanceTraveled(), 0) / Constants::FREE_RUN_LOOK_METRES;
    // Back at the start the run starts over in the first look; further on it comes into the next.
    if (stretch < _stretch) {
      _stretch = stretch;
      Show(FreeRunLookAt(manager->DistanceTraveled()));
    } else if (stretch > _stretch && !_crossing) {
      _stretch = stretch;
      std::size_t next = FreeRunLookAt(manager->DistanceTraveled());
      if (next != _current) {
        _crossing = true;
        _crossingFrom = _current;
        _crossingTime = 0;
        _crossingRenderers = TintedRenderers();
        _current = next;
        if (engine::QuadRenderer* veil = _veil.Get())
          veil->color = {_looks[next].veil.r, _looks[next].veil.g, _looks[next].veil.b, 0};
      }
    }
  }
  if (!_crossing) return;
  // On real time: a pause or a slow motion does not hold the sky half changed.
  _crossingTime += scene().time.unscaledDeltaTime;
  float half = Constants::LOOK_CROSSING_SECONDS / 2;
  float t = std::min(_crossingTime / Constants::LOOK_CROSSING_SECONDS, 1.0f);
  Tint(_crossingRenderers, _looks[_crossingFrom], _looks[_current], t);
  engine::QuadRenderer* veil = _veil.Get();
  engine::QuadRenderer* sky = _sky.Get();
  // The new sky comes in under a full veil.
  if (_crossingTime >= half && sky && sky->texture != _skies[_current]) sky->texture = _skies[_current];
  if (veil) veil->color.a = _crossingTime < half ? _crossingTime / half : std::max(0.0f, 2 - _crossingTime / half);
  // Pieces laid from the templates while it lasted took their tint half way: all end in the look's own.
  if (_crossingTime >= Constants::LOOK_CROSSING_SECONDS) Show(_current);
}

}  // namespace game
