#include "content/art/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/art/ArtRng.h"
#include "engine/audio/AudioClip.h"

namespace Quorvane::Art {

namespace {

constexpr float kRate = static_cast<float>(kSynthFrequency);
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

enum class Beat { None, Light, Driving };

// What a mood sounds like.
struct Style {
  float bpm;
  int root;                   // MIDI note of the key's tonic, in the tune's octave
  std::array<int, 7> scale;   // semitones of the scale's degrees above the tonic
  std::array<int, 4> chords;  // scale degrees of the four chords, each held `barsPerChord` bars
  int barsPerChord;
  float tuneDensity;  // share of the eighths where the tune plays a note
  Beat beat;
  bool bell;         // a music-box tune rather than a plucked one
  bool bassEighths;  // a running bass instead of one on the strong beats
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

Style StyleOf(MusicMood mood) {
  switch (mood) {
    case MusicMood::Menu:
      return {100, 72, kMajor, {0, 5, 3, 4}, 2, 0.55f, Beat::Light, false, false};
    case MusicMood::Day:
      return {112, 67, kMajor, {0, 4, 5, 3}, 2, 0.65f, Beat::Light, false, false};
    case MusicMood::Night:
      return {72, 69, kMinor, {0, 5, 2, 6}, 2, 0.3f, Beat::None, true, false};
    case MusicMood::Tension:
      return {138, 62, kMinor, {0, 0, 5, 6}, 1, 0.7f, Beat::Driving, false, true};
    case MusicMood::Home:
      return {84, 65, kMajor, {0, 3, 1, 4}, 2, 0.45f, Beat::None, true, false};
  }
  return StyleOf(MusicMood::Menu);
}

float Hz(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

// One cycle of a waveform, read by phase: instruments cost one lookup per sample.
struct WaveTable {
  static constexpr int kSize = 2048;
  std::array<float, kSize> table{};
  explicit WaveTable(std::initializer_list<float> harmonics) {
    float top = 0;
    for (int i = 0; i < kSize; ++i) {
      float x = 0, n = 1;
      for (float h : harmonics) x += h * std::sin(kTwoPi * n++ * static_cast<float>(i) / kSize);
      table[static_cast<size_t>(i)] = x;
      top = std::max(top, std::fabs(x));
    }
    for (float& x : table) x /= top;
  }
  float At(double phase) const {  // phase in cycles
    const double wrapped = phase - std::floor(phase);
    const double at = wrapped * kSize;
    const int i = static_cast<int>(at);
    const float t = static_cast<float>(at - i);
    return table[static_cast<size_t>(i)] * (1 - t) + table[static_cast<size_t>((i + 1) % kSize)] * t;
  }
};

const WaveTable& PadWave() {
  static const WaveTable w({1.f, 0.45f, 0.25f, 0.12f, 0.06f});
  return w;
}
const WaveTable& PluckWave() {
  static const WaveTable w({1.f, 0.3f, 0.12f, 0.05f});
  return w;
}
const WaveTable& BellWave() {
  static const WaveTable w({1.f, 0.f, 0.35f, 0.f, 0.12f});
  return w;
}
const WaveTable& BassWave() {
  static const WaveTable w({1.f, 0.35f, 0.1f});
  return w;
}

// The piece being written: a loop of fixed length into which every note is added, its end folded back
// onto the start.
class Score {
 public:
  explicit Score(float seconds) : samples_(static_cast<size_t>(seconds * kRate), 0.f) {}

  // A note of `wave` at `hz` from `start` for `hold` seconds, fading in over `attack`, falling away at
  // `decay` per second while held, then released over `release`.
  void Note(const WaveTable& wave, float start, float hold, float hz, float gain, float attack, float decay,
            float release, float detune = 0) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>((hold + release) * kRate);
    const double step = static_cast<double>(hz) / kRate;
    for (size_t i = 0; i < count; ++i) {
      const float t = static_cast<float>(i) / kRate;
      float envelope = std::min(1.f, t / attack) * std::exp(-decay * std::min(t, hold));
      if (t > hold) envelope *= 1 - (t - hold) / release;
      float x = wave.At(step * static_cast<double>(i));
      if (detune != 0) x = 0.5f * (x + wave.At(step * (1 + detune) * static_cast<double>(i) + 0.25));
      Add(from + i, x * envelope * gain);
    }
  }

  void Kick(float start, float gain) {
    const size_t from = static_cast<size_t>(start * kRate);
    double phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.18f * kRate); ++i) {
      const float t = static_cast<float>(i) / kRate;
      phase += (45.0 + 75.0 * std::exp(-t * 30)) / kRate;
      Add(from + i,
          static_cast<float>(std::sin(kTwoPi * phase)) * gain * std::min(1.f, t / 0.002f) * std::exp(-t * 22));
    }
  }

  // Noise through a crude high-pass (a shaker or a hat), or with a low tone under it (a snare).
  void Noise(ArtRng& rng, float start, float length, float gain, float toneHz = 0) {
    const size_t from = static_cast<size_t>(start * kRate);
    float last = 0;
    for (size_t i = 0; i < static_cast<size_t>(length * kRate); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float white = rng.Signed();
      float x = white - last;
      last = white;
      if (toneHz > 0) x = 0.5f * x + std::sin(kTwoPi * toneHz * t);
      const float envelope = std::min(1.f, t / 0.001f) * std::max(0.f, 1 - t / length) * std::exp(-t * 30);
      Add(from + i, x * envelope * gain);
    }
  }

  SynthClip Finish(std::string_view name, float peak) {
    return NormalizedClip(std::string(name), std::move(samples_), peak, true);
  }

 private:
  void Add(size_t at, float x) { samples_[at % samples_.size()] += x; }
  std::vector<float> samples_;
};

// A note of the key `degree` steps up the scale from the tonic (any integer; 7 is the octave).
int NoteOf(const Style& s, int degree) {
  const int octave = static_cast<int>(std::floor(static_cast<float>(degree) / 7.f));
  return s.root + 12 * octave + s.scale[static_cast<size_t>(degree - 7 * octave)];
}

// The tune: a two-bar motif of scale steps, written once and laid over every chord, shifted onto that
// chord's root, so each phrase answers the last in the new harmony; the last bar comes home to the tonic.
void WriteTune(Score& score, const Style& s, ArtRng& rng, float eighth, int bars) {
  constexpr int kSlots = 16;  // eighths in two bars
  std::array<int, kSlots> steps{};
  std::array<bool, kSlots> onset{};
  int degree = 0;
  for (int i = 0; i < kSlots; ++i) {
    const bool strong = i % 4 == 0;
    onset[static_cast<size_t>(i)] = strong ? rng.Value() < 0.9f : rng.Value() < s.tuneDensity;
    // Strong beats land on a chord tone (0, 2 or 4 steps from the chord's root); others walk by a step.
    degree = strong ? std::array<int, 3>{0, 2, 4}[static_cast<size_t>(rng.Range(0, 3))]
                    : std::clamp(degree + (rng.Value() < 0.5f ? 1 : -1), -1, 6);
    steps[static_cast<size_t>(i)] = degree;
  }
  onset[0] = true;
  const float gain = s.bell ? 0.22f : 0.26f;
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = s.chords[static_cast<size_t>((bar / s.barsPerChord) % 4)];
    const bool last = bar == bars - 1;
    for (int e = 0; e < 8; ++e) {
      const int slot = (bar % 2) * 8 + e;
      if (!onset[static_cast<size_t>(slot)]) continue;
      if (last && e > 0) break;  // the last bar: one long tonic
      int hold = 1;
      while (slot + hold < kSlots && !onset[static_cast<size_t>(slot + hold)] && e + hold < 8) ++hold;
      const int tone = last ? 7 : chord + steps[static_cast<size_t>(slot)];
      const float start = eighth * static_cast<float>(bar * 8 + e);
      const float length = last ? eighth * 6 : eighth * static_cast<float>(hold) * 0.85f;
      const WaveTable& wave = s.bell ? BellWave() : PluckWave();
      score.Note(wave, start, length, Hz(NoteOf(s, tone)), gain, 0.004f, s.bell ? 2.2f : 3.f, 0.08f);
    }
  }
}

void WriteChordsAndBass(Score& score, const Style& s, float eighth, int bars) {
  const float bar = eighth * 8;
  for (int b = 0; b < bars; b += s.barsPerChord) {
    const int chord = s.chords[static_cast<size_t>((b / s.barsPerChord) % 4)];
    const float start = bar * static_cast<float>(b), hold = bar * static_cast<float>(s.barsPerChord) - 0.25f;
    for (int step : {0, 2, 4})
      score.Note(PadWave(), start, hold, Hz(NoteOf(s, chord + step) - 12), 0.07f, 0.35f, 0.f, 0.5f, 0.004f);
    const float rootHz = Hz(NoteOf(s, chord) - 24);
    for (int e = 0; e < 8 * s.barsPerChord; ++e) {
      const bool strong = e % 4 == 0;
      if (!s.bassEighths && !strong) continue;
      const float length = s.bassEighths ? eighth * 0.7f : eighth * 3.5f;
      score.Note(BassWave(), start + eighth * static_cast<float>(e), length, rootHz, strong ? 0.3f : 0.22f, 0.008f, 2.f,
                 0.06f);
    }
  }
}

void WriteBeat(Score& score, const Style& s, ArtRng& rng, float eighth, int bars) {
  if (s.beat == Beat::None) return;
  const bool driving = s.beat == Beat::Driving;
  for (int e = 0; e < bars * 8; ++e) {
    const float at = eighth * static_cast<float>(e);
    if (e % 4 == 0 || (driving && e % 8 == 7)) score.Kick(at, driving ? 0.5f : 0.35f);
    if (driving && e % 4 == 2) score.Noise(rng, at, 0.14f, 0.22f, 190);
    score.Noise(rng, at, 0.05f, e % 2 == 0 ? 0.06f : 0.04f);
  }
}

}  // namespace

std::string_view MusicClipName(MusicMood mood) {
  switch (mood) {
    case MusicMood::Menu:
      return "music_menu";
    case MusicMood::Day:
      return "music_day";
    case MusicMood::Night:
      return "music_night";
    case MusicMood::Tension:
      return "music_tension";
    case MusicMood::Home:
      return "music_home";
  }
  return "music_menu";
}

SynthClip ComposeMusic(MusicMood mood) {
  const Style s = StyleOf(mood);
  const int bars = 4 * s.barsPerChord * (s.barsPerChord == 1 ? 2 : 1);
  const float eighth = 30.f / s.bpm;
  Score score(eighth * 8 * static_cast<float>(bars));
  ArtRng rng(0x5eedu + static_cast<std::uint64_t>(mood) * 7919u);
  WriteChordsAndBass(score, s, eighth, bars);
  WriteTune(score, s, rng, eighth, bars);
  WriteBeat(score, s, rng, eighth, bars);
  return score.Finish(MusicClipName(mood), 0.55f);
}

std::shared_ptr<engine::AudioClip> MusicClip(MusicMood mood) {
  static std::array<std::shared_ptr<engine::AudioClip>, kMusicMoodCount> made;
  auto& clip = made[static_cast<size_t>(mood)];
  if (!clip) clip = ToAudioClip(ComposeMusic(mood));
  return clip;
}

}  // namespace Quorvane::Art
