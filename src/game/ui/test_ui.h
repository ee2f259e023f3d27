#pragma once
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"
#include "engine/ui/label.h"
#include "game/core/singleton.h"

namespace game {

/// The debug panel: unlock every level, add gems, artifacts or a life. It switches itself off when
/// created; only a debug build of the interface switches it on again.
class TestUI : public Singleton<TestUI> {
 public:
  /// The panel with the debug buttons.
  engine::Ref<engine::GameObject> _testPanel;
  /// The label of the button that shows and hides the panel.
  engine::Ref<engine::Label> _switchBtnTxt;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_testPanel", _testPanel);
    required.Add("_switchBtnTxt", _switchBtnTxt);
  }

  /// Runs the singleton's hook first, then hides the panel and switches itself off.
  void Awake() override;

  void ChangeVisibiliyStatus();
  void UnlockAllLevels();
  void AddGems(int amount);
  void AddArtifacts(int amount);
  void AddLife();
  bool isVisible() const { return _isVisible; }

 private:
  bool _isVisible = false;
};

}  // namespace game
