#pragma once
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/singleton_registry.h"

namespace game {

/// A scene component of which the scene holds exactly one, reached anywhere through Instance().
/// Derived types that override Awake or OnDestroy call the base within theirs.
template <class T>
class Singleton : public engine::ComponentOf<T> {
 public:
  /// The one object of type T: found in the scene, or made when there is none.
  /// Null, with a warning, once the instance has been destroyed at shutdown.
  static T* Instance() {
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + engine::TypeName<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    // Read every frame by many callers: a living instance is handed out without the lock, which
    // only guards the lookup and the creation.
    if (T* living = _instance.Get()) return living;
    std::lock_guard lock(Lock());
    Register();
    if (!_instance) {
      engine::Scene* scene = engine::Scene::Current();
      if (!scene) return nullptr;
      auto found = scene->FindObjectsOfType<T>(true);
      _instance = found.empty() ? nullptr : found.front();
      if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
            "scene might fix it.");
        return _instance.Get();
      }
      if (found.empty()) {
        engine::GameObject* object = scene->CreateObject("(singleton) " + engine::TypeName<T>());
        _instance = object->AddComponent<T>();
      } else {
        engine::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject().name);
      }
    }
    return _instance.Get();
  }

  /// True when an instance exists, without making one or logging.
  static bool Exists() { return !applicationIsQuitting && static_cast<bool>(_instance); }

  /// Clears the quitting flag and makes sure an instance exists.
  static void Initialize() {
    applicationIsQuitting = false;
    Instance();
  }

  /// Destroys the instance's object now and forgets it.
  static void ResetInstance() {
    if (T* instance = _instance.Get()) instance->scene().DestroyImmediate(&instance->gameObject());
    _instance = nullptr;
    applicationIsQuitting = false;
  }

  /// Registers as the instance, or destroys this object when another one already is.
  void Awake() override {
    applicationIsQuitting = false;
    if (Instance() != static_cast<T*>(this)) {
      this->scene().Destroy(&this->gameObject());
      return;
    }
    this->scene().DontDestroyOnLoad(&this->gameObject());
  }

  void OnDestroy() override {
    if (_instance.Raw() == static_cast<T*>(this)) applicationIsQuitting = true;
  }

 protected:
  /// Whether this object is the one instance; duplicates skip their own set-up.
  bool IsInstance() const { return _instance.Raw() == static_cast<const T*>(this); }

 private:
  /// Puts this type in the registry the first time an instance is looked up.
  static void Register() {
    static const bool registered = (SingletonRegistry::Add(&ResetForRegistry), true);
    (void)registered;
  }
  static bool ResetForRegistry() {
    const bool living = static_cast<bool>(_instance);
    ResetInstance();
    return living;
  }
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
  }
  static inline engine::Ref<T> _instance;
  static inline bool applicationIsQuitting = false;
};

}  // namespace game
