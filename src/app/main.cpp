#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/content_check.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "app/save_tool.h"
#include "engine/host/host.h"
#include "engine/host/lifecycle.h"
#include "engine/host/stop_signals.h"
#include "engine/render/picture_decoder.h"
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
  if (std::string why; engine::DataFolder::Path(&why).empty()) {
    std::fprintf(stderr, "skyhook: %s\n", why.c_str());
    return 2;
  }
  if (options->exportSave || !options->importSave.empty()) return app::RunSaveTool(*options);

  // From before the scene is built: a stop asked for while it is still ends in a save.
  engine::StopSignals stopSignals;
  // Decoding pictures is most of the start: it begins on the decoder's threads while the scene is
  // built, the start screen's pictures first and the others' while it shows.
  engine::PictureDecoder::Shared().Prefetch(app::RequiredPictures());
  // Its threads end before main does on every way out (a refused start included): decoding on into
  // the program's end reads what is already torn down.
  struct StopDecoding {
    ~StopDecoding() { engine::PictureDecoder::Shared().Stop(); }
  } stopDecoding;
  int code = 0;
  {
    engine::Scene scene;
    // Saves when the system sends the app to the background, which may come with no time to spare.
    engine::Lifecycle lifecycle(scene);
    // The size asked for, so the interface is fitted to it from the start; the host keeps it current.
    scene.screen = {options->width, options->height};
    auto game = app::SetUpGame(scene, *options, error);
    if (!game) {
      std::fprintf(stderr, "skyhook: %s\n", error.c_str());
      return 2;
    }
    // A picture that does not decode stops the start as other broken content does; the threads have
    // decoded most of them while the scene was built. The libraries are shut down as after a run.
    if (error = app::FirstUndecodablePicture(); !error.empty()) {
      std::fprintf(stderr, "skyhook: %s\n", error.c_str());
      code = 2;
    } else {
      app::CheckContentOnArrival();
      // A headless run has no one to hear it: it stays silent, as on a machine without a sound card.
      // In a window the sound opens once the first frame is up, so that frame does not wait for it.
      if (!options->headless) app::GameSetup::OpenSoundAfterFirstFrame(scene, *options);
      code = engine::RunHost(scene, game->HostSettingsFor(*options));
      game->ReportEnd(*options, scene.time.frameCount);
      // A trace with lines lost fails the run, as a screenshot that could not be written does.
      if (game->tracer && !game->tracer->Close() && code == 0) code = 2;
    }
  }
  engine::PictureDecoder::Shared().Stop();
  engine::ShutdownHost();
  return code;
}
