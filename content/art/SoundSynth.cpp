/*
 * Builds the game's effects, ambience and animal voices out of sine tones and filtered noise. Each
 * recipe opens a Voice of fixed length, adds layers to it and finishes it into a SynthClip scaled
 * to a chosen peak. SynthesizeGameSound and SynthesizeAnimalSound pick the recipe by name and seed
 * an ArtRng from that name and the caller's seed, so the order of random draws in a recipe is part
 * of its sound. Registration runs the lists of names through them and hands the resulting engine
 * clips to the library.
 */
#include "content/art/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>

#include "content/art/ArtRng.h"
#include "engine/audio/AudioClip.h"

namespace Quorvane::Art {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(kSynthFrequency);

// Sound building blocks, each sample at a time: a voice is a function of time in seconds.
struct Voice {
  std::vector<float> samples;

  // The length is fixed here: layers that run past the end are cut off, not wrapped or grown. The
  // release counts from a layer's own length, so a one-shot layer must end inside the buffer to
  // fade out.
  explicit Voice(float seconds) : samples(static_cast<size_t>(seconds * kRate), 0.f) {}
  float Seconds() const { return static_cast<float>(samples.size()) / kRate; }

  // Adds a tone whose pitch glides from f0 to f1 (exponentially), shaped by the envelope.
  void Tone(float start, float length, float f0, float f1, float gain, float attack, float decayRate,
            float harmonics = 0.f) {
    size_t from = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    // A zero count would divide by zero in the glide below. The glide also divides by f0, so both
    // frequencies must be above zero.
    if (count == 0) return;
    // Glide and decay advance by a constant factor per sample.
    float f = f0, glide = std::pow(f1 / f0, 1.f / static_cast<float>(count));
    float decay = 1.f, fall = std::exp(-decayRate / kRate);
    float phase = 0;
    for (size_t i = 0; i < count && from + i < samples.size(); ++i, f *= glide, decay *= fall) {
      float t = static_cast<float>(i) / kRate;
      phase += kTwoPi * f / kRate;
      // Keeping the phase within one turn preserves float precision in long tones. The harmonics
      // are whole multiples of the phase, so dropping a full turn does not make them jump.
      if (phase > kTwoPi) phase -= kTwoPi;
      float wave = std::sin(phase);
      if (harmonics != 0) wave += harmonics * (std::sin(2 * phase) * 0.5f + std::sin(3 * phase) * 0.3f);
      samples[from + i] += wave * gain * decay * Shape(t, length, attack);
    }
  }

  // Adds noise through a band-pass whose centre glides from c0 to c1 Hz.
  void Noise(ArtRng& rng, float start, float length, float c0, float c1, float gain, float attack, float decayRate,
             float q = 2.f) {
    size_t from = static_cast<size_t>(start * kRate);
    size_t count = static_cast<size_t>(length * kRate);
    if (count == 0) return;
    float low = 0, band = 0;
    float centre = c0, glide = std::pow(c1 / c0, 1.f / static_cast<float>(count));
    float decay = 1.f, fall = std::exp(-decayRate / kRate);
    for (size_t i = 0; i < count && from + i < samples.size(); ++i, centre *= glide, decay *= fall) {
      float t = static_cast<float>(i) / kRate;
      // Capping the centre at a sixth of the sample rate keeps this coefficient at 1 or below (2 *
      // sin(pi / 6) = 1), since the filter becomes unstable when it grows too large.
      float f = 2.f * std::sin(std::numbers::pi_v<float> * std::min(centre, kRate / 6.f) / kRate);
      float in = rng.Signed();
      // Chamberlin state-variable filter.
      low += f * band;
      // A larger q means less damping and a narrower, more whistling band. The three updates feed
      // each other, so their order matters, and `low` and `band` must carry over from sample to
      // sample.
      float high = in - low - band / q;
      band += f * high;
      samples[from + i] += band * gain * decay * Shape(t, length, attack);
    }
  }

  // Attack ramp and a short release at the end, so that no sound starts or stops with a click.
  static float Shape(float t, float length, float attack) {
    float a = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    return a * std::max(0.f, std::min(1.f, (length - t) / 0.01f));
  }

  // Shape with the decay built in, for Cry, which works from the time directly instead of keeping
  // a running decay factor.
  static float Envelope(float t, float length, float attack, float decayRate) {
    float a = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    float release = std::min(1.f, (length - t) / 0.01f);  // no click at the end
    return a * std::exp(-decayRate * t) * std::max(0.f, release);
  }

  // Moves the samples out, so a Voice is spent after this call. The peak is set here, so the gains
  // inside a recipe only balance its layers against each other; doubling all of them changes
  // nothing.
  SynthClip Finish(std::string name, float peak = 0.8f) {
    return NormalizedClip(std::move(name), std::move(samples), peak);
  }
};

SynthClip Coin(ArtRng&) {
  Voice v(0.45f);
  v.Tone(0, 0.12f, 988, 988, 0.6f, 0.002f, 18);
  // Starts at 0.07 s while the first note still rings until 0.12 s, so the two run together as one
  // rising chime.
  v.Tone(0.07f, 0.38f, 1319, 1319, 0.7f, 0.002f, 9, 0.2f);
  return v.Finish("coin");
}

SynthClip Win(ArtRng&) {
  Voice v(1.4f);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  // Notes start at 0, 0.15, 0.3 and 0.45 s; the last is held four times as long and decays more
  // slowly.
  for (int i = 0; i < 4; ++i) {
    float len = i == 3 ? 0.8f : 0.2f;
    v.Tone(0.15f * static_cast<float>(i), len, notes[i], notes[i], 0.5f, 0.005f, i == 3 ? 2.5f : 6.f, 0.5f);
  }
  // These two repeat the second and third notes under the held top one, making a closing chord.
  // Their 0.45 s start matches the fourth note's 3 * 0.15, so a change of spacing must be made
  // here too.
  v.Tone(0.45f, 0.9f, 659.25f, 659.25f, 0.25f, 0.01f, 2.5f, 0.3f);
  v.Tone(0.45f, 0.9f, 783.99f, 783.99f, 0.25f, 0.01f, 2.5f, 0.3f);
  return v.Finish("win");
}

SynthClip Countdown(ArtRng&) {
  Voice v(0.3f);
  v.Tone(0, 0.28f, 880, 880, 0.7f, 0.004f, 4, 0.6f);
  return v.Finish("countdown");
}

SynthClip Chpok(ArtRng& rng) {
  Voice v(0.15f);
  v.Tone(0, 0.09f, 700, 140, 0.9f, 0.001f, 25);
  v.Noise(rng, 0, 0.02f, 3000, 1500, 0.5f, 0.0005f, 80);
  return v.Finish("chpok");
}

SynthClip Eat(ArtRng& rng) {
  Voice v(0.45f);
  // Three crunches of 0.1 s, 0.13 s apart, leave short gaps between them. Each draws its own
  // starting band, so they don't sound like one sample repeated.
  for (int i = 0; i < 3; ++i)
    v.Noise(rng, 0.13f * static_cast<float>(i), 0.1f, rng.Range(1500.f, 2500.f), 800, 0.8f, 0.002f, 30, 1.2f);
  v.Tone(0, 0.4f, 160, 120, 0.15f, 0.01f, 6);
  return v.Finish("eat");
}

SynthClip Whoosh(ArtRng& rng, std::string name, float length, float from, float to) {
  Voice v(length);
  // The attack takes 40% of the length, so the noise swells and then passes. `from` below `to`
  // makes a rising sweep, the other way round a falling one.
  v.Noise(rng, 0, length, from, to, 1.f, length * 0.4f, 3, 3.f);
  return v.Finish(std::move(name), 0.6f);
}

SynthClip Jump(ArtRng& rng, std::string name, float low, float high) {
  Voice v(0.3f);
  v.Tone(0, 0.22f, low, high, 0.5f, 0.005f, 8);
  v.Noise(rng, 0, 0.28f, 500, 2500, 0.5f, 0.05f, 6, 2.5f);
  return v.Finish(std::move(name), 0.7f);
}

SynthClip Thump(ArtRng& rng, std::string name, float pitch, float noiseCentre) {
  Voice v(0.25f);
  // `pitch` scales both ends of the drop, so the interval stays the same: 0.8 gives 120 to 44 Hz.
  v.Tone(0, 0.2f, 150 * pitch, 55 * pitch, 0.9f, 0.001f, 14);
  v.Noise(rng, 0, 0.08f, noiseCentre, noiseCentre * 0.5f, 0.6f, 0.001f, 35, 1.0f);
  return v.Finish(std::move(name));
}

SynthClip Clank(ArtRng& rng) {
  Voice v(0.35f);
  // The partials are not whole multiples of the lowest (1187 / 523 is about 2.27), so they ring
  // like struck metal instead of fusing into one note. Each sinks by 2% as it fades.
  for (float partial : {523.f, 1187.f, 1733.f, 2467.f}) v.Tone(0, 0.33f, partial, partial * 0.98f, 0.3f, 0.001f, 12);
  v.Noise(rng, 0, 0.05f, 4000, 2000, 0.4f, 0.001f, 50);
  return v.Finish("get_hit");
}

SynthClip RobotAttack(ArtRng& rng) {
  Voice v(0.45f);
  v.Tone(0, 0.42f, 420, 110, 0.6f, 0.005f, 4, 1.0f);
  // The beating slows as both voices fall: 13 Hz apart at the start, 3 Hz at the end.
  v.Tone(0, 0.42f, 433, 113, 0.4f, 0.005f, 4, 1.0f);  // a near-unison voice beats into a buzz
  v.Noise(rng, 0, 0.3f, 3000, 600, 0.3f, 0.01f, 6);
  return v.Finish("robotAttack");
}

SynthClip Bite(ArtRng& rng) {
  Voice v(0.32f);
  // A very short snap comes first; the low growl enters at 0.02 s, under the snap's tail.
  v.Noise(rng, 0, 0.04f, 3500, 2500, 1.f, 0.0005f, 60, 1.0f);
  v.Tone(0.02f, 0.28f, 110, 85, 0.5f, 0.01f, 7, 1.0f);
  v.Noise(rng, 0.02f, 0.28f, 300, 200, 0.5f, 0.01f, 7, 1.5f);
  return v.Finish("Attack_snd");
}

// A rising arpeggio with a shimmer: a level gained, brighter and shorter than a quest's win.
SynthClip LevelUp(ArtRng&) {
  Voice v(1.1f);
  const float notes[] = {587.33f, 739.99f, 880.f, 1174.66f, 1479.98f};
  for (int i = 0; i < 5; ++i) v.Tone(0.08f * static_cast<float>(i), 0.6f, notes[i], notes[i], 0.4f, 0.004f, 5, 0.35f);
  // The shimmer is an octave above the fourth note and enters at 0.4 s, after the fifth has
  // started at 0.32 s.
  v.Tone(0.4f, 0.65f, 2349.3f, 2349.3f, 0.12f, 0.02f, 4);
  return v.Finish("levelup");
}

// A quest lost: two falling notes, low and soft.
SynthClip Lose(ArtRng&) {
  Voice v(1.2f);
  v.Tone(0, 0.45f, 392.f, 370.f, 0.5f, 0.01f, 3, 0.4f);
  v.Tone(0.4f, 0.75f, 311.13f, 277.18f, 0.5f, 0.01f, 2.5f, 0.4f);
  // Doubles the second note an octave below, with the same start, length and decay.
  v.Tone(0.4f, 0.75f, 155.56f, 138.59f, 0.3f, 0.02f, 2.5f);
  return v.Finish("lose");
}

// A soft wooden tick for buttons.
SynthClip Button(ArtRng& rng) {
  Voice v(0.08f);
  v.Tone(0, 0.07f, 1400, 900, 0.6f, 0.001f, 60);
  v.Noise(rng, 0, 0.02f, 3500, 2500, 0.3f, 0.0005f, 120);
  return v.Finish("button", 0.5f);
}

// One footfall: a dull thud with the rustle, crunch or splash of the ground.
SynthClip Footstep(ArtRng& rng, std::string name, std::string_view ground) {
  Voice v(0.22f);
  if (ground == "water") {
    v.Noise(rng, 0, 0.2f, 900, 400, 1.f, 0.004f, 14, 1.2f);
    v.Tone(0.01f, 0.12f, 320, 180, 0.25f, 0.004f, 20);
  } else if (ground == "sand") {
    // The random band makes variants of a step differ in colour as well as in their noise; each
    // variant's name also goes into its seed.
    v.Noise(rng, 0, 0.14f, rng.Range(2600.f, 3400.f), 1800, 1.f, 0.003f, 28, 0.8f);
    v.Tone(0, 0.08f, 90, 60, 0.3f, 0.002f, 40);
  } else {  // grass
    v.Noise(rng, 0, 0.12f, rng.Range(4000.f, 5500.f), 3000, 0.7f, 0.006f, 30, 1.5f);
    v.Tone(0, 0.09f, 110, 70, 0.5f, 0.002f, 35);
  }
  return v.Finish(std::move(name), 0.6f);
}

SynthClip Splash(ArtRng& rng) {
  Voice v(0.7f);
  v.Noise(rng, 0, 0.65f, 1800, 500, 1.f, 0.01f, 5, 1.0f);
  v.Noise(rng, 0.05f, 0.4f, 4000, 2500, 0.4f, 0.01f, 9, 2.f);
  return v.Finish("splash", 0.7f);
}

// A short call of a small bird: a few quick chirps sliding up or down.
SynthClip Bird(ArtRng& rng, std::string name) {
  Voice v(0.8f);
  const int chirps = rng.Range(2, 5);
  const float base = rng.Range(2600.f, 4200.f), slide = rng.Value() < 0.5f ? 1.25f : 0.8f;
  // Chirps last 0.09 s and start 0.13 s apart, so there is a gap between them; even five would end
  // at 0.61 s, inside the 0.8 s buffer. They share one base and slide, which makes them a single
  // bird's call.
  for (int i = 0; i < chirps; ++i) v.Tone(0.13f * static_cast<float>(i), 0.09f, base, base * slide, 0.5f, 0.01f, 12);
  return v.Finish(std::move(name), 0.5f);
}

// A loop of a few seconds for the ambience. Ends are joined by a crossfade of the last stretch into the
// first, so it repeats without a seam.
SynthClip Loop(Voice&& v, std::string name, float peak) {
  const size_t overlap = static_cast<size_t>(0.25f * kRate);
  std::vector<float>& x = v.samples;
  // Too short a voice is left uncut: the head and the tail of the crossfade must not overlap.
  if (x.size() > overlap * 2) {
    for (size_t i = 0; i < overlap; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(overlap);
      // At i = 0 the head is purely the tail's first sample, which follows directly on the last
      // sample kept after the cut. Playback therefore runs on across the loop point, and the tail
      // fades out as the original opening fades in.
      x[i] = x[i] * t + x[x.size() - overlap + i] * (1 - t);
    }
    // The tail now lives in the head, so the loop is 0.25 s shorter than its voice: 6.25 s of wind
    // becomes 6 s.
    x.resize(x.size() - overlap);
  }
  SynthClip clip = v.Finish(std::move(name), peak);
  // Finish passes no loop flag, so it is set afterwards.
  clip.loop = true;
  return clip;
}

SynthClip Wind(ArtRng& rng) {
  Voice v(6.25f);
  // Gusts: the band of noise swells and falls at a slow, uneven pace.
  for (float t = 0; t < 6.25f; t += 1.25f)
    v.Noise(rng, t, 1.4f, rng.Range(300.f, 500.f), rng.Range(250.f, 600.f), rng.Range(0.5f, 1.f), 0.6f, 0.4f, 0.7f);
  return Loop(std::move(v), "amb_wind", 0.5f);
}

SynthClip Crickets(ArtRng& rng) {
  Voice v(4.25f);
  for (int cricket = 0; cricket < 3; ++cricket) {
    // Each cricket keeps one pitch and starts at its own offset, while the pauses between its
    // chirps vary, so the three drift against each other.
    const float pitch = rng.Range(4200.f, 5200.f), offset = rng.Range(0.f, 0.4f);
    for (float t = offset; t < 4.f; t += rng.Range(0.45f, 0.7f))
      for (int pulse = 0; pulse < 3; ++pulse)
        v.Tone(t + 0.035f * static_cast<float>(pulse), 0.025f, pitch, pitch, 0.3f, 0.003f, 10);
  }
  return Loop(std::move(v), "amb_crickets", 0.45f);
}

SynthClip Lake(ArtRng& rng) {
  Voice v(5.25f);
  // Small waves lapping the shore, and the odd drop.
  for (float t = 0; t < 5.f; t += rng.Range(0.6f, 1.1f)) v.Noise(rng, t, 0.9f, 700, 300, 0.8f, 0.3f, 2, 0.8f);
  for (int i = 0; i < 4; ++i) {
    // The latest drop ends at 4.92 s, before the last 0.25 s that Loop folds into the start.
    const float at = rng.Range(0.f, 4.8f), f = rng.Range(700.f, 1200.f);
    v.Tone(at, 0.12f, f, f * 1.6f, 0.15f, 0.004f, 25);
  }
  return Loop(std::move(v), "amb_lake", 0.5f);
}

// How a species sounds: the pitch of its voice and how rough it is.
struct VoiceOf {
  // Multiplies the frequencies in SynthesizeAnimalSound: a hurt cry starting at 700 Hz for 1.0
  // starts at 315 Hz for 0.45.
  float pitch;
  // Weighs the noise in Cry, both the jitter on the tone and the band beside it; 0 would leave a
  // pure tone.
  float roughness;
};
VoiceOf SpeciesVoice(Species s) {
  switch (s) {
    case Species::Wolf:
      return {1.0f, 0.4f};
    case Species::Fox:
      return {1.5f, 0.3f};
    case Species::Deer:
      return {1.7f, 0.2f};
    case Species::Boar:
      return {0.65f, 0.9f};
    case Species::Bear:
      return {0.45f, 0.8f};
    case Species::Hare:
      return {2.4f, 0.1f};
  }
  return {1, 0.5f};
}

// Cry: a tone with vibrato and a rough band of noise along it.
void Cry(Voice& v, ArtRng& rng, float start, float length, float f0, float f1, float rough, float decay) {
  size_t from = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(length * kRate);
  float phase = 0;
  for (size_t i = 0; i < count && from + i < v.samples.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float f = f0 * std::pow(f1 / f0, t / length) * (1.f + 0.03f * std::sin(kTwoPi * 6.f * t));
    phase += kTwoPi * f / kRate;
    float wave = std::sin(phase) + 0.4f * std::sin(2 * phase) + 0.2f * std::sin(3 * phase);
    float grit = 1.f + rough * (rng.Signed() * 0.8f);
    v.samples[from + i] += wave * grit * 0.5f * Voice::Envelope(t, length, 0.02f, decay);
  }
  v.Noise(rng, start, length, f0 * 2.f, f1 * 2.f, 0.4f * rough, 0.02f, decay, 2.f);
}

}  // namespace

// Every name here needs a matching branch in SynthesizeGameSound, otherwise it yields a clip
// without samples. Case and underscores count: "getHit" is a thump, "get_hit" a clank.
const std::vector<std::string_view>& GameSoundNames() {
  static const std::vector<std::string_view> names = {
      "coin",    "win",     "countdown", "chpok",       "eat",        "jump",     "jump2",        "getHit",
      "get_hit", "whoosh1", "whoosh2",   "robotAttack", "Attack_snd", "hit1",     "hit2",         "hit3",
      "hit4",    "levelup", "lose",      "button",      "splash",     "amb_wind", "amb_crickets", "amb_lake"};
  return names;
}

// Both the list of names and the lookup in SynthesizeGameSound go through this function, so the
// spelling can change here alone. Ground "sand" with variant 2 gives "step_sand_2".
std::string FootstepName(std::string_view ground, int variant) {
  return "step_" + std::string(ground) + "_" + std::to_string(variant);
}

std::string BirdName(int variant) {
  std::string name = "bird_";
  name += std::to_string(variant);
  return name;
}

std::vector<std::string> WorldSoundNames() {
  std::vector<std::string> out;
  for (std::string_view ground : kGrounds)
    for (int k = 1; k <= kFootstepVariants; ++k) out.push_back(FootstepName(ground, k));
  for (int k = 1; k <= kBirdVariants; ++k) out.push_back(BirdName(k));
  return out;
}

std::string AnimalSoundName(Species species, std::string_view what) {
  std::string name(SpeciesName(species));
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + "_" + std::string(what);
}

namespace {
// Drives both the list of names and the synthesis of all sounds; each entry needs a branch in
// SynthesizeAnimalSound.
const std::string_view kAnimalSounds[] = {"growl", "hurt", "die", "call"};
}

std::vector<std::string> AnimalSoundNames() {
  std::vector<std::string> out;
  // Casting the counter relies on the species being numbered from 0 without gaps.
  for (int s = 0; s < kSpeciesCount; ++s)
    for (std::string_view what : kAnimalSounds) out.push_back(AnimalSoundName(static_cast<Species>(s), what));
  return out;
}

SynthClip SynthesizeGameSound(std::string_view name, std::uint32_t seed) {
  ArtRng rng(seed * 977u + HashName(name));
  if (name == "coin") return Coin(rng);
  if (name == "win") return Win(rng);
  if (name == "countdown") return Countdown(rng);
  if (name == "chpok") return Chpok(rng);
  if (name == "eat") return Eat(rng);
  if (name == "jump") return Jump(rng, "jump", 300, 700);
  if (name == "jump2") return Jump(rng, "jump2", 240, 560);
  if (name == "getHit") return Thump(rng, "getHit", 1.0f, 1800);
  if (name == "get_hit") return Clank(rng);
  if (name == "whoosh1") return Whoosh(rng, "whoosh1", 0.3f, 600, 2800);
  if (name == "whoosh2") return Whoosh(rng, "whoosh2", 0.35f, 2400, 500);
  if (name == "robotAttack") return RobotAttack(rng);
  if (name == "Attack_snd") return Bite(rng);
  if (name == "levelup") return LevelUp(rng);
  if (name == "lose") return Lose(rng);
  if (name == "button") return Button(rng);
  if (name == "splash") return Splash(rng);
  if (name == "amb_wind") return Wind(rng);
  if (name == "amb_crickets") return Crickets(rng);
  if (name == "amb_lake") return Lake(rng);
  // Comparing against the generated names, not parsing the text, means an unknown ground or a
  // variant out of range simply finds no match.
  for (std::string_view ground : kGrounds)
    for (int k = 1; k <= kFootstepVariants; ++k)
      if (name == FootstepName(ground, k)) return Footstep(rng, std::string(name), ground);
  for (int k = 1; k <= kBirdVariants; ++k)
    if (name == BirdName(k)) return Bird(rng, std::string(name));
  // The length is checked first, so name[3] exists when it is read. From "hit1" to "hit4" the
  // pitch rises from 0.8 to 1.25 and the noise centre from 1200 to 2700 Hz.
  if (name.size() == 4 && name.substr(0, 3) == "hit" && name[3] >= '1' && name[3] <= '4') {
    int k = name[3] - '1';
    return Thump(rng, std::string(name), 0.8f + 0.15f * static_cast<float>(k), 1200.f + 500.f * static_cast<float>(k));
  }
  // An unknown name is no error: the caller gets a clip that carries the name but has no samples.
  SynthClip none;
  none.name = std::string(name);
  return none;
}

SynthClip SynthesizeAnimalSound(Species species, std::string_view what, std::uint32_t seed) {
  ArtRng rng(seed * 613u + static_cast<std::uint32_t>(species) * 7u + HashName(what));
  VoiceOf voice = SpeciesVoice(species);
  float p = voice.pitch;
  std::string name = AnimalSoundName(species, what);
  if (what == "growl") {
    Voice v(0.8f);
    // A growl is rougher than the species' other cries, capped at 1: 0.9 + 0.4 becomes 1, while
    // 0.4 + 0.4 stays 0.8.
    Cry(v, rng, 0, 0.78f, 95 * p, 85 * p, std::min(1.f, voice.roughness + 0.4f), 1.5f);
    return v.Finish(name, 0.7f);
  }
  if (what == "hurt") {
    Voice v(0.35f);
    Cry(v, rng, 0, 0.33f, 700 * p, 420 * p, voice.roughness, 5);
    return v.Finish(name);
  }
  if (what == "call") {  // a call across the meadow: long, carrying, falling at its end
    Voice v(0.9f);
    // Halving the roughness keeps the call clearer than the same animal's growl or hurt cry.
    Cry(v, rng, 0, 0.85f, 380 * p, 260 * p, voice.roughness * 0.5f, 1.8f);
    return v.Finish(name, 0.7f);
  }
  if (what == "die") {
    Voice v(1.0f);
    Cry(v, rng, 0, 0.98f, 520 * p, 160 * p, voice.roughness, 2.2f);
    return v.Finish(name);
  }
  SynthClip none;
  none.name = name;
  return none;
}

// Scales so that the loudest sample, positive or negative, lands on `peak`: a top of 1.6 with peak
// 0.8 halves everything. Quiet input is raised in the same way.
SynthClip NormalizedClip(std::string name, std::vector<float> samples, float peak, bool loop) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::fabs(s));
  // Silent or empty input has no top to divide by and passes through unchanged.
  if (top > 0)
    for (float& s : samples) s *= peak / top;
  SynthClip clip;
  clip.name = std::move(name);
  clip.frequency = kSynthFrequency;
  clip.samples = std::move(samples);
  clip.loop = loop;
  return clip;
}

// The order is fixed: game sounds, then footsteps and birds, then the animals species by species.
// RegisterSynthesizedSounds returns its clips in the same order.
std::vector<SynthClip> SynthesizeAllSounds(std::uint32_t seed) {
  std::vector<SynthClip> out;
  for (std::string_view name : GameSoundNames()) out.push_back(SynthesizeGameSound(name, seed));
  for (const std::string& name : WorldSoundNames()) out.push_back(SynthesizeGameSound(name, seed));
  for (int s = 0; s < kSpeciesCount; ++s)
    for (std::string_view what : kAnimalSounds)
      out.push_back(SynthesizeAnimalSound(static_cast<Species>(s), what, seed));
  return out;
}

std::shared_ptr<engine::AudioClip> ToAudioClip(const SynthClip& clip) {
  // The clips are mono, so the sample count is also the length in frames.
  auto audio = std::make_shared<engine::AudioClip>(clip.name, static_cast<int>(clip.samples.size()), 1, clip.frequency);
  audio->SetData(clip.samples);
  return audio;
}

// Synthesizes everything within this one call, so the whole cost falls here. The returned pointers
// share ownership of the registered clips.
std::vector<std::shared_ptr<engine::AudioClip>> RegisterSynthesizedSounds(std::uint32_t seed) {
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  for (const SynthClip& clip : SynthesizeAllSounds(seed)) {
    clips.push_back(ToAudioClip(clip));
    engine::AudioClipLibrary::Register(clips.back());
  }
  return clips;
}

}  // namespace Quorvane::Art
