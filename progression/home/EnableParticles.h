#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace Quorvane::Data::Home {

// Plays its effects only while its object is seen by a camera, so hidden corners of the home cost nothing.
class EnableParticles : public engine::Component {
 public:
  // Set in the scene.
  std::vector<engine::ParticleSystem*> particles;

  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace Quorvane::Data::Home
