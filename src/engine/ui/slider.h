#pragma once
#include "engine/ui/graphic.h"

namespace engine {

/// A value between a minimum and a maximum, drawn as a progress bar filling from the left.
class Slider : public ComponentOf<Slider, Graphic> {
 public:
  Slider() { raycastTarget = false; }

  Color fillColor{0.3f, 0.8f, 0.35f, 1};  ///< the filled part; `color` is the background

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  float value() const { return value_; }
  void SetMinValue(float v) { min_ = v; SetValue(value_); }
  void SetMaxValue(float v) { max_ = v; SetValue(value_); }
  /// Stores `v` kept between the minimum and the maximum.
  void SetValue(float v);
  /// Where the value sits between the minimum (0) and the maximum (1); 0 when they are equal.
  float normalizedValue() const;

  void Draw(const UiDrawContext& context) override;

 private:
  float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
