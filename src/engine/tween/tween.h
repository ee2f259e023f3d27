#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"

namespace engine {

class Sequence;

/// One animation piece: it runs on normalised time 0..1 after an optional delay, is tied to a target
/// (so killing the target's tweens is one call) and stops by itself once that target is freed.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  explicit Tween(float duration) : _duration(duration > 0 ? duration : 0) {}
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease) {
    _ease = ease;
    return *this;
  }
  /// Waits this many seconds before starting; the start values are read when the wait ends.
  Tween& SetDelay(float seconds) {
    _delay = seconds > 0 ? seconds : 0;
    return *this;
  }
  /// Runs on real time, so pause and slow motion do not change its speed. Ignored inside a sequence.
  Tween& SetUnscaledTime(bool unscaled = true) {
    _unscaled = unscaled;
    return *this;
  }
  Tween& SetTarget(const Object* target);
  /// Runs once when the tween reaches its end (or is killed with completion).
  Tween& OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
  }

  float duration() const { return _duration; }
  float delay() const { return _delay; }
  Ease ease() const { return _ease; }
  bool unscaledTime() const { return _unscaled; }
  const Object* target() const { return _target; }
  /// False once the target (if any) has been freed.
  bool targetAlive() const { return !_target || !_targetLife.expired(); }
  /// True until it has finished or been killed.
  bool isActive() const { return !_finished && !_killed; }
  bool isComplete() const { return _finished; }

  /// Stops the tween; with `complete` it first jumps to its end and runs its completion callbacks.
  void Kill(bool complete = false);

  /// Moves to `elapsed` seconds after the tween was started (its delay included); true once finished.
  /// Used by the runner and by sequences.
  bool Goto(float elapsed);

 protected:
  /// When the tween starts (after its delay): read the start values here.
  virtual void Startup() {}
  /// Shows the tween at eased progress `t` (0..1).
  virtual void Apply(float t) = 0;
  float _duration;

 private:
  friend class Tweens;
  friend class Sequence;
  float _delay = 0;
  Ease _ease = DEFAULT_EASE;
  bool _unscaled = false;
  bool _started = false;
  bool _finished = false;
  bool _killed = false;
  bool _nested = false;
  float _elapsed = 0;
  const Object* _target = nullptr;
  std::weak_ptr<LifeToken> _targetLife;
  std::function<void()> _onComplete;
};

using TweenPtr = std::shared_ptr<Tween>;

/// A tween of one value read and written through two functions, from its value at the start to `to`.
template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Mix = std::function<T(const T&, const T&, float)>;
  ValueTween(Getter get, Setter set, T to, float duration, Mix mix)
      : Tween(duration), _get(std::move(get)), _set(std::move(set)), _mix(std::move(mix)), _to(to) {}

 protected:
  void Startup() override { _from = _get(); }
  void Apply(float t) override { _set(_mix(_from, _to, t)); }

 private:
  Getter _get;
  Setter _set;
  Mix _mix;
  T _from{};
  T _to;
};

/// A tween that does nothing over its duration; with OnComplete it is a delayed call.
class DelayTween : public Tween {
 public:
  using Tween::Tween;

 protected:
  void Apply(float) override {}
};

/// The scene's running tweens, advanced once per frame by the scene's frame ticker.
class Tweens : public SceneService {
 public:
  explicit Tweens(Scene& scene);

  /// Starts running a tween (from the current frame on) and returns it.
  template <class T>
  std::shared_ptr<T> Play(std::shared_ptr<T> tween) {
    _running.push_back(tween);
    return tween;
  }
  /// Kills every running tween tied to `target`; with `complete` each first jumps to its end.
  /// Returns how many were killed.
  int Kill(const Object* target, bool complete = false);
  /// How many tweens are running, all of them or those tied to `target`.
  int RunningCount(const Object* target = nullptr) const;

  Scene& scene() const { return _scene; }

 private:
  void Tick();
  Scene& _scene;
  std::vector<TweenPtr> _running;
  Subscription _ticker;
};

/// Starts a tween that waits `seconds` and then runs `callback`.
std::shared_ptr<DelayTween> DelayedCall(Scene& scene, float seconds, std::function<void()> callback);

/// Kills the tweens of `target` in its scene; see Tweens::Kill.
int KillTweens(Scene& scene, const Object* target, bool complete = false);

}  // namespace engine
