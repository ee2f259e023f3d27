#pragma once
#include <string>
#include <string_view>

namespace engine {

/// A store of named strings that outlives the process.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool HasKey(std::string_view key) const = 0;
  /// The stored string, empty when the key is missing.
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace engine
