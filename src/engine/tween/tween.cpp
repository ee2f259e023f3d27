#include "engine/tween/tween.h"

#include <exception>
#include <limits>

#include "engine/core/log.h"

namespace engine {

Tween& Tween::SetTarget(const Object* target) {
  _target = target;
  _targetLife = target ? target->Life() : std::weak_ptr<LifeToken>{};
  return *this;
}

void Tween::Kill(bool complete) {
  if (!isActive()) return;
  if (complete && targetAlive()) Goto(std::numeric_limits<float>::max());
  _killed = true;
}

bool Tween::Goto(float elapsed) {
  if (!isActive()) return true;
  if (elapsed < _delay - 1e-4f) return false;
  if (!_started) {
    _started = true;
    Startup();
  }
  float local = elapsed - _delay;
  // Frame times summed in floats fall a hair short of the duration; a tenth of a millisecond counts as done.
  float t = _duration > 0 && local < _duration - 1e-4f ? local / _duration : 1.0f;
  Apply(Evaluate(_ease, t));
  // A callback inside Apply (a sequence's) may have killed this tween.
  if (_killed) return true;
  if (t < 1) return false;
  _finished = true;
  if (_onComplete) {
    // The callback may start or kill tweens, this one included.
    auto callback = std::move(_onComplete);
    callback();
  }
  return true;
}

Tweens::Tweens(Scene& scene) : _scene(scene), _ticker(scene.AddFrameTicker([this] { Tick(); })) {}

int Tweens::Kill(const Object* target, bool complete) {
  int killed = 0;
  // Completion callbacks may add tweens, so walk a copy.
  auto snapshot = _running;
  for (auto& tween : snapshot)
    if (tween->isActive() && !tween->_nested && tween->_target == target && target) {
      tween->Kill(complete);
      ++killed;
    }
  return killed;
}

int Tweens::RunningCount(const Object* target) const {
  int count = 0;
  for (auto& tween : _running)
    if (tween->isActive() && !tween->_nested && (!target || tween->_target == target)) ++count;
  return count;
}

void Tweens::Tick() {
  // Tweens started by a callback join next frame; the list only shrinks below, so indexes hold.
  for (std::size_t i = 0, n = _running.size(); i < n; ++i) {
    Tween* tween = _running[i].get();
    if (!tween->isActive() || tween->_nested) continue;
    if (!tween->targetAlive()) {
      tween->_killed = true;
      continue;
    }
    tween->_elapsed += tween->_unscaled ? _scene.time.unscaledDeltaTime : _scene.time.deltaTime;
    try {
      tween->Goto(tween->_elapsed);
    } catch (const std::exception& e) {
      // A failing callback stops its own tween only; the others go on.
      Log::Error(e.what());
      tween->_killed = true;
    }
  }
  std::erase_if(_running, [](const TweenPtr& t) { return !t->isActive() || t->_nested; });
}

std::shared_ptr<DelayTween> DelayedCall(Scene& scene, float seconds, std::function<void()> callback) {
  auto tween = std::make_shared<DelayTween>(seconds);
  tween->OnComplete(std::move(callback));
  return scene.Service<Tweens>().Play(tween);
}

int KillTweens(Scene& scene, const Object* target, bool complete) {
  auto* tweens = scene.FindService<Tweens>();
  return tweens ? tweens->Kill(target, complete) : 0;
}

}  // namespace engine
