/*
 * Recycles interface elements: a template asks its pool for an instance, the pool reuses a
 * returned one or copies the template, and ReturnToPool hands it back, on request or when a scene
 * has loaded. The _inPool flag and the availableObjects list must change together, since the flag
 * alone tells AddObject whether an instance is already listed.
 */
#include "game/level/object_pool_ui.h"

#include <typeinfo>

#include "game/core/constants.h"

namespace game {

void PooledObjectUI::Awake() {
  _sceneLoaded = scene().SceneLoaded.Subscribe([this] { ReturnToPool(); });
}

PooledObjectUI* PooledObjectUI::TakeInstance() {
  ObjectPoolUI* pool = poolInstanceForTemplate.Get();
  if (!pool) {
    pool = ObjectPoolUI::GetPool(*this);
    poolInstanceForTemplate = pool;
  }
  return pool->GetObject();
}

void PooledObjectUI::ReturnToPool() {
  if (ObjectPoolUI* pool = Pool.Get())
    pool->AddObject(this);
  else
    scene().Destroy(&gameObject());
}

void ObjectPoolUI::Awake() {
  _canvas = gameObject().GetComponent<engine::Canvas>();
  if (!_canvas) _canvas = gameObject().AddComponent<engine::Canvas>();
  _canvas->sortingOrder = SORTING_ORDER;
  auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
  if (!scaler) scaler = gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {Constants::FULL_HD_RESOLUTION.x, Constants::FULL_HD_RESOLUTION.y};
  scaler->matchWidthOrHeight = 0;
}

ObjectPoolUI* ObjectPoolUI::GetPool(PooledObjectUI& templateObject) {
  engine::Scene& scene = templateObject.scene();
  engine::GameObject* holder = scene.CreateObject(templateObject.gameObject().name + " Pool");
  scene.DontDestroyOnLoad(holder);
  auto* pool = holder->AddComponent<ObjectPoolUI>();
  pool->templateObject = &templateObject;
  return pool;
}

PooledObjectUI* ObjectPoolUI::GetObject() {
  PooledObjectUI* instance = nullptr;
  if (!availableObjects.empty()) {
    // The list works as a stack: after A and then B come back, B is handed out first.
    instance = availableObjects.back();
    availableObjects.pop_back();
    instance->_inPool = false;
  }
  if (!instance) {
    PooledObjectUI* original = templateObject.Get();
    if (!original) throw std::logic_error("The pool's template is gone");
    engine::GameObject* copy = scene().Instantiate(original->gameObject(), &gameObject());
    // The copy may carry several pooled components, so only one of exactly the template's own type
    // is taken; a derived type does not match.
    for (auto* candidate : copy->GetComponents<PooledObjectUI>())
      if (typeid(*candidate) == typeid(*original)) instance = candidate;
    if (!instance) throw std::logic_error("The pool's template has no pooled component");
    // Without this link ReturnToPool would destroy the copy instead of keeping it.
    instance->Pool = this;
    ++_created;
  }
  instance->ResetObject();
  return instance;
}

void ObjectPoolUI::AddObject(PooledObjectUI* object) {
  object->gameObject().SetActive(false);
  // A second entry for the same instance would let GetObject hand it to two users at once.
  if (object->_inPool) return;
  object->_inPool = true;
  availableObjects.push_back(object);
}

}  // namespace game
