#pragma once
#include <optional>
#include <string>

namespace engine {

/// The folder that authored content is read from (assets/ of the source tree unless set).
const std::string& AssetsRoot();
void SetAssetsRoot(std::string root);

/// Reads a whole asset file through SDL's file streams (so the same call reads from an Android
/// package later). `relativePath` uses '/' and must stay inside the assets folder.
std::optional<std::string> ReadAsset(const std::string& relativePath, std::string* error = nullptr);

}  // namespace engine
