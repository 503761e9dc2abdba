#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource;

// One voice as the game wants it heard now: what the main thread hands the mixer each frame.
struct AudioVoiceState {
  std::uint64_t id = 0;  // kept while the voice plays on; a restart or a jump elsewhere is a new voice
  std::shared_ptr<AudioClip> clip;
  double position = 0;  // where the game's clock has it, in clip frames: where a new or resumed voice starts
  float pitch = 1;
  float left = 1, right = 1;  // gains in each ear: the source's volume, its place in the world, the voice's scale
  bool loop = false;
  bool sounding = true;  // false while paused or held by the listener's pause: it fades out and waits
};

// Turns the voices the game wants heard into one stereo stream, on whichever thread plays it: the sound
// device's own (so a slow frame or a scene being built never leaves it without sound) or, headless, the
// main thread on demand. The main thread publishes what should sound; the mixer plays each voice on from
// where it is by its own clock, so a late or missing frame only delays a change, never the sound itself.
//
// Every voice fades in when it starts or resumes and fades out when it stops, is cut, or its source goes
// away, so nothing begins or ends mid-wave with a click; gains glide across a stretch rather than jump.
// The sum passes through headroom and a soft limiter, so many sounds at once never reach full scale.
class AudioMixer {
 public:
  static constexpr float kAttackSeconds = 0.005f;
  static constexpr float kReleaseSeconds = 0.02f;
  static constexpr float kHeadroom = 0.6f;
  static constexpr float kLimiterKnee = 0.8f;  // below this the output is the input x headroom, unchanged
  static constexpr float kCeiling = 0.98f;     // the limiter never reaches past this
  static constexpr float kHeardGain = 0.05f;   // a voice this loud in either ear, envelope open, is heard

  struct Ear {
    bool placed = false;  // no listener in the world: spatial sources sound as plain ones
    Vector3 position{0};
    Vector3 right{1, 0, 0};
  };

  AudioMixer();

  // Main thread: the voices that should sound from now on, replacing those published before (a voice left
  // out fades away). Takes the contents of `voices` and leaves it empty, its storage kept for the next
  // frame. Holds a lock only for a swap, never while mixing.
  void Publish(std::vector<AudioVoiceState>& voices);
  // The playing thread: mixes `frames` stereo frames at `rate` into out (overwritten). Never waits for the
  // main thread: when a publication is being handed over it goes on with the one it has. Allocates nothing
  // while fewer than kVoiceCapacity voices sound.
  void Render(float* out, int frames, int rate);
  static constexpr std::size_t kVoiceCapacity = 256;
  // How many stretches have been mixed, and whether the last one ended with every voice silent: how the
  // main thread sees that what it let go of has faded out on the playing thread.
  std::uint64_t stretchesMixed() const { return stretches_.load(); }
  bool silent() const { return silent_.load(); }

  // The gains of a source as the listener hears it: quieter with distance, panned to its side.
  static void TargetGains(const AudioSource& source, const Ear& ear, float& left, float& right);
  // The soft limiter: the identity x headroom up to the knee, then a smooth bend toward the ceiling.
  static float Limit(float x);

 private:
  // A voice on the playing thread, with its own read position and envelope.
  struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    double position = 0;
    float pitch = 1;
    float left = 0, right = 0;              // gains reached
    float targetLeft = 0, targetRight = 0;  // gains to glide to across the next stretch
    float level = 0;                        // the envelope, 0..1
    bool wanted = true;                     // the envelope rises toward 1, else falls toward 0
    bool held = false;                      // faded out by a pause: may resume
    bool ended = false;                     // ran past its end: never sounds again
    bool loop = false;
    bool published = false;  // in the latest publication
    bool heard = false;      // counted as heard on its clip
    bool silent() const { return level <= 0 && !wanted; }
  };

  void TakePublication();
  void Follow(const AudioVoiceState& wanted);
  static void Start(Voice& v, const AudioVoiceState& from);
  void MixVoice(Voice& v, int rate, float* out, int frames);

  std::mutex handover_;  // guards pending_, fresh_ and returned_
  std::vector<AudioVoiceState> pending_;
  bool fresh_ = false;
  std::vector<std::shared_ptr<AudioClip>> returned_;  // clips the playing thread let go, freed on the main thread
  std::vector<std::shared_ptr<AudioClip>> freeing_;   // the main thread's: what it took back to free

  // The playing thread's own.
  std::vector<AudioVoiceState> current_;
  std::vector<Voice> voices_;
  std::vector<std::shared_ptr<AudioClip>> letGo_;
  std::atomic<std::uint64_t> stretches_{0};
  std::atomic<bool> silent_{true};
};

}  // namespace engine
