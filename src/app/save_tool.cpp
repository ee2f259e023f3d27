#include "app/save_tool.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/store/secure_store.h"
#include "game/core/constants.h"
#include "game/profile/player_json.h"
#include "game/profile/store_settings.h"

namespace app {
namespace {

int Export() {
  engine::SecureStore store(game::StoreSettings::StorePath(), game::StoreSettings::Password(),
                            game::StoreSettings::Salt());
  if (!store.HasKey(game::Constants::SAVE_PLAYER_KEY)) {
    std::fprintf(stderr, "skyhook: no save record in %s\n", store.path().c_str());
    return 1;
  }
  std::printf("%s\n", store.GetString(game::Constants::SAVE_PLAYER_KEY).c_str());
  return 0;
}

int Import(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "skyhook: cannot read %s\n", file.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto read = game::PlayerJSON::FromJson(text.str());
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
                            game::StoreSettings::Salt());
  store.SetString(game::Constants::SAVE_PLAYER_KEY, read.record->ToJson());
  store.Flush();
  if (store.lastWriteFailed()) return 1;
  std::printf("Stored the save record of %s in %s\n", file.c_str(), store.path().c_str());
  return 0;
}

}  // namespace

int RunSaveTool(const Options& options) {
  return options.exportSave ? Export() : Import(options.importSave);
}

}  // namespace app
