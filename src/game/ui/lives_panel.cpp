/*
 * Keeps one label showing either of two things: the life count, written when the profile reports a
 * change, or the regeneration time, polled each frame while no life is left.
 */
#include "game/ui/lives_panel.h"

#include <cmath>
#include <string>

#include "engine/scene/clone_map.h"
#include "game/core/numeric_extensions.h"
#include "game/ui/profile_link.h"

namespace game {

void LivesPanel::Start() {
  RefreshLivesText(ProfileLink::Lives());
  _livesChanged = ProfileLink::SubscribeLivesChanged([this](int lives) { RefreshLivesText(lives); });
}

void LivesPanel::Update() {
  if (!HasAnyLife()) WriteTimer();
}

void LivesPanel::OnDestroy() { _livesChanged.Reset(); }

void LivesPanel::RefreshLivesText(int lives) {
  _currentLives = lives;
  PlayPulseIconAnimation();
  if (lives <= 0)
    WriteTimer();
  else if (_livesText)
    _livesText->text = std::to_string(lives);
}

void LivesPanel::WriteTimer() {
  if (!_livesText) return;
  // Clamped because converting a negative double to unsigned is undefined. The cast drops the
  // fraction, so 59.9 shows as 59 seconds.
  double seconds = std::max(0.0, ProfileLink::TimeToRegenerateLife());
  _livesText->text = NumericExtensions::ConvertToTimeStringAuto(static_cast<unsigned int>(seconds));
}

void LivesPanel::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_livesText);
  map.Remap(_heartIcon);
}

}  // namespace game
