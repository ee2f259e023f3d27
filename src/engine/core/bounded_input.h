#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Checks and reads for text the game did not write itself (a stored or imported save record, content
/// files, input scripts): sizes and nesting are bounded before anything is parsed, so a crafted file is
/// refused like any malformed one instead of exhausting the stack or the memory.
struct BoundedInput {
  /// Deepest nesting of objects and arrays accepted; the game's own files need five.
  static constexpr int MAX_JSON_DEPTH = 32;
  /// Largest content file (levels, segments, offers, sheet descriptions).
  static constexpr std::size_t MAX_CONTENT_BYTES = std::size_t(4) << 20;

  /// Why `text` may not be handed to a JSON parser ("is larger than 4 MiB", "nests deeper than 32
  /// levels"), or the empty string when it may. One pass over the text, brackets inside strings not counted.
  static std::string JsonProblem(std::string_view text, std::size_t maxBytes, int maxDepth = MAX_JSON_DEPTH);

  /// The whole file when it is a regular file of at most `maxBytes`; otherwise nothing, with `error`
  /// set. A FIFO, a device (/dev/zero) or a socket is refused without waiting on it, and no more than
  /// `maxBytes` + 1 bytes are read, so a huge file is refused quickly.
  static std::optional<std::string> ReadFile(const std::string& path, std::size_t maxBytes, std::string& error);

  /// "1 MiB", "512 KiB", "300 bytes".
  static std::string SizeText(std::size_t bytes);
};

}  // namespace engine
