#pragma once
#include <memory>

namespace engine {

/// Shared by an object and every Ref to it; expires when the object is freed.
struct LifeToken {};

/// Base of everything that lives in a scene: it can tell its references when it is gone.
class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) : life_(std::make_shared<LifeToken>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  std::weak_ptr<LifeToken> Life() const { return life_; }

 private:
  std::shared_ptr<LifeToken> life_;
};

/// A reference to a scene object or component that reads as null once its target is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* target) : ptr_(target) {  // NOLINT: refs are made from plain pointers everywhere
    if (target) life_ = static_cast<const Object*>(target)->Life();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  /// The stored pointer even if its target is gone; used only to compare identities.
  T* Raw() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<LifeToken> life_;
};

}  // namespace engine
