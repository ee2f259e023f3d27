/*
 * Reuses scene objects through one pool per template, made when TakeInstance is first called on
 * it. The pool hands out a returned instance if it has one and otherwise clones the template.
 * ReturnToPool goes by the Pool reference, which is set on clones made here; an object without one
 * is destroyed instead.
 */
#include "game/level/object_pool.h"

#include <typeinfo>

namespace game {

void PooledObject::Awake() {
  _sceneLoaded = scene().SceneLoaded.Subscribe([this] { ReturnToPool(); });
}

PooledObject* PooledObject::TakeInstance() {
  ObjectPool* pool = poolInstanceForTemplate.Get();
  if (!pool) {
    pool = ObjectPool::GetPool(*this);
    poolInstanceForTemplate = pool;
  }
  return pool->GetObject();
}

void PooledObject::ReturnToPool() {
  if (ObjectPool* pool = Pool.Get())
    pool->AddObject(this);
  else
    scene().Destroy(&gameObject());
}

// Makes a new pool at each call; it is the reference kept by TakeInstance that holds a template to
// one. The holder survives scene loads, and so do the instances parented to it.
ObjectPool* ObjectPool::GetPool(PooledObject& templateObject) {
  engine::Scene& scene = templateObject.scene();
  engine::GameObject* holder = scene.CreateObject(templateObject.gameObject().name + " Pool");
  scene.DontDestroyOnLoad(holder);
  auto* pool = holder->AddComponent<ObjectPool>();
  pool->templateObject = &templateObject;
  return pool;
}

PooledObject* ObjectPool::GetObject() {
  PooledObject* instance = nullptr;
  // Instances destroyed from outside (a scene fault) are skipped rather than handed out.
  while (!availableObjects.empty() && !instance) {
    PooledObject* last = availableObjects.back();
    availableObjects.pop_back();
    last->_inPool = false;
    instance = last;
  }
  if (!instance) {
    PooledObject* original = templateObject.Get();
    if (!original) throw std::logic_error("The pool's template is gone");
    engine::GameObject* copy = scene().Instantiate(original->gameObject(), &gameObject());
    // The copy of the template's own component, even when the object carries several pooled ones.
    for (auto* candidate : copy->GetComponents<PooledObject>())
      if (typeid(*candidate) == typeid(*original)) instance = candidate;
    if (!instance) throw std::logic_error("The pool's template has no pooled component");
    // Without this link ReturnToPool would destroy the clone instead of keeping it.
    instance->Pool = this;
    ++_created;
  }
  // Runs for new clones and reused instances alike, so state left from earlier use is cleared in
  // one place.
  instance->ResetObject();
  return instance;
}

void ObjectPool::AddObject(PooledObject* object) {
  object->gameObject().SetActive(false);
  // A second return ends here; listed twice, the object would be handed to two takers at once.
  if (object->_inPool) return;
  object->_inPool = true;
  availableObjects.push_back(object);
}

}  // namespace game
