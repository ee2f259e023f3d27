#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

/// A small map that keeps the order in which keys were added (authored order is shown to players).
template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;
  OrderedMap() = default;
  OrderedMap(std::initializer_list<Entry> entries) {
    for (auto& [k, v] : entries) Set(k, v);
  }

  bool Contains(const K& key) const { return Find(key) != nullptr; }
  const V* Find(const K& key) const {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* Find(const K& key) {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  /// Adds the key at the end, or replaces its value where it stands.
  void Set(const K& key, V value) {
    if (V* v = Find(key))
      *v = std::move(value);
    else
      entries_.emplace_back(key, std::move(value));
  }
  /// The value of a key that must be present.
  V& At(const K& key) {
    if (V* v = Find(key)) return *v;
    throw std::out_of_range("key not found");
  }
  const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace game
