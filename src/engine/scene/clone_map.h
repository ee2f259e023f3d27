#pragma once
#include <unordered_map>

#include "engine/scene/object.h"

namespace engine {

/// While a template is copied: maps each original object and component to its copy, so that
/// references that point inside the copied tree can be pointed into the copy.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

  /// The copy of `original` when it was inside the copied tree, else `original` itself.
  template <class T>
  T* Mapped(T* original) const {
    if (!original) return nullptr;
    auto it = map_.find(static_cast<const Object*>(original));
    return it == map_.end() ? original : dynamic_cast<T*>(it->second);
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
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
