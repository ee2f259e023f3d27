/*
 * Owns the scene's objects and takes their components through each frame: starts, pointer
 * handlers, updates, fixed physics steps, routines, tickers and then removal. Components enter
 * through OnComponentAttached, wake at once or when the outermost batch ends, and are kept by
 * UpdateLive in one list per hook that Frame walks by index. Removal has two stages: slots are
 * emptied and objects flagged while hooks may still run, and memory is freed once no removal pass
 * is open.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/required_references.h"

namespace engine {
namespace {
// Set on construction and again by each Frame, so with two scenes alive it names the one last
// built or stepped.
Scene* g_current = nullptr;
}

namespace detail {
// One clock serves every scene, so StartRoutine and RunRoutines copy their scene's times into it
// before they resume a routine.
RoutineClock& CurrentRoutineClock() {
  static RoutineClock clock;
  return clock;
}
}  // namespace detail

Scene::Scene() { g_current = this; }

Scene::~Scene() {
  for (auto& r : _routines) r.handle.destroy();
  _routines.clear();
  // Destroy hooks run while the whole scene still exists, as at application quit.
  for (auto* c : _components)
    if (c && c->_awoken && !c->_destroyed) {
      // Set before the hook, so that GetComponent passes over the component and Destroy ignores it
      // from here on.
      c->_destroyed = true;
      Call(*c, [](Component& x) { x.OnDestroy(); });
    }
  // The raw pointers go first, because freeing the objects frees the components they point to.
  _components.clear();
  _objects.clear();
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }

// Wake, RunStarts and the enabling code set their flags before calling, so a hook that throws
// counts as having run and is not repeated.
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
  _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = _objects.back().get();
  _roots.push_back(object);
  if (parent) object->SetParent(parent, false);
  return object;
}

void Scene::OnComponentAttached(Component& c) {
  // Remembering the slot lets removal empty it without a search; CompactComponents renumbers the
  // slots when it closes gaps.
  c._sceneIndex = _components.size();
  _components.push_back(&c);
  // Inside a batch Awake waits for EndBatch. On an inactive object it waits until SetComponentLive
  // sees the object switched on.
  if (_batchDepth > 0)
    _pendingWake.push_back(&c);
  else if (c._gameObject->activeInHierarchy())
    Wake(c);
}

// _awoken is set first, so a nested call returns at once. Awake may disable or destroy the
// component or switch its object off and on, so everything is tested again before OnEnable, and
// _onEnableCalled stops a second call.
void Scene::Wake(Component& c) {
  if (c._awoken || c._destroyed) return;
  c._awoken = true;
  Call(c, [](Component& x) { x.Awake(); });
  UpdateLive(c);
  if (c._enabled && c._gameObject->activeInHierarchy() && !c._destroyed && !c._onEnableCalled) {
    c._onEnableCalled = true;
    Call(c, [](Component& x) { x.OnEnable(); });
  }
}

// Brings the hook lists in line with the component's state; a repeated call without a change does
// nothing. Leaving a list empties the slot instead of shifting the others, because Frame may be
// walking that list; FlushDestroyed closes the gaps.
void Scene::UpdateLive(Component& c) {
  bool live = c._awoken && !c._destroyed && c._enabled && c._gameObject && c._gameObject->activeInHierarchy();
  for (int k = 0; k < Component::HOOK_COUNT; ++k) {
    // Bit k stands for list k: LATE_UPDATE is 2, or 1 << 1, and uses _live[1].
    if (!(c._hooks & (1 << k))) continue;
    int& index = c._liveIndex[k];
    if (live && index < 0) {
      index = static_cast<int>(_live[k].size());
      _live[k].push_back(&c);
    } else if (!live && index >= 0) {
      _live[k][static_cast<std::size_t>(index)] = nullptr;
      index = -1;
      _liveDirty = true;
    }
  }
  // The flag keeps a component that goes off and on again before the next RunStarts from being
  // queued twice.
  if (live && !c._started && !c._pendingStart) {
    c._pendingStart = true;
    _pendingStart.push_back(&c);
  }
}

void Scene::EndBatch() {
  // Only the outermost batch wakes anything: when a LoadScene build calls Instantiate, the depth
  // falls from 2 to 1 and the copies wait for the build to end.
  if (--_batchDepth > 0) return;
  auto pending = std::move(_pendingWake);
  _pendingWake.clear();
  for (auto* c : pending)
    if (c->_gameObject->activeInHierarchy()) Wake(*c);
}

// _onEnableCalled pairs the hooks: OnEnable is not repeated without an OnDisable between, and
// OnDisable needs an earlier OnEnable. A component not yet awake goes through Wake, which calls
// OnEnable itself, hence the early return.
void Scene::SetComponentLive(Component& c, bool live) {
  UpdateLive(c);
  if (live) {
    if (!c._awoken) {
      if (_batchDepth == 0) Wake(c);
      return;
    }
    if (c._enabled && !c._onEnableCalled) {
      c._onEnableCalled = true;
      Call(c, [](Component& x) { x.OnEnable(); });
    }
  } else if (c._onEnableCalled) {
    c._onEnableCalled = false;
    Call(c, [](Component& x) { x.OnDisable(); });
  }
}

// Expects RefreshActiveInHierarchy to have updated the subtree already, so the hooks called here
// see the new activity of every object in it.
void Scene::OnActiveChanged(GameObject& object, bool wasActive) {
  bool now = object.activeInHierarchy();
  if (now == wasActive) return;
  // Visit the subtree whose activity changed; children with their own flag off stay as they were.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // A descendant with its own flag off was inactive before and still is, as is all below it. The
    // starting object is exempt, since its own flag may be what was just switched off.
    if (o != &object && !o->activeSelf()) continue;
    for (auto& c : o->_components)
      if (!c->_destroyed) SetComponentLive(*c, now);
    for (auto* child : o->_children) stack.push_back(child);
  }
  // Routines stop with their object, as they would in a deactivated game object.
  if (!now)
    for (auto& r : _routines)
      if (r.handle && !r.ownerLife.expired() && !r.owner->gameObject().activeInHierarchy()) {
        r.handle.destroy();
        r.handle = {};
      }
}

// Copies parents before children and records each pair in `map`. References in the copies still
// point at the originals until Instantiate remaps them.
GameObject* Scene::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<Component*>& copies) {
  GameObject* copy = CreateObject(original.name, nullptr);
  if (parent) copy->SetParent(parent, false);
  copy->layer = original.layer;
  copy->transform().SetLocalPosition(original.transform().localPosition());
  copy->transform().SetLocalRotation(original.transform().localRotation());
  copy->transform().SetLocalScale(original.transform().localScale());
  // Written directly, not through SetActive, because the copy has no components or children to
  // notify yet.
  copy->_activeSelf = original._activeSelf;
  copy->RefreshActiveInHierarchy(parent ? parent->activeInHierarchy() : true);
  map.Add(&original, copy);
  for (auto& c : original._components) {
    if (c->_destroyed) continue;
    auto clone = c->CloneComponent();
    Component* raw = clone.get();
    map.Add(c.get(), raw);
    // Instantiate holds a batch open, so attaching does not wake the copy while its references
    // still point into the original.
    copy->Attach(std::move(clone));
    raw->_enabled = c->_enabled;
    copies.push_back(raw);
  }
  for (auto* child : original._children)
    if (!child->_markedForDestroy) CloneTree(*child, copy, map, copies);
  return copy;
}

// Remapping waits for the whole tree, since a reference may point at something copied later. The
// batch is declared first and so closes last, which puts the copies' Awake after the remapping.
GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
  Batch batch(*this);
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* root = CloneTree(original, parent, map, copies);
  for (auto* c : copies) Call(*c, [&map](Component& x) { x.RemapReferences(map); });
  return root;
}

void Scene::MarkTree(GameObject* object) {
  if (object->_markedForDestroy) return;
  object->_markedForDestroy = true;
  for (auto* child : object->_children) MarkTree(child);
}

// The whole subtree is marked at once, so Find and CloneTree skip it, but only its top object is
// queued; hooks and removal wait for FlushDestroyed.
void Scene::Destroy(GameObject* object) {
  if (!object || object->_markedForDestroy) return;
  MarkTree(object);
  _pendingDestroy.push_back(object);
}

void Scene::Destroy(Component* component) {
  // Queued once: the end of the frame frees it, and a second entry would point at freed memory.
  if (!component || component->_destroyed || component->_destroyQueued) return;
  component->_destroyQueued = true;
  _pendingComponentDestroy.push_back(component);
}

// Goes depth first, so a parent's hooks run after those of its children. The _destroyed flag also
// makes a second visit harmless when a hook starts another removal of the same tree.
void Scene::ReleaseTree(GameObject* object) {
  for (auto* child : object->_children) ReleaseTree(child);
  for (auto& c : object->_components) {
    if (c->_destroyed) continue;
    if (c->_onEnableCalled) {
      c->_onEnableCalled = false;
      Call(*c, [](Component& x) { x.OnDisable(); });
    }
    c->_destroyed = true;
    UpdateLive(*c);
    if (c->_awoken) Call(*c, [](Component& x) { x.OnDestroy(); });
  }
}

// Hooks may call DestroyImmediate and come back in here. The nested call takes its object out but
// frees nothing while the depth is above zero, so pointers held by the outer call stay valid.
// _removed is tested again after the hooks because one of them may have removed this object or its
// parent.
void Scene::RemoveObjectNow(GameObject* object) {
  if (object->_removed) return;
  object->_markedForDestroy = true;
  // Objects a hook removes meanwhile are freed with this one.
  ++_removalDepth;
  ReleaseTree(object);
  --_removalDepth;
  if (!object->_removed) TakeOut(object);
  if (_removalDepth == 0) FreeRemoved();
}

// Uses the tail of _removed as its work list: the object goes in at `first`, and each entry
// visited appends its children. The loop goes by index because appending may move the storage.
void Scene::TakeOut(GameObject* object) {
  std::size_t first = _removed.size();
  _removed.push_back(object);
  for (std::size_t i = first; i < _removed.size(); ++i) {
    GameObject* o = _removed[i];
    o->_removed = true;
    // Emptied, not erased, so the _sceneIndex of other components stays right until
    // CompactComponents.
    for (auto& c : o->_components) _components[c->_sceneIndex] = nullptr;
    for (auto* child : o->_children)
      if (!child->_removed) _removed.push_back(child);
  }
  // Unlinked from its parent when the pass ends; a parent going too takes its list along.
  if (GameObject* parent = object->_parent) {
    if (!parent->_childrenToUnlink) {
      parent->_childrenToUnlink = true;
      _parentsToUnlink.push_back(parent);
    }
  } else {
    _rootsToUnlink = true;
  }
  if (!_pendingWake.empty())
    std::erase_if(_pendingWake, [&](Component* c) { return c->_gameObject->_markedForDestroy; });
  _componentsDirty = true;
}

// Parent links, queues and the component list are cleaned while the removed objects still exist,
// because the tests read their _removed flag. Erasing from _objects comes last, as that is what
// frees them.
void Scene::FreeRemoved() {
  if (_removed.empty() || _removalDepth > 0) return;
  auto gone = [](const GameObject* o) { return o->_removed; };
  if (_rootsToUnlink) std::erase_if(_roots, gone);
  _rootsToUnlink = false;
  for (auto* parent : _parentsToUnlink) {
    parent->_childrenToUnlink = false;
    // A parent that was itself removed is about to be freed with its list, so only surviving
    // parents are filtered.
    if (!parent->_removed) std::erase_if(parent->_children, gone);
  }
  _parentsToUnlink.clear();
  // Nothing waiting may point into what is freed here.
  std::erase_if(_pendingDestroy, gone);
  std::erase_if(_pendingComponentDestroy, [](const Component* c) { return c->_gameObject->_removed; });
  CompactComponents();
  _removed.clear();
  std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_removed; });
}

void Scene::CompactComponents() {
  if (!_componentsDirty) return;
  std::erase(_components, nullptr);
  // Closing a gap shifts what follows: with slots a, null, b, the index of b goes from 2 to 1.
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_sceneIndex = i;
  _componentsDirty = false;
}

// The object is freed before this returns, unless a removal pass is open; then the end of that
// pass frees it. Either way the caller should drop its pointer.
void Scene::DestroyImmediate(GameObject* object) {
  if (!object) return;
  std::erase(_pendingDestroy, object);
  RemoveObjectNow(object);
}

// Each loop repeats until its queue is empty, because OnDisable and OnDestroy may destroy more.
// Components go before objects; one queued by a hook in the object loop waits for the next call
// unless its object goes too.
void Scene::FlushDestroyed() {
  while (!_pendingComponentDestroy.empty()) {
    auto list = std::move(_pendingComponentDestroy);
    _pendingComponentDestroy.clear();
    for (auto* c : list) {
      if (c->_destroyed) continue;
      if (c->_onEnableCalled) {
        c->_onEnableCalled = false;
        Call(*c, [](Component& x) { x.OnDisable(); });
      }
      c->_destroyed = true;
      UpdateLive(*c);
      if (c->_awoken) Call(*c, [](Component& x) { x.OnDestroy(); });
      // The slot and any waiting wake entry are cleared before the component is freed below.
      // _pendingStart needs no such care: its references read as null once the target is gone.
      _components[c->_sceneIndex] = nullptr;
      if (!_pendingWake.empty()) std::erase(_pendingWake, c);
      auto& list2 = c->_gameObject->_components;
      std::erase_if(list2, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      _componentsDirty = true;
    }
  }
  while (!_pendingDestroy.empty()) {
    auto list = std::move(_pendingDestroy);
    _pendingDestroy.clear();
    // A child of an object already removed in this pass is gone with its parent (RemoveObjectNow
    // skips it): removed objects stay allocated until the pass ends.
    ++_removalDepth;
    for (auto* o : list) RemoveObjectNow(o);
    --_removalDepth;
    FreeRemoved();
  }
  CompactComponents();
  // Frame calls this after its hook loops, so closing gaps and renumbering cannot shift a list
  // under a running loop.
  if (_liveDirty) {
    for (int k = 0; k < Component::HOOK_COUNT; ++k) {
      std::erase(_live[k], nullptr);
      for (std::size_t i = 0; i < _live[k].size(); ++i) _live[k][i]->_liveIndex[k] = static_cast<int>(i);
    }
    _liveDirty = false;
  }
  // The life token is tested because the stored owner pointer may already refer to freed memory.
  for (auto& r : _routines)
    if (r.handle && r.ownerLife.expired()) {
      r.handle.destroy();
      r.handle = {};
    }
  std::erase_if(_routines, [](const RunningRoutine& r) { return !r.handle; });
}

void Scene::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->_parent) object = object->_parent;
  // LoadScene checks the flag on roots only, so it goes on the topmost ancestor and keeps that
  // whole tree.
  object->_keptAcrossLoads = true;
}

void Scene::LoadScene(std::function<void(Scene&)> build) {
  if (_inFrame) {
    // Replacing the scene now would pull objects from under the hooks still running. A second
    // request in the same frame replaces the first.
    _pendingLoad = std::move(build);
    return;
  }
  // Collected beforehand, since hooks run by the removal may change _roots.
  std::vector<GameObject*> doomed;
  for (auto* root : _roots)
    if (!root->_keptAcrossLoads) doomed.push_back(root);
  // Holding the depth up keeps a root removed by another root's hook allocated until the loop has
  // passed it.
  ++_removalDepth;
  for (auto* o : doomed) RemoveObjectNow(o);
  --_removalDepth;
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
  for (const Component* c : _components) {
    if (!c || c->_destroyed || c->_gameObject->_markedForDestroy) continue;
    RequiredReferences required;
    try {
      c->DeclareRequiredReferences(required);
    } catch (const std::exception& e) {
      // A component whose declaration throws is logged and adds nothing to the returned list.
      Log::Error(e.what());
      continue;
    }
    for (const auto& field : required.missing())
      messages.push_back("Required reference not set: " + PathOf(*c->_gameObject) + " (" + ShortTypeName(typeid(*c)) +
                         ")." + field);
  }
  for (const auto& message : messages) Log::Error(message);
  return messages;
}

// Searches in order of creation, so the oldest active object wins among equal names.
GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : _objects)
    if (o->name == name && o->activeInHierarchy() && !o->_markedForDestroy) return o.get();
  return nullptr;
}

RoutineHandle Scene::StartRoutine(Component& owner, Routine routine) {
  // From here the coroutine frame is managed by hand: it is destroyed if the first run fails or
  // finishes, and otherwise kept in _routines.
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
  unsigned long id = ++_nextRoutineId;
  _routines.push_back({handle, &owner, owner.Life(), id});
  return RoutineHandle(id);
}

// Leaves an empty entry in the list, because RunRoutines may be walking it by index; RunRoutines
// and FlushDestroyed sweep such entries out.
void Scene::StopRoutine(unsigned long id) {
  for (auto& r : _routines)
    if (r.id == id && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

void Scene::StopRoutinesOf(const Component& owner) {
  for (auto& r : _routines)
    if (r.owner == &owner && r.handle && !r.ownerLife.expired()) {
      r.handle.destroy();
      r.handle = {};
    }
}

// Returns true once the routine has finished. A waiting child holds its parent back, so only the
// innermost routine's wait is tested. An error at any depth passes up to RunRoutines, which logs
// it and ends the outermost routine.
bool Scene::StepRoutine(Routine::Handle handle) {
  auto& p = handle.promise();
  if (p.child) {
    if (!StepRoutine(p.child)) return false;
    // Copied out first, because destroying the child frees the promise that holds the error.
    auto error = p.child.promise().error;
    p.child.destroy();
    p.child = {};
    if (error) std::rethrow_exception(error);
  } else {
    switch (p.wait) {
      case Routine::Wait::None: break;
      case Routine::Wait::NextFrame:
        // With p.frame at 10 the wait ends in frame 11, so the routine cannot resume twice in one
        // frame.
        if (time.frameCount <= p.frame) return false;
        break;
      case Routine::Wait::ScaledUntil:
        // Scaled time stands still while the game is paused, and so does this wait; RealUntil goes
        // on.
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
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    // A copy, because a routine that starts another may make _routines move its entries.
    Routine::Handle handle = _routines[i].handle;
    if (!handle) continue;
    if (_routines[i].ownerLife.expired()) {
      handle.destroy();
      _routines[i].handle = {};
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
    if (finished && _routines[i].handle == handle) {
      handle.destroy();
      _routines[i].handle = {};
    }
  }
  std::erase_if(_routines, [](const RunningRoutine& r) { return !r.handle; });
}

void Scene::RunStarts() {
  // Components that become live while this runs start in the next frame.
  auto pending = std::move(_pendingStart);
  _pendingStart.clear();
  for (auto& ref : pending) {
    Component* c = ref.Get();
    if (!c) continue;
    // Cleared even when the start is skipped below, so UpdateLive can queue the component again
    // when it is next live.
    c->_pendingStart = false;
    if (!c->_started && c->_awoken && c->isActiveAndEnabled()) {
      c->_started = true;
      Call(*c, [](Component& x) { x.Start(); });
    }
  }
}

void Scene::Frame(float unscaledDeltaTime) {
  g_current = this;
  _inFrame = true;
  time.unscaledDeltaTime = unscaledDeltaTime;
  // With a maximum of 0.1 and a scale of 0.5, a frame of 0.25 s advances game time by 0.05, while
  // unscaledTime gets the full 0.25.
  time.deltaTime = time.paused ? 0.0f : std::min(unscaledDeltaTime, time.maximumDeltaTime) * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += unscaledDeltaTime;
  ++time.frameCount;

  RunStarts();
  try {
    _pointerHandlers.Invoke();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  // Components added during a phase join from the next phase on.
  std::size_t n = _live[0].size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = _live[0][i]; c && c->_started) Call(*c, [](Component& x) { x.Update(); });
  n = _live[1].size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = _live[1][i]; c && c->_started) Call(*c, [](Component& x) { x.LateUpdate(); });

  // With a step of 0.02, an empty accumulator and a frame of 0.05, two steps run, 0.01 is carried
  // over and fixedStepFraction becomes 0.5.
  _physicsAccumulator += time.deltaTime;
  const float step = time.fixedDeltaTime;
  int steps = 0;
  // A little slack keeps float drift from skipping a step at exactly one step per frame.
  while (_physicsAccumulator >= step * 0.999f && steps < 8) {
    n = _live[2].size();
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = _live[2][i]; c && c->_started) Call(*c, [](Component& x) { x.FixedUpdate(); });
    if (physicsStep) {
      try {
        physicsStep(step);
      } catch (const std::exception& e) {
        Log::Error(e.what());
      }
    }
    _physicsAccumulator -= step;
    ++steps;
  }
  // After eight steps the remaining backlog is dropped, so a slow frame does not load the
  // following ones with ever more steps.
  if (steps == 8) _physicsAccumulator = 0;
  // The slack above may start a step slightly early and leave a tiny negative rest.
  _physicsAccumulator = std::max(_physicsAccumulator, 0.0f);
  time.fixedStepFraction = step > 0 ? std::clamp(_physicsAccumulator / step, 0.0f, 1.0f) : 0.0f;
  // Followers of what is drawn see this frame's poses, even in a frame without a step.
  n = _live[3].size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = _live[3][i]; c && c->_started) Call(*c, [](Component& x) { x.PostPhysicsUpdate(); });

  RunRoutines();
  try {
    _tickers.Invoke();
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }

  FlushDestroyed();
  _inFrame = false;
  input.EndFrame();
  // Runs after _inFrame is cleared, as LoadScene would otherwise only store the request again.
  if (_pendingLoad) {
    auto build = std::move(_pendingLoad);
    _pendingLoad = nullptr;
    LoadScene(std::move(build));
  }
}

void Scene::SetApplicationPaused(bool paused) {
  _applicationPaused = paused;
  // The size is read anew each round, so components added by a hook are told too.
  for (std::size_t i = 0; i < _components.size(); ++i)
    if (Component* c = _components[i]; c && c->_awoken && !c->_destroyed)
      Call(*c, [paused](Component& x) { x.OnApplicationPause(paused); });
  ApplicationPaused.Invoke(paused);
}

}  // namespace engine
