#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace engine {

/// The folder that authored content is read from (assets/ of the source tree unless set).
const std::string& AssetsRoot();
void SetAssetsRoot(std::string root);

/// Largest asset file read at all (pictures included); JSON content asks for less.
constexpr std::size_t MAX_ASSET_BYTES = std::size_t(64) << 20;

/// Reads a whole file of authored content at `path`: a regular file only (a pipe, a device or a folder
/// is refused at once, without waiting on it) of at most `maxBytes`, read through SDL's file streams.
/// Nothing, with `error` set to one line naming the file, when it cannot be.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes, std::string& error);

/// Reads a whole asset file through SDL's file streams (so the same call reads from an Android
/// package later). `relativePath` uses '/' and must stay inside the assets folder. A file larger than
/// `maxBytes` is refused without being read whole.
std::optional<std::string> ReadAsset(const std::string& relativePath, std::string* error = nullptr,
                                     std::size_t maxBytes = MAX_ASSET_BYTES);

}  // namespace engine
