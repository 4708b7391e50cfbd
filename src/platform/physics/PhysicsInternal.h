#pragma once
// Internal to platform/physics: the records that tie our components to Bullet objects. Only
// forward declarations of Bullet types appear here; the .cpp files include Bullet.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/physics/Collider.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btStridingMeshInterface;
class btDefaultCollisionConfiguration;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;
class btPersistentManifold;

namespace eng {

class Rigidbody;
class SceneObject;
class Transform;
class WheelCollider;

// One Bullet collision object: a rigid body (all colliders of one Rigidbody as one shape),
// one static collider, or one trigger collider (following its rigid body, if it has one).
struct BodyRecord {
  enum class Kind { Rigid, Static, Trigger };
  explicit BodyRecord(Kind k) : kind(k) {}
  ~BodyRecord();
  BodyRecord(const BodyRecord&) = delete;
  BodyRecord& operator=(const BodyRecord&) = delete;

  Kind kind;
  uint32_t serial = 0;
  btCollisionObject* object = nullptr;                    // owned; a btRigidBody for Kind::Rigid
  std::vector<std::unique_ptr<btCollisionShape>> shapes;  // owned; shapes.back() is the root
  std::vector<std::unique_ptr<btStridingMeshInterface>> meshes;
  std::vector<std::vector<float>> meshVertices;
  std::vector<std::vector<int>> meshIndices;

  Rigidbody* rigidbody = nullptr;    // Kind::Rigid: the owner; Kind::Trigger: the body followed
  std::vector<Collider*> colliders;  // child index -> collider (nullptr once detached)
  std::vector<WheelCollider*> wheels;
  bool dirty = true;  // needs a rebuild
  bool dead = false;  // to be removed at the next sync
  bool inWorld = false;

  LayerMask layerBits = 0;    // layers of its colliders
  LayerMask collideMask = 0;  // layers its colliders collide with
  bool dynamic = false;       // a non-kinematic rigid body
  bool hasBody = false;       // a rigid body or a trigger riding on one
  bool trigger = false;
  bool overlapTestable = false;  // its shape takes the trigger overlap test (OverlapTestable)

  // Pose of the object whose transform drives this record, as last written or seen.
  Vec3 lastPos;
  Quat lastRot;
  // Transform::LatestChangeStamp() when the pose was last looked at: transforms not changed
  // since need no look (0: look at the next sync).
  uint64_t lookedAt = 0;
  // A static or trigger record's collider's transform (its pose is read from it), kept at the
  // first look: its collider stays until the record dies.
  Transform* poseTransform = nullptr;
  Vec3 preLinear, preAngular;  // velocities before the last step (contact reports)
  Vec3 comOffset;              // centre of mass from the object's origin, in the object's rotated frame
  Vec3 inertia;

  // The collider of a child index that Bullet reported (a hit's or a contact's shape part).
  // This is outside input, not our own index, so it is not asserted: a concave mesh child of a
  // compound reports its triangle index instead of its child index, which may be out of range;
  // that falls back to the first collider, the nearest answer the report allows.
  Collider* ColliderAt(int index) const {
    if (colliders.size() == 1) return colliders[0];
    if (index >= 0 && index < static_cast<int>(colliders.size())) return colliders[static_cast<size_t>(index)];
    return colliders.empty() ? nullptr : colliders[0];
  }
};

// A static collider: not a trigger, on no rigid body. Two of them never pair (LayerFilter says
// so first), and the broadphase counts on it: a batch of new ones does not look for their
// pairs with the statics already there unless it must count them (PhysicsBroadphase.cpp).
inline bool IsStatic(const BodyRecord* r) { return r != nullptr && r->kind == BodyRecord::Kind::Static; }

// A pair of colliders in contact (or overlapping, for triggers), keyed by their serials.
struct PairState {
  uint64_t key = 0;
  Collider* a = nullptr;  // lower serial
  Collider* b = nullptr;
  bool trigger = false;
  const btPersistentManifold* manifold = nullptr;  // only valid right after the step
  bool flipped = false;                            // manifold body0 is b's
};

// A trigger pair found overlapping in the last step, by its two records and the child index
// of each side's part (0 for a single shape).
struct TriggerTouch {
  BodyRecord* a = nullptr;
  int indexA = 0;
  BodyRecord* b = nullptr;
  int indexB = 0;
};

struct PhysicsImpl {
  explicit PhysicsImpl(PhysicsWorld& owner);
  ~PhysicsImpl();

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<std::unique_ptr<BodyRecord>> records;  // creation order
  // Registered, in registration order; a removed collider leaves nullptr until the list is
  // compacted (so removing many is linear and keeps the order of the rest).
  std::vector<Collider*> colliders;
  size_t colliderHoles = 0;
  std::vector<Collider*> dirtyColliders;  // nullptr where a collider was removed
  std::unordered_set<Rigidbody*> rigidbodies;  // registered
  // The trigger records riding on each body, in creation order (dead ones until removed).
  std::unordered_map<const Rigidbody*, std::vector<BodyRecord*>> riders;
  // How many registered rigid bodies each object holds (objects holding none are not listed).
  std::unordered_map<const SceneObject*, int> bodyOwners;
  bool structureDirty = false;
  // SyncPoses' last full pass saw every transform as of posesStamp; a build since (which
  // resets a record's lookedAt) makes the next pass a full one again.
  uint64_t posesStamp = 0;
  bool posesCurrent = false;
  uint32_t nextSerial = 1;

  void ListCollider(Collider& c);
  void UnlistCollider(Collider& c);
  void QueueDirty(Collider& c);  // c.rt_.dirty was false

  std::vector<TriggerTouch> triggerTouches;  // filled by the narrowphase, read by CollectPairs
  std::vector<PairState> pairs;              // current contacts and overlaps, sorted by key
  std::vector<PairState> scratch;
  std::vector<float> wheelScratch;  // the sprung-mass solve's lists, kept across steps
  struct WheelScratch;              // the wheels' per-step solve lists, kept across steps (WheelCollider.cpp)
  struct WheelScratchDeleter {
    void operator()(WheelScratch* s) const;
  };
  std::unique_ptr<WheelScratch, WheelScratchDeleter> wheelSolves;
  struct PendingExit {
    Ref<Collider> receiver;  // the side being told
    Ref<Collider> other;
  };
  std::vector<PendingExit> pendingExits;
  int dispatching = 0;

  static uint32_t Serial(const Collider& c) { return c.rt_.serial; }
  static BodyRecord* Record(const Collider& c) { return c.rt_.record; }

  // Structure (PhysicsBuild.cpp).
  void SyncStructure();
  void SyncPoses();
  // One record's pose (what SyncPoses does for each), seen as of stamp `now`.
  void SyncPose(BodyRecord& r, uint64_t now);
  void Attach(Collider& c);
  void Detach(Collider& c);
  BodyRecord* RecordOf(Rigidbody& rb);
  void BuildRigid(BodyRecord& rec);
  struct BodyShapes;  // a body's collider shapes in its frame (PhysicsBuild.cpp)
  BodyShapes ShapeBody(BodyRecord& rec, const Rigidbody& rb, Vec3 pos, Quat rot);
  void BuildSingle(BodyRecord& rec);
  void RemoveFromWorld(BodyRecord& rec);
  void ApplyBodySettings(BodyRecord& rec);
  void UpdateMasks(BodyRecord& rec);

  // Wheels (WheelCollider.cpp).
  void StepWheels(float dt);
  void StepWheelsOf(BodyRecord& rec, float dt);  // one body with wheels

  // Events (PhysicsEvents.cpp).
  void CollectPairs();
  // Lists the pair of the two records' colliders at those child indices in scratch (the
  // manifold is null for an overlap-only trigger pair); false when no such pair counts.
  bool AddPair(const BodyRecord& ra, int indexA, const BodyRecord& rb, int indexB, bool trigger,
               const btPersistentManifold* m);
  void DropPairsOf(Collider& c);
  void FlushExits();
};

// Bullet's two-tree broadphase, adding the pairs each query finds sorted by proxy id (so the
// trees' shape never changes a result) and taking new proxies into its trees in batches
// (PhysicsBroadphase.cpp).
std::unique_ptr<btBroadphaseInterface> MakeBroadphase();

// A collision dispatcher whose trigger pairs are tested for overlap only, into
// impl.triggerTouches, without contact points (PhysicsTriggers.cpp).
std::unique_ptr<btCollisionDispatcher> MakeDispatcher(btCollisionConfiguration* config, PhysicsImpl& impl);
// Whether a shape takes that overlap test: convex, or a compound of convex children (empty
// ones take no part). Concave meshes keep Bullet's own pair handling.
bool OverlapTestable(const btCollisionShape* shape);

// Helpers shared by the .cpp files.
Rigidbody* RegisteredBodyAbove(const Collider& c);
bool PairAllowedByLayers(const PhysicsWorld& w, int layerA, int layerB);

}  // namespace eng
