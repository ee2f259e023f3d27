#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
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

/// Some assets may come after the game has started: the browser's page fetches what the first screen
/// does not draw once that screen is shown. Whether every asset is in (always, on the desktop).
bool AssetsComplete();
/// The host's word on it: false while some assets are still to come; true once they are in, which
/// runs what waited for them (WhenAssetsComplete).
void SetAssetsComplete(bool complete);
/// Runs `then` once every asset is in: now, when they are.
void WhenAssetsComplete(std::function<void()> then);
/// Whether the asset is not there yet but is still to come (never once every asset is in).
/// `relativePath` as for ReadAsset.
bool AssetPending(const std::string& relativePath);
/// AssetPending for what is to be drawn now, noted when it is (AssetsWaitedFor): a picture asked for
/// then is drawn once it is in, without a word in the log.
bool WaitingForAsset(const std::string& relativePath);
/// The assets drawing waited for since the last SetAssetsComplete(false).
const std::set<std::string>& AssetsWaitedFor();

}  // namespace engine
