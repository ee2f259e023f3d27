#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/time/routine.h"
#include "engine/time/time.h"

namespace engine {

/// Something the scene owns beside its objects (the physics world, the draw list, tweens).
class SceneService {
 public:
  virtual ~SceneService() = default;
};

/// The scene: owns every object, and runs one frame in this order: start, pointer handlers (the
/// interface), update, late update, physics steps, post-physics update, routines and tickers, then
/// removal of destroyed objects.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene whose frame is running, or the last one made.
  static Scene* Current();

  /// Creates an empty, active object under `parent` (null: the root).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Copies a template: the object, its children and components; references inside the tree point into the copy.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  template <class T>
  T* Instantiate(const T& originalComponent, GameObject* parent = nullptr) {
    GameObject* copy = Instantiate(originalComponent.gameObject(), parent);
    return copy->GetComponent<T>();
  }

  /// Marks an object (and its children) for removal at the end of the frame.
  void Destroy(GameObject* object);
  /// Marks one component for removal at the end of the frame.
  void Destroy(Component* component);
  /// Removes an object and its children now.
  void DestroyImmediate(GameObject* object);

  /// Keeps the object's whole tree when another scene is loaded.
  void DontDestroyOnLoad(GameObject* object);
  /// Removes every object not kept, builds the new content, then raises SceneLoaded.
  /// Inside a frame this happens at the frame's end.
  void LoadScene(std::function<void(Scene&)> build);
  Event<> SceneLoaded;

  /// While a batch is open, new components wake only when the batch closes, once every
  /// object and reference of the batch is in place (as a scene loaded from data would).
  void BeginBatch() { ++_batchDepth; }
  void EndBatch();
  struct Batch {
    explicit Batch(Scene& s) : scene(s) { scene.BeginBatch(); }
    ~Batch() { scene.EndBatch(); }
    Scene& scene;
  };

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* c : _components)
      if (c && !c->_destroyed && (includeInactive || c->_gameObject->activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto* c : _components)
      if (c && !c->_destroyed && (includeInactive || c->_gameObject->activeInHierarchy()))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  /// Logs an error for every required reference (Component::DeclareRequiredReferences) that no one set,
  /// naming the object and the field; run once the scene is built. Returns the logged messages.
  std::vector<std::string> CheckRequiredReferences() const;
  /// The object's name with its parents', "Root/Child/Object".
  static std::string PathOf(const GameObject& object);

  /// The first active object with this name, or null.
  GameObject* Find(const std::string& name) const;
  const std::vector<GameObject*>& roots() const { return _roots; }
  std::size_t objectCount() const { return _objects.size(); }

  /// Runs one frame that lasted `unscaledDeltaTime` real seconds.
  void Frame(float unscaledDeltaTime);
  /// Tells every component the application went to the background or came back.
  void SetApplicationPaused(bool paused);
  Event<bool> ApplicationPaused;
  /// What the components were last told: true after a pause until the application came back.
  bool applicationPaused() const { return _applicationPaused; }

  /// Tells the scene its window lost or regained the keyboard's focus (the frames go on meanwhile).
  void SetFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    FocusChanged.Invoke(focused);
  }
  Event<bool> FocusChanged;
  bool focused() const { return _focused; }

  /// Advances the physics world by one fixed step; installed by the physics layer.
  std::function<void(float)> physicsStep;
  /// Runs every frame with the routines (tweens hook in here).
  Subscription AddFrameTicker(std::function<void()> tick) { return _tickers.Subscribe(std::move(tick)); }
  /// Runs every frame before the components' updates, so the interface sees the pointer first and
  /// takes its presses before any game code reads them.
  Subscription AddPointerHandler(std::function<void()> handle) { return _pointerHandlers.Subscribe(std::move(handle)); }

  /// The scene's one service of type T, made on first use.
  template <class T>
  T& Service() {
    auto& slot = _services[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<T>(*this);
    return static_cast<T&>(*slot);
  }
  template <class T>
  T* FindService() const {
    auto it = _services.find(std::type_index(typeid(T)));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  Time time;
  ScreenSize screen;
  Input input;

  // Used by components and objects; not for game code.
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(unsigned long id);
  void StopRoutinesOf(const Component& owner);
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool wasActive);
  /// Puts the component in or out of the list that gets frame calls, after a change of its state.
  void UpdateLive(Component& component);
  std::size_t runningRoutines() const { return _routines.size(); }
  bool inFrame() const { return _inFrame; }

 private:
  friend class GameObject;
  struct RunningRoutine {
    Routine::Handle handle;
    const Component* owner;
    std::weak_ptr<LifeToken> ownerLife;
    unsigned long id;
  };

  void Wake(Component& c);
  void SetComponentLive(Component& c, bool live);
  template <class Hook>
  void Call(Component& c, Hook hook);
  void RunStarts();
  void RunRoutines();
  bool StepRoutine(Routine::Handle handle);
  void FlushDestroyed();
  void ReleaseTree(GameObject* object);
  void MarkTree(GameObject* object);
  void RemoveObjectNow(GameObject* object);
  void TakeOut(GameObject* object);
  void FreeRemoved();
  void CompactComponents();
  GameObject* CloneTree(const GameObject& original, GameObject* parent, CloneMap& map, std::vector<Component*>& copies);

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<GameObject*> _roots;
  std::vector<Component*> _components;  // every component, in creation order; null where removed
  // Components that get frame calls (awake, enabled, active); null where one left during the frame.
  // Only these are visited each frame, so switched-off objects cost nothing however many there are.
  std::vector<Component*> _live[Component::HOOK_COUNT];  // update, late update, fixed update, post-physics
  std::vector<Ref<Component>> _pendingStart;
  bool _liveDirty = false;
  std::vector<Component*> _pendingWake;
  std::vector<GameObject*> _pendingDestroy;
  std::vector<Component*> _pendingComponentDestroy;
  std::vector<RunningRoutine> _routines;
  std::function<void(Scene&)> _pendingLoad;
  Event<> _tickers;
  Event<> _pointerHandlers;
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> _services;
  unsigned long _nextRoutineId = 0;
  int _batchDepth = 0;
  bool _inFrame = false;
  bool _applicationPaused = false;
  bool _focused = true;
  bool _componentsDirty = false;
  // While above zero, removed objects wait for FreeRemoved, so a pass over many objects unlinks and
  // frees them together instead of searching the lists once per object.
  int _removalDepth = 0;
  std::vector<GameObject*> _removed;
  std::vector<GameObject*> _parentsToUnlink;
  bool _rootsToUnlink = false;
  float _physicsAccumulator = 0;
};

}  // namespace engine
