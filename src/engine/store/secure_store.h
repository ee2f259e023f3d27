#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/file_writer.h"
#include "engine/store/folder_lock.h"
#include "engine/store/key_value_store.h"
#include "engine/store/store_codec.h"

namespace engine {

/// The encrypted preferences store: one file of sealed keys and values (StoreCodec), read when it opens
/// and rewritten whole on every change by a background writer, the previous file kept as "<file>.bak".
/// A damaged file is renamed aside with a ".bad-<time>" suffix and the backup is used. A file sealed
/// with another key or by a newer format is never touched: the store refuses to open instead. So it
/// does when a file cannot be read for what stands at its name rather than what it holds (no
/// permission, a folder, FIFO or device there, an I/O error), and when the folder's lock cannot be had.
class SecureStore : public KeyValueStore {
 public:
  /// Where the contents came from when the store opened.
  enum class Source { Nothing, File, Backup };

  /// How the store may use its folder.
  enum class Access {
    Unlocked,   ///< reads and writes without the folder's lock (tests and tools beside a game)
    Exclusive,  ///< holds the lock file "<file>.lock" while it lives; refused while another holds it or
                ///< when the lock cannot be taken at all
    ReadOnly,   ///< reads without the lock; never writes, never sets a file aside
  };

  /// Derives the key and reads `path` (or its backup). Never throws for a bad file. An empty `path`
  /// (no data folder) refuses.
  SecureStore(std::string path, std::string_view password, std::string_view salt, Access access = Access::Unlocked);
  ~SecureStore() override;  ///< writes what is pending

  bool HasKey(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  /// Seals the entry on the calling thread and hands the file to the writer.
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;

  /// Puts the file the contents were read from aside, as unusable (`reason` is logged), and falls back
  /// to the backup when that was not it already. True when the backup's contents are now loaded. A
  /// backup that cannot be read at all leaves both files in place and refuses the store instead.
  bool RejectLoadedFile(std::string_view reason);

  /// Why the store refused to open (another key, a newer format, a file it cannot read, the folder in
  /// use or not lockable, no folder), empty when it opened; RejectLoadedFile may refuse it later when
  /// the backup it falls back to cannot be read. A refused store holds nothing, writes nothing and
  /// leaves every file as it is.
  const std::string& refusal() const { return _refusal; }
  bool refused() const { return !_refusal.empty(); }

  /// Returns once every change so far is on disk (or failed to be written). Safe from any thread.
  void Flush();
  /// Starts writing the latest change now: the browser build otherwise writes between frames, after the
  /// frame that shows what the change did. (The desktop's writer thread starts at once anyway.)
  void StartWriting();
  /// Whether a written change is still on its way to the browser's storage (never on the desktop,
  /// where the file written is the storage).
  bool CopyingToStorage() const;
  /// Whether the latest write failed; the writer keeps trying. Safe from any thread.
  bool lastWriteFailed() const { return _writer && _writer->lastWriteFailed(); }
  /// Why the latest write failed, empty when it did not.
  std::string lastWriteError() const { return _writer ? _writer->lastWriteError() : std::string(); }
  /// How long a failed write waits before it is tried again.
  void SetRetryInterval(std::chrono::milliseconds interval) {
    if (_writer) _writer->SetRetryInterval(interval);
  }

  Source source() const { return _source; }
  const std::string& path() const { return _path; }
  std::string backupPath() const { return _path + ".bak"; }

 private:
  struct Attempt;
  Attempt Read(const std::string& file);
  void SetAside(const std::string& file, std::string_view reason);
  void Submit();

  std::string _path;
  StoreKey _key;
  Access _access;
  std::string _refusal;
  std::unique_ptr<FileLock> _lock;
  StoreCodec::Decoded _contents;
  Source _source = Source::Nothing;
  std::unique_ptr<FileWriter> _writer;
};

}  // namespace engine
