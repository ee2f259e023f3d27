#pragma once
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/required_references.h"

namespace game {

/// A small line over every screen, shown while the latest save could not be written (a read-only or
/// full disk) and hidden once a save goes through; the game plays on meanwhile and the store retries.
class SaveNotice : public engine::ComponentOf<SaveNotice> {
 public:
  /// The notice's panel with its label, off while saves go through.
  engine::Ref<engine::GameObject> _notice;
  void DeclareRequiredReferences(engine::RequiredReferences& required) const override {
    required.Add("_notice", _notice);
  }

  /// Follows the state of the store.
  void Update() override;
};

}  // namespace game
