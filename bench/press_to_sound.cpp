// From the press that throws the line to the first samples of its sound in the output, through the
// real scene: SDL's "disk" audio driver writes what a sound card would play to a file at the pace a
// card would take it, so the output that went out between the press and the sound is the delay.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "bench_util.h"
#include "engine/audio/audio.h"
#include "engine/host/test_host.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/store/data_folder.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/services/sound_director.h"

namespace {
constexpr int BYTES_PER_SECOND = 44100 * 2 * 2;  // the mixer's output: 16-bit stereo at 44.1 HZ
constexpr auto FRAME = std::chrono::microseconds(16667);

long FileSize(const std::string& path) {
  struct stat s {};
  return ::stat(path.c_str(), &s) == 0 ? static_cast<long>(s.st_size) : 0;
}

/// The byte offset of the first sample at or after `from` that is not silence, or -1.
long FirstSound(const std::string& path, long from) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(from);
  std::vector<int16_t> samples(1 << 16);
  long at = from;
  while (in.read(reinterpret_cast<char*>(samples.data()), samples.size() * 2) || in.gcount() > 0) {
    long n = in.gcount() / 2;
    for (long i = 0; i < n; ++i)
      if (std::abs(samples[i]) > 64) return at + i * 2;
    at += n * 2;
  }
  return -1;
}
}  // namespace

int main() {
  std::string folder = "/tmp/skyhook-bench-press-to-sound-" + std::to_string(::getpid());
  std::string output = folder + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  engine::DataFolder::Set(folder);
  std::vector<double> delays;
  {
    engine::TestHost host;
    host.scene.screen = {1920, 1080};
    app::Options options;
    options.headless = true;
    options.level = 1;
    options.seed = 3;
    std::string error;
    auto setup = app::SetUpGame(host.scene, options, error);
    if (!setup || !app::GameSetup::OpenSound(host.scene, options)) {
      std::fprintf(stderr, "press_to_sound: %s\n", setup ? "no audio device opened" : error.c_str());
      return 1;
    }
    // Music off: the output is then silent but for the effects.
    game::GameSettings quiet = setup->sound->settings();
    quiet.audio.musicOn = false;
    setup->sound->ChangeSettings(quiet);
    auto& ui = host.scene.Service<engine::UiSystem>();
    auto frame = [&] {
      host.Step();
      std::this_thread::sleep_for(FRAME);
    };
    for (int i = 0; i < 300 && !ui.FindShown("ContinueButton"); ++i) frame();
    for (int i = 0; i < 10; ++i) frame();
    ui.Click("ContinueButton");
    for (int i = 0; i < 30; ++i) frame();
    ui.Tap({1200, 600});
    // A new player's game stops after the jump to show the line: one throw lets it go on.
    for (int i = 0; i < 40 && host.scene.time.timeScale != 0; ++i) frame();
    if (host.scene.time.timeScale == 0) {
      host.Press();
      for (int i = 0; i < 20; ++i) frame();
      host.Release();
    }
    game::Character& avatar = *setup->world.character;
    // Held high above the level at a steady speed: every press throws the line into the open.
    host.scene.Service<engine::PhysicsWorld>().SetGravity({0, 0});
    for (int press = 0; press < 12; ++press) {
      avatar.Body()->Teleport({avatar.transform().position().x, 40}, 0);
      avatar.Body()->SetVelocity({1, 0});
      for (int i = 0; i < 90; ++i) frame();  // the last sound dies away
      long before = FileSize(output);
      auto pressed = std::chrono::steady_clock::now();
      host.Press();
      host.Step();
      // Until a tenth of a second has gone out, at the card's pace.
      while (std::chrono::steady_clock::now() - pressed < std::chrono::milliseconds(150)) frame();
      host.Release();
      frame();
      long at = FirstSound(output, before);
      if (at >= 0) delays.push_back(1000.0 * double(at - before) / BYTES_PER_SECOND);
    }
    setup.reset();
  }
  std::remove(output.c_str());
  std::filesystem::remove_all(folder);
  if (delays.empty()) {
    std::fprintf(stderr, "press_to_sound: the throw was never heard\n");
    return 1;
  }
  std::sort(delays.begin(), delays.end());
  std::printf(
      "# press_to_sound_ms: median of %zu throws, from the frame that reads the press to the sound in the\n"
      "# disk driver's output (1024-frame buffer); not counted: the wait from the touch to that frame's\n"
      "# input poll (up to one frame) and the sound card's own latency after the driver\n",
      delays.size());
  bench::Report("press_to_sound_ms", delays[delays.size() / 2], "ms");
  return 0;
}
