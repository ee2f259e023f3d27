#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Reads a whole file; false with `error` set when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

/// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new file:
/// a temporary file in the same folder is written and synced, the old file becomes `backupPath`
/// (when given and the old file exists), the temporary file is renamed over `path`, and the folder is synced.
/// New files get mode 0600. On failure `path` is untouched and `error` says why.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         const std::string& backupPath, std::string& error);

/// Renames `path` to `path` + `suffix` (+ a counter if taken) and returns the new name, empty on failure.
std::string MoveFileAside(const std::string& path, const std::string& suffix);

bool FileExists(const std::string& path);

}  // namespace engine
