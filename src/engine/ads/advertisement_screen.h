#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"

namespace engine {

class Button;
class Label;
class Scene;

/// The demo ad network's advert: an "Advertisement" overlay over the whole screen, above every other
/// canvas, with a close button ("CloseAdButton") that takes presses only after a few real seconds.
class AdvertisementScreen : public ComponentOf<AdvertisementScreen> {
 public:
  /// Sorting order of its canvas: above the game's interface and popups.
  static constexpr int SORTING_ORDER = 1000;

  /// Real seconds from showing until the close button works.
  float closeDelaySeconds = 5;
  Ref<Button> closeButton;
  /// The close button's label: it counts the seconds down until the button works.
  Ref<Label> closeLabel;
  /// The close button's label for `secondsLeft` (0: it works).
  static std::string CloseText(int secondsLeft);

  /// Builds the hidden screen, kept across scene loads.
  static AdvertisementScreen* Create(Scene& scene, float closeDelaySeconds);
  /// The scene's screen, built with `closeDelaySeconds` when there is none.
  static AdvertisementScreen* FindOrCreate(Scene& scene, float closeDelaySeconds);

  /// Covers the game; `onClosed` runs when the player closes it. Showing while shown keeps it up,
  /// and one close then answers every show.
  void Show(std::function<void()> onClosed);
  bool isShown() const;

 private:
  void Close();
  Routine EnableCloseLater(float seconds);

  std::vector<std::function<void()>> _onClosed;
};

}  // namespace engine
