#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

class ObjectPool;

/// Base of every pooled scene object: handed out by its template's pool and handed back, never destroyed in play.
class PooledObject : public engine::Component {
 public:
  /// The pool that made this instance; empty for a template or an object placed in the scene.
  engine::Ref<ObjectPool> Pool;
  /// On a template: the pool that serves it, made on first use.
  engine::Ref<ObjectPool> poolInstanceForTemplate;

  /// Returns to the pool whenever a scene finishes loading; overrides call the base first.
  void Awake() override;
  /// Runs each time the instance is handed out: makes it active.
  virtual void ResetObject() { gameObject().SetActive(true); }

  /// A ready instance of this template, from its pool (made on first use).
  template <class T>
  T* GetPooledInstance() {
    PooledObject* instance = TakeInstance();
    auto* typed = dynamic_cast<T*>(instance);
    if (!typed) throw std::bad_cast();
    return typed;
  }

  /// Hands the instance back to its pool, or destroys it when no pool made it.
  void ReturnToPool();

  /// Whether the instance is listed as available in its pool.
  bool inPool() const { return _inPool; }

 private:
  friend class ObjectPool;
  PooledObject* TakeInstance();
  bool _inPool = false;
  engine::Subscription _sceneLoaded;
};

/// Copies one template on demand and keeps the returned copies, last returned first out.
class ObjectPool : public engine::ComponentOf<ObjectPool> {
 public:
  engine::Ref<PooledObject> templateObject;
  std::vector<PooledObject*> availableObjects;

  /// Makes a pool for a template on an object named after it with " Pool", kept across scene loads.
  static ObjectPool* GetPool(PooledObject& templateObject);
  /// Hands out one instance, active.
  PooledObject* GetObject();
  /// Takes an instance back, inactive; an instance already listed stays listed once.
  void AddObject(PooledObject* object);

  /// Every instance this pool has made, for tests and benchmarks.
  std::size_t createdCount() const { return _created; }

 private:
  std::size_t _created = 0;
};

}  // namespace game
