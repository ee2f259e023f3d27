#pragma once
#include <memory>

#include "engine/scene/scene.h"

namespace engine {

/// Short rumbles in the player's hands: a phone's vibration in the browser, a haptic device or a game
/// controller's rumble on the desktop. Where there is none, a rumble is counted and nothing is felt.
/// The device is looked for at the first rumble, so a game that never rumbles never opens one.
class Haptics : public SceneService {
 public:
  explicit Haptics(Scene& scene);
  ~Haptics() override;

  /// A rumble of `strength` (0 to 1) lasting `seconds`.
  void Rumble(float strength, float seconds);
  /// How many rumbles were asked for, felt or not.
  int rumbles() const { return _rumbles; }
  /// True once a device that rumbles was found.
  bool hasDevice() const;

 private:
  struct Device;
  void Open();

  std::unique_ptr<Device> _device;
  bool _looked = false;
  int _rumbles = 0;
};

}  // namespace engine
