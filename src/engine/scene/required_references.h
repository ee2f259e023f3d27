#pragma once
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// The references a component cannot work without, as it declares them; the scene checks them once built.
class RequiredReferences {
 public:
  template <class T>
  void Add(const char* field, const Ref<T>& ref) {
    if (!ref) _missing.emplace_back(field);
  }
  template <class T>
  void Add(const char* field, const T* pointer) {
    if (!pointer) _missing.emplace_back(field);
  }
  /// A list of references must hold at least one, and every one of them must be set.
  template <class T>
  void Add(const char* field, const std::vector<Ref<T>>& list) {
    if (list.empty()) _missing.push_back(std::string(field) + " (empty)");
    AddEach(field, list);
  }

  /// A list that may be empty, but whose entries must all be set.
  template <class T>
  void AddEach(const char* field, const std::vector<Ref<T>>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!list[i]) _missing.push_back(std::string(field) + "[" + std::to_string(i) + "]");
  }

  /// The fields that are not set, as "_field" or "_list[2]".
  const std::vector<std::string>& missing() const { return _missing; }

 private:
  std::vector<std::string> _missing;
};

}  // namespace engine
