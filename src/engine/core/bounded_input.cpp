#include "engine/core/bounded_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

std::string BoundedInput::SizeText(std::size_t bytes) {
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
  // Opened without blocking, so a FIFO is refused below instead of holding the start until a writer
  // comes; a device or a socket is no file to read either.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat about {};
  if (::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode)) {
    ::close(fd);
    error = path + " is not a regular file";
    return std::nullopt;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  std::string data;
  char buffer[65536];
  bool failed = false;
  while (data.size() <= maxBytes) {
    std::size_t want = std::min(sizeof buffer, maxBytes + 1 - data.size());
    std::size_t n = std::fread(buffer, 1, want, file);
    data.append(buffer, n);
    if (n < want) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  if (failed) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  if (data.size() > maxBytes) {
    error = path + " is larger than " + SizeText(maxBytes);
    return std::nullopt;
  }
  return data;
}

}  // namespace engine
