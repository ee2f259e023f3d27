#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class SpriteRenderer;

/// Frames shown one after another at `framesPerSecond`, from the start again when looping,
/// else held on the last.
struct SpriteAnimation {
  std::vector<SpritePtr> frames;
  float framesPerSecond = 12;
  bool loop = true;
};

/// One animation and the boolean parameters that choose it.
struct AnimatorState {
  std::string name;
  SpriteAnimation animation;
  /// Every (parameter id, value) must hold for the state to be chosen.
  std::vector<std::pair<int, bool>> conditions;
};

/// Chooses a sprite animation from boolean parameters and plays it on the SpriteRenderer of its
/// object, on scaled time. Each frame the first state whose conditions all hold is shown (the
/// first state when none does); a change of state starts its animation from its first frame.
class Animator : public ComponentOf<Animator> {
 public:
  /// The id of a parameter name, the same every run.
  static int StringToHash(const std::string& name);

  void AddState(AnimatorState state) {
    _states.push_back(std::move(state));
    _chooseAgain = true;
  }
  void SetBool(int id, bool value) {
    _bools[id] = value;
    _chooseAgain = true;
  }
  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  /// The name of the state shown, empty with no states.
  const std::string& currentState() const;
  /// Chooses the state and shows its frame now (also done every frame).
  void Apply();

  void Update() override { Apply(); }

 private:
  std::vector<AnimatorState> _states;
  std::unordered_map<int, bool> _bools;
  Ref<SpriteRenderer> _renderer;
  int _current = -1;
  double _startedAt = 0;
  // The state is chosen again only once a parameter or the states have changed.
  bool _chooseAgain = true;
};

}  // namespace engine
