#include "app/game_setup.h"

#include "app/content_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/ghost_setup.h"
#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/bounded_input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/graphics.h"
#include "game/gameplay/tutorial_manager.h"
#include "game/level/game_resources_database.h"
#include "game/profile/player_manager.h"
#include "game/services/services_setup.h"
#include "game/services/sound_director.h"
#include "game/ui/boosts_window.h"
#include "game/ui/interface_setup.h"
#include "game/ui/level_finished_window.h"
#include "game/ui/main_menu_screen.h"

namespace app {
namespace {
// The browser's host picks how many pixels to draw (the page's canvas is scaled up when shown): the
// player may trade sharpness for steadier frames.
#ifdef __EMSCRIPTEN__
constexpr bool HOST_CHOOSES_DRAWING_SIZE = true;
#else
constexpr bool HOST_CHOOSES_DRAWING_SIZE = false;
#endif

// Whether a picture can be written at `path`, found out before the run rather than after it; leaves
// no file behind and changes none.
bool CanWrite(const std::string& path, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool created = fd >= 0;
  if (!created && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  ::close(fd);
  if (created) ::unlink(path.c_str());
  return true;
}
}  // namespace

std::unique_ptr<GameSetup> SetUpGame(engine::Scene& scene, const Options& options, std::string& error) {
  auto setup = std::make_unique<GameSetup>();
  std::vector<ScriptCommand> commands;
  if (!options.inputScript.empty()) {
    std::string readError;
    auto text = engine::BoundedInput::ReadFile(options.inputScript, MAX_INPUT_SCRIPT_BYTES, readError);
    if (!text) {
      error = "cannot read the input script " + options.inputScript + ": " + readError;
      return nullptr;
    }
    auto parsed = ParseInputScript(*text, error);
    if (!parsed) {
      error = options.inputScript + ": " + error;
      return nullptr;
    }
    commands = std::move(*parsed);
  }
  std::string why;
  if (!options.screenshot.empty() && !CanWrite(options.screenshot, why)) {
    error = "cannot write the screenshot to " + options.screenshot + ": " + why;
    return nullptr;
  }
  for (const auto& command : commands)
    if (command.kind == ScriptCommand::Kind::Screenshot && !CanWrite(command.argument, why)) {
      error = options.inputScript + ": line " + std::to_string(command.line) + ": cannot write the screenshot to " +
              command.argument + ": " + why;
      return nullptr;
    }
  engine::Random::SetRunSeed(options.seed);

  try {
    // Broken content stops the start here, named, instead of drawing blanks later.
    CheckRequiredContent();
    engine::Scene::Batch batch(scene);
    setup->world = BuildWorld(scene);
    game::GameInterface made = game::BuildGameInterface(scene, options.fps, false, HOST_CHOOSES_DRAWING_SIZE);
    if (auto* tutorial = scene.FindObjectOfType<game::TutorialManager>(true)) {
      tutorial->_tutorialDescText = made.tutorialText;
      tutorial->_releaseHintText = made.releaseHintText;
    }
    game::BuildServices(scene, game::ServicesSettings{});
    BuildGhost(scene, setup->world);
    // Quitting from the menu's back key closes a window; a page goes back to the page before it.
    if (auto* menu = scene.FindObjectOfType<game::MainMenuScreen>(true)) {
#ifdef __EMSCRIPTEN__
      menu->onQuit = [] { engine::LeaveApp(); };
#else
      menu->onQuit = [] { engine::RequestQuit(0); };
#endif
    }
    if (options.sandbox) {
      // A practice stretch of three segments: the first sound, the others with cracked platforms.
      game::LevelData practice;
      practice.levelID = 0;
      practice.levelConditionsDict.Set(game::LevelCompletionCondition::Distance, 60);
      game::GameResourcesDatabase::Instance()->_levelsData.push_back(practice);
    }
    auto* session = scene.CreateObject("GameSession")->AddComponent<GameSession>();
    session->world = setup->world;
    session->mode = options.freeRun                         ? PlayMode::FreeRun
                    : options.sandbox                       ? PlayMode::Sandbox
                    : options.level > 0 || options.autoplay ? PlayMode::Level
                                                            : PlayMode::Title;
    session->levelID = options.sandbox ? 0 : options.level > 0 ? options.level : 1;
    session->attempts = options.attempts;
    session->keepLives = options.sandbox || options.autoplay;
    setup->session = session;
    setup->sound = scene.CreateObject("SoundDirector")->AddComponent<game::SoundDirector>();
    // Autoplay and practice go again by themselves; a player chooses in the window.
    // Found in the scene: the windows wake only when first shown.
    if (auto* window = scene.FindObjectOfType<game::LevelFinishedWindow>(true))
      window->autoRestartDelay = options.autoplay ? 0.3f : options.sandbox ? 1.2f : -1.0f;
    if (auto* window = scene.FindObjectOfType<game::BoostsWindow>(true)) window->autoConfirm = options.autoplay;
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  // A save the store will not open (another key, a newer game, a folder in use) must not be played over.
  if (auto* players = scene.FindObjectOfType<game::PlayerManager>(true)) {
    if (std::string refusal = players->StoreRefusal(); !refusal.empty()) {
      error = refusal;
      return nullptr;
    }
  }
  // The player's sound settings hold from the first frame on, before anything is heard.
  if (auto* players = game::PlayerManager::Instance()) setup->sound->LoadSettings(players->SharedStore());
  // A reference the set-up forgot shows here, by object and field, instead of as a silent gap in play.
  scene.CheckRequiredReferences();
  if (!options.trace.empty()) {
    setup->tracer = std::make_unique<Tracer>(scene, setup->world, options.trace);
    if (!setup->tracer->ok()) {
      error = "cannot write the trace to " + options.trace + ": " + setup->tracer->openError();
      return nullptr;
    }
  }
  if (options.autoplay)
    setup->autoplayer =
        std::make_unique<Autoplayer>(setup->world, static_cast<AutoplaySkill>(options.autoplaySkill), options.seed);
  if (!commands.empty()) setup->script = std::make_unique<ScriptPlayer>(std::move(commands));
  return setup;
}

engine::HostSettings GameSetup::HostSettingsFor(const Options& options) {
  engine::HostSettings settings;
  settings.headless = options.headless;
  settings.frames = FramesFor(options);
  settings.screenshotPath = options.screenshot;
  settings.width = options.width;
  settings.height = options.height;
  settings.frameRateLimit = options.displayFrameRate ? engine::FrameRateLimit::Display : engine::FrameRateLimit::Target;
  settings.physicsView = options.debugPhysics;
  // A script counts frames: each one must take the same fixed step in a window as headless.
  if (!options.inputScript.empty()) settings.windowFrameTime = settings.headlessFrameTime;
  // Without the flag, the settings screen's choice, followed as the player changes it.
  if (!options.frameRateGiven && sound)
    settings.frameRateChoice = [director = sound] {
      return director->settings().displayFrameRate ? engine::FrameRateLimit::Display : engine::FrameRateLimit::Target;
    };
  if (sound)
    settings.drawingDetailChoice = [director = sound] {
      return director->settings().smootherDrawing ? engine::DrawingDetail::Smoother : engine::DrawingDetail::Sharper;
    };
  settings.beforeFrame = [this](engine::Scene& scene, long frame) {
    if (autoplayer) autoplayer->BeforeFrame(scene);
    if (script && !script->BeforeFrame(scene, frame)) engine::RequestQuit(1);
  };
  settings.afterDraw = [this](engine::Scene&, engine::Graphics& graphics, long frame) {
    if (script)
      for (const auto& path : script->TakeScreenshots(frame))
        // The picture was asked for: a run without it failed (the reason is logged).
        if (!graphics.SavePng(path)) engine::RequestQuit(2);
  };
  return settings;
}

bool GameSetup::OpenSound(engine::Scene& scene, const Options& options) {
  return scene.Service<engine::Audio>().Open(engine::AssetsRoot() + "/sounds", options.headless ? "dummy" : "");
}

void GameSetup::OpenSoundAfterFirstFrame(engine::Scene& scene, const Options& options) {
  scene.Service<engine::Audio>().OpenAfterFirstFrame(engine::AssetsRoot() + "/sounds", options.headless ? "dummy" : "");
}

long GameSetup::FramesFor(const Options& options) {
  if (options.frames >= 0) return options.frames;
  if (options.autoplay && options.attempts > 0) return FRAMES_PER_ATTEMPT_CAP * options.attempts;
  return -1;
}

void GameSetup::ReportEnd(const Options& options, long framesRun) const {
  if (!session || options.frames >= 0 || options.attempts <= 0 || framesRun < FramesFor(options)) return;
  if (session->gamesCompleted() > 0 || session->gamesEnded() >= options.attempts) return;
  engine::Log::Warning("Stopped after " + std::to_string(framesRun) + " frames, the safety limit, with " +
                       std::to_string(session->gamesEnded()) + " of " + std::to_string(options.attempts) +
                       " attempts played");
}

}  // namespace app
