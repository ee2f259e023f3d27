#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace game {

/// A list of callbacks that each answer yes or no; raising it answers with the last one's answer.
/// Raised over a snapshot, like engine::Event.
class ValidationEvent {
 public:
  using Callback = std::function<bool()>;
  using Id = unsigned long;

  ValidationEvent() = default;
  /// A copy (of a template) starts with no subscribers: they belong to whoever subscribed.
  ValidationEvent(const ValidationEvent&) {}
  ValidationEvent& operator=(const ValidationEvent&) { return *this; }

  Id Add(Callback callback) {
    slots_.push_back(std::make_shared<Slot>(Slot{++nextId_, std::move(callback)}));
    return nextId_;
  }
  void Remove(Id id) {
    std::erase_if(slots_, [id](const auto& slot) { return slot->id == id; });
  }
  void Clear() { slots_.clear(); }
  bool HasSubscribers() const { return !slots_.empty(); }
  /// Runs every callback in order and returns the last answer; true when nobody answers.
  bool Invoke() const {
    auto snapshot = slots_;
    bool result = true;
    for (auto& slot : snapshot) result = slot->callback();
    return result;
  }

 private:
  struct Slot {
    Id id;
    Callback callback;
  };
  Id nextId_ = 0;
  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace game
