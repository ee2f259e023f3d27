#include "engine/core/bounded_input.h"

#include "engine/core/assets.h"

namespace engine {

std::string BoundedInput::SizeText(std::size_t bytes) {
  // Only exact multiples get a larger unit, so nothing is rounded: 2048 gives "2 KiB" but 1536
  // gives "1536 bytes".
  if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string BoundedInput::JsonProblem(std::string_view text, std::size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes) return "is larger than " + SizeText(maxBytes);
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > maxDepth) return "nests deeper than " + std::to_string(maxDepth) + " levels";
        break;
      case ']':
      case '}':
        // Unbalanced closers are the parser's to refuse.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return {};
}

std::optional<std::string> BoundedInput::ReadFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  // A FIFO is refused there at once instead of holding the start until a writer comes.
  return ReadRegularFile(path, maxBytes, error);
}

}  // namespace engine
