/*
 * Turns a tap into a shop toggle on the derived panel's tab, and runs the icon pulse that derived
 * panels ask for. The pulsing flag goes up before the sequence is built and comes down in its last
 * callback, so requests in between are dropped, not queued.
 */
#include "game/ui/panel_with_icon_animation.h"

#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "game/ui/shop_screen.h"

namespace game {

void PanelWithIconAnimation::OnPointerClick() {
  if (auto* shop = ShopScreen::Instance()) shop->SwitchShopScreenState(ShopViewType());
}

void PanelWithIconAnimation::PlayPulseIconAnimation() {
  if (_isPulsing) return;
  engine::Image* icon = Icon();
  // Without an icon there is nothing to pulse, and nothing must stay marked as pulsing.
  if (!icon) return;
  _isPulsing = true;
  engine::GameObject& object = icon->gameObject();
  const float t = _pulsingAnimationTime;
  auto sequence = engine::MakeSequence(scene());
  // The shares 0.4, 0.3, 0.2 and 0.1 add up to 1, so the pulse lasts t seconds in all.
  sequence->Append(engine::ScaleTo(object, 1.1f, 0.4f * t))
      .Append(engine::ScaleTo(object, 0.9f, 0.3f * t))
      .Append(engine::ScaleTo(object, 1.05f, 0.2f * t))
      .Append(engine::ScaleTo(object, 1.0f, 0.1f * t))
      .AppendCallback([this] { _isPulsing = false; });
  sequence->SetTarget(this);
}

}  // namespace game
