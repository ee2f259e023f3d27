#pragma once
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "game/core/enums.h"

namespace game {

/// Base of the top-bar panels: pulses its icon when its value changes and toggles the shop when tapped.
class PanelWithIconAnimation : public engine::ComponentOf<PanelWithIconAnimation>, public engine::PointerHandler {
 public:
  /// Length of one pulse, seconds.
  float _pulsingAnimationTime = 0.3f;

  /// A tap toggles the shop on this panel's tab.
  void OnPointerClick() override;
  virtual engine::Image* Icon() const = 0;
  virtual ShopType ShopViewType() const = 0;
  bool isPulsing() const { return _isPulsing; }

 protected:
  /// Scales the icon up and back in four steps on scaled time; a pulse never overlaps another.
  void PlayPulseIconAnimation();

 private:
  bool _isPulsing = false;
};

}  // namespace game
