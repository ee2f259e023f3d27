#pragma once
// The player's way to the double-income advert in the real scene.
#include <chrono>
#include <thread>

#include "engine/host/test_host.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

/// Presses the main menu's advert button until the advert shows. The advert network loads on a thread
/// of its own and the button takes no press until the advert is there: on a busy machine the player
/// presses again. True once the advert shows.
inline bool WatchAdvert(engine::TestHost& host) {
  auto& ui = host.scene.Service<engine::UiSystem>();
  auto shown = [&] { return ui.FindShown("CloseAdButton") != nullptr; };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!shown() && std::chrono::steady_clock::now() < deadline) {
    ui.Click("DoubleArtifactsIncomeButton");
    for (int frame = 0; frame < 60 && !shown(); ++frame) {
      host.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  host.Steps(10);
  return shown();
}

}  // namespace testing_support
