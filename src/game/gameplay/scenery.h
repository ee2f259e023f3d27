#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/required_references.h"
#include "game/core/singleton.h"
#include "game/level/looks.h"

namespace engine {
class QuadRenderer;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Dresses the world in a look: the sky, and the tints of the land, the platforms and the water. A
/// level is played in its own look; the free run comes into the next every FREE_RUN_LOOK_METRES, the
/// sky passing through the next look's veil colour while the world's tints follow, and goes back to the
/// first look at once when it starts over.
class Scenery : public Singleton<Scenery> {
 public:
  engine::Ref<engine::QuadRenderer> _sky;
  /// A flat fill over the sky, under the world: clear but for a crossing.
  engine::Ref<engine::QuadRenderer> _veil;
  std::vector<engine::Ref<engine::SpriteRenderer>> _land;
  std::vector<Look> _looks;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_sky", _sky);
    required.Add("_veil", _veil);
  }

  /// Shows the look of that name at once: the first for the empty name.
  void ShowLook(const std::string& name);
  /// A free run, or one started over: the first look, shown at once.
  void StartFreeRun();
  /// The look a free run shows `metres` from its start.
  std::size_t FreeRunLookAt(int metres) const;
  const Look& CurrentLook() const { return _looks.at(_current); }
  bool IsCrossing() const { return _crossing; }

  void Awake() override;
  void Update() override;
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  struct Tinted {
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Color Look::*color;
  };
  void Show(std::size_t index);
  /// The world's tinted pictures: the land, every platform and water piece with their templates.
  std::vector<Tinted> TintedRenderers();
  void Tint(const std::vector<Tinted>& renderers, const Look& from, const Look& to, float t);
  std::vector<engine::SpritePtr> _skies;
  std::size_t _current = 0;
  /// The stretch of the free run the look was chosen for.
  int _stretch = 0;
  bool _crossing = false;
  std::size_t _crossingFrom = 0;
  float _crossingTime = 0;
  std::vector<Tinted> _crossingRenderers;
};

}  // namespace game
