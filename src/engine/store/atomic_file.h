#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {

/// Reads a whole regular file of at most `maxBytes`; false with `error` set when it cannot be read.
/// It is opened without blocking and checked to be a regular file, so a FIFO, a device or a folder at
/// the name (or behind a link there) is refused at once instead of waiting or reading for ever. A
/// larger file is not read: `tooLarge` (when given) is then set, as the file's size is what it holds.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max(), bool* tooLarge = nullptr);

/// "a folder", "a FIFO", "a device", "a socket", "a link" or "a regular file", for a stat mode.
std::string FileKind(unsigned mode);

/// Replaces `path` with `bytes` so that a crash at any moment leaves either the old or the new file:
/// a temporary file of a new unique name in the same folder ("<path>.tmp-…", created with O_EXCL and
/// O_NOFOLLOW, so nothing planted at a name is ever written through) is written and synced, the old file becomes
/// `backupPath` (when given and the old file exists), the temporary file is renamed over `path`, and the folder is
/// synced. New files get mode 0600. On failure `path` is untouched and `error` says why. A folder that cannot be synced
/// does not undo the replace: the result is true and `unsynced` (when given) says why.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, const std::string& backupPath,
                         std::string& error, std::string* unsynced = nullptr);

/// Deletes the temporaries a killed writer of `path` (or of its backup) left behind: plain files of this
/// user named "<path>.tmp…" or "<path>.bak.tmp…"; links and anything else are left alone. Call it only
/// while no other writer of `path` can be running. Returns how many it deleted.
int RemoveStaleTemporaries(const std::string& path);

/// Renames `path` to `path` + `suffix` (+ a counter if taken) and returns the new name, empty on failure.
std::string MoveFileAside(const std::string& path, const std::string& suffix);

bool FileExists(const std::string& path);

}  // namespace engine
