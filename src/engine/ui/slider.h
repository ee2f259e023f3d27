#pragma once
#include "engine/ui/graphic.h"

namespace engine {

/// A value between a minimum and a maximum, drawn as a progress bar filling from the left.
class Slider : public ComponentOf<Slider, Graphic> {
 public:
  Slider() { raycastTarget = false; }

  Color fillColor{0.3f, 0.8f, 0.35f, 1};  ///< the filled part; `color` is the background

  float minValue() const { return _min; }
  float maxValue() const { return _max; }
  float value() const { return _value; }
  void SetMinValue(float v) {
    _min = v;
    SetValue(_value);
  }
  void SetMaxValue(float v) {
    _max = v;
    SetValue(_value);
  }
  /// Stores `v` kept between the minimum and the maximum.
  void SetValue(float v);
  /// Where the value sits between the minimum (0) and the maximum (1); 0 when they are equal.
  float normalizedValue() const;

  void Draw(const UiDrawContext& context) override;

 private:
  float _min = 0, _max = 1, _value = 0;
};

}  // namespace engine
