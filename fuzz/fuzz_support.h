#pragma once
// Shared by the libFuzzer targets: quiet logging and a scratch folder of the process's own.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace fuzz_support {

/// The game logs every refusal; a fuzzer makes millions of them.
inline void SilenceLog() {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

/// An empty folder for this process, made once; the caller empties it between inputs.
inline const std::filesystem::path& ScratchFolder(const std::string& name) {
  static const std::filesystem::path folder = [&] {
    auto path = std::filesystem::temp_directory_path() / ("skyhook-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

}  // namespace fuzz_support
