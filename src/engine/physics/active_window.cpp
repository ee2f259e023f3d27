#include "engine/physics/active_window.h"

#include <algorithm>

namespace engine {

void ActiveWindow::Add(GameObject* object, float length) {
  float x = object->transform().position().x;
  float end = x + std::max(length, 0.0f);
  // Out of order (rare): keep the row sorted and start the window again.
  if (!_items.empty() && x < _items.back().x) {
    auto at = std::upper_bound(_items.begin(), _items.end(), x, [](float v, const Item& i) { return v < i.x; });
    _items.insert(at, {object, x, end});
    for (auto& item : _items) Set(item, false);
    _first = _end = 0;
    return;
  }
  _items.push_back({object, x, end});
  object->SetActive(false);
}

void ActiveWindow::Set(Item& item, bool active) {
  if (auto* o = item.object.Get()) o->SetActive(active);
}

void ActiveWindow::Update(float x) {
  float lo = x - _behind, hi = x + _ahead;
  // A jump past the whole window: switch it off and start where the new one begins.
  if (_first < _end && (_items[_end - 1].end < lo || _items[_first].x > hi)) {
    for (std::size_t i = _first; i < _end; ++i) Set(_items[i], false);
    _first = _end;
  }
  if (_first == _end) {
    // Empty window: jump to where it starts (the spans do not overlap, so their ends are in order too).
    _first = _end = static_cast<std::size_t>(
        std::lower_bound(_items.begin(), _items.end(), lo, [](const Item& i, float v) { return i.end < v; }) -
        _items.begin());
  }
  while (_end < _items.size() && _items[_end].x <= hi) Set(_items[_end++], true);
  while (_first < _end && _items[_first].end < lo) Set(_items[_first++], false);
  while (_first > 0 && _items[_first - 1].end >= lo && _items[_first - 1].x <= hi) Set(_items[--_first], true);
  while (_end > _first && _items[_end - 1].x > hi) Set(_items[--_end], false);
}

}  // namespace engine
