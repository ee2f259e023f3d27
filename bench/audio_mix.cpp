// What the main thread spends per frame on sound while the music plays and 8 effects sound at
// once: the audio layer's frame tick and the starts of new effects (one every frame, each taking a
// voice from the oldest), on SDL's "dummy" driver, whose thread mixes as a sound card's would.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "bench_util.h"
#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/host/test_host.h"

int main() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::TestHost host;
  engine::Audio& audio = host.scene.Service<engine::Audio>();
  if (!audio.Open(engine::AssetsRoot() + "/sounds")) {
    std::fprintf(stderr, "audio_mix: no audio device opened\n");
    return 1;
  }
  audio.PlayMusic("music_play", 0);
  const char* effects[] = {"splash", "won", "lost", "finish", "crack", "skill_draw", "skill_upgrade", "purchase"};
  for (const char* name : effects) audio.Play(name);
  int next = 0;
  double us = bench::MedianMs(600,
                              [&] {
                                audio.Play(effects[next++ % 8]);
                                host.Step();
                              }) *
              1000.0;
  // Frames at a real pace for a moment, so the mixing thread runs against the main thread as in play.
  double paced = 0;
  {
    std::vector<double> times;
    for (int i = 0; i < 120; ++i) {
      auto start = std::chrono::steady_clock::now();
      audio.Play(effects[next++ % 8]);
      host.Step();
      times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::microseconds(16600));
    }
    std::sort(times.begin(), times.end());
    paced = times[times.size() / 2];
  }
  std::printf(
      "# audio_mix_main_thread_us: music and 8 effects sounding, a new effect started every frame; the\n"
      "# mixing itself is on SDL's audio thread and not counted, nor the game deciding which sound to play\n");
  bench::Report("audio_mix_main_thread_us", std::max(us, paced), "us");
  audio.Close();
  return 0;
}
