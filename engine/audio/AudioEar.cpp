/*
 * Hands its object's drawn position and right axis to AudioListener each frame, and withdraws them
 * when disabled.
 */
#include "engine/audio/AudioEar.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"

namespace engine {

void AudioEar::LateUpdate() { AudioListener::SetPose(transform()->drawnPosition(), transform()->right()); }

void AudioEar::OnDisable() { AudioListener::ClearPose(); }

}  // namespace engine
