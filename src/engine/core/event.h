#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Unsubscribes its callback when it goes out of scope; safe whichever of it and its event dies first.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : _unsubscribe(std::move(unsubscribe)) {}
  Subscription(Subscription&& other) noexcept : _unsubscribe(std::exchange(other._unsubscribe, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _unsubscribe = std::exchange(other._unsubscribe, nullptr);
    }
    return *this;
  }
  // A copy (of a component copied from a template) starts unsubscribed: the copy subscribes itself.
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription& other) {
    if (this != &other) Reset();
    return *this;
  }
  ~Subscription() { Reset(); }

  /// Unsubscribes now.
  void Reset() {
    if (_unsubscribe) std::exchange(_unsubscribe, nullptr)();
  }
  explicit operator bool() const { return static_cast<bool>(_unsubscribe); }

 private:
  std::function<void()> _unsubscribe;
};

/// A list of callbacks raised synchronously. Subscribing or unsubscribing while the event
/// is being raised affects only later raisings.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = unsigned long;

  Event() : _state(std::make_shared<State>()) {}
  // A copy (of a component copied from a template) starts with no subscribers.
  Event(const Event&) : _state(std::make_shared<State>()) {}
  Event& operator=(const Event&) { return *this; }

  /// Adds a callback and returns an id for Remove.
  Id Add(Callback callback) {
    Id id = ++_state->nextId;
    _state->Writable().push_back(Slot{id, std::move(callback)});
    return id;
  }

  /// Removes the callback with this id; unknown ids are ignored.
  void Remove(Id id) { _state->Remove(id); }

  /// Adds a callback that stays subscribed as long as the returned token lives.
  [[nodiscard]] Subscription Subscribe(Callback callback) {
    Id id = Add(std::move(callback));
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Clear() {
    _state->slots = std::make_shared<List>();
    _state->dead = 0;
  }
  std::size_t Count() const { return _state->slots->size() - _state->dead; }

  /// Calls every callback subscribed when the raising began, in subscription order.
  void Invoke(Args... args) const {
    // Holding the list is the snapshot: a change made while it is held goes to a copy.
    std::shared_ptr<const List> snapshot = _state->slots;
    for (const Slot& slot : *snapshot)
      if (slot.callback) slot.callback(args...);
  }

 private:
  struct Slot {
    Id id;
    Callback callback;  // empty once removed
  };
  using List = std::vector<Slot>;
  struct State {
    Id nextId = 0;
    std::shared_ptr<List> slots = std::make_shared<List>();
    std::size_t dead = 0;  // removed slots still in the list

    List& Writable() {
      if (slots.use_count() > 1) {
        auto copy = std::make_shared<List>();
        copy->reserve(slots->size() - dead + 1);
        for (const Slot& slot : *slots)
          if (slot.callback) copy->push_back(slot);
        slots = std::move(copy);
        dead = 0;
      }
      return *slots;
    }
    // Ids only grow along the list, so a removal is a search, not a scan: thousands of tokens
    // dropped together (a scene torn down) stay cheap.
    void Remove(Id id) {
      auto at = [&] {
        return std::lower_bound(slots->begin(), slots->end(), id, [](const Slot& s, Id v) { return s.id < v; });
      };
      if (auto it = at(); it == slots->end() || it->id != id || !it->callback) return;
      List& list = Writable();
      auto it = at();
      it->callback = nullptr;
      ++dead;
      if (dead > 16 && dead * 2 > list.size()) {
        std::erase_if(list, [](const Slot& s) { return !s.callback; });
        dead = 0;
      }
    }
  };
  std::shared_ptr<State> _state;
};

}  // namespace engine
