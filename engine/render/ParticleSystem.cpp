/*
 * Runs an emitter whose whole life goes through Simulate: it ages and moves the live particles,
 * drops the expired ones, then emits for the time that passed. Play rewinds the cycle and Update
 * drives Simulate with the frame's time. Bursts, the steady rate and direct Emit calls all end in
 * EmitOne, which applies the particle limit. The random sequence depends on the order of these
 * calls, so reordering emission changes what a given seed produces.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

// Calls the method on the other systems found with false, so that none of them walks its own
// children again.
void ParticleSystem::ForEachChild(void (ParticleSystem::*call)(bool)) {
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (p != this) (p->*call)(false);
}

void ParticleSystem::Play(bool withChildren) {
  // Seeds once, on the first Play or Emit. A later Play carries on the random sequence, and a
  // randomSeed changed after that has no effect.
  if (!seeded_) rng_.seed(randomSeed), seeded_ = true;
  if (!playing_) {
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
    // Simulate walks the bursts with a single index and stops at the first one not yet due, so
    // they must be in time order.
    std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
    // Needs playing_ set already, since Simulate returns before emitting otherwise. A step of 0
    // leaves live particles where they are.
    Simulate(0);  // bursts at time 0 come out at once
  }
  if (withChildren) ForEachChild(&ParticleSystem::Play);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  playing_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
  if (withChildren)
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
      if (p != this) p->Stop(false, behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren) ForEachChild(&ParticleSystem::Clear);
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) rng_.seed(randomSeed), seeded_ = true;
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped, not postponed, and no random numbers are drawn for it.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  // A direction inside the cone around +Z, uniform over the cap's area.
  float cosMax = std::cos(glm::radians(math::Clamp(coneAngle, 0.f, 180.f)));
  // Equal ranges of the cosine cover equal areas of a sphere, so drawing the cosine evenly avoids
  // crowding at the axis. An angle of 0 gives cosMax 1 and a straight line; 180 gives -1 and the
  // full sphere.
  float cosT = 1 - unit(rng_) * (1 - cosMax);
  // Rounding can push the difference slightly below 0, which would make the root NaN.
  float sinT = std::sqrt(std::max(0.f, 1 - cosT * cosT));
  float phi = unit(rng_) * 6.2831853f;
  Vector3 local{sinT * std::cos(phi), sinT * std::sin(phi), cosT};
  Transform* t = transform();
  Vector3 dir = t->TransformDirection(local);
  Particle p;
  p.position = t->position() + dir * (shapeRadius * unit(rng_));
  p.velocity = dir * startSpeed;
  p.color = startColor;
  p.size = startSize;
  // The floor keeps the division of age by lifetime in Simulate defined when startLifetime is 0.
  p.lifetime = std::max(0.001f, startLifetime);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move the live particles.
  Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
  // Runs before emission, so a new particle keeps age 0 and its starting place until the next
  // step. It also runs while stopped, which lets the remaining particles finish.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.color = Color::Lerp(startColor, endColor, math::Clamp01(p.age / p.lifetime));
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!playing_) return;

  float end = cycleTime_ + dt;
  // Each pass covers the part of the step inside one cycle. With duration 5, cycle time 4.75 and a
  // step of 0.5, the first pass emits for 0.25 s up to 5, and the second emits for 0.25 s of the
  // next cycle.
  while (true) {
    float cycleEnd = std::min(end, duration);
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleEnd) Emit(bursts[nextBurst_++].count);
    // Carries the fraction over: at 10 a second, a step of 0.25 s gives 2.5, so 2 come out and 0.5
    // stays; the next step reaches 3.0 and emits 3.
    emitCarry_ += rateOverTime * (cycleEnd - cycleTime_);
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ = cycleEnd;
    // A duration of 0 or less must leave here, because subtracting it below would never bring end
    // down.
    if (end < duration || duration <= 0) break;
    if (!loop) {
      playing_ = false;
      break;
    }
    // Next cycle.
    end -= duration;
    cycleTime_ = 0;
    nextBurst_ = 0;
    if (end <= 0) break;
  }
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// Boxes the origin and the centres of the live particles, then widens the box for particle size
// and a quarter of the distance covered at start speed. The default settings pass 0.5 + 5 * 1 *
// 0.25 = 1.75 to Expand.
Bounds ParticleSystem::bounds() const {
  Bounds b(transform()->position(), Vector3(0));
  for (const Particle& p : particles_) b.Encapsulate(p.position);
  // An emitter that is about to emit counts as seen around its origin.
  b.Expand(std::max(startSize, 0.5f) + startSpeed * startLifetime * 0.25f);
  return b;
}

}  // namespace engine
