#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/save_tool.h"
#include "app/title_card.h"
#include "engine/host/host.h"
#include "engine/host/lifecycle.h"
#include "engine/store/data_folder.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = app::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "skyhook: %s\n\n%s", error.c_str(), app::Usage().c_str());
    return 2;
  }
  if (options->help) {
    std::printf("Skyhook: hold to throw a grappling line and swing over the water.\n\n%s", app::Usage().c_str());
    return 0;
  }

  if (!options->dataDir.empty()) engine::DataFolder::Set(options->dataDir);
  if (options->exportSave || !options->importSave.empty()) return app::RunSaveTool(*options);

  engine::Scene scene;
  // Saves when the system sends the app to the background, which may come with no time to spare.
  engine::Lifecycle lifecycle(scene);
  {
    engine::Scene::Batch batch(scene);
    scene.CreateObject("TitleCard")->AddComponent<app::TitleCard>();
  }

  engine::HostSettings settings;
  settings.headless = options->headless;
  settings.frames = options->frames;
  settings.screenshotPath = options->screenshot;
  settings.width = options->width;
  settings.height = options->height;
  return engine::RunHost(scene, settings);
}
