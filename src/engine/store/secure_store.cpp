#include "engine/store/secure_store.h"

#include <ctime>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"

#ifdef __EMSCRIPTEN__
#include "engine/host/web/between_frames.h"
#endif

namespace engine {
namespace {

std::string TimeSuffix() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, ".bad-%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

struct SecureStore::Attempt {
  bool exists = false;
  std::optional<StoreCodec::Decoded> decoded;
  StoreCodec::Failure failure = StoreCodec::Failure::Damaged;
  std::string error;
  /// Sound but not ours to read: another key or a newer format.
  bool foreign() const { return exists && !decoded && failure != StoreCodec::Failure::Damaged; }
  bool damaged() const { return exists && !decoded && failure == StoreCodec::Failure::Damaged; }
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
      auto slash = _path.find_last_of('/');
      _refusal = "another game is running on the data folder " +
                 (slash == std::string::npos ? std::string(".") : _path.substr(0, slash)) +
                 "; only one game at a time may use it";
      return;
    }
    // A folder that cannot hold the lock cannot hold a save either; the writer says so.
    if (result == FileLock::Result::Unavailable) Log::Warning("[Store] Playing without the folder's lock (" + error + ")");
    // Only the lock's holder may tidy up: another writer's temporary could still be in use.
    if (_lock) RemoveStaleTemporaries(_path);
  }

  Attempt main = Read(_path);
  if (main.decoded) {
    _contents = std::move(*main.decoded);
    _source = Source::File;
  } else {
    Attempt backup = Read(backupPath());
    auto refuse = [&](const Attempt& attempt, const std::string& file) {
      _refusal = "cannot open the save " + file + ": " + attempt.error + "; every file is left as it is";
    };
    // A backup that opens proves the key right: then the newest file is damaged, whatever it looks like.
    if (main.foreign() && main.failure == StoreCodec::Failure::Newer) {
      refuse(main, _path);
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

SecureStore::~SecureStore() { _writer.reset(); }

SecureStore::Attempt SecureStore::Read(const std::string& file) {
  Attempt attempt;
  attempt.exists = FileExists(file);
  if (!attempt.exists) return attempt;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(file, bytes, attempt.error)) return attempt;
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
    SetAside(_path, reason);
    _source = Source::Nothing;
    Attempt backup = Read(backupPath());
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
  _contents.sealed[name] = StoreCodec::Seal(_key, name, value);
  _contents.values[name] = std::string(value);
  Submit();
}

void SecureStore::DeleteKey(std::string_view key) {
  auto it = _contents.values.find(key);
  if (it == _contents.values.end()) return;
  _contents.values.erase(it);
  _contents.sealed.erase(_contents.sealed.find(key));
  Submit();
}

void SecureStore::Submit() {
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
