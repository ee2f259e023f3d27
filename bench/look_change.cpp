// Cost of the drawn frame that brings a look's sky in (its picture decoded, stretched to the screen and
// the one before let go of), against an ordinary drawn frame, in the real game at 1080p with the
// software renderer; and the resident memory once every look has been shown, against the first alone.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "bench_util.h"
#include "engine/core/log.h"
#include "engine/host/draw_frame.h"
#include "engine/host/test_host.h"
#include "engine/render/graphics.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/scenery.h"
#include "software_screen.h"

int main() {
  auto data = std::filesystem::temp_directory_path() / ("skyhook-look-change-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  engine::DataFolder::Set(data.string());
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  bench::SoftwareScreen screen;
  double ordinary = 0, change = 0, firstMb = 0, allMb = 0;
  {
    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    // In play, where the world is drawn every frame (the menus show a still of it).
    app::Options options;
    options.seed = 7;
    options.freeRun = true;
    std::string error;
    auto setup = app::SetUpGame(host.scene, options, error);
    if (!setup) {
      std::fprintf(stderr, "look_change: %s\n", error.c_str());
      return 1;
    }
    engine::Graphics graphics(screen.renderer, screen.surface);
    engine::HostSettings settings = setup->HostSettingsFor(options);
    long frame = 0;
    auto step = [&] {
      host.Step();
      engine::DrawFrame(host.scene, graphics, settings, ++frame, false);
    };
    for (int i = 0; i < 60; ++i) step();
    host.scene.Service<engine::UiSystem>().Click("ContinueButton");
    for (int i = 0; i < 60; ++i) step();
    firstMb = bench::ResidentMb();
    ordinary = bench::MedianMs(60, step);
    game::Scenery* scenery = game::Scenery::Instance();
    const std::vector<game::Look> looks = scenery->_looks;
    std::vector<double> changes;
    for (int round = 0; round < 4; ++round)
      for (std::size_t i = 1; i <= looks.size(); ++i) {
        scenery->ShowLook(looks[i % looks.size()].name);
        changes.push_back(bench::MedianMs(1, step));
        for (int k = 0; k < 10; ++k) step();
      }
    change = bench::Median(changes);
    for (const game::Look& look : looks) {
      scenery->ShowLook(look.name);
      for (int k = 0; k < 10; ++k) step();
      std::printf("look_frame_%s_ms: %.4f ms\n", look.name.c_str(), bench::MedianMs(60, step));
    }
    engine::ReturnFreedMemory();
    allMb = bench::ResidentMb();
  }
  std::filesystem::remove_all(data);
  bench::Report("look_change_frame_ms", change, "ms");
  bench::Report("look_ordinary_frame_ms", ordinary, "ms");
  bench::Report("look_all_shown_extra_mb", allMb - firstMb, "MB");
  return 0;
}
