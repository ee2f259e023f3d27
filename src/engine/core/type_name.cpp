/*
 * Makes a readable type name with the C++ ABI demangler, falling back to the raw name when that
 * fails.
 */
#include "engine/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop namespaces but keep template arguments readable.
  auto angle = name.find('<');
  // Searching back from the first '<' leaves qualified template arguments whole: "a::Box<b::C>"
  // becomes "Box<b::C>".
  auto colon = name.rfind("::", angle);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
