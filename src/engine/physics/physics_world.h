#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/list_slot.h"
#include "engine/core/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/scene.h"

class b2Body;
class b2World;

namespace engine {

class Collider;
class DistanceJoint;
class RigidBody;

/// The scene's physics world over Box2D (1 unit = 1 metre). Made on first use by
/// `scene.Service<PhysicsWorld>()`, which installs the scene's fixed physics step.
///
/// Each fixed step: bodies and loose colliders whose objects were moved by hand follow their
/// transforms, the world advances, bodies write their transforms, then the contacts found
/// are raised on the colliders involved (see Collider's events). Objects switched off leave
/// the world, so the cost of a step follows only what is switched on.
class PhysicsWorld : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);

  /// Whether objects on these two layers (0..31) touch; all layers touch by default.
  /// Set it while building the scene: pairs already touching keep touching until they part.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  /// Every collider that a circle of `radius` meets moving from `origin` along `direction` over
  /// `distance`, on the layers of `layerMask` (bit n: layer n). Triggers are skipped. Sorted by
  /// distance along the path; equal distances keep the world's own order. A collider already
  /// overlapping the circle at the start is hit at distance 0.
  std::vector<CastHit> CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                     unsigned layerMask = ~0u);

  /// The last circle cast asked of the world, for the physics view.
  struct CastRecord {
    bool made = false;
    Vector2 origin, direction;
    float radius = 0, distance = 0;
    std::vector<Vector2> hits;
  };
  const CastRecord& lastCast() const { return _lastCast; }

  /// Advances the world by one fixed step; the scene calls this after every FixedUpdate.
  void Step(float dt);

  /// Bodies in the Box2D world now (switched-off objects are not there).
  int bodyCount() const;
  int contactCount() const;
  /// True only inside Box2D's step, where the world cannot be changed.
  bool locked() const;
  Scene& scene() const { return _scene; }

  // Used by the physics components; not for game code.
  b2World& b2() { return *_world; }
  /// A fixed body with no shapes, for joints held to a world point.
  b2Body* groundBody();
  void Register(RigidBody* body);
  void Unregister(RigidBody* body);
  void Register(Collider* collider);
  void Unregister(Collider* collider);
  /// A fixed collider whose transform changed: its shape follows before the next step.
  void Queue(Collider* moved);
  void Unqueue(Collider* moved);
  void Register(DistanceJoint* joint);
  void Unregister(DistanceJoint* joint);
  struct PendingContact {
    Ref<Collider> a, b;
    int layerA = 0, layerB = 0;
    bool trigger = false, begin = true;
    Vector2 point, normal;  // normal from a towards b
  };
  void Queue(const PendingContact& contact) { _pending.push_back(contact); }

 private:
  class Listener;
  void SyncFromTransforms();
  void WriteTransforms();
  void DeliverContacts();

  Scene& _scene;
  std::unique_ptr<b2World> _world;
  std::unique_ptr<Listener> _listener;
  b2Body* _ground = nullptr;
  std::array<unsigned, 32> _layerMasks;
  // Registered components keep their place in these lists, so leaving the world costs O(1).
  SwapList<RigidBody> _bodies;
  SwapList<Collider> _looseColliders;
  SwapList<Collider> _moved;
  std::vector<Collider*> _following;
  SwapList<DistanceJoint> _joints;
  std::vector<PendingContact> _pending;
  CastRecord _lastCast;
};

/// Shortcuts to the current scene's physics world.
struct Physics {
  static PhysicsWorld& World();
  static std::vector<CastHit> CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                            unsigned layerMask = ~0u) {
    return World().CircleCastAll(origin, radius, direction, distance, layerMask);
  }
};

}  // namespace engine
