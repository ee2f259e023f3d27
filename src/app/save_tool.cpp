#include "app/save_tool.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/bounded_input.h"
#include "engine/store/secure_store.h"
#include "game/core/constants.h"
#include "game/profile/player_json.h"
#include "game/profile/store_settings.h"

namespace app {
namespace {

// A store that will not open is a fault of the set-up, not of the save: exit code 2.
constexpr int STORE_REFUSED = 2;

int Refused(const engine::SecureStore& store) {
  std::fprintf(stderr, "skyhook: %s\n", store.refusal().c_str());
  return STORE_REFUSED;
}

int Export() {
  // Reads beside a running game without its lock, and changes nothing on disk.
  engine::SecureStore store(game::StoreSettings::StorePath(), game::StoreSettings::Password(),
                            game::StoreSettings::Salt(), engine::SecureStore::Access::ReadOnly);
  if (store.refused()) return Refused(store);
  if (!store.HasKey(game::Constants::SAVE_PLAYER_KEY)) {
    std::fprintf(stderr, "skyhook: no save record in %s\n", store.path().c_str());
    return 1;
  }
  std::printf("%s\n", store.GetString(game::Constants::SAVE_PLAYER_KEY).c_str());
  return 0;
}

int Import(const std::string& file) {
  // Read with a cap: a record is a few hundred bytes, and /dev/zero never ends.
  std::string error;
  auto text = engine::BoundedInput::ReadFile(file, game::PlayerJSON::MAX_TEXT_BYTES, error);
  if (!text) {
    std::fprintf(stderr, "skyhook: %s; nothing changed\n", error.c_str());
    return 2;
  }
  auto read = game::PlayerJSON::FromJson(*text);
  if (!read.record) {
    std::fprintf(stderr, "skyhook: %s is not a save record: %s; nothing changed\n", file.c_str(), read.error.c_str());
    return 2;
  }
  read.record->Repair(read.notes);
  // Support imports must be exact: anything the game would have to repair is refused.
  if (!read.notes.empty()) {
    std::fprintf(stderr, "skyhook: %s is not a sound save record; nothing changed:\n", file.c_str());
    for (const auto& note : read.notes) std::fprintf(stderr, "  %s\n", note.c_str());
    return 2;
  }
  engine::SecureStore store(game::StoreSettings::StorePath(), game::StoreSettings::Password(),
                            game::StoreSettings::Salt(), engine::SecureStore::Access::Exclusive);
  if (store.refused()) return Refused(store);
  store.SetString(game::Constants::SAVE_PLAYER_KEY, read.record->ToJson());
  store.Flush();
  if (store.lastWriteFailed()) {
    std::fprintf(stderr, "skyhook: the save record could not be stored in %s: %s\n", store.path().c_str(),
                 store.lastWriteError().c_str());
    return STORE_REFUSED;
  }
  std::printf("Stored the save record of %s in %s\n", file.c_str(), store.path().c_str());
  return 0;
}

}  // namespace

int RunSaveTool(const Options& options) { return options.exportSave ? Export() : Import(options.importSave); }

}  // namespace app
