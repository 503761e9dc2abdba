#pragma once
#include <vector>

#include "content/art/ArtRng.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animal;
class AudioSource;
class BoxCollider;
}  // namespace engine

namespace Quorvane::Game {

// What the open world sounds like around the listener: wind always, birds by day and crickets at night,
// the lake lapping from its nearest shore, an animal's footsteps by its gait and the ground under it
// (grass, sand near the water, water when wading or swimming), a splash as it enters the water, and now and
// then a deer calling. Everything in the world is heard from where it is, quieter and panned with distance.
class WorldSoundscape : public engine::Component {
 public:
  float hearing = 30;  // footsteps farther than this from the ear are not played
  static constexpr int kStepVoices = 6;
  static constexpr int kWaterLayer = 4;

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Walker {
    engine::Ref<engine::Animal> animal;
    float untilStep = 0;
    bool wasInWater = false;
  };
  engine::AudioSource* Loop(const char* name, const char* clip, float spatial);
  engine::AudioSource* FreeVoice();
  void PlayAt(const char* clip, const engine::Vector3& at, float volume, float pitch);
  void FollowWalkers(float dt, const engine::Vector3& ear);
  void Step(Walker& w);
  void UpdateLoops(float dt, bool night, const engine::Vector3& ear);
  void NowAndThen(float dt, bool night, const engine::Vector3& ear);
  bool NearWater(const engine::Vector3& at, float& level) const;

  engine::Ref<engine::AudioSource> wind_, crickets_, lake_;
  std::vector<engine::Ref<engine::AudioSource>> voices_;
  std::vector<engine::Ref<engine::BoxCollider>> water_;
  std::vector<Walker> walkers_;
  float rescanIn_ = 0, birdIn_ = 3, callIn_ = 12;
  Art::ArtRng rng_{0x50f7};  // its own dice: sounds never shift the game's random sequence
};

}  // namespace Quorvane::Game
