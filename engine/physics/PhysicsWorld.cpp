#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace engine {
namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Pose& p) { return btTransform(ToBt(glm::normalize(p.rotation)), ToBt(p.position)); }
Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

constexpr float kMaxRayLength = 1e5f;
constexpr float kMinDynamicMass = 1e-4f;
constexpr float kStillSpeed = 0.05f;  // metres a second: below it a body asked to stand still already does

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

}  // namespace

struct BodyRecord;

// The user pointer of every Bullet collision object the world owns.
struct ObjectUser {
  BodyRecord* body = nullptr;
  int triggerShape = -1;  // index into the body's shapes when the object is a trigger volume
};

struct ShapeRecord {
  PhysicsWorld::ShapeSpec desc;
  Vector3 givenPosition{0};    // the local position as given, before any centring shift
  std::vector<float> heights;  // the height field's samples, alive as long as the shape
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> triggerObject;
  ObjectUser triggerUser;
};

struct BodyRecord {
  PhysicsWorld::BodyId id = 0;
  PhysicsWorld::BodyType type = PhysicsWorld::BodyType::Static;
  float mass = 1;
  int layer = 0;
  bool useGravity = true;
  int stillSteps = 0;  // a kinematic body's steps since it was last moved
  std::vector<std::unique_ptr<ShapeRecord>> shapes;
  std::vector<int> solidShapes;  // compound child index -> index into shapes
  std::unique_ptr<btCompoundShape> compound;
  btEmptyShape empty;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> rigid;
  ObjectUser user;
  std::vector<PhysicsWorld::JointId> joints;
};

struct JointRecord {
  PhysicsWorld::JointSpec desc;
  std::unique_ptr<btTypedConstraint> constraint;
};

struct PhysicsWorld::Impl {
  // Decides which pairs the broadphase hands to the narrowphase: layers must collide, shapes of one body
  // never meet, at least one side must move, and two solids meet only when one of them is dynamic.
  struct PairFilter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      auto* u0 = static_cast<ObjectUser*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
      auto* u1 = static_cast<ObjectUser*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
      if (!u0 || !u1 || u0->body == u1->body) return false;
      if (!impl->LayersCollide(LayerOf(*u0), LayerOf(*u1))) return false;
      bool moves0 = u0->body->type != BodyType::Static, moves1 = u1->body->type != BodyType::Static;
      if (!moves0 && !moves1) return false;
      bool trigger = u0->triggerShape >= 0 || u1->triggerShape >= 0;
      return trigger || u0->body->type == BodyType::Dynamic || u1->body->type == BodyType::Dynamic;
    }
  };

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
  std::map<BodyId, std::unique_ptr<BodyRecord>> bodies;
  std::map<JointId, JointRecord> joints;
  std::array<std::uint32_t, kLayerCount> collisionMatrix;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> triggerPairs;
  BodyId nextBody = 1;
  JointId nextJoint = 1;

  Impl() {
    collisionMatrix.fill(kAllLayers);
    filter.impl = this;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Sleeping and static objects keep their boxes; moved ones are refreshed explicitly.
    world.setForceUpdateAllAabbs(false);
    // A moving box is kept in the broadphase tree with room ahead of it, half its size in the direction it
    // moves: a walking animal is then re-sorted into the tree every few steps rather than every step. The
    // pairs found are only candidates; contacts and trigger overlaps are still measured on the shapes.
    broadphase.setVelocityPrediction(1);
  }

  ~Impl() {
    for (auto& [id, joint] : joints)
      if (joint.constraint) world.removeConstraint(joint.constraint.get());
    for (auto& [id, body] : bodies) RemoveFromWorld(*body);
  }

  static int LayerOf(const ObjectUser& user) {
    return user.triggerShape >= 0 ? user.body->shapes[user.triggerShape]->desc.layer : user.body->layer;
  }

  bool LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
    return (collisionMatrix[a] & LayerBit(b)) != 0;
  }

  BodyRecord* Find(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
  }

  // The shape of `user` that a contact or ray hit with child index `child` refers to.
  static const ShapeRecord* ShapeOf(const ObjectUser& user, int child) {
    const BodyRecord& body = *user.body;
    if (user.triggerShape >= 0) return body.shapes[user.triggerShape].get();
    if (body.solidShapes.empty()) return nullptr;
    // A concave child reports its triangle instead of its child index; with one solid shape that is moot.
    if (body.solidShapes.size() == 1 || child < 0 || child >= static_cast<int>(body.solidShapes.size()))
      return body.shapes[body.solidShapes.front()].get();
    return body.shapes[body.solidShapes[child]].get();
  }

  static std::unique_ptr<btCollisionShape> BuildShape(ShapeRecord& record) {
    const ColliderShape& s = record.desc.shape;
    switch (s.kind) {
      case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(ToBt(glm::max(glm::abs(s.halfExtents), Vector3(1e-4f))));
      case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(std::abs(s.radius), 1e-4f));
      case ColliderShape::Kind::Capsule: {
        float radius = std::max(std::abs(s.radius), 1e-4f);
        float straight = std::max(std::abs(s.height) - 2 * radius, 0.f);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
        return std::make_unique<btCapsuleShape>(radius, straight);
      }
      case ColliderShape::Kind::HeightField:
        return BuildHeightField(record);
    }
    return nullptr;
  }

  static std::unique_ptr<btCollisionShape> BuildHeightField(ShapeRecord& record) {
    ColliderShape& s = record.desc.shape;
    if (!s.heightField || !s.heightField->IsValid()) {
      s.heightField = nullptr;
      return nullptr;
    }
    const HeightField& field = *s.heightField;
    record.heights = field.heights;
    for (float& h : record.heights) h *= s.heightScale;
    auto [lo, hi] = std::minmax_element(record.heights.begin(), record.heights.end());
    float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field.samplesX, field.samplesZ, record.heights.data(),
                                                             minH, maxH, 1, false);
    shape->setLocalScaling(btVector3(field.SpacingX(), 1, field.SpacingZ()));
    // Bullet centres the field on its bounding box; shift it so the origin corner sits at the local pose.
    Vector3 centre(field.sizeX / 2, (minH + maxH) / 2, field.sizeZ / 2);
    record.desc.local.position += record.desc.local.rotation * centre;
    s.heightField = nullptr;  // the samples now live in record.heights
    return shape;
  }

  void BuildShapes(BodyRecord& body, const std::vector<ShapeSpec>& specs) {
    body.shapes.clear();
    body.solidShapes.clear();
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(specs.size()));
    for (const ShapeSpec& desc : specs) {
      auto record = std::make_unique<ShapeRecord>();
      record->desc = desc;
      record->givenPosition = desc.local.position;
      record->shape = BuildShape(*record);
      if (!record->shape) continue;  // an invalid height field has no geometry
      int index = static_cast<int>(body.shapes.size());
      if (desc.isTrigger) {
        record->triggerObject = std::make_unique<btCollisionObject>();
        record->triggerObject->setCollisionShape(record->shape.get());
        record->triggerObject->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        record->triggerUser = {&body, index};
        record->triggerObject->setUserPointer(&record->triggerUser);
      } else {
        body.compound->addChildShape(ToBt(record->desc.local), record->shape.get());
        body.solidShapes.push_back(index);
      }
      body.shapes.push_back(std::move(record));
    }
    btCollisionShape* collision =
        body.solidShapes.empty() ? static_cast<btCollisionShape*>(&body.empty) : body.compound.get();
    if (body.rigid) body.rigid->setCollisionShape(collision);
  }

  btCollisionShape* BodyShape(BodyRecord& body) {
    return body.solidShapes.empty() ? static_cast<btCollisionShape*>(&body.empty) : body.compound.get();
  }

  void ApplyTypeAndMass(BodyRecord& body) {
    btRigidBody& rigid = *body.rigid;
    int flags =
        rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (body.type == BodyType::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.type == BodyType::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    if (body.type == BodyType::Dynamic) {
      float mass = std::max(body.mass, kMinDynamicMass);
      btVector3 inertia(0, 0, 0);
      if (body.solidShapes.empty())
        inertia = btVector3(1, 1, 1) * (mass * 0.1f);
      else
        body.compound->calculateLocalInertia(mass, inertia);
      rigid.setMassProps(mass, inertia);
      rigid.forceActivationState(ACTIVE_TAG);
      rigid.setDeactivationTime(0);
    } else {
      rigid.setMassProps(0, btVector3(0, 0, 0));
      rigid.setLinearVelocity(btVector3(0, 0, 0));
      rigid.setAngularVelocity(btVector3(0, 0, 0));
      // A kinematic body is awake while it is being moved and put to sleep once it stands still (see Step).
      if (body.type == BodyType::Kinematic) WakeKinematic(body);
    }
    rigid.updateInertiaTensor();
    rigid.setFlags(body.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(body.useGravity && body.type == BodyType::Dynamic ? world.getGravity() : btVector3(0, 0, 0));
  }

  void AddToWorld(BodyRecord& body) {
    ApplyTypeAndMass(body);
    world.addRigidBody(body.rigid.get());
    // addRigidBody resets gravity from the world; honour the body's own setting.
    if (!body.useGravity) body.rigid->setGravity(btVector3(0, 0, 0));
    // Bullet adds a static body asleep; awake for its first step, it is measured against the triggers that
    // already rest where it appears (see RestStillTriggers).
    if (body.type == BodyType::Static) body.rigid->forceActivationState(ACTIVE_TAG);
    for (auto& shape : body.shapes)
      if (shape->triggerObject) {
        PlaceTrigger(body, *shape);
        world.addCollisionObject(shape->triggerObject.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter);
      }
  }

  void RemoveFromWorld(BodyRecord& body) {
    world.removeRigidBody(body.rigid.get());
    for (auto& shape : body.shapes)
      if (shape->triggerObject) world.removeCollisionObject(shape->triggerObject.get());
  }

  // Runs a change that Bullet only picks up on insertion (type, shapes, layer) with the body and its
  // joints out of the world.
  template <class Change>
  void Reinsert(BodyRecord& body, Change change) {
    for (JointId id : body.joints) world.removeConstraint(joints.at(id).constraint.get());
    RemoveFromWorld(body);
    change();
    AddToWorld(body);
    for (JointId id : body.joints) world.addConstraint(joints.at(id).constraint.get(), true);
  }

  // Bodies resting against a sleeping kinematic body sleep too; they wake with it, as they would have stayed
  // awake beside a kinematic body that never slept.
  void WakeKinematic(BodyRecord& body) {
    body.stillSteps = 0;
    const bool wasAsleep = !body.rigid->isActive();
    body.rigid->forceActivationState(ACTIVE_TAG);
    if (!wasAsleep) return;
    const btCollisionObject* self = body.rigid.get();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      const btCollisionObject* other = manifold->getBody0() == self   ? manifold->getBody1()
                                       : manifold->getBody1() == self ? manifold->getBody0()
                                                                      : nullptr;
      if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
    }
  }

  // A kinematic body that stood still through a whole step (its velocity read as zero in it) sleeps: Bullet
  // then leaves its bounds and motion state alone each step until it is moved again.
  void SleepStillKinematics() {
    for (auto& [id, body] : bodies)
      if (body->type == BodyType::Kinematic && body->rigid->isActive() && ++body->stillSteps >= 2)
        body->rigid->setActivationState(ISLAND_SLEEPING);
  }

  btTransform BodyTransform(const BodyRecord& body) const {
    if (body.type == BodyType::Kinematic) {
      btTransform t;
      body.motion->getWorldTransform(t);
      return t;
    }
    return body.rigid->getWorldTransform();
  }

  // A trigger that is placed is awake: it is measured against what it overlaps at the next step.
  void PlaceTrigger(const BodyRecord& body, ShapeRecord& shape) {
    shape.triggerObject->setWorldTransform(BodyTransform(body) * ToBt(shape.desc.local));
    shape.triggerObject->forceActivationState(ACTIVE_TAG);
  }

  // Bullet measures a pair only while one of its two objects is awake. The triggers of a body that rests
  // (static, or asleep after this step) sleep with it: what they overlapped in this step they overlap
  // until something moves, and whatever moves into them is awake. Their contacts are kept as they were,
  // so the trigger pairs hold without measuring a resting carcass against the ground every step. A
  // static body woken for its first step (see AddToWorld) goes back to sleep too.
  void RestStillTriggers() {
    for (auto& [id, body] : bodies) {
      const bool rests = body->type == BodyType::Static || !body->rigid->isActive();
      if (!rests) continue;
      if (body->type == BodyType::Static && body->rigid->isActive()) body->rigid->setActivationState(ISLAND_SLEEPING);
      for (auto& shape : body->shapes)
        if (shape->triggerObject && shape->triggerObject->isActive())
          shape->triggerObject->setActivationState(ISLAND_SLEEPING);
    }
  }

  void PlaceTriggers(BodyRecord& body) {
    for (auto& shape : body.shapes)
      if (shape->triggerObject) {
        PlaceTrigger(body, *shape);
        world.updateSingleAabb(shape->triggerObject.get());
      }
  }

  void CollectTriggerPairs() {
    triggerPairs.clear();
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
      auto* u0 = static_cast<ObjectUser*>(manifold->getBody0()->getUserPointer());
      auto* u1 = static_cast<ObjectUser*>(manifold->getBody1()->getUserPointer());
      if (!u0 || !u1 || (u0->triggerShape < 0 && u1->triggerShape < 0)) continue;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        if (point.getDistance() > 0) continue;
        const ShapeRecord* s0 = ShapeOf(*u0, point.m_index0);
        const ShapeRecord* s1 = ShapeOf(*u1, point.m_index1);
        if (!s0 || !s1) continue;
        std::uint64_t a = s0->desc.colliderId, b = s1->desc.colliderId;
        triggerPairs.emplace_back(std::min(a, b), std::max(a, b));
      }
    }
    std::sort(triggerPairs.begin(), triggerPairs.end());
    triggerPairs.erase(std::unique(triggerPairs.begin(), triggerPairs.end()), triggerPairs.end());
  }

  bool Accepts(const ObjectUser* user, std::uint32_t mask, bool queryTriggers) const {
    if (!user) return false;
    if (user->triggerShape < 0) {  // solid children are tested one by one when hit
      for (int index : user->body->solidShapes)
        if (mask & LayerBit(user->body->shapes[index]->desc.layer)) return true;
      return false;
    }
    return queryTriggers && (mask & LayerBit(LayerOf(*user)));
  }

  void DetachJoint(JointId id) {
    auto it = joints.find(id);
    if (it == joints.end()) return;
    if (it->second.constraint) world.removeConstraint(it->second.constraint.get());
    it->second.constraint.reset();
    for (BodyId bodyId : {it->second.desc.body, it->second.desc.connectedBody})
      if (BodyRecord* body = Find(bodyId)) {
        std::erase(body->joints, id);
        // A body held asleep by the joint must feel gravity again.
        if (body->type == BodyType::Dynamic) body->rigid->activate(true);
      }
  }

  // Collects the nearest hit, or every hit, along a ray, testing each solid child's layer on its own.
  struct RayCollector : btCollisionWorld::RayResultCallback {
    const Impl& impl;
    btVector3 from, to;
    std::uint32_t mask;
    bool queryTriggers;
    bool collectAll;
    std::vector<RaycastHitInfo> hits;

    RayCollector(const Impl& impl, btVector3 from, btVector3 to, std::uint32_t mask, bool triggers, bool all)
        : impl(impl), from(from), to(to), mask(mask), queryTriggers(triggers), collectAll(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      return impl.Accepts(static_cast<ObjectUser*>(object->getUserPointer()), mask, queryTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
      auto* user = static_cast<ObjectUser*>(result.m_collisionObject->getUserPointer());
      int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
      const ShapeRecord* shape = Impl::ShapeOf(*user, child);
      if (!shape || !(mask & LayerBit(shape->desc.layer))) return m_closestHitFraction;
      if (!collectAll && result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
      btVector3 normal = normalInWorldSpace
                             ? result.m_hitNormalLocal
                             : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
      RaycastHitInfo hit;
      hit.point = FromBt(from.lerp(to, result.m_hitFraction));
      hit.normal = math::Normalized(FromBt(normal));
      hit.distance = (to - from).length() * result.m_hitFraction;
      hit.colliderId = shape->desc.colliderId;
      if (collectAll) {
        hits.push_back(hit);
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;  // stays 1, so the ray goes on
      }
      hits.assign(1, hit);
      m_closestHitFraction = result.m_hitFraction;
      m_collisionObject = result.m_collisionObject;
      return result.m_hitFraction;
    }
  };

  struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const Impl& impl;
    const btCollisionObject* query;
    std::uint32_t mask;
    bool queryTriggers;
    std::set<std::uint64_t> found;

    OverlapCollector(const Impl& impl, const btCollisionObject* query, std::uint32_t mask, bool triggers)
        : impl(impl), query(query), mask(mask), queryTriggers(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (object == query) return false;
      return impl.Accepts(static_cast<ObjectUser*>(object->getUserPointer()), mask, queryTriggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      if (point.getDistance() > 0) return 0;
      bool queryFirst = w0->getCollisionObject() == query;
      const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
      auto* user = static_cast<ObjectUser*>(other->getUserPointer());
      if (!user) return 0;
      const ShapeRecord* shape = Impl::ShapeOf(*user, queryFirst ? index1 : index0);
      if (shape && (mask & LayerBit(shape->desc.layer))) found.insert(shape->desc.colliderId);
      return 0;
    }
  };
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::BodyId PhysicsWorld::CreateBody(const BodySpec& desc) {
  auto body = std::make_unique<BodyRecord>();
  body->id = impl_->nextBody++;
  body->type = desc.type;
  body->mass = desc.mass;
  body->layer = desc.layer;
  body->useGravity = desc.useGravity;
  body->user.body = body.get();
  impl_->BuildShapes(*body, desc.shapes);
  body->motion = std::make_unique<btDefaultMotionState>(ToBt(desc.pose));
  btRigidBody::btRigidBodyConstructionInfo info(0, body->motion.get(), impl_->BodyShape(*body));
  body->rigid = std::make_unique<btRigidBody>(info);
  body->rigid->setUserPointer(&body->user);
  body->rigid->setDamping(0, 0.05f);
  impl_->AddToWorld(*body);
  BodyId id = body->id;
  impl_->bodies.emplace(id, std::move(body));
  return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
  BodyRecord* body = impl_->Find(id);
  if (!body) return;
  for (JointId joint : std::vector<JointId>(body->joints)) impl_->DetachJoint(joint);
  impl_->RemoveFromWorld(*body);
  impl_->bodies.erase(id);
}

bool PhysicsWorld::HasBody(BodyId id) const { return impl_->Find(id) != nullptr; }

void PhysicsWorld::SetShapes(BodyId id, const std::vector<ShapeSpec>& shapes) {
  if (BodyRecord* body = impl_->Find(id)) impl_->Reinsert(*body, [&] { impl_->BuildShapes(*body, shapes); });
}

bool PhysicsWorld::SetShapePoses(BodyId id, const std::vector<Pose>& locals) {
  BodyRecord* body = impl_->Find(id);
  if (!body || locals.size() != body->shapes.size()) return false;
  int child = 0;
  for (size_t i = 0; i < locals.size(); ++i) {
    ShapeRecord& shape = *body->shapes[i];
    // A height field's pose carries the shift to its centre; keep that shift.
    Vector3 shift = glm::inverse(shape.desc.local.rotation) * (shape.desc.local.position - shape.givenPosition);
    shape.desc.local = locals[i];
    shape.givenPosition = locals[i].position;
    shape.desc.local.position += shape.desc.local.rotation * shift;
    if (shape.triggerObject) {
      impl_->PlaceTrigger(*body, shape);
      impl_->world.updateSingleAabb(shape.triggerObject.get());
    } else {
      body->compound->updateChildTransform(child++, ToBt(shape.desc.local), false);
    }
  }
  body->compound->recalculateLocalAabb();
  impl_->world.updateSingleAabb(body->rigid.get());
  if (body->type == BodyType::Dynamic) body->rigid->activate(true);
  return true;
}

void PhysicsWorld::SetBodyLayer(BodyId id, int layer) {
  BodyRecord* body = impl_->Find(id);
  if (body && body->layer != layer) impl_->Reinsert(*body, [&] { body->layer = layer; });
}

PhysicsWorld::BodyType PhysicsWorld::Type(BodyId id) const {
  BodyRecord* body = impl_->Find(id);
  return body ? body->type : BodyType::Static;
}

void PhysicsWorld::SetType(BodyId id, BodyType type) {
  BodyRecord* body = impl_->Find(id);
  if (!body || body->type == type) return;
  btTransform pose = impl_->BodyTransform(*body);
  impl_->Reinsert(*body, [&] { body->type = type; });
  // Leaving kinematic mode starts from where the body was last moved to, at rest: the velocity Bullet
  // derived from the kinematic moves would otherwise fling it.
  body->rigid->setLinearVelocity(btVector3(0, 0, 0));
  body->rigid->setAngularVelocity(btVector3(0, 0, 0));
  body->rigid->setWorldTransform(pose);
  body->rigid->setInterpolationWorldTransform(pose);
  body->motion->setWorldTransform(pose);
}

float PhysicsWorld::Mass(BodyId id) const {
  BodyRecord* body = impl_->Find(id);
  return body ? body->mass : 0.f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  BodyRecord* body = impl_->Find(id);
  if (!body) return;
  body->mass = mass;
  if (body->type == BodyType::Dynamic) impl_->ApplyTypeAndMass(*body);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  BodyRecord* body = impl_->Find(id);
  if (!body || body->useGravity == useGravity) return;
  body->useGravity = useGravity;
  impl_->ApplyTypeAndMass(*body);
}

void PhysicsWorld::SetAxisLocks(BodyId id, const AxisLocks& locks) {
  BodyRecord* body = impl_->Find(id);
  if (!body) return;
  body->rigid->setLinearFactor(btVector3(locks.positionX ? 0 : 1, locks.positionY ? 0 : 1, locks.positionZ ? 0 : 1));
  body->rigid->setAngularFactor(btVector3(locks.rotationX ? 0 : 1, locks.rotationY ? 0 : 1, locks.rotationZ ? 0 : 1));
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
  if (BodyRecord* body = impl_->Find(id)) body->rigid->setDamping(math::Clamp01(linear), math::Clamp01(angular));
}

Pose PhysicsWorld::GetPose(BodyId id) const {
  BodyRecord* body = impl_->Find(id);
  return body ? FromBt(impl_->BodyTransform(*body)) : Pose{};
}

void PhysicsWorld::Teleport(BodyId id, const Pose& pose) {
  BodyRecord* body = impl_->Find(id);
  if (!body) return;
  btTransform t = ToBt(pose);
  body->rigid->setWorldTransform(t);
  body->rigid->setInterpolationWorldTransform(t);
  body->motion->setWorldTransform(t);
  impl_->world.updateSingleAabb(body->rigid.get());
  if (body->type == BodyType::Dynamic) body->rigid->activate(true);
  if (body->type == BodyType::Kinematic) impl_->WakeKinematic(*body);
  impl_->PlaceTriggers(*body);
}

void PhysicsWorld::MoveTo(BodyId id, const Pose& pose) {
  BodyRecord* body = impl_->Find(id);
  if (!body) return;
  if (body->type != BodyType::Kinematic) return Teleport(id, pose);
  // Bullet reads kinematic targets from the motion state at the next step and derives their velocity. The
  // triggers go to the target at once; their bounds, like the body's, follow in the step.
  body->motion->setWorldTransform(ToBt(pose));
  impl_->WakeKinematic(*body);
  for (auto& shape : body->shapes)
    if (shape->triggerObject) impl_->PlaceTrigger(*body, *shape);
}

Vector3 PhysicsWorld::Velocity(BodyId id) const {
  BodyRecord* body = impl_->Find(id);
  return body ? FromBt(body->rigid->getLinearVelocity()) : Vector3(0);
}

void PhysicsWorld::SetVelocity(BodyId id, const Vector3& velocity) {
  BodyRecord* body = impl_->Find(id);
  if (!body || body->type != BodyType::Dynamic) return;
  // Holding a body that stands still at rest does not wake it: an animal standing about falls asleep like
  // any body at rest, and its contacts with the ground cost nothing until it is asked to move again.
  const bool holdsStill =
      velocity == Vector3(0) && body->rigid->getLinearVelocity().length2() < kStillSpeed * kStillSpeed;
  body->rigid->setLinearVelocity(ToBt(velocity));
  if (!holdsStill) body->rigid->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
  BodyRecord* body = impl_->Find(id);
  return body ? FromBt(body->rigid->getAngularVelocity()) : Vector3(0);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vector3& velocity) {
  BodyRecord* body = impl_->Find(id);
  if (!body || body->type != BodyType::Dynamic) return;
  body->rigid->setAngularVelocity(ToBt(velocity));
  body->rigid->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, const Vector3& force, ForceMode mode) {
  BodyRecord* body = impl_->Find(id);
  if (!body || body->type != BodyType::Dynamic) return;
  btRigidBody& rigid = *body->rigid;
  float mass = std::max(body->mass, kMinDynamicMass);
  switch (mode) {
    case ForceMode::Force:
      rigid.applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      rigid.applyCentralForce(ToBt(force * mass));
      break;
    case ForceMode::Impulse:
      rigid.applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      rigid.applyCentralImpulse(ToBt(force * mass));
      break;
  }
  rigid.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vector3& torque, ForceMode mode) {
  BodyRecord* body = impl_->Find(id);
  if (!body || body->type != BodyType::Dynamic) return;
  btRigidBody& rigid = *body->rigid;
  switch (mode) {
    case ForceMode::Force:
      rigid.applyTorque(ToBt(torque));
      break;
    case ForceMode::Impulse:
      rigid.applyTorqueImpulse(ToBt(torque));
      break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Mass-independent modes: scale by the inertia so every body turns alike.
      btVector3 scaled = rigid.getInvInertiaTensorWorld().inverse() * ToBt(torque);
      if (mode == ForceMode::Acceleration)
        rigid.applyTorque(scaled);
      else
        rigid.applyTorqueImpulse(scaled);
      break;
    }
  }
  rigid.activate(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  BodyRecord* body = impl_->Find(id);
  return body && body->type == BodyType::Dynamic && !body->rigid->isActive();
}

void PhysicsWorld::WakeUp(BodyId id) {
  BodyRecord* body = impl_->Find(id);
  if (body && body->type == BodyType::Dynamic) body->rigid->activate(true);
}

PhysicsWorld::JointId PhysicsWorld::CreateJoint(const JointSpec& desc) {
  BodyRecord* body = impl_->Find(desc.body);
  if (!body) return 0;
  BodyRecord* connected = desc.connectedBody ? impl_->Find(desc.connectedBody) : nullptr;
  if (desc.connectedBody && !connected) return 0;
  btRigidBody& a = *body->rigid;
  btRigidBody& b = connected ? *connected->rigid : btTypedConstraint::getFixedBody();
  btTransform ta = impl_->BodyTransform(*body);
  btTransform tb = connected ? impl_->BodyTransform(*connected) : btTransform::getIdentity();
  btVector3 anchor = ToBt(desc.anchor);
  btVector3 connectedAnchor =
      desc.autoConfigureConnectedAnchor ? tb.inverse() * (ta * anchor) : ToBt(desc.connectedAnchor);
  // Both frames start aligned, so the joint keeps the bodies' present relative turn.
  btMatrix3x3 relative = tb.getBasis().transpose() * ta.getBasis();

  JointRecord record;
  record.desc = desc;
  if (desc.kind == JointKind::Fixed) {
    btTransform frameA(btMatrix3x3::getIdentity(), anchor), frameB(relative, connectedAnchor);
    record.constraint = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
  } else {
    btVector3 axisA = ToBt(math::Normalized(desc.axis));
    if (axisA.fuzzyZero()) axisA = btVector3(1, 0, 0);
    record.constraint = std::make_unique<btHingeConstraint>(a, b, anchor, connectedAnchor, axisA, relative * axisA);
  }
  JointId id = impl_->nextJoint++;
  impl_->world.addConstraint(record.constraint.get(), true);
  a.activate(true);
  body->joints.push_back(id);
  if (connected) connected->joints.push_back(id);
  impl_->joints.emplace(id, std::move(record));
  return id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
  impl_->DetachJoint(id);
  impl_->joints.erase(id);
}

bool PhysicsWorld::JointActive(JointId id) const {
  auto it = impl_->joints.find(id);
  return it != impl_->joints.end() && it->second.constraint != nullptr;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    if (ignore)
      impl_->collisionMatrix[x] &= ~LayerBit(y);
    else
      impl_->collisionMatrix[x] |= LayerBit(y);
  }
  // Existing pairs were admitted under the old matrix; let the broadphase ask again.
  for (auto& [id, body] : impl_->bodies) impl_->Reinsert(*body, [] {});
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !impl_->LayersCollide(a, b); }

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  impl_->world.stepSimulation(dt, 0);
  impl_->SleepStillKinematics();
  // Dynamic bodies moved in the step take their triggers along; a kinematic body's triggers were placed at
  // its target when it was moved, and the step does not move it anywhere else.
  for (auto& [id, body] : impl_->bodies)
    if (body->type == BodyType::Dynamic && body->rigid->isActive()) impl_->PlaceTriggers(*body);
  impl_->CollectTriggerPairs();
  impl_->RestStillTriggers();
}

const std::vector<std::pair<std::uint64_t, std::uint64_t>>& PhysicsWorld::TriggerPairs() const {
  return impl_->triggerPairs;
}

std::optional<RaycastHitInfo> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                    std::uint32_t mask, bool queryTriggers) const {
  Vector3 direction = math::Normalized(dir);
  if (direction == Vector3(0) || !(maxDistance > 0)) return std::nullopt;
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * std::min(maxDistance, kMaxRayLength));
  Impl::RayCollector collector(*impl_, from, to, mask, queryTriggers, false);
  impl_->world.rayTest(from, to, collector);
  if (collector.hits.empty()) return std::nullopt;
  return collector.hits.front();
}

std::vector<RaycastHitInfo> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                                     std::uint32_t mask, bool queryTriggers) const {
  Vector3 direction = math::Normalized(dir);
  if (direction == Vector3(0) || !(maxDistance > 0)) return {};
  btVector3 from = ToBt(origin), to = ToBt(origin + direction * std::min(maxDistance, kMaxRayLength));
  Impl::RayCollector collector(*impl_, from, to, mask, queryTriggers, true);
  impl_->world.rayTest(from, to, collector);
  auto& hits = collector.hits;
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.colliderId < y.colliderId;
  });
  std::set<std::uint64_t> seen;
  std::erase_if(hits, [&](const RaycastHitInfo& hit) { return !seen.insert(hit.colliderId).second; });
  return hits;
}

std::vector<std::uint64_t> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t mask,
                                                       bool queryTriggers) const {
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  Impl::OverlapCollector collector(*impl_, &query, mask, queryTriggers);
  impl_->world.contactTest(&query, collector);
  return {collector.found.begin(), collector.found.end()};
}

Vector3 PhysicsWorld::Gravity() const { return FromBt(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->world.setGravity(ToBt(gravity));
  for (auto& [id, body] : impl_->bodies) impl_->ApplyTypeAndMass(*body);
}

size_t PhysicsWorld::BodyCount() const { return impl_->bodies.size(); }

}  // namespace engine
