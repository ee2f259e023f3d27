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

/// Reads a whole asset file through SDL's file streams (so the same call reads from an Android
/// package later). `relativePath` uses '/' and must stay inside the assets folder. A file larger than
/// `maxBytes` is refused without being read whole.
std::optional<std::string> ReadAsset(const std::string& relativePath, std::string* error = nullptr,
                                     std::size_t maxBytes = MAX_ASSET_BYTES);

}  // namespace engine
