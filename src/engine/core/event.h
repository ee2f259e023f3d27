#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Unsubscribes its callback when it goes out of scope; safe whichever of it and its event dies first.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      unsubscribe_ = std::exchange(other.unsubscribe_, nullptr);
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
    if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
  }
  explicit operator bool() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

/// A list of callbacks raised synchronously. Subscribing or unsubscribing while the event
/// is being raised affects only later raisings.
template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Id = unsigned long;

  Event() : state_(std::make_shared<State>()) {}
  // A copy (of a component copied from a template) starts with no subscribers.
  Event(const Event&) : state_(std::make_shared<State>()) {}
  Event& operator=(const Event&) { return *this; }

  /// Adds a callback and returns an id for Remove.
  Id Add(Callback callback) {
    Id id = ++state_->nextId;
    state_->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(callback)}));
    return id;
  }

  /// Removes the callback with this id; unknown ids are ignored.
  void Remove(Id id) { State::RemoveFrom(*state_, id); }

  /// Adds a callback that stays subscribed as long as the returned token lives.
  [[nodiscard]] Subscription Subscribe(Callback callback) {
    Id id = Add(std::move(callback));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) State::RemoveFrom(*state, id);
    });
  }

  void Clear() { state_->slots.clear(); }
  std::size_t Count() const { return state_->slots.size(); }

  /// Calls every callback subscribed when the raising began, in subscription order.
  void Invoke(Args... args) const {
    if (state_->slots.empty()) return;
    auto snapshot = state_->slots;
    for (auto& slot : snapshot) slot->callback(args...);
  }

 private:
  struct Slot {
    Id id;
    Callback callback;
  };
  struct State {
    Id nextId = 0;
    std::vector<std::shared_ptr<Slot>> slots;
    static void RemoveFrom(State& state, Id id) {
      std::erase_if(state.slots, [id](const auto& slot) { return slot->id == id; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
