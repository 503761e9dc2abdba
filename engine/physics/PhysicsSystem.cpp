#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.halfExtents == b.halfExtents && a.radius == b.radius && a.height == b.height &&
         a.axis == b.axis && a.heightField == b.heightField && a.heightScale == b.heightScale;
}

bool SameSpec(const PhysicsWorld::ShapeSpec& a, const PhysicsWorld::ShapeSpec& b) {
  return SameShape(a.shape, b.shape) && a.local.position == b.local.position && a.local.rotation == b.local.rotation &&
         a.colliderId == b.colliderId && a.layer == b.layer && a.isTrigger == b.isTrigger;
}

bool SameSpecs(const std::vector<PhysicsWorld::ShapeSpec>& a, const std::vector<PhysicsWorld::ShapeSpec>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameSpec);
}

// True when the two lists differ at most in where the shapes sit (a child collider moved by animation).
bool OnlyPosesDiffer(const std::vector<PhysicsWorld::ShapeSpec>& a, const std::vector<PhysicsWorld::ShapeSpec>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return SameShape(x.shape, y.shape) && x.colliderId == y.colliderId && x.layer == y.layer &&
           x.isTrigger == y.isTrigger;
  });
}

bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

Pose WorldPose(const Transform* t) { return {t->position(), t->rotation()}; }

}  // namespace

PhysicsSystem::PhysicsSystem() = default;
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? engine->FindSystem<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Register(Collider* collider) {
  if (colliderById_.count(collider->InstanceId())) return;
  colliders_.push_back(collider);
  colliderById_[collider->InstanceId()] = collider;
  structureDirty_ = true;
}

void PhysicsSystem::Unregister(Collider* collider) {
  if (!colliderById_.erase(collider->InstanceId())) return;
  std::erase(colliders_, collider);
  attachedTo_.erase(collider);
  ForgetPairsOf(collider->InstanceId());
  structureDirty_ = true;
}

void PhysicsSystem::ShapeChanged(Collider* collider) {
  if (!colliderById_.count(collider->InstanceId())) return;
  shapeDirty_.push_back(collider);
  structureDirty_ = true;
}

bool PhysicsSystem::HasDirtyShape(const Body& body) const {
  for (const Collider* c : body.colliders)
    if (std::find(shapeDirty_.begin(), shapeDirty_.end(), c) != shapeDirty_.end()) return true;
  return false;
}

void PhysicsSystem::Register(Rigidbody* body) {
  if (!registeredBodies_.insert(body).second) return;
  rigidbodies_.push_back(body);
  structureDirty_ = true;
}

void PhysicsSystem::Unregister(Rigidbody* body) {
  if (!registeredBodies_.erase(body)) return;
  rigidbodies_.erase(std::find(rigidbodies_.begin(), rigidbodies_.end(), body));
  body->transform()->ClearDrawnPose();
  if (auto found = rigidBodies_.find(body); found != rigidBodies_.end()) {
    world_.DestroyBody(found->second.id);
    rigidBodies_.erase(found);
  }
  structureDirty_ = true;
}

void PhysicsSystem::Register(Joint* joint) {
  for (auto& entry : joints_)
    if (entry.joint == joint) return;
  joints_.push_back({joint});
}

void PhysicsSystem::Unregister(Joint* joint) {
  for (auto it = joints_.begin(); it != joints_.end(); ++it)
    if (it->joint == joint) {
      world_.DestroyJoint(it->id);
      joints_.erase(it);
      return;
    }
}

void PhysicsSystem::JointChanged(Joint* joint) {
  for (auto& entry : joints_)
    if (entry.joint == joint) entry.dirty = true;
}

PhysicsWorld::BodyId PhysicsSystem::BodyOf(const Rigidbody* body) {
  Body* b = BodyFor(body);
  return b ? b->id : 0;
}

PhysicsSystem::Body* PhysicsSystem::BodyFor(const Rigidbody* body) {
  SyncStructure();
  auto it = rigidBodies_.find(body);
  return it == rigidBodies_.end() ? nullptr : &it->second;
}

Rigidbody* PhysicsSystem::AttachedRigidbody(const Collider* collider) const {
  if (structureDirty_) return FindRigidbodyFor(collider);
  auto it = attachedTo_.find(collider);
  return it == attachedTo_.end() ? nullptr : it->second;
}

Collider* PhysicsSystem::FindCollider(std::uint64_t colliderId) const {
  auto it = colliderById_.find(colliderId);
  return it == colliderById_.end() ? nullptr : it->second;
}

void PhysicsSystem::RequestMove(Rigidbody* body, std::optional<Vector3> position, std::optional<Quaternion> rotation) {
  Body* b = BodyFor(body);
  if (!b) return;
  if (position) b->movePosition = position;
  if (rotation) b->moveRotation = rotation;
}

void PhysicsSystem::ApplySettings(Rigidbody* rb) {
  Body* b = BodyFor(rb);
  if (!b) return;
  world_.SetType(b->id, rb->isKinematic() ? PhysicsWorld::BodyType::Kinematic : PhysicsWorld::BodyType::Dynamic);
  world_.SetMass(b->id, std::max(rb->mass(), 1e-7f));
  world_.SetUseGravity(b->id, rb->useGravity());
  // Velocity is scaled by (1 - damping)^dt; this maps the usual drag coefficient onto that closely enough.
  world_.SetDamping(b->id, rb->drag() / (1 + rb->drag()), rb->angularDrag() / (1 + rb->angularDrag()));
  int c = rb->constraints();
  PhysicsWorld::AxisLocks locks;
  locks.positionX = c & RigidbodyConstraints::FreezePositionX;
  locks.positionY = c & RigidbodyConstraints::FreezePositionY;
  locks.positionZ = c & RigidbodyConstraints::FreezePositionZ;
  locks.rotationX = c & RigidbodyConstraints::FreezeRotationX;
  locks.rotationY = c & RigidbodyConstraints::FreezeRotationY;
  locks.rotationZ = c & RigidbodyConstraints::FreezeRotationZ;
  world_.SetAxisLocks(b->id, locks);
}

// The nearest registered Rigidbody on the collider's object or above it. Runs for every collider when the
// bodies are regrouped, so it walks the parents and components in place instead of listing them.
Rigidbody* PhysicsSystem::FindRigidbodyFor(const Collider* collider) const {
  for (const Transform* t = collider->transform(); t; t = t->parent())
    for (const auto& component : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && registeredBodies_.count(rb)) return rb;
  return nullptr;
}

void PhysicsSystem::SyncStructure() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  Regroup();
}

// Sorts every registered collider into the body of its nearest registered Rigidbody or a static body of
// its own, creating and destroying world bodies to match.
void PhysicsSystem::Regroup() {
  attachedTo_.clear();
  std::unordered_map<const Rigidbody*, std::vector<Collider*>> byBody;
  std::vector<Collider*> statics;
  for (Collider* c : colliders_) {
    Rigidbody* rb = FindRigidbodyFor(c);
    attachedTo_[c] = rb;
    if (rb)
      byBody[rb].push_back(c);
    else
      statics.push_back(c);
  }
  for (auto it = staticBodies_.begin(); it != staticBodies_.end();) {
    bool stillStatic = std::find(statics.begin(), statics.end(), it->first) != statics.end();
    if (stillStatic) {
      ++it;
      continue;
    }
    world_.DestroyBody(it->second.id);
    it = staticBodies_.erase(it);
  }
  for (Collider* c : statics) {
    auto [it, added] = staticBodies_.try_emplace(c);
    if (added) {
      it->second.staticCollider = c;
      it->second.colliders = {c};
      CreateBody(nullptr, c);
    } else {
      RefreshShapes(it->second, HasDirtyShape(it->second));
    }
  }
  for (Rigidbody* rb : rigidbodies_) {
    auto [it, added] = rigidBodies_.try_emplace(rb);
    it->second.rigidbody = rb;
    it->second.colliders = byBody[rb];
    if (added) {
      CreateBody(rb, nullptr);
      ApplySettings(rb);
    } else {
      RefreshShapes(it->second, HasDirtyShape(it->second));
    }
  }
  shapeDirty_.clear();
}

PhysicsSystem::Body& PhysicsSystem::CreateBody(Rigidbody* rigidbody, Collider* staticCollider) {
  Body& body = rigidbody ? rigidBodies_[rigidbody] : staticBodies_[staticCollider];
  const Transform* t = rigidbody ? rigidbody->transform() : staticCollider->transform();
  PhysicsWorld::BodySpec desc;
  desc.type = !rigidbody
                  ? PhysicsWorld::BodyType::Static
                  : (rigidbody->isKinematic() ? PhysicsWorld::BodyType::Kinematic : PhysicsWorld::BodyType::Dynamic);
  desc.pose = WorldPose(t);
  desc.mass = rigidbody ? rigidbody->mass() : 0.f;
  desc.layer = t->gameObject()->layer();
  desc.useGravity = rigidbody ? rigidbody->useGravity() : false;
  body.shapes = ShapesOf(body);
  body.shapesScale = t->lossyScale();
  body.shapesStamp = t->worldStamp();
  desc.shapes = body.shapes;
  body.id = world_.CreateBody(desc);
  body.written = desc.pose;
  return body;
}

// Shape placements relative to the body, composed from local transforms so they do not drift with the
// body's world pose (which would rebuild the shapes every step).
std::vector<PhysicsWorld::ShapeSpec> PhysicsSystem::ShapesOf(const Body& body) const {
  std::vector<PhysicsWorld::ShapeSpec> specs;
  ShapesOf(body, specs);
  return specs;
}

void PhysicsSystem::ShapesOf(const Body& body, std::vector<PhysicsWorld::ShapeSpec>& specs) const {
  const Transform* bodyTransform = body.rigidbody ? body.rigidbody->transform() : body.staticCollider->transform();
  Vector3 bodyScale = bodyTransform->lossyScale();
  specs.clear();
  specs.reserve(body.colliders.size());
  for (const Collider* c : body.colliders) {
    Vector3 position = c->center();
    Quaternion rotation = math::Identity();
    for (const Transform* t = c->transform(); t && t != bodyTransform; t = t->parent()) {
      position = t->localPosition() + t->localRotation() * (t->localScale() * position);
      rotation = t->localRotation() * rotation;
    }
    PhysicsWorld::ShapeSpec desc;
    desc.shape = c->WorldShape(c->transform()->lossyScale());
    desc.local = {bodyScale * position, rotation};
    desc.colliderId = c->InstanceId();
    desc.layer = c->gameObject()->layer();
    desc.isTrigger = c->isTrigger();
    specs.push_back(desc);
  }
}

// Runs for every body before every step: the placements are composed into a list kept between calls, so a
// body whose shapes did not change costs no allocation.
void PhysicsSystem::RefreshShapes(Body& body, bool force) {
  if (!force && ShapesSurelyUnchanged(body)) return;
  std::vector<PhysicsWorld::ShapeSpec>& specs = scratchSpecs_;
  ShapesOf(body, specs);
  const Transform* bodyTransform = body.rigidbody ? body.rigidbody->transform() : body.staticCollider->transform();
  body.shapesScale = bodyTransform->lossyScale();
  body.shapesStamp = bodyTransform->worldStamp();
  if (!force && SameSpecs(specs, body.shapes)) return;
  if (!force && OnlyPosesDiffer(specs, body.shapes)) {
    std::vector<Pose> poses;
    for (const auto& desc : specs) poses.push_back(desc.local);
    if (world_.SetShapePoses(body.id, poses)) {
      body.shapes = std::move(specs);
      return;
    }
  }
  body.shapes = std::move(specs);
  world_.SetShapes(body.id, body.shapes);
  world_.SetBodyLayer(body.id, bodyTransform->gameObject()->layer());
}

// A body whose colliders all sit on its own object has shapes that follow only from the colliders' own
// settings (each change of which is reported through ShapeChanged), their layers and trigger flags, and the
// body's scale: when none of those moved, composing the shapes again would give the same list.
bool PhysicsSystem::ShapesSurelyUnchanged(const Body& body) const {
  const Transform* bodyTransform = body.rigidbody ? body.rigidbody->transform() : body.staticCollider->transform();
  if (body.colliders.size() != body.shapes.size()) return false;
  for (size_t i = 0; i < body.colliders.size(); ++i) {
    const Collider* c = body.colliders[i];
    const PhysicsWorld::ShapeSpec& shape = body.shapes[i];
    if (c->transform() != bodyTransform || c->InstanceId() != shape.colliderId ||
        c->gameObject()->layer() != shape.layer || c->isTrigger() != shape.isTrigger)
      return false;
  }
  return bodyTransform->worldStamp() == body.shapesStamp || bodyTransform->lossyScale() == body.shapesScale;
}

// Moves made by code since the last step: pending MovePosition/MoveRotation, or the transform itself.
void PhysicsSystem::PushPoses() {
  // Most of the world stands still: a static body whose transform kept its stamp is where it was written.
  for (auto& [collider, body] : staticBodies_) {
    RefreshShapes(body, false);
    const std::uint64_t stamp = collider->transform()->worldStamp();
    if (stamp == body.writtenStamp) continue;
    body.writtenStamp = stamp;
    Pose now = WorldPose(collider->transform());
    if (!SamePose(now, body.written)) world_.Teleport(body.id, now), body.written = now;
  }
  for (auto& [rb, body] : rigidBodies_) {
    bool kinematic = rb->isKinematic();
    const bool held = kinematic && rb->poseHeld() && !body.movePosition && !body.moveRotation;
    if (!held) RefreshShapes(body, false);
    Pose now = WorldPose(rb->transform());
    // After this step's FixedUpdate: whatever moved the body before the step (a rescue, a warp) is where its
    // drawing starts from, so it is never swept through.
    body.stepStart = now;
    if (held) {
      body.heldAway = body.heldAway || !SamePose(now, body.written);
    } else if (body.heldAway) {
      body.heldAway = false;
      world_.Teleport(body.id, now);
      body.written = now;
    } else if (body.movePosition || body.moveRotation) {
      Pose target{body.movePosition.value_or(now.position), body.moveRotation.value_or(now.rotation)};
      body.movePosition.reset();
      body.moveRotation.reset();
      if (kinematic)
        world_.MoveTo(body.id, target);
      else
        world_.Teleport(body.id, target);
      body.movedByRequest = true;
    } else if (!SamePose(now, body.written)) {
      if (kinematic)
        world_.MoveTo(body.id, now);
      else
        world_.Teleport(body.id, now);
      body.written = now;
    }
  }
}

// Also records where each body ends the step. A body the world did not move is where the step found it;
// one below another body is read again once all are placed, as its parent may have moved it.
void PhysicsSystem::PullPoses() {
  bool anyPulled = false;
  for (auto& [rb, body] : rigidBodies_) {
    body.stepped = true;
    bool moved = !rb->isKinematic() || body.movedByRequest;
    body.movedByRequest = false;
    if (!moved || world_.IsSleeping(body.id)) {
      body.stepEnd = body.stepStart;
      continue;
    }
    Pose pose = world_.GetPose(body.id);
    Transform* t = rb->transform();
    if (!SamePose(pose, WorldPose(t))) t->SetPositionAndRotation(pose.position, pose.rotation);
    body.written = body.stepEnd = WorldPose(t);
    anyPulled = true;
  }
  if (!anyPulled) return;
  for (auto& [rb, body] : rigidBodies_)
    if (rb->transform()->parent()) body.stepEnd = WorldPose(rb->transform());
}

void PhysicsSystem::UpdateJoints() {
  for (JointEntry& entry : joints_) {
    Rigidbody* own = entry.joint->GetComponent<Rigidbody>();
    PhysicsWorld::BodyId body = own ? BodyOf(own) : 0;
    Rigidbody* other = entry.joint->connectedBody();
    PhysicsWorld::BodyId connected = other ? BodyOf(other) : 0;
    bool broken = entry.id && !world_.JointActive(entry.id);
    if (!entry.dirty && !broken && body == entry.body && connected == entry.connected) continue;
    world_.DestroyJoint(entry.id);
    entry = {entry.joint, 0, body, connected, false};
    if (!body) continue;
    PhysicsWorld::JointSpec desc;
    desc.kind =
        entry.joint->kind() == Joint::Kind::Hinge ? PhysicsWorld::JointKind::Hinge : PhysicsWorld::JointKind::Fixed;
    desc.body = body;
    desc.connectedBody = connected;
    desc.anchor = entry.joint->anchor();
    desc.axis = entry.joint->hingeAxis();
    if (entry.joint->autoConfigureConnectedAnchor()) {
      Pose a = world_.GetPose(body), b = connected ? world_.GetPose(connected) : Pose{};
      Vector3 anchorWorld = a.position + a.rotation * desc.anchor;
      entry.joint->connectedAnchor_ = glm::inverse(b.rotation) * (anchorWorld - b.position);
    }
    desc.connectedAnchor = entry.joint->connectedAnchor();
    desc.autoConfigureConnectedAnchor = false;
    entry.id = world_.CreateJoint(desc);
  }
}

void PhysicsSystem::FixedStep(float fixedDelta) {
  SyncStructure();
  PushPoses();
  UpdateJoints();
  world_.Step(fixedDelta);
  // The step's end poses are recorded before the trigger callbacks run, so a portal that moves the player
  // on entry is a jump.
  PullPoses();
  DeliverTriggerEvents();
}

void PhysicsSystem::AfterUpdate(float) {
  const float fraction = Time::fixedStepFraction();
  for (auto& [rb, body] : rigidBodies_) {
    Transform* t = rb->transform();
    const Pose now = WorldPose(t);
    if (!body.stepped || !SamePose(now, body.stepEnd)) {
      body.stepStart = body.stepEnd = now;
      body.stepped = true;
    }
    if (SamePose(body.stepStart, body.stepEnd)) {
      t->ClearDrawnPose();
      continue;
    }
    t->SetDrawnPose(glm::mix(body.stepStart.position, body.stepEnd.position, fraction),
                    glm::slerp(body.stepStart.rotation, body.stepEnd.rotation, fraction));
  }
}

void PhysicsSystem::ForgetPairsOf(std::uint64_t id) {
  std::erase_if(pairs_, [id](const ColliderPair& p) { return p.first == id || p.second == id; });
}

void PhysicsSystem::DeliverTriggerEvents() {
  const auto& now = world_.TriggerPairs();
  std::vector<ColliderPair> entered, exited;
  std::set_difference(now.begin(), now.end(), pairs_.begin(), pairs_.end(), std::back_inserter(entered));
  std::set_difference(pairs_.begin(), pairs_.end(), now.begin(), now.end(), std::back_inserter(exited));
  pairs_ = now;
  // Callbacks may disable or destroy colliders; Deliver looks every collider up again by id.
  for (const ColliderPair& pair : exited) Deliver(pair, false);
  for (const ColliderPair& pair : entered) Deliver(pair, true);
}

void PhysicsSystem::Deliver(const ColliderPair& pair, bool enter) {
  Collider* a = FindCollider(pair.first);
  Collider* b = FindCollider(pair.second);
  if (!a || !b) return;
  SendTo(a, b, enter);
  if (FindCollider(pair.first) && FindCollider(pair.second)) SendTo(b, a, enter);
}

void PhysicsSystem::SendTo(Collider* self, Collider* other, bool enter) {
  std::vector<Ref<Component>> receivers;
  for (Component* c : self->gameObject()->GetComponents<Component>()) receivers.emplace_back(c);
  Rigidbody* rb = AttachedRigidbody(self);
  if (rb && rb->gameObject() != self->gameObject())
    for (Component* c : rb->gameObject()->GetComponents<Component>()) receivers.emplace_back(c);
  std::uint64_t otherId = other->InstanceId();
  for (Ref<Component>& receiver : receivers) {
    Component* c = receiver.Get();
    if (!c || !FindCollider(otherId)) continue;
    if (enter)
      c->OnTriggerEnter(other);
    else
      c->OnTriggerExit(other);
  }
}

}  // namespace engine
