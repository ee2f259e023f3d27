#pragma once
#include <stdexcept>
#include <string>

namespace game {

/// Authored content that is wrong: names the file and the field.
class ContentError : public std::runtime_error {
 public:
  ContentError(const std::string& file, const std::string& field, const std::string& problem)
      : std::runtime_error(file + ": " + field + ": " + problem) {}
  /// One already put as "file: field: problem".
  explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game
