#pragma once
#include <memory>

namespace engine {

/// Shared by an object and every Ref to it; expires when the object is freed.
struct LifeToken {};

/// Base of everything that lives in a scene: it can tell its references when it is gone.
class Object {
 public:
  Object() : _life(std::make_shared<LifeToken>()) {}
  Object(const Object&) : _life(std::make_shared<LifeToken>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  std::weak_ptr<LifeToken> Life() const { return _life; }

 private:
  std::shared_ptr<LifeToken> _life;
};

/// A reference to a scene object or component that reads as null once its target is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}           // NOLINT
  Ref(T* target) : _ptr(target) {  // NOLINT: refs are made from plain pointers everywhere
    if (target) _life = static_cast<const Object*>(target)->Life();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const { return _ptr && !_life.expired() ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  /// The stored pointer even if its target is gone; used only to compare identities.
  T* Raw() const { return _ptr; }

 private:
  T* _ptr = nullptr;
  std::weak_ptr<LifeToken> _life;
};

}  // namespace engine
