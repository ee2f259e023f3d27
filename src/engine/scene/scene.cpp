#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/required_references.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

namespace detail {
RoutineClock& CurrentRoutineClock() {
  static RoutineClock clock;
  return clock;
}
}  // namespace detail

Scene::Scene() { g_current = this; }

Scene::~Scene() {
  for (auto& r : routines_) r.handle.destroy();
  routines_.clear();
  // Destroy hooks run while the whole scene still exists, as at application quit.
  for (auto* c : components_)
    if (c && c->awoken_ && !c->destroyed_) {
      c->destroyed_ = true;
      Call(*c, [](Component& x) { x.OnDestroy(); });
    }
  components_.clear();
  objects_.clear();
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

template <class Hook>
void Scene::Call(Component& c, Hook hook) {
  // A failing hook is logged and the frame goes on with the next component.
  try {
    hook(c);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  } catch (...) {
    Log::Error("Unknown error in a component hook");
  }
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = objects_.back().get();
  roots_.push_back(object);
  if (parent) object->SetParent(parent, false);
  return object;
}

void Scene::OnComponentAttached(Component& c) {
  c.sceneIndex_ = components_.size();
  components_.push_back(&c);
  if (batchDepth_ > 0)
    pendingWake_.push_back(&c);
  else if (c.gameObject_->activeInHierarchy())
    Wake(c);
}

void Scene::Wake(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  c.awoken_ = true;
  Call(c, [](Component& x) { x.Awake(); });
  UpdateLive(c);
  if (c.enabled_ && c.gameObject_->activeInHierarchy() && !c.destroyed_ && !c.onEnableCalled_) {
    c.onEnableCalled_ = true;
    Call(c, [](Component& x) { x.OnEnable(); });
  }
}

void Scene::UpdateLive(Component& c) {
  bool live = c.awoken_ && !c.destroyed_ && c.enabled_ && c.gameObject_ && c.gameObject_->activeInHierarchy();
  for (int k = 0; k < Component::kHookCount; ++k) {
    if (!(c.hooks_ & (1 << k))) continue;
    int& index = c.liveIndex_[k];
    if (live && index < 0) {
      index = static_cast<int>(live_[k].size());
      live_[k].push_back(&c);
    } else if (!live && index >= 0) {
      live_[k][static_cast<std::size_t>(index)] = nullptr;
      index = -1;
      liveDirty_ = true;
    }
  }
  if (live && !c.started_ && !c.pendingStart_) {
    c.pendingStart_ = true;
    pendingStart_.push_back(&c);
  }
}

void Scene::EndBatch() {
  if (--batchDepth_ > 0) return;
  auto pending = std::move(pendingWake_);
  pendingWake_.clear();
  for (auto* c : pending)
    if (c->gameObject_->activeInHierarchy()) Wake(*c);
}

void Scene::SetComponentLive(Component& c, bool live) {
  UpdateLive(c);
  if (live) {
    if (!c.awoken_) {
      if (batchDepth_ == 0) Wake(c);
      return;
    }
    if (c.enabled_ && !c.onEnableCalled_) {
      c.onEnableCalled_ = true;
      Call(c, [](Component& x) { x.OnEnable(); });
    }
  } else if (c.onEnableCalled_) {
    c.onEnableCalled_ = false;
    Call(c, [](Component& x) { x.OnDisable(); });
  }
}

void Scene::OnActiveChanged(GameObject& object, bool wasActive) {
  bool now = object.activeInHierarchy();
  if (now == wasActive) return;
  // Visit the subtree whose activity changed; children with their own flag off stay as they were.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o != &object && !o->activeSelf()) continue;
    for (auto& c : o->components_)
      if (!c->destroyed_) SetComponentLive(*c, now);
    for (auto* child : o->children_) stack.push_back(child);
  }
  // Routines stop with their object, as they would in a deactivated game object.
  if (!now)
    for (auto& r : routines_)
      if (r.handle && !r.ownerLife.expired() && !r.owner->gameObject().activeInHierarchy()) {
        r.handle.destroy();
        r.handle = {};
      }
}

GameObject* Scene::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<Component*>& copies) {
  GameObject* copy = CreateObject(original.name, nullptr);
  if (parent) copy->SetParent(parent, false);
  copy->layer = original.layer;
  copy->transform().SetLocalPosition(original.transform().localPosition());
  copy->transform().SetLocalRotation(original.transform().localRotation());
  copy->transform().SetLocalScale(original.transform().localScale());
  copy->activeSelf_ = original.activeSelf_;
  copy->RefreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
  map.Add(&original, copy);
  for (auto& c : original.components_) {
    if (c->destroyed_) continue;
    auto clone = c->CloneComponent();
    Component* raw = clone.get();
    map.Add(c.get(), raw);
    copy->Attach(std::move(clone));
    raw->enabled_ = c->enabled_;
    copies.push_back(raw);
  }
  for (auto* child : original.children_)
    if (!child->markedForDestroy_) CloneTree(*child, copy, map, copies);
  return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  Batch batch(*this);
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* root = CloneTree(original, parent, map, copies);
  for (auto* c : copies) Call(*c, [&map](Component& x) { x.RemapReferences(map); });
  return root;
}

void Scene::MarkTree(GameObject* object) {
  if (object->markedForDestroy_) return;
  object->markedForDestroy_ = true;
  for (auto* child : object->children_) MarkTree(child);
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->markedForDestroy_) return;
  MarkTree(object);
  pendingDestroy_.push_back(object);
}

void Scene::Destroy(Component* component) {
  // Queued once: the end of the frame frees it, and a second entry would point at freed memory.
  if (!component || component->destroyed_ || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  pendingComponentDestroy_.push_back(component);
}

void Scene::ReleaseTree(GameObject* object) {
  for (auto* child : object->children_) ReleaseTree(child);
  for (auto& c : object->components_) {
    if (c->destroyed_) continue;
    if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      Call(*c, [](Component& x) { x.OnDisable(); });
    }
    c->destroyed_ = true;
    UpdateLive(*c);
    if (c->awoken_) Call(*c, [](Component& x) { x.OnDestroy(); });
  }
}

void Scene::RemoveObjectNow(GameObject* object) {
  if (object->removed_) return;
  object->markedForDestroy_ = true;
  // Objects a hook removes meanwhile are freed with this one.
  ++removalDepth_;
  ReleaseTree(object);
  --removalDepth_;
  if (!object->removed_) TakeOut(object);
  if (removalDepth_ == 0) FreeRemoved();
}

void Scene::TakeOut(GameObject* object) {
  std::size_t first = removed_.size();
  removed_.push_back(object);
  for (std::size_t i = first; i < removed_.size(); ++i) {
    GameObject* o = removed_[i];
    o->removed_ = true;
    for (auto& c : o->components_) components_[c->sceneIndex_] = nullptr;
    for (auto* child : o->children_)
      if (!child->removed_) removed_.push_back(child);
  }
  // Unlinked from its parent when the pass ends; a parent going too takes its list along.
  if (GameObject* parent = object->parent_) {
    if (!parent->childrenToUnlink_) {
      parent->childrenToUnlink_ = true;
      parentsToUnlink_.push_back(parent);
    }
  } else {
    rootsToUnlink_ = true;
  }
  if (!pendingWake_.empty())
    std::erase_if(pendingWake_, [&](Component* c) { return c->gameObject_->markedForDestroy_; });
  componentsDirty_ = true;
}

void Scene::FreeRemoved() {
  if (removed_.empty() || removalDepth_ > 0) return;
  auto gone = [](const GameObject* o) { return o->removed_; };
  if (rootsToUnlink_) std::erase_if(roots_, gone);
  rootsToUnlink_ = false;
  for (auto* parent : parentsToUnlink_) {
    parent->childrenToUnlink_ = false;
    if (!parent->removed_) std::erase_if(parent->children_, gone);
  }
  parentsToUnlink_.clear();
  // Nothing waiting may point into what is freed here.
  std::erase_if(pendingDestroy_, gone);
  std::erase_if(pendingComponentDestroy_, [](const Component* c) { return c->gameObject_->removed_; });
  CompactComponents();
  removed_.clear();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->removed_; });
}

void Scene::CompactComponents() {
  if (!componentsDirty_) return;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  componentsDirty_ = false;
}

void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  std::erase(pendingDestroy_, object);
  RemoveObjectNow(object);
}

void Scene::FlushDestroyed() {
  while (!pendingComponentDestroy_.empty()) {
    auto list = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto* c : list) {
      if (c->destroyed_) continue;
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        Call(*c, [](Component& x) { x.OnDisable(); });
      }
      c->destroyed_ = true;
      UpdateLive(*c);
      if (c->awoken_) Call(*c, [](Component& x) { x.OnDestroy(); });
      components_[c->sceneIndex_] = nullptr;
      if (!pendingWake_.empty()) std::erase(pendingWake_, c);
      auto& list2 = c->gameObject_->components_;
      std::erase_if(list2, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      componentsDirty_ = true;
    }
  }
  while (!pendingDestroy_.empty()) {
    auto list = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    // A child of an object already removed in this pass is gone with its parent (RemoveObjectNow
    // skips it): removed objects stay allocated until the pass ends.
    ++removalDepth_;
    for (auto* o : list) RemoveObjectNow(o);
    --removalDepth_;
    FreeRemoved();
  }
  CompactComponents();
  if (liveDirty_) {
    for (int k = 0; k < Component::kHookCount; ++k) {
      std::erase(live_[k], nullptr);
      for (std::size_t i = 0; i < live_[k].size(); ++i) live_[k][i]->liveIndex_[k] = static_cast<int>(i);
    }
    liveDirty_ = false;
  }
  for (auto& r : routines_)
    if (r.handle && r.ownerLife.expired()) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  object->keptAcrossLoads_ = true;
}

void Scene::LoadScene(std::function<void(Scene&)> build) {
  if (inFrame_) {
    pendingLoad_ = std::move(build);
    return;
  }
  std::vector<GameObject*> doomed;
  for (auto* root : roots_)
    if (!root->keptAcrossLoads_) doomed.push_back(root);
  ++removalDepth_;
  for (auto* o : doomed) RemoveObjectNow(o);
  --removalDepth_;
  FreeRemoved();
  CompactComponents();
  {
    Batch batch(*this);
    if (build) build(*this);
  }
  SceneLoaded.Invoke();
}

std::string Scene::PathOf(const GameObject& object) {
  std::string path = object.name;
  for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

std::vector<std::string> Scene::CheckRequiredReferences() const {
  std::vector<std::string> messages;
  for (const Component* c : components_) {
    if (!c || c->destroyed_ || c->gameObject_->markedForDestroy_) continue;
    RequiredReferences required;
    try {
      c->DeclareRequiredReferences(required);
    } catch (const std::exception& e) {
      Log::Error(e.what());
      continue;
    }
    for (const auto& field : required.missing())
      messages.push_back("Required reference not set: " + PathOf(*c->gameObject_) + " (" +
                         ShortTypeName(typeid(*c)) + ")." + field);
  }
  for (const auto& message : messages) Log::Error(message);
  return messages;
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : objects_)
    if (o->name == name && o->activeInHierarchy() && !o->markedForDestroy_) return o.get();
  return nullptr;
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  auto& clock = detail::CurrentRoutineClock();
  clock = {time.time, time.unscaledTime, time.frameCount};
  // The routine runs at once up to its first wait.
  handle.resume();
  if (handle.promise().error) {
    try {
      std::rethrow_exception(handle.promise().error);
    } catch (const std::exception& e) {
      Log::Error(e.what());
    } catch (...) {
      Log::Error("Unknown error in a routine");
    }
    handle.destroy();
    return {};
  }
  if (handle.done()) {
    handle.destroy();
    return {};
  }
  unsigned long id = ++nextRoutineId_;
  routines_.push_back({handle, &owner, owner.Life(), id});
  return RoutineHandle(id);
}

void Scene::StopRoutine(unsigned long id) {
  for (auto& r : routines_)
    if (r.id == id && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

void Scene::StopRoutinesOf(const Component& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner && r.handle && !r.ownerLife.expired()) {
      r.handle.destroy();
      r.handle = {};
    }
}

bool Scene::StepRoutine(Routine::Handle handle) {
  auto& p = handle.promise();
  if (p.child) {
    if (!StepRoutine(p.child)) return false;
    auto error = p.child.promise().error;
    p.child.destroy();
    p.child = {};
    if (error) std::rethrow_exception(error);
  } else {
    switch (p.wait) {
      case Routine::Wait::None: break;
      case Routine::Wait::NextFrame:
        if (time.frameCount <= p.frame) return false;
        break;
      case Routine::Wait::ScaledUntil:
        if (time.time < p.until) return false;
        break;
      case Routine::Wait::RealUntil:
        if (time.unscaledTime < p.until) return false;
        break;
    }
  }
  p.wait = Routine::Wait::None;
  handle.resume();
  if (p.error) std::rethrow_exception(p.error);
  return handle.done();
}

void Scene::RunRoutines() {
  auto& clock = detail::CurrentRoutineClock();
  clock = {time.time, time.unscaledTime, time.frameCount};
  // Routines started while this runs are appended; indexes stay valid.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Routine::Handle handle = routines_[i].handle;
    if (!handle) continue;
    if (routines_[i].ownerLife.expired()) {
      handle.destroy();
      routines_[i].handle = {};
      continue;
    }
    bool finished = false;
    try {
      finished = StepRoutine(handle);
    } catch (const std::exception& e) {
      Log::Error(e.what());
      finished = true;
    } catch (...) {
      Log::Error("Unknown error in a routine");
      finished = true;
    }
    // The routine may have been stopped while it ran.
    if (finished && routines_[i].handle == handle) {
      handle.destroy();
      routines_[i].handle = {};
    }
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

void Scene::RunStarts() {
  // Components that become live while this runs start in the next frame.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& ref : pending) {
    Component* c = ref.Get();
    if (!c) continue;
    c->pendingStart_ = false;
    if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      Call(*c, [](Component& x) { x.Start(); });
    }
  }
}

void Scene::Frame(float unscaledDeltaTime) {
  g_current = this;
  inFrame_ = true;
  time.unscaledDeltaTime = unscaledDeltaTime;
  time.deltaTime = time.paused ? 0.0f : std::min(unscaledDeltaTime, time.maximumDeltaTime) * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += unscaledDeltaTime;
  ++time.frameCount;

  RunStarts();
  try {
    pointerHandlers_.Invoke();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  // Components added during a phase join from the next phase on.
  std::size_t n = live_[0].size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = live_[0][i]; c && c->started_) Call(*c, [](Component& x) { x.Update(); });
  n = live_[1].size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = live_[1][i]; c && c->started_) Call(*c, [](Component& x) { x.LateUpdate(); });

  physicsAccumulator_ += time.deltaTime;
  const float step = time.fixedDeltaTime;
  int steps = 0;
  // A little slack keeps float drift from skipping a step at exactly one step per frame.
  while (physicsAccumulator_ >= step * 0.999f && steps < 8) {
    n = live_[2].size();
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = live_[2][i]; c && c->started_) Call(*c, [](Component& x) { x.FixedUpdate(); });
    if (physicsStep) {
      try {
        physicsStep(step);
      } catch (const std::exception& e) {
        Log::Error(e.what());
      }
    }
    physicsAccumulator_ -= step;
    ++steps;
  }
  if (steps == 8) physicsAccumulator_ = 0;
  physicsAccumulator_ = std::max(physicsAccumulator_, 0.0f);
  time.fixedStepFraction = step > 0 ? std::clamp(physicsAccumulator_ / step, 0.0f, 1.0f) : 0.0f;
  // Followers of what is drawn see this frame's poses, even in a frame without a step.
  n = live_[3].size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = live_[3][i]; c && c->started_) Call(*c, [](Component& x) { x.PostPhysicsUpdate(); });

  RunRoutines();
  try {
    tickers_.Invoke();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }

  FlushDestroyed();
  inFrame_ = false;
  input.EndFrame();
  if (pendingLoad_) {
    auto build = std::move(pendingLoad_);
    pendingLoad_ = nullptr;
    LoadScene(std::move(build));
  }
}

void Scene::SetApplicationPaused(bool paused) {
  applicationPaused_ = paused;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awoken_ && !c->destroyed_)
      Call(*c, [paused](Component& x) { x.OnApplicationPause(paused); });
  ApplicationPaused.Invoke(paused);
}

}  // namespace engine
