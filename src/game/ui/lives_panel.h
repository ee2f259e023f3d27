#pragma once
#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/panel_with_icon_animation.h"

namespace game {

/// The lives in the top bar: their number, or at zero lives the time until the next one.
class LivesPanel : public engine::ComponentOf<LivesPanel, PanelWithIconAnimation> {
 public:
  engine::Ref<engine::Label> _livesText;
  engine::Ref<engine::Image> _heartIcon;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_livesText", _livesText);
    required.Add("_heartIcon", _heartIcon);
  }

  engine::Image* Icon() const override { return _heartIcon.Get(); }
  ShopType ShopViewType() const override { return ShopType::Misc; }

  /// Writes the player's lives and follows their changes.
  void Start() override;
  /// At zero lives the label counts down to the next life.
  void Update() override;
  void OnDestroy() override;
  /// Remembers `lives`, pulses, and writes the number or the countdown.
  void RefreshLivesText(int lives);
  bool HasAnyLife() const { return _currentLives > 0; }
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void WriteTimer();
  int _currentLives = 0;
  engine::Subscription _livesChanged;
};

}  // namespace game
