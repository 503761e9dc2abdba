#include "publisher/ShellMusic.h"

#include <cmath>
#include <numbers>
#include <vector>

std::shared_ptr<engine::AudioClip> MakeShellMusic(float seconds) {
  constexpr int kRate = 22050;
  constexpr float kNoteSeconds = 0.5f;
  // A minor pentatonic walk (Hz), repeated for the clip's length.
  static const float kNotes[] = {220.f, 261.63f, 293.66f, 329.63f, 392.f, 329.63f, 293.66f, 261.63f};
  const int frames = static_cast<int>(seconds * kRate);
  auto clip = std::make_shared<engine::AudioClip>("Zev_BGM", frames, 1, kRate);
  std::vector<float> data(static_cast<size_t>(frames));
  const float twoPi = 2.f * std::numbers::pi_v<float>;
  const int noteFrames = static_cast<int>(kNoteSeconds * kRate);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kRate;
    const int note = (i / noteFrames) % static_cast<int>(std::size(kNotes));
    const float inNote = static_cast<float>(i % noteFrames) / static_cast<float>(noteFrames);
    const float envelope = std::sin(std::numbers::pi_v<float> * inNote);  // 0 at both ends of every note
    const float melody = 0.18f * envelope * std::sin(twoPi * kNotes[note] * t);
    // The drone repeats a whole number of times per loop, so the loop joins smoothly.
    const float droneHz = std::round(110.f * seconds) / seconds;
    const float drone = 0.06f * std::sin(twoPi * droneHz * t);
    data[static_cast<size_t>(i)] = melody + drone;
  }
  clip->SetData(data);
  return clip;
}
