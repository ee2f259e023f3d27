#include "engine/tween/sequence.h"

#include <algorithm>
#include <limits>

namespace engine {

Sequence& Sequence::Place(float start, TweenPtr tween) {
  if (!tween) return *this;
  // A nested piece is driven by this sequence only; the runner lets go of it.
  tween->_nested = true;
  start = std::max(start, 0.0f);
  _lastStart = start;
  _duration = std::max(_duration, start + tween->delay() + tween->duration());
  _pieces.push_back({start, std::move(tween), nullptr});
  return *this;
}

Sequence& Sequence::Append(TweenPtr tween) { return Place(_duration, std::move(tween)); }
Sequence& Sequence::Join(TweenPtr tween) { return Place(_lastStart, std::move(tween)); }
Sequence& Sequence::Insert(float time, TweenPtr tween) { return Place(time, std::move(tween)); }

Sequence& Sequence::AppendInterval(float seconds) {
  _duration += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(_duration, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  time = std::max(time, 0.0f);
  _duration = std::max(_duration, time);
  _pieces.push_back({time, nullptr, std::move(callback)});
  return *this;
}

void Sequence::Apply(float t) {
  float position = t * _duration;
  // At the very end every piece finishes, whatever the rounding of the positions.
  bool atEnd = t >= 1;
  // Callbacks may add pieces or kill this sequence; walk by index over what exists now.
  std::size_t count = _pieces.size();
  for (std::size_t i = 0; i < count && isActive(); ++i) {
    Piece& piece = _pieces[i];
    if (!atEnd && position < piece.start) continue;
    if (piece.tween) {
      if (!piece.tween->isActive()) continue;
      if (!piece.tween->targetAlive()) {
        piece.tween->Kill(false);
        continue;
      }
      piece.tween->Goto(atEnd ? std::numeric_limits<float>::max() : position - piece.start);
    } else if (piece.callback) {
      auto callback = std::move(piece.callback);
      piece.callback = nullptr;
      callback();
    }
  }
}

std::shared_ptr<Sequence> MakeSequence(Scene& scene) {
  return scene.Service<Tweens>().Play(std::make_shared<Sequence>());
}

}  // namespace engine
