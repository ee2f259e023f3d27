#include "engine/physics/active_window.h"

#include <algorithm>

namespace engine {

void ActiveWindow::Add(GameObject* object, float length) {
  float x = object->transform().position().x;
  float end = x + std::max(length, 0.0f);
  // Out of order (rare): keep the row sorted and start the window again.
  if (!items_.empty() && x < items_.back().x) {
    auto at = std::upper_bound(items_.begin(), items_.end(), x, [](float v, const Item& i) { return v < i.x; });
    items_.insert(at, {object, x, end});
    for (auto& item : items_) Set(item, false);
    first_ = end_ = 0;
    return;
  }
  items_.push_back({object, x, end});
  object->SetActive(false);
}

void ActiveWindow::Set(Item& item, bool active) {
  if (auto* o = item.object.Get()) o->SetActive(active);
}

void ActiveWindow::Update(float x) {
  float lo = x - behind_, hi = x + ahead_;
  // A jump past the whole window: switch it off and start where the new one begins.
  if (first_ < end_ && (items_[end_ - 1].end < lo || items_[first_].x > hi)) {
    for (std::size_t i = first_; i < end_; ++i) Set(items_[i], false);
    first_ = end_;
  }
  if (first_ == end_) {
    // Empty window: jump to where it starts (the spans do not overlap, so their ends are in order too).
    first_ = end_ = static_cast<std::size_t>(
        std::lower_bound(items_.begin(), items_.end(), lo, [](const Item& i, float v) { return i.end < v; }) -
        items_.begin());
  }
  while (end_ < items_.size() && items_[end_].x <= hi) Set(items_[end_++], true);
  while (first_ < end_ && items_[first_].end < lo) Set(items_[first_++], false);
  while (first_ > 0 && items_[first_ - 1].end >= lo && items_[first_ - 1].x <= hi) Set(items_[--first_], true);
  while (end_ > first_ && items_[end_ - 1].x > hi) Set(items_[--end_], false);
}

}  // namespace engine
