#pragma once
#include <filesystem>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/store/data_folder.h"
#include "game/profile/player_manager.h"
#include "support/test_folder.h"

namespace testing_support {

/// A profile of the test's own for a scene built without the play world (the interface alone): a
/// fresh data folder and a PlayerManager in the scene, holding the balances and lives asked for. The
/// interface reads and spends through it as it does in the game. Gone, it takes the folder with it.
class OwnProfile {
 public:
  OwnProfile() : _folder(FreshTestFolder("skyhook-own-profile")) {}
  ~OwnProfile() {
    // The manager flushes its store as it goes, so it goes before its folder.
    if (engine::GameObject* object = _object.Get()) object->scene().DestroyImmediate(object);
    engine::DataFolder::Set("");
    std::filesystem::remove_all(_folder);
  }
  OwnProfile(const OwnProfile&) = delete;
  OwnProfile& operator=(const OwnProfile&) = delete;

  /// Puts the manager into `scene` (call it before the interface is built) with these amounts.
  game::PlayerManager& Make(engine::Scene& scene, int artifacts, int gems, int lives) {
    engine::DataFolder::Set(_folder.string());
    {
      engine::Scene::Batch batch(scene);
      _object = scene.CreateObject("PlayerManager");
      _object->AddComponent<game::PlayerManager>();
    }
    SetBalance(game::CurrencyType::Artifacts, artifacts);
    SetBalance(game::CurrencyType::Gems, gems);
    SetLives(lives);
    return manager();
  }
  game::PlayerManager& manager() { return *game::PlayerManager::Instance(); }
  game::Player& player() { return manager().Player(); }

  void SetBalance(game::CurrencyType type, int amount) {
    manager().SpendCurrency(type, manager().GetCurrencyType(type)->GetCurrencyAmount());
    manager().AddCurrency(type, amount);
  }
  /// Lives are lost as in a game (which starts the next life's countdown) and gained as from the shop.
  void SetLives(int lives) {
    while (player().Lives() > lives) manager().OnPlayerDied();
    if (player().Lives() < lives) manager().AddLives(lives - player().Lives());
  }

 private:
  std::filesystem::path _folder;
  engine::Ref<engine::GameObject> _object;
};

}  // namespace testing_support
