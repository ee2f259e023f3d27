#include "engine/tween/tween.h"

#include <exception>
#include <limits>

#include "engine/core/log.h"

namespace engine {

Tween& Tween::SetTarget(const Object* target) {
  target_ = target;
  targetLife_ = target ? target->Life() : std::weak_ptr<LifeToken>{};
  return *this;
}

void Tween::Kill(bool complete) {
  if (!isActive()) return;
  if (complete && targetAlive()) Goto(std::numeric_limits<float>::max());
  killed_ = true;
}

bool Tween::Goto(float elapsed) {
  if (!isActive()) return true;
  if (elapsed < delay_ - 1e-4f) return false;
  if (!started_) {
    started_ = true;
    Startup();
  }
  float local = elapsed - delay_;
  // Frame times summed in floats fall a hair short of the duration; a tenth of a millisecond counts as done.
  float t = duration_ > 0 && local < duration_ - 1e-4f ? local / duration_ : 1.0f;
  Apply(Evaluate(ease_, t));
  // A callback inside Apply (a sequence's) may have killed this tween.
  if (killed_) return true;
  if (t < 1) return false;
  finished_ = true;
  if (onComplete_) {
    // The callback may start or kill tweens, this one included.
    auto callback = std::move(onComplete_);
    callback();
  }
  return true;
}

Tweens::Tweens(Scene& scene) : scene_(scene), ticker_(scene.AddFrameTicker([this] { Tick(); })) {}

int Tweens::Kill(const Object* target, bool complete) {
  int killed = 0;
  // Completion callbacks may add tweens, so walk a copy.
  auto snapshot = running_;
  for (auto& tween : snapshot)
    if (tween->isActive() && !tween->nested_ && tween->target_ == target && target) {
      tween->Kill(complete);
      ++killed;
    }
  return killed;
}

int Tweens::RunningCount(const Object* target) const {
  int count = 0;
  for (auto& tween : running_)
    if (tween->isActive() && !tween->nested_ && (!target || tween->target_ == target)) ++count;
  return count;
}

void Tweens::Tick() {
  // Tweens started by a callback join next frame; the list only shrinks below, so indexes hold.
  for (std::size_t i = 0, n = running_.size(); i < n; ++i) {
    Tween* tween = running_[i].get();
    if (!tween->isActive() || tween->nested_) continue;
    if (!tween->targetAlive()) {
      tween->killed_ = true;
      continue;
    }
    tween->elapsed_ += tween->unscaled_ ? scene_.time.unscaledDeltaTime : scene_.time.deltaTime;
    try {
      tween->Goto(tween->elapsed_);
    } catch (const std::exception& e) {
      // A failing callback stops its own tween only; the others go on.
      Log::Error(e.what());
      tween->killed_ = true;
    }
  }
  std::erase_if(running_, [](const TweenPtr& t) { return !t->isActive() || t->nested_; });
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
