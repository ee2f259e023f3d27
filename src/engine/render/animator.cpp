/*
 * Turns boolean parameters into the sprite to show. Apply settles the state first, only if a
 * choice is pending, then derives the frame from the time since that state began. No frame counter
 * is kept, so slow frames cause no drift.
 */
#include "engine/render/animator.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {

int Animator::StringToHash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return static_cast<int>(h);
}

// A parameter never set reads as false, so a condition asking for false holds.
bool Animator::GetBool(int id) const {
  auto it = _bools.find(id);
  return it != _bools.end() && it->second;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return _current >= 0 ? _states[_current].name : none;
}

void Animator::Apply() {
  if (_states.empty()) return;
  int chosen = _current;
  if (_chooseAgain) {
    _chooseAgain = false;
    chosen = 0;
    for (std::size_t i = 0; i < _states.size(); ++i) {
      bool holds = true;
      // A state without conditions holds at once and hides those after it.
      for (auto [id, value] : _states[i].conditions) holds = holds && GetBool(id) == value;
      if (holds) {
        chosen = static_cast<int>(i);
        break;
      }
    }
  }
  double now = scene().time.time;
  if (chosen != _current) {
    _current = chosen;
    _startedAt = now;
  }
  const SpriteAnimation& a = _states[_current].animation;
  if (a.frames.empty()) return;
  auto frame = static_cast<long>(std::floor((now - _startedAt) * a.framesPerSecond));
  long count = static_cast<long>(a.frames.size());
  // With 4 frames, index 6 gives 2 when looping, else 3.
  frame = a.loop ? frame % count : std::min(frame, count - 1);
  const SpritePtr& shown = a.frames[std::max(0L, frame)];
  if (auto* renderer = gameObject().GetComponent(_renderer); renderer && renderer->sprite != shown)
    renderer->sprite = shown;
}

}  // namespace engine
