#pragma once
#include "engine/core/event.h"
#include "engine/core/list_slot.h"
#include "engine/core/math.h"
#include "engine/physics/contact.h"
#include "engine/scene/component.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };

/// How a body starts; every field can also be changed later through RigidBody's setters.
struct BodySettings {
  BodyType type = BodyType::Dynamic;
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool fixedRotation = false;
  /// Keeps the body awake: a sleeping body never meets a trigger. Set it on the avatar.
  bool neverSleep = false;
  /// Continuous collision against other moving bodies, for small fast ones.
  bool bullet = false;
  /// Draw between the last two steps instead of at the last one.
  bool interpolate = true;
  /// 0: the mass comes from the colliders (density 1 per square metre).
  float mass = 0;
};

/// A physics body moved by the world. It starts at its object's transform each time it is
/// enabled and writes the transform after every step; moving the transform by hand teleports it
/// at the next step. Colliders on the object and on its children (without a body of their own)
/// are its shapes. Switched off, the body leaves the world.
class RigidBody : public ComponentOf<RigidBody> {
 public:
  RigidBody() = default;
  explicit RigidBody(const BodySettings& settings) : _settings(settings) {}
  RigidBody(const RigidBody& other) : ComponentOf(other), _settings(other._settings), _velocity(other._velocity) {}
  ~RigidBody() override;

  const BodySettings& settings() const { return _settings; }
  BodyType type() const { return _settings.type; }
  void SetType(BodyType type);
  float gravityScale() const { return _settings.gravityScale; }
  void SetGravityScale(float scale);
  void SetNeverSleep(bool neverSleep);
  void SetFixedRotation(bool fixed);
  void SetLinearDamping(float damping);
  /// Overrides the mass (kg) given by the colliders; 0 goes back to the colliders' mass.
  void SetMass(float mass);
  float mass() const;

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  float angularVelocity() const;  ///< degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  /// Changes the velocity at once by impulse / mass (N·s), and wakes the body.
  void AddImpulse(Vector2 impulse);
  /// Pushes for the next step (N), and wakes the body.
  void AddForce(Vector2 force);

  /// World position and rotation (degrees) as the physics has them.
  Vector2 position() const;
  float rotation() const;
  /// Moves the body at once, without sweeping through what lies between (the transform follows).
  void Teleport(Vector2 position);
  void Teleport(Vector2 position, float degrees);
  /// Takes the object's transform now (also done at each step when the transform was moved).
  void SyncFromTransform();
  /// Where to draw the object this frame: between the last two steps when interpolating.
  Vector2 InterpolatedPosition() const;

  /// Whether a collider of this body touches one on a layer of `layerMask` (bit n: layer n) where they
  /// stand now: overlaps with triggers when `triggers`, else solid touches. Unlike the enter events it
  /// also answers for a touch that began long ago and goes on. Only pairs the last step found near
  /// each other are looked at: a collider reached since by a teleport counts from the next step.
  bool IsTouchingLayers(unsigned layerMask, bool triggers) const;

  bool isAwake() const;
  void WakeUp();
  void Sleep();

  /// Raised for every collider of this body, after the collider's own event.
  Event<const Contact&> OnTriggerEnter, OnTriggerExit, OnCollisionEnter, OnCollisionExit;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Used by the physics layer.
  b2Body* body() const { return _body; }
  void BeforeStep();
  void AfterStep();
  /// Recomputes the mass after the shapes changed.
  void ApplyMass();

 private:
  friend class PhysicsWorld;
  ListSlot _worldSlot;
  void CreateBody();
  void DestroyBody();

  BodySettings _settings;
  Vector2 _velocity;  // kept while the body is out of the world
  PhysicsWorld* _world = nullptr;
  b2Body* _body = nullptr;
  Vector2 _previous, _current;
  Vector3 _writtenPosition;
  float _writtenRotation = 0;
};

}  // namespace engine
