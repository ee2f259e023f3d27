#pragma once
#include <unordered_map>

#include "engine/scene/object.h"

namespace engine {

/// While a template is copied: maps each original object and component to its copy, so that
/// references that point inside the copied tree can be pointed into the copy.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { _map[original] = copy; }

  /// The copy of `original` when it was inside the copied tree, else `original` itself.
  template <class T>
  T* Mapped(T* original) const {
    if (!original) return nullptr;
    auto it = _map.find(static_cast<const Object*>(original));
    return it == _map.end() ? original : dynamic_cast<T*>(it->second);
  }
  template <class T>
  void Remap(Ref<T>& ref) const {
    ref = Ref<T>(Mapped(ref.Get()));
  }
  template <class T>
  void Remap(T*& ptr) const {
    ptr = Mapped(ptr);
  }

 private:
  std::unordered_map<const Object*, Object*> _map;
};

}  // namespace engine
