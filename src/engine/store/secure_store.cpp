#include "engine/store/secure_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#ifdef __EMSCRIPTEN__
#include "engine/host/web/between_frames.h"
#endif

namespace engine {
namespace {

// The text is 20 characters long, so it fits the buffer. Two files set aside under one name in the
// same second are told apart by MoveFileAside's counter.
std::string TimeSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, ".bad-%Y%m%d-%H%M%S", &local);
  return text;
}

std::string FolderName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

struct SecureStore::Attempt {
  bool exists = false;
  /// The file is there but could not be read for what stands at its name, not for what it holds
  /// (permissions, a folder or a FIFO in its place, an I/O error).
  bool unreadable = false;
  std::optional<StoreCodec::Decoded> decoded;
  StoreCodec::Failure failure = StoreCodec::Failure::Damaged;
  std::string error;
  /// Sound but not ours to read: another key or a newer format.
  bool foreign() const { return exists && !decoded && failure != StoreCodec::Failure::Damaged; }
  bool damaged() const { return exists && !unreadable && !decoded && failure == StoreCodec::Failure::Damaged; }
};

SecureStore::SecureStore(std::string path, std::string_view password, std::string_view salt, Access access)
    : _path(std::move(path)), _key(StoreKey::Derive(password, salt)), _access(access) {
  if (_path.empty()) {
    _refusal = "there is no data folder to keep the save in";
    return;
  }
  if (_access == Access::Exclusive) {
    FileLock::Result result;
    std::string error;
    _lock = FileLock::TryAcquire(_path + ".lock", result, error);
    if (result == FileLock::Result::Busy) {
      _refusal =
          "another game is running on the data folder " + FolderName(_path) + "; only one game at a time may use it";
      return;
    }
    // Without the lock a second game could start on the folder and write over this one's progress.
    if (result == FileLock::Result::Unavailable) {
      _refusal = "cannot lock the data folder " + FolderName(_path) + " (" + error +
                 "); one game at a time may use it, so none plays without the lock";
      return;
    }
    // Only the lock's holder may tidy up: another writer's temporary could still be in use.
    RemoveStaleTemporaries(_path);
  }

  auto refuse = [&](const Attempt& attempt, const std::string& file) {
    _refusal = "cannot open the save " + file + ": " + attempt.error + "; every file is left as it is";
  };
  Attempt main = Read(_path);
  if (main.decoded) {
    _contents = std::move(*main.decoded);
    _source = Source::File;
  } else if (main.unreadable) {
    refuse(main, _path);
  } else {
    Attempt backup = Read(backupPath());
    // A backup that opens proves the key right: then the newest file is damaged, whatever it looks like.
    if (main.foreign() && main.failure == StoreCodec::Failure::Newer) {
      refuse(main, _path);
    } else if (backup.unreadable) {
      refuse(backup, backupPath());
    } else if (backup.decoded) {
      if (main.exists) SetAside(_path, main.error);
      _contents = std::move(*backup.decoded);
      _source = Source::Backup;
      Log::Warning("[Store] Loaded the backup " + backupPath());
    } else if (main.foreign()) {
      refuse(main, _path);
    } else if (backup.foreign()) {
      refuse(backup, backupPath());
    } else {
      if (main.damaged()) SetAside(_path, main.error);
      if (backup.damaged()) SetAside(backupPath(), backup.error);
    }
  }
  if (refused()) {
    _lock.reset();
    return;
  }
  if (_access != Access::ReadOnly) _writer = std::make_unique<FileWriter>(_path, backupPath());
}

// The writer's last write must end while the folder is still locked; _lock is released only after
// this body.
SecureStore::~SecureStore() { _writer.reset(); }

SecureStore::Attempt SecureStore::Read(const std::string& file) {
  Attempt attempt;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return attempt;
    // Something is there that cannot even be looked at (a folder it may not search, a loop of links).
    attempt.exists = attempt.unreadable = true;
    attempt.error = std::string("it cannot be looked at (") + std::strerror(errno) + ")";
    return attempt;
  }
  attempt.exists = true;
  std::vector<std::uint8_t> bytes;
  bool tooLarge = false;
  if (!ReadWholeFile(file, bytes, attempt.error, StoreCodec::MAX_FILE_BYTES, &tooLarge)) {
    // Its size is what the file holds; anything else is what stands at its name.
    attempt.unreadable = !tooLarge;
    return attempt;
  }
  attempt.decoded = StoreCodec::Decode(_key, bytes, attempt.error, &attempt.failure);
  return attempt;
}

void SecureStore::SetAside(const std::string& file, std::string_view reason) {
  if (_access == Access::ReadOnly) {
    Log::Error("[Store] " + file + " is unusable (" + std::string(reason) + "); left in place");
    return;
  }
  std::string aside = MoveFileAside(file, TimeSuffix());
  Log::Error("[Store] " + file + " is unusable (" + std::string(reason) + "); " +
             (aside.empty() ? std::string("it could not be moved aside") : "kept aside as " + aside));
}

bool SecureStore::RejectLoadedFile(std::string_view reason) {
  if (refused()) return false;
  _contents = {};
  if (_source == Source::File) {
    Attempt backup = Read(backupPath());
    // A backup that cannot be read now leaves both files for the player to put right.
    if (backup.unreadable) {
      _refusal = "the save record in " + _path + " is unusable (" + std::string(reason) + ") and its backup " +
                 backupPath() + " cannot be opened: " + backup.error + "; every file is left as it is";
      _source = Source::Nothing;
      _writer.reset();
      _lock.reset();
      return false;
    }
    SetAside(_path, reason);
    _source = Source::Nothing;
    if (backup.decoded) {
      _contents = std::move(*backup.decoded);
      _source = Source::Backup;
      Log::Warning("[Store] Loaded the backup " + backupPath());
      return true;
    }
    if (backup.damaged()) SetAside(backupPath(), backup.error);
    return false;
  }
  if (_source == Source::Backup) SetAside(backupPath(), reason);
  _source = Source::Nothing;
  return false;
}

bool SecureStore::HasKey(std::string_view key) const { return _contents.values.find(key) != _contents.values.end(); }

std::string SecureStore::GetString(std::string_view key) const {
  auto it = _contents.values.find(key);
  return it == _contents.values.end() ? std::string() : it->second;
}

void SecureStore::SetString(std::string_view key, std::string_view value) {
  std::string name(key);
  // Only this entry is sealed; the others keep their earlier bytes, and Submit joins them all into
  // one file.
  _contents.sealed[name] = StoreCodec::Seal(_key, name, value);
  _contents.values[name] = std::string(value);
  Submit();
}

void SecureStore::DeleteKey(std::string_view key) {
  auto it = _contents.values.find(key);
  if (it == _contents.values.end()) return;
  _contents.values.erase(it);
  // The result of find needs no check, as both maps hold the same names.
  _contents.sealed.erase(_contents.sealed.find(key));
  Submit();
}

void SecureStore::Submit() {
  // A read-only store has no writer, so its changes last only as long as the object.
  if (!_writer) return;
  std::vector<StoreCodec::SealedEntry> entries;
  entries.reserve(_contents.sealed.size());
  for (const auto& [name, sealed] : _contents.sealed) entries.push_back(sealed);
  _writer->Submit(StoreCodec::Assemble(_key, entries));
}

void SecureStore::Flush() {
  if (_writer) _writer->Flush();
}

void SecureStore::StartWriting() {
#ifdef __EMSCRIPTEN__
  Flush();
#endif
}

bool SecureStore::CopyingToStorage() const {
#ifdef __EMSCRIPTEN__
  return web::CopyingSaves();
#else
  return false;
#endif
}

}  // namespace engine
