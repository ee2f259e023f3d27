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
    slot.index = static_cast<int>(_items.size());
    _items.push_back(item);
    _slots.push_back(&slot);
  }
  void Remove(ListSlot& slot) {
    if (!slot.listed()) return;
    auto i = static_cast<std::size_t>(slot.index);
    _items[i] = _items.back();
    _slots[i] = _slots.back();
    _slots[i]->index = static_cast<int>(i);
    _items.pop_back();
    _slots.pop_back();
    slot.index = -1;
  }
  /// Empties the list, handing over what it held.
  std::vector<T*> TakeAll() {
    for (auto* slot : _slots) slot->index = -1;
    _slots.clear();
    return std::exchange(_items, {});
  }
  const std::vector<T*>& items() const { return _items; }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  std::size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }

 private:
  std::vector<T*> _items;
  std::vector<ListSlot*> _slots;
};

}  // namespace engine
