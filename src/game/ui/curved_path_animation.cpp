/*
 * Builds a flight as one sequence: a curved move over the whole time, with three turns laid over
 * it that swing the object one way, then the other, then back to zero. Both ends are read when
 * Animate is called, so a destination that moves later is not followed.
 */
#include "game/ui/curved_path_animation.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "game/level/randomizer.h"

namespace game {

engine::Vector2 CurvedPathAnimation::ControlPoint(engine::Vector2 start, engine::Vector2 end, float width) {
  engine::Vector2 middle = start + (end - start) / 2;
  // The offset is perpendicular to the line. From (0, 0) to (100, 0) with width 0.2, k is -0.1 and
  // the point is (50, -10).
  float k = -0.5f * width;
  return {middle.x - k * (end.y - start.y), middle.y + k * (end.x - start.x)};
}

std::shared_ptr<engine::Sequence> CurvedPathAnimation::Animate(engine::RectTransform& animationTarget,
                                                               const engine::RectTransform& animationDestination,
                                                               float animationTime, std::function<void()> callback,
                                                               float curveWidthFactor, engine::Ease animationEase) {
  // Reseeded per flight so every icon draws its own bend.
  Randomizer::InitRandomSeed();
  // The sign picks the side of the bend. With the default factor of 0.2 the control point lies at
  // most a tenth of the distance off the line.
  float width = engine::Random::Range(-1.0f, 1.0f) * curveWidthFactor;
  engine::Vector2 start = animationTarget.screenPosition();
  engine::Vector2 end = animationDestination.screenPosition();

  engine::GameObject& object = animationTarget.gameObject();
  auto sequence = engine::MakeSequence(object.scene());
  sequence->Append(engine::PathTo(animationTarget, {ControlPoint(start, end, width), end}, animationTime, 10));
  // The turns take 15, 70 and 15 percent of the time, so the last one ends together with the path.
  sequence->Insert(0, engine::RotateTo(object, FIRST_WOBBLE_TARGET.z, animationTime * 0.15f));
  sequence->Insert(animationTime * 0.15f, engine::RotateTo(object, SECOND_WOBBLE_TARGET.z, animationTime * 0.7f));
  sequence->Insert(animationTime * 0.85f, engine::RotateTo(object, 0, animationTime * 0.15f));
  sequence->SetEase(animationEase);
  sequence->SetTarget(&object);
  if (callback) sequence->OnComplete(std::move(callback));
  return sequence;
}

}  // namespace game
