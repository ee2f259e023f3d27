#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// Writes one file from a background thread, always the newest contents handed to it, so that the
/// caller's thread never waits for the disk. A failed write is logged once and tried again every
/// retry interval until a write succeeds or newer contents arrive; the file on disk is never damaged
/// (WriteFileAtomically).
class FileWriter {
 public:
  FileWriter(std::string path, std::string backupPath);
  ~FileWriter();  ///< writes what is pending, then stops
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  /// Hands over the newest contents; an older pending one is dropped unwritten.
  void Submit(std::vector<std::uint8_t> contents);
  /// Returns once everything handed over so far has been written (or has failed). Safe from any thread.
  void Flush();
  /// Whether the latest finished write failed.
  bool lastWriteFailed() const;
  /// Why the latest finished write failed, empty when it succeeded.
  std::string lastWriteError() const;
  /// How long a failed write waits before it is tried again (2 s unless set).
  void SetRetryInterval(std::chrono::milliseconds interval);

 private:
  void Run();
#ifdef __EMSCRIPTEN__
  // The browser build writes between frames: one write of what is pending, or of a failed write's contents.
  void WriteNext();
#endif

  const std::string _path;
  const std::string _backupPath;
  mutable std::mutex _lock;
  std::condition_variable _wake;
  std::condition_variable _done;
  std::optional<std::vector<std::uint8_t>> _pending;
  std::optional<std::vector<std::uint8_t>> _retry;  ///< the contents of a failed write, tried again
  std::chrono::milliseconds _retryInterval{2000};
  std::string _error;
  std::uint64_t _submitted = 0;
  std::uint64_t _finished = 0;
  bool _failed = false;
  bool _unsynced = false;  ///< the latest write replaced the file but could not sync its folder (writer's own)
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace engine
