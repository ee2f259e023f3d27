#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace game {

class ObjectPoolUI;

/// Base of every pooled interface element: the twin of PooledObject for elements drawn on a canvas.
class PooledObjectUI : public engine::Component {
 public:
  /// The pool that made this instance; empty for a template or an element placed in the scene.
  engine::Ref<ObjectPoolUI> Pool;
  /// On a template: the pool that serves it, made on first use.
  engine::Ref<ObjectPoolUI> poolInstanceForTemplate;

  /// Returns to the pool whenever a scene finishes loading.
  void Awake() override;
  /// Runs each time the instance is handed out: makes it active.
  virtual void ResetObject() { gameObject().SetActive(true); }

  /// A ready instance of this template, from its pool (made on first use).
  template <class T>
  T* GetPooledInstance() {
    auto* typed = dynamic_cast<T*>(TakeInstance());
    if (!typed) throw std::bad_cast();
    return typed;
  }

  /// Hands the instance back to its pool, or destroys it when no pool made it.
  void ReturnToPool();

  /// Whether the instance is listed as available in its pool.
  bool inPool() const { return _inPool; }

 private:
  friend class ObjectPoolUI;
  PooledObjectUI* TakeInstance();
  bool _inPool = false;
  engine::Subscription _sceneLoaded;
};

/// Copies one interface template on demand, last returned first out, on an overlay canvas of its own
/// that draws just above the screens and below the popups.
class ObjectPoolUI : public engine::ComponentOf<ObjectPoolUI> {
 public:
  /// Just above the screens, below the popups.
  static constexpr int SORTING_ORDER = 99;

  engine::Ref<PooledObjectUI> templateObject;
  std::vector<PooledObjectUI*> availableObjects;
  /// The canvas the pool adds to its own object.
  engine::Ref<engine::Canvas> _canvas;

  /// Adds the canvas and its scaler (reference 1920x1080, following the screen width).
  void Awake() override;

  /// Makes a pool for a template on an object named after it with " Pool", kept across scene loads.
  static ObjectPoolUI* GetPool(PooledObjectUI& templateObject);
  /// Hands out one instance, active.
  PooledObjectUI* GetObject();
  /// Takes an instance back, inactive; an instance already listed stays listed once.
  void AddObject(PooledObjectUI* object);

  /// Every instance this pool has made, for tests.
  std::size_t createdCount() const { return _created; }

 private:
  std::size_t _created = 0;
};

}  // namespace game
