/*
 * Connects a component to its agent in the NavigationWorld. OnEnable registers and keeps the id,
 * OnDisable gives it up, and calls in between go through World(), which is null without an id or a
 * system. Setters store the value first and then push it, so changes made while disabled are kept
 * and handed over at the next OnEnable. The world works with mesh points, so baseOffset is
 * subtracted on the way in and, in Warp, added on the way back.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

NavigationWorld* NavMeshAgent::World() const {
  if (!id_) return nullptr;
  NavigationSystem* nav = NavigationSystem::Current();
  return nav ? &nav->world() : nullptr;
}

NavigationWorld::AgentState NavMeshAgent::State() const {
  if (NavigationWorld* world = World()) return world->State(id_);
  NavigationWorld::AgentState off;
  off.remainingDistance = std::numeric_limits<float>::infinity();
  return off;
}

void NavMeshAgent::OnEnable() {
  NavigationSystem* nav = NavigationSystem::Current();
  if (!nav) return;
  // With the transform at y = 2 and baseOffset 0.5, the agent is registered at y = 1.5.
  id_ = nav->Register(this, transform()->position() - Vector3(0, baseOffset_, 0), params_);
}

void NavMeshAgent::OnDisable() {
  NavigationSystem* nav = NavigationSystem::Current();
  if (nav && id_) nav->Unregister(this, id_);
  // Cleared even when the system is already gone, so that World() returns null from here on.
  id_ = 0;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavigationWorld* world = World();
  // A refused target leaves destination_ at the last accepted one.
  if (!world || !world->SetDestination(id_, target)) return false;
  destination_ = target;
  return true;
}

void NavMeshAgent::ResetPath() {
  if (NavigationWorld* world = World()) world->ResetPath(id_);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavigationWorld* world = World();
  if (!world) return false;
  bool placed = world->Warp(id_, position - Vector3(0, baseOffset_, 0));
  // The position is read back because the agent lands on the nearest mesh point, which may differ
  // from the one asked for.
  if (placed && updatePosition_) transform()->SetPosition(world->State(id_).position + Vector3(0, baseOffset_, 0));
  return placed;
}

void NavMeshAgent::PushParams() {
  if (NavigationWorld* world = World()) world->SetParams(id_, params_);
}

void NavMeshAgent::SetSpeed(float speed) {
  params_.speed = speed;
  PushParams();
}
void NavMeshAgent::SetAcceleration(float acceleration) {
  params_.acceleration = acceleration;
  PushParams();
}
void NavMeshAgent::SetStoppingDistance(float distance) {
  params_.stoppingDistance = distance;
  PushParams();
}
void NavMeshAgent::SetRadius(float radius) {
  params_.radius = radius;
  PushParams();
}
void NavMeshAgent::SetHeight(float height) {
  params_.height = height;
  PushParams();
}
void NavMeshAgent::SetIsStopped(bool stopped) {
  params_.stopped = stopped;
  PushParams();
}

float NavMeshAgent::remainingDistance() const { return State().remainingDistance; }
Vector3 NavMeshAgent::velocity() const { return State().velocity; }
Vector3 NavMeshAgent::desiredVelocity() const { return State().desiredVelocity; }
Vector3 NavMeshAgent::steeringTarget() const { return State().steeringTarget; }
bool NavMeshAgent::hasPath() const { return State().hasPath; }
bool NavMeshAgent::pathPending() const { return State().pathPending; }
bool NavMeshAgent::isOnNavMesh() const { return State().onNavMesh; }
Vector3 NavMeshAgent::nextPosition() const { return State().position; }

void NavMeshAgent::SetUpdateEvery(int frames) {
  // Zero and negative counts mean every frame.
  frames = std::max(frames, 1);
  if (frames == updateEvery_) return;
  updateEvery_ = frames;
  if (NavigationWorld* world = World()) world->SetUpdateEvery(id_, frames);
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
  if (NavigationWorld* world = World()) world->SetNextPosition(id_, position - Vector3(0, baseOffset_, 0));
}

}  // namespace engine
