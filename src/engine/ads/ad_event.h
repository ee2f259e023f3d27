#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

/// An advert's event: subscribed to on the main thread, raised on the ad network's own thread.
/// Raising calls the callbacks subscribed when it began, outside the lock, so a callback may
/// subscribe or unsubscribe without deadlock.
template <class... Args>
class AdEvent {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = unsigned long;

  AdEvent() = default;
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  /// Adds a callback; the id removes it.
  Id Add(Callback callback) {
    std::lock_guard lock(_mutex);
    Id id = ++_nextId;
    _slots.push_back({id, std::make_shared<Callback>(std::move(callback))});
    return id;
  }
  /// Removes the callback with this id; unknown ids are ignored.
  void Remove(Id id) {
    std::lock_guard lock(_mutex);
    std::erase_if(_slots, [id](const Slot& slot) { return slot.id == id; });
  }
  std::size_t Count() const {
    std::lock_guard lock(_mutex);
    return _slots.size();
  }
  void Invoke(Args... args) const {
    std::vector<std::shared_ptr<Callback>> snapshot;
    {
      std::lock_guard lock(_mutex);
      for (auto& slot : _slots) snapshot.push_back(slot.callback);
    }
    for (auto& callback : snapshot) (*callback)(args...);
  }

 private:
  struct Slot {
    Id id;
    std::shared_ptr<Callback> callback;
  };
  mutable std::mutex _mutex;
  std::vector<Slot> _slots;
  Id _nextId = 0;
};

}  // namespace engine
