/*
 * Starts the listed effects when the object comes into view, leaving those already playing
 * undisturbed, and stops them when it leaves.
 */
#include "progression/home/EnableParticles.h"

#include "engine/render/ParticleSystem.h"

namespace Quorvane::Data::Home {

void EnableParticles::OnBecameVisible() {
  for (auto* effect : particles)
    if (effect && !effect->isPlaying()) effect->Play();
}

void EnableParticles::OnBecameInvisible() {
  for (auto* effect : particles)
    if (effect) effect->Stop();
}

}  // namespace Quorvane::Data::Home
