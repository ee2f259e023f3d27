#pragma once
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/enums.h"

namespace game {

/// One boost tile of the boosts window: tapping it pays the price and selects the boost, tapping it
/// again deselects it (the price stays spent).
class BoostUI : public engine::ComponentOf<BoostUI>, public engine::PointerHandler {
 public:
  /// The tile's type when selected, None when deselected.
  engine::Event<BoostType> OnBoostSelected;

  BoostType _boostType = BoostType::None;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Label> _nameText;
  /// Its parent object is the price tag.
  engine::Ref<engine::Label> _activationCostText;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_icon", _icon);
    required.Add("_nameText", _nameText);
    required.Add("_activationCostText", _activationCostText);
  }

  engine::UiSpritePtr _boostSelectedFrame;
  engine::UiSpritePtr _boostUnselectedFrame;

  static constexpr float _enabledBoostAlphaValue = 1.0f;
  static constexpr float _disabledBoostAlphaValue = 0.5f;

  /// Takes the frame and group of its own object and follows the gems balance.
  void Start() override;
  void OnDestroy() override;

  /// Unselected, with its icon, name and price.
  void InitBoostUI();
  /// State, frame and price tag from the selection, the game and the balance.
  void RefreshBoostUI();
  /// Clears the selection without raising anything (the window does this to the other tiles).
  void ClearSelection() { _isSelected = false; }
  /// A tap: deselects, or pays and selects.
  void SelectBoost();

  void OnPointerClick() override { SelectBoost(); }
  /// A disabled tile takes no tap, but says why when the gems are short.
  bool IsInteractable() const override { return _canChangeBoostActivationState; }
  void OnRefusedClick() override;

  bool IsSelected() const { return _isSelected; }
  bool CanChangeBoostActivationState() const { return _canChangeBoostActivationState; }
  engine::CanvasGroup* canvasGroup() const { return _canvasGroup.Get(); }
  engine::Image* boostFrame() const { return _boostFrame.Get(); }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  /// Start's set-up, also run by the first InitBoostUI when the window opens before the tile started.
  void TakeOwnParts();
  bool CanBeActivated() const;

  engine::Ref<engine::Image> _boostFrame;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool _isSelected = false;
  bool _canChangeBoostActivationState = false;
  bool _started = false;
  engine::Subscription _gemsChanged;
};

}  // namespace game
