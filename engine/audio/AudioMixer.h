#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"

namespace engine {

// Turns the sounding voices into one stereo stream. Each source is heard at its effective volume, placed
// in the world when it is spatial (quieter with distance, panned to its side of the listener); gains glide
// across a stretch rather than jump, so a moving source never clicks. Voices of a source that went away
// while sounding fade out here as tails. The sum passes through headroom and a soft limiter, so many
// sounds at once never reach full scale.
class AudioMixer {
 public:
  static constexpr float kHeadroom = 0.6f;
  static constexpr float kLimiterKnee = 0.8f;  // below this the output is the input x headroom, unchanged
  static constexpr float kCeiling = 0.98f;     // the limiter never reaches past this

  struct Ear {
    bool placed = false;  // no listener in the world: spatial sources sound as plain ones
    Vector3 position{0};
    Vector3 right{1, 0, 0};
  };

  // Mixes `frames` output frames at `rate` into out (resized to frames x 2), then nothing else: the
  // sources advance on their own afterwards.
  void Mix(const std::vector<AudioSource*>& sources, const Ear& ear, int frames, int rate, std::vector<float>& out);
  // A source leaving while it sounds: its voices go on fading out at the gains it had.
  void AddTails(const AudioSource& source, std::vector<AudioVoice> voices);
  // Moves the tails on by `seconds`, dropping those that ended.
  void AdvanceTails(float seconds);
  std::size_t tailCount() const { return tails_.size(); }

  // The soft limiter: the identity x headroom up to the knee, then a smooth bend toward the ceiling.
  static float Limit(float x);

 private:
  struct Gains {
    float left = 1, right = 1;
  };
  struct Tail {
    AudioVoice voice;
    float pitch = 1;
    Gains gains;
  };
  static Gains TargetGains(const AudioSource& source, const Ear& ear);
  static void MixVoice(const AudioVoice& v, float pitch, Gains from, Gains to, int rate, float* out, int frames);

  std::unordered_map<std::uint64_t, Gains> lastGains_;  // by source id, for gliding
  std::vector<Tail> tails_;
};

}  // namespace engine
