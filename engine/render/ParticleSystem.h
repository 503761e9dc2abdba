#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
  Vector3 position{0};  // world space
  Vector3 velocity{0};
  Color color = Color::White();
  float size = 1;
  float age = 0;
  float lifetime = 1;
};

// A burst of time-limited coloured quads. Emits along its transform's +Z in a cone, at a rate and in
// bursts, over `duration` seconds (then again when looping). Simulated on game time (or real time with
// useUnscaledTime) with its own seeded generator, so runs repeat exactly.
class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 0;
  };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  // Starts emitting from the beginning of a cycle; with children, every particle system below too.
  void Play(bool withChildren = true);
  // Stops emitting; the live particles run out their lifetime unless cleared.
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return cycleTime_; }

  // Settings (the "main", "emission" and "shape" modules of the editor).
  bool playOnAwake = true;
  bool loop = true;
  bool useUnscaledTime = false;
  float duration = 5;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 0.3f;
  Color startColor = Color::White();
  Color endColor = {1, 1, 1, 0};  // colour over lifetime blends toward this
  float gravityModifier = 0;
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  float coneAngle = 25;  // degrees from +Z; 180 emits in every direction
  float shapeRadius = 0.1f;
  int maxParticles = 1000;
  std::uint32_t randomSeed = 1;

  // Advances the simulation (the engine calls it every frame; tests may call it directly).
  void Simulate(float seconds);

  Bounds bounds() const override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void EmitOne();
  void ForEachChild(void (ParticleSystem::*call)(bool));

  bool playing_ = false;
  bool seeded_ = false;
  float cycleTime_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  std::mt19937 rng_;
  std::vector<Particle> particles_;
};

}  // namespace engine
