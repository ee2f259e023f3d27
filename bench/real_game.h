#pragma once
// The real game set up as main sets it up, for the benchmarks that time or weigh it whole.
#include <cstdio>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/host/test_host.h"

namespace bench {

/// Level 1 played by the built-in player on a screen of this size; null (the reason printed under
/// `bench`'s name) when the game cannot be set up.
inline std::unique_ptr<app::GameSetup> AutoplayedLevelOne(engine::TestHost& host, int width, int height,
                                                          app::Options& options, const char* bench) {
  host.scene.screen = {width, height};
  options.autoplay = true;
  options.level = 1;
  options.seed = 7;
  std::string error;
  auto setup = app::SetUpGame(host.scene, options, error);
  if (!setup) std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
  return setup;
}

}  // namespace bench
