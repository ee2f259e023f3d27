#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {

/// Tweens and callbacks placed on one timeline. The sequence maps its own (eased) time onto each
/// piece, so time left over by a finished step carries into the next and long frames stretch nothing.
/// Pieces read their start values when the timeline first reaches them.
class Sequence : public Tween {
 public:
  /// A sequence runs its own timeline linearly unless an ease is set; its pieces keep their own eases.
  Sequence() : Tween(0) { SetEase(Ease::Linear); }

  /// Places `tween` at the current end of the timeline.
  Sequence& Append(TweenPtr tween);
  /// Places `tween` at the start of the piece placed last, to run alongside it.
  Sequence& Join(TweenPtr tween);
  /// Places `tween` at `time` seconds from the start of the sequence.
  Sequence& Insert(float time, TweenPtr tween);
  /// Adds an empty wait at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  /// Runs `callback` when the timeline reaches its current end.
  Sequence& AppendCallback(std::function<void()> callback);
  /// Runs `callback` when the timeline reaches `time`.
  Sequence& InsertCallback(float time, std::function<void()> callback);

 protected:
  void Apply(float t) override;

 private:
  struct Piece {
    float start;
    TweenPtr tween;                  // null for a callback
    std::function<void()> callback;  // runs once
  };
  Sequence& Place(float start, TweenPtr tween);
  std::vector<Piece> _pieces;
  float _lastStart = 0;
};

/// Starts an empty sequence in `scene`; fill it in the same frame.
std::shared_ptr<Sequence> MakeSequence(Scene& scene);

}  // namespace engine
