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

bool Animator::GetBool(int id) const {
  auto it = bools_.find(id);
  return it != bools_.end() && it->second;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? states_[current_].name : none;
}

void Animator::Apply() {
  if (states_.empty()) return;
  int chosen = current_;
  if (chooseAgain_) {
    chooseAgain_ = false;
    chosen = 0;
    for (std::size_t i = 0; i < states_.size(); ++i) {
      bool holds = true;
      for (auto [id, value] : states_[i].conditions) holds = holds && GetBool(id) == value;
      if (holds) {
        chosen = static_cast<int>(i);
        break;
      }
    }
  }
  double now = scene().time.time;
  if (chosen != current_) {
    current_ = chosen;
    startedAt_ = now;
  }
  const SpriteAnimation& a = states_[current_].animation;
  if (a.frames.empty()) return;
  auto frame = static_cast<long>(std::floor((now - startedAt_) * a.framesPerSecond));
  long count = static_cast<long>(a.frames.size());
  frame = a.loop ? frame % count : std::min(frame, count - 1);
  const SpritePtr& shown = a.frames[std::max(0L, frame)];
  if (auto* renderer = gameObject().GetComponent(renderer_); renderer && renderer->sprite != shown)
    renderer->sprite = shown;
}

}  // namespace engine
