/*
 * Keeps at most one waiting buffer and one failed buffer, and passes them to WriteFileAtomically
 * one at a time. In the browser build Submit schedules WriteNext between frames; elsewhere it
 * wakes the thread in Run, which shares the buffers and results under the lock but writes without
 * it. Submissions are numbered, so Flush there can wait until the number it saw is finished.
 */
#include "engine/store/file_writer.h"

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#ifdef __EMSCRIPTEN__
#include "engine/host/web/between_frames.h"
#endif

namespace engine {

namespace {
// Once per spell: a read-only or full disk, or a folder that cannot be synced, would otherwise log
// every save and every retry.
void LogOutcome(bool ok, bool wasFailing, const std::string& error, const std::string& unsynced, bool& wasUnsynced) {
  if (!ok && !wasFailing)
    Log::Error("[Store] Save not written (" + error + "); the game goes on and tries again at the next save");
  if (ok && wasFailing) Log::Info("[Store] Saved again after the failed writes");
  // A failed write says nothing about the folder sync, so the earlier state stays and its warning
  // is not repeated.
  if (!ok) return;
  if (!unsynced.empty() && !wasUnsynced)
    Log::Warning("[Store] Saved, but " + unsynced + ", so a power cut soon after could still lose the save");
  wasUnsynced = !unsynced.empty();
}
}  // namespace

#ifdef __EMSCRIPTEN__
FileWriter::FileWriter(std::string path, std::string backupPath)
    : _path(std::move(path)), _backupPath(std::move(backupPath)) {}

FileWriter::~FileWriter() {
  web::CancelTasksOf(this);
  // At the stop, a failed write gets one last try.
  if (_pending || _retry) WriteNext();
}

void FileWriter::Submit(std::vector<std::uint8_t> contents) {
  _pending = std::move(contents);
  ++_submitted;
  web::CancelTasksOf(this);
  web::RunBetweenFrames(this, 0, [this] { WriteNext(); });
}

void FileWriter::Flush() {
  if (!_pending) return;
  web::CancelTasksOf(this);
  WriteNext();
}

void FileWriter::SetRetryInterval(std::chrono::milliseconds interval) { _retryInterval = interval; }

void FileWriter::WriteNext() {
  if (!_pending && !_retry) return;
  bool fresh = _pending.has_value();
  // Pending contents win over failed ones, and both slots are then cleared, so older contents
  // cannot overwrite newer ones later.
  std::vector<std::uint8_t> contents = fresh ? std::move(*_pending) : std::move(*_retry);
  _pending.reset();
  _retry.reset();
  std::string error, unsynced;
  bool ok = WriteFileAtomically(_path, contents, _backupPath, error, &unsynced);
  LogOutcome(ok, _failed, error, unsynced, _unsynced);
  _failed = !ok;
  _error = ok ? std::string() : error;
  if (fresh) _finished = _submitted;
  if (!ok) {
    _retry = std::move(contents);
    web::RunBetweenFrames(this, static_cast<float>(_retryInterval.count()) / 1000.0f, [this] { WriteNext(); });
  }
}
#else
// The thread is the last member declared, so everything Run uses is built before it starts.
FileWriter::FileWriter(std::string path, std::string backupPath)
    : _path(std::move(path)), _backupPath(std::move(backupPath)), _thread([this] { Run(); }) {}

FileWriter::~FileWriter() {
  {
    // Set under the lock, or the thread could test the flag, miss the wake and sleep on while join
    // waits.
    std::lock_guard guard(_lock);
    _stopping = true;
  }
  _wake.notify_all();
  _thread.join();
}

void FileWriter::Submit(std::vector<std::uint8_t> contents) {
  {
    std::lock_guard guard(_lock);
    _pending = std::move(contents);
    ++_submitted;
  }
  _wake.notify_all();
}

void FileWriter::Flush() {
  std::unique_lock guard(_lock);
  std::uint64_t target = _submitted;
  _done.wait(guard, [&] { return _finished >= target; });
}

#endif

bool FileWriter::lastWriteFailed() const {
  std::lock_guard guard(_lock);
  return _failed;
}

std::string FileWriter::lastWriteError() const {
  std::lock_guard guard(_lock);
  return _error;
}

#ifndef __EMSCRIPTEN__
void FileWriter::SetRetryInterval(std::chrono::milliseconds interval) {
  {
    std::lock_guard guard(_lock);
    _retryInterval = interval;
  }
  _wake.notify_all();
}

void FileWriter::Run() {
  std::unique_lock guard(_lock);
  for (;;) {
    if (_retry && !_stopping) {
      // A timeout also ends this wait, with nothing pending; the failed contents are then written
      // again.
      _wake.wait_for(guard, _retryInterval, [&] { return _pending || _stopping; });
    } else {
      _wake.wait(guard, [&] { return _pending || _stopping; });
    }
    // At the stop, a failed write gets one last try.
    if (!_pending && !_retry) return;
    bool fresh = _pending.has_value();
    std::vector<std::uint8_t> contents = fresh ? std::move(*_pending) : std::move(*_retry);
    _pending.reset();
    _retry.reset();
    // Taken before unlocking: if submission 4 arrives while 3 is being written, only 3 counts as
    // finished and a Flush waiting for 4 keeps waiting.
    std::uint64_t generation = _submitted;
    bool wasFailing = _failed;
    guard.unlock();
    std::string error, unsynced;
    bool ok = WriteFileAtomically(_path, contents, _backupPath, error, &unsynced);
    LogOutcome(ok, wasFailing, error, unsynced, _unsynced);
    guard.lock();
    _failed = !ok;
    _error = ok ? std::string() : error;
    // Contents submitted during the write replace the failed ones, which are then dropped.
    if (!ok && !_pending) _retry = std::move(contents);
    if (fresh) _finished = generation;
    _done.notify_all();
    // A fresh write that fails while stopping goes round once more as a retry; a failed retry ends
    // the thread.
    if (_stopping && !_pending && (ok || !fresh)) return;
  }
}

#endif

}  // namespace engine
