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
    for (auto& e : _entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* Find(const K& key) {
    for (auto& e : _entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  /// Adds the key at the end, or replaces its value where it stands.
  void Set(const K& key, V value) {
    if (V* v = Find(key))
      *v = std::move(value);
    else
      _entries.emplace_back(key, std::move(value));
  }
  /// The value of a key that must be present.
  V& At(const K& key) {
    if (V* v = Find(key)) return *v;
    throw std::out_of_range("key not found");
  }
  const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }
  void Clear() { _entries.clear(); }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  auto begin() { return _entries.begin(); }
  auto end() { return _entries.end(); }
  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace game
