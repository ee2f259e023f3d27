#include "app/session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <random>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/host/host.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_system.h"
#include "game/core/layers.h"
#include "game/gameplay/character.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/rope_system.h"
#include "game/profile/player_manager.h"
#include "game/ui/level_finished_window.h"
#include "game/ui/start_screen.h"

namespace app {
namespace {
// A tap on the start zone is held about a tenth of a second.
constexpr int TAP_FRAMES = 6;

// Scripted and autoplayed presses land mid-screen, as a thumb would.
engine::Vector2 Centre(const engine::Scene& scene) { return {scene.screen.width * 0.5f, scene.screen.height * 0.5f}; }
}  // namespace

void GameSession::Start() {
  if (auto* window = scene().FindObjectOfType<game::LevelFinishedWindow>(true))
    _ended = window->OnShown.Subscribe([this](const game::GameResult& r) { OnEnded(r); });
  game::GameManager* manager = world.gameManager;
  if (!manager) return;
  switch (mode) {
    case PlayMode::Title: game::ShowStartScreen(); break;
    case PlayMode::FreeRun: manager->StartFreeRunLevel(); break;
    case PlayMode::Level:
    case PlayMode::Sandbox: manager->StartCampaignLevel(levelID); break;
  }
}

void GameSession::OnEnded(const game::GameResult& result) {
  ++_gamesEnded;
  _gamesCompleted += result.Completed();
  // Practice and autoplay are not to be cut short by an empty lives counter.
  if (keepLives)
    if (auto* player = game::PlayerManager::Instance(); player && player->Player().Lives() < 1) player->AddLives(1);
  if (attempts > 0 && (result.Completed() || _gamesEnded >= attempts)) engine::RequestQuit(0);
}

HandLimits HandLimits::For(AutoplaySkill skill) {
  switch (skill) {
    // About 350 ms and 220 ms from a surprise to the finger's answer; what they see coming they
    // time to within a frame or so, and now and then let go well early or late.
    case AutoplaySkill::Novice: return {21, 0, 1.5f, 0.3f, 10};
    case AutoplaySkill::Casual: return {13, 0, 0.6f, 0.1f, 6};
    case AutoplaySkill::Expert: break;
  }
  return {};
}

Hand::Hand(HandLimits limits, std::uint64_t seed) : _limits(limits), _random(seed ^ 0x9e3779b97f4a7c15ULL) {}

float Hand::Uniform(float min, float max) {
  return min + (max - min) * static_cast<float>(static_cast<double>(_random()) / 4294967295.0);
}

int Hand::DelayFrames(bool release, bool surprised) {
  if (_limits.reactionFrames <= 0 && _limits.noiseFrames <= 0 && _limits.slipChance <= 0) return 0;
  // Box-Muller by hand: the standard distributions may draw differently from one library to another.
  double u1 = (static_cast<double>(_random()) + 1.0) / 4294967297.0;
  double u2 = static_cast<double>(_random()) / 4294967296.0;
  double gauss = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
  // What the player sees coming (the next platform in reach, the top of a swing) they time ahead and
  // miss only by their unevenness; what takes them by surprise waits on the whole reaction.
  double frames = (surprised ? _limits.reactionFrames : _limits.anticipatedFrames) + _limits.noiseFrames * gauss;
  if (release && !surprised && Uniform(0, 1) < _limits.slipChance) {
    float by = Uniform(_limits.slipFrames / 3, _limits.slipFrames);
    frames += Uniform(0, 1) < 0.5f ? -by : by;
  }
  return std::max(0, static_cast<int>(std::lround(frames)));
}

void Hand::LetGoAfter(int frames) {
  if (_holding && _pendingIn < 0) _pendingIn = _limits.reactionFrames > 0 ? frames : 0;
}

bool Hand::Frame(bool wantHold, bool surprised) {
  if (_pendingIn < 0 && wantHold != _holding) _pendingIn = DelayFrames(_holding, surprised);
  if (_pendingIn == 0) {
    _holding = !_holding;
    _pendingIn = -1;
  } else if (_pendingIn > 0) {
    --_pendingIn;
  }
  return _holding;
}

Autoplayer::Autoplayer(World world, AutoplaySkill skill, std::optional<std::uint64_t> seed)
    : _world(world),
      _hand(HandLimits::For(skill), seed ? *seed + static_cast<std::uint64_t>(skill) * 0x100000001b3ULL
                                         : (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}()) {}

void Autoplayer::BeforeFrame(engine::Scene& scene) {
  game::GameManager* manager = _world.gameManager;
  if (!manager || !_world.character || !_world.rope) return;
  auto releaseNow = [&] {
    if (_hand.holding()) scene.input.Release(Centre(scene));
    _hand.Reset(false);
  };
  // An interstitial advert over the game takes the presses: close it, as a player would.
  if (scene.input.TakenByInterface()) {
    auto& ui = scene.Service<engine::UiSystem>();
    if (ui.FindShown("CloseAdButton")) {
      releaseNow();
      try {
        ui.Click("CloseAdButton");
      } catch (const std::exception&) {
        // Covered or not yet taking clicks: try again next frame.
      }
      return;
    }
  }
  if (!manager->IsGameStarted) {
    releaseNow();
    _wasStarted = false;
    _surprised = false;
    return;
  }
  if (!_wasStarted) {
    _wasStarted = true;
    _releaseAngle = _hand.Uniform(30.0f, 48.0f);
  }
  bool was = _hand.holding();
  bool want = WantHold();
  if (_hand.Frame(want, _surprised) == was) return;
  if (was) {
    scene.input.Release(Centre(scene));
  } else {
    scene.input.Press(Centre(scene));
    _heldFrames = 0;
  }
}

bool Autoplayer::WantHold() {
  game::Character* avatar = _world.character;
  game::RopeSystem* rope = _world.rope;
  // On the start zone: tap to jump. A tap lets go by itself, without waiting on the eye.
  if (!avatar->IsSwinging) {
    if (_hand.holding()) _hand.LetGoAfter(TAP_FRAMES);
    return !_hand.holding();
  }
  engine::RigidBody* body = avatar->Body();
  engine::Vector2 v = body ? body->velocity() : engine::Vector2{};
  engine::Vector2 p = avatar->transform().position();
  if (_hand.holding()) {
    ++_heldFrames;
    // A press that did not hook, or a line lost with its cracked platform: let go and try again,
    // once the eye has caught it.
    if (!rope->IsRopeAttached) {
      _surprised = true;
      return false;
    }
    _surprised = false;
    engine::Vector2 hook = rope->RopePositions().empty() ? p : rope->RopePositions().back();
    engine::Vector2 arm = p - hook;
    float angle = std::atan2(arm.x, -arm.y) / engine::DEG_TO_RAD;  // 0 straight below the hook, + forward
    bool upswing = v.x > 0.5f && v.y > 0.2f;
    return !((upswing && angle > _releaseAngle) || angle > 70 || v.x < -0.5f);
  }
  // In flight without a line: throw when the line would hook, and not so close that it barely swings.
  std::optional<engine::Vector2> hook = rope->HookPointAhead();
  bool wouldHook = hook && engine::Vector2::Distance(p, *hook) > rope->_minRopeLength + 0.4f;
  // Wait for the way down, so the line catches while the avatar still has speed forward.
  return wouldHook && (v.y < 0.5f || p.y < -1.2f);
}

namespace {
// Opened without blocking: a FIFO with no reader held the start for ever. A FIFO with its reader (a
// pipe to a tool watching the run, /dev/stdout piped) and a character device (/dev/stdout on a
// terminal, /dev/null) are ways to follow a run and stay allowed; a socket or a disk's device is not.
std::FILE* OpenTrace(const std::string& path, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    struct stat about {};
    why = errno == ENXIO && ::stat(path.c_str(), &about) == 0 && S_ISFIFO(about.st_mode) ? "a FIFO with no reader"
                                                                                         : std::strerror(errno);
    return nullptr;
  }
  struct stat about {};
  if (::fstat(fd, &about) != 0 || !(S_ISREG(about.st_mode) || S_ISFIFO(about.st_mode) || S_ISCHR(about.st_mode))) {
    ::close(fd);
    why = "not a regular file, a FIFO or a character device";
    return nullptr;
  }
  // Written like any file from here: a slow reader holds the writes up and loses none of them.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "w");
  if (!file) {
    why = std::strerror(errno);
    ::close(fd);
  }
  return file;
}
}  // namespace

Tracer::Tracer(engine::Scene& scene, World world, const std::string& path) : _scene(scene), _world(world), _path(path) {
  _file = OpenTrace(path, _openError);
  if (!_file) {
    engine::Log::Error("Cannot write the trace to " + path + ": " + _openError);
    return;
  }
  _subscriptions.push_back(scene.AddFrameTicker([this] { WriteFrame(); }));
  if (_world.character) {
    _subscriptions.push_back(_world.character->OnDied.Subscribe([this] { WriteEvent("died"); }));
    if (auto* body = _world.character->gameObject().GetComponent<engine::RigidBody>())
      _subscriptions.push_back(body->OnTriggerEnter.Subscribe([this](const engine::Contact& c) {
        if (c.otherLayer == game::Layers::Coin) WriteEvent("coin");
        if (c.otherLayer == game::Layers::Finish) WriteEvent("finished");
      }));
  }
  if (auto* window = scene.FindObjectOfType<game::LevelFinishedWindow>(true))
    _subscriptions.push_back(window->OnShown.Subscribe([this](const game::GameResult& r) {
      std::string conditions = "[";
      if (r.conditions)
        for (std::size_t i = 0; i < r.conditions->size(); ++i) {
          const auto& [condition, passed] = (*r.conditions)[i];
          const game::ConditionValues& values = _world.gameManager->CurrentConditionsValues();
          const float* value = values.Find(condition.completionCondition);
          char item[200];
          std::snprintf(item, sizeof item, "%s{\"condition\":\"%s\",\"target\":%d,\"value\":%.2f,\"passed\":%s}",
                        i ? "," : "", game::Enums::GetEnumName(condition.completionCondition).c_str(), condition.value,
                        value ? *value : 0.0f, passed ? "true" : "false");
          conditions += item;
        }
      conditions += "]";
      char extra[120];
      std::snprintf(extra, sizeof extra, ",\"completed\":%s,\"distance\":%d,\"record\":%s",
                    r.Completed() ? "true" : "false", r.distanceTraveled, r.hasBeatRecord ? "true" : "false");
      // What ended the game, in the words a failed level shows ("" at the finish or a coin target).
      std::string reason = ",\"reason\":\"" + game::LevelFinishedWindow::EndReasonText(r.howItEnded) + "\"";
      WriteEvent("ended", std::string(extra) + reason + ",\"conditions\":" + conditions);
    }));
}

Tracer::~Tracer() { Close(); }

bool Tracer::Close() {
  _subscriptions.clear();
  if (!_file) return !_failed;
  // The last lines wait in the buffer, so a full disk may only show here, after the run: only the
  // caller's exit code can tell then.
  if (std::fflush(_file) != 0) Failed(errno, false);
  if (std::fclose(_file) != 0) Failed(errno, false);
  _file = nullptr;
  return !_failed;
}

void Tracer::Failed(int error, bool endRun) {
  if (_failed) return;
  _failed = true;
  engine::Log::Error("Cannot write the trace to " + _path + ": " + std::strerror(error));
  if (endRun) engine::RequestQuit(2);
}

void Tracer::WriteEvent(const std::string& name, const std::string& extra) {
  if (!_file || _failed) return;
  if (std::fprintf(_file, "{\"frame\":%ld,\"event\":\"%s\"%s}\n", _scene.time.frameCount, name.c_str(), extra.c_str()) <
      0)
    Failed(errno);
}

void Tracer::WriteFrame() {
  game::Character* avatar = _world.character;
  if (!_file || _failed || !avatar) return;
  bool attached = _world.rope && _world.rope->IsRopeAttached;
  if (attached && !_wasAttached) WriteEvent("hooked");
  if (!attached && _wasAttached) WriteEvent("released");
  _wasAttached = attached;
  // Back on the start zone: out of flight while alive and the game goes on (an avatar that never left
  // the zone's trigger comes back without entering it again).
  bool started = _world.gameManager && _world.gameManager->IsGameStarted;
  if (_wasSwinging && !avatar->IsSwinging && avatar->IsAlive && started) WriteEvent("reset");
  _wasSwinging = avatar->IsSwinging;
  engine::Vector2 p = avatar->transform().position();
  engine::Vector2 v = avatar->Body() ? avatar->Body()->velocity() : engine::Vector2{};
  int written =
      std::fprintf(_file,
                   "{\"frame\":%ld,\"time\":%.4f,\"x\":%.3f,\"y\":%.3f,\"vx\":%.3f,\"vy\":%.3f,\"swinging\":%s,"
                   "\"alive\":%s,\"rope\":%s,\"distance\":%d,\"timeScale\":%.2f}\n",
                   _scene.time.frameCount, _scene.time.time, p.x, p.y, v.x, v.y, avatar->IsSwinging ? "true" : "false",
                   avatar->IsAlive ? "true" : "false", attached ? "true" : "false",
                   _world.gameManager ? _world.gameManager->DistanceTraveled() : 0, _scene.time.timeScale);
  if (written < 0) Failed(errno);
}

bool ScriptPlayer::BeforeFrame(engine::Scene& scene, long frame) {
  while (_next < _commands.size() && _commands[_next].frame <= frame) {
    const ScriptCommand& c = _commands[_next++];
    switch (c.kind) {
      case ScriptCommand::Kind::Press: scene.input.Press(Centre(scene)); break;
      case ScriptCommand::Kind::Release: scene.input.Release(Centre(scene)); break;
      case ScriptCommand::Kind::Tap: scene.Service<engine::UiSystem>().Tap({c.x, c.y}); break;
      case ScriptCommand::Kind::Screenshot: _shots.emplace_back(c.frame, c.argument); break;
      case ScriptCommand::Kind::KeyDown:
      case ScriptCommand::Kind::KeyUp: {
        engine::Key key = c.argument == "Space"   ? engine::Key::Space
                          : c.argument == "Enter" ? engine::Key::Enter
                                                  : engine::Key::Back;
        if (c.kind == ScriptCommand::Kind::KeyDown)
          scene.input.PressKey(key);
        else
          scene.input.ReleaseKey(key);
        break;
      }
      case ScriptCommand::Kind::Click: try { scene.Service<engine::UiSystem>().Click(c.argument);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "skyhook: input script line %d: %s\n", c.line, e.what());
          return false;
        }
        break;
    }
  }
  return true;
}

std::vector<std::string> ScriptPlayer::TakeScreenshots(long frame) {
  std::vector<std::string> due;
  std::erase_if(_shots, [&](const auto& shot) {
    if (shot.first > frame) return false;
    due.push_back(shot.second);
    return true;
  });
  return due;
}

}  // namespace app
