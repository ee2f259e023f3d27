#pragma once
#include <string>
#include <typeinfo>

namespace engine {

/// The readable name of a type without its namespaces, e.g. "GameManager".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
  return ShortTypeName(typeid(T));
}

}  // namespace engine
