#pragma once
#include <utility>
#include <vector>

namespace engine {

/// An item's place in a list that holds it, kept by the item so leaving the list needs no search.
/// A copy of the item starts outside every list.
struct ListSlot {
  int index = -1;
  ListSlot() = default;
  ListSlot(const ListSlot&) {}
  ListSlot& operator=(const ListSlot&) { return *this; }
  bool listed() const { return index >= 0; }
};

/// A list of pointers without order: removal moves the last item into the gap, so it costs O(1).
template <class T>
class SwapList {
 public:
  /// Adds the item unless its slot says it is in already.
  void Add(T* item, ListSlot& slot) {
    if (slot.listed()) return;
    slot.index = static_cast<int>(items_.size());
    items_.push_back(item);
    slots_.push_back(&slot);
  }
  void Remove(ListSlot& slot) {
    if (!slot.listed()) return;
    auto i = static_cast<std::size_t>(slot.index);
    items_[i] = items_.back();
    slots_[i] = slots_.back();
    slots_[i]->index = static_cast<int>(i);
    items_.pop_back();
    slots_.pop_back();
    slot.index = -1;
  }
  /// Empties the list, handing over what it held.
  std::vector<T*> TakeAll() {
    for (auto* slot : slots_) slot->index = -1;
    slots_.clear();
    return std::exchange(items_, {});
  }
  const std::vector<T*>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<T*> items_;
  std::vector<ListSlot*> slots_;
};

}  // namespace engine
