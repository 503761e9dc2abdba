/*
 * Holds a clip's samples in a buffer whose size is fixed at construction, and keeps a program-wide
 * map of clips by name. A new clip is silent until SetData fills it. The map shares ownership, so
 * a clip that is replaced or cleared lives on while someone else still holds it.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include "engine/core/AssetId.h"

namespace engine {

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)), frames_(lengthSamples), channels_(channels), frequency_(frequency), id_(NextAssetId()) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("AudioClip '" + name_ + "': " + std::to_string(channels) +
                                " channels (1 or 2 allowed)");
  if (frequency < 1000 || frequency > 192000)
    throw std::invalid_argument("AudioClip '" + name_ + "': frequency " + std::to_string(frequency) +
                                " Hz is outside 1000..192000");
  // Must come before the buffer is sized, where a negative length cast to size_t would become
  // enormous.
  if (lengthSamples < 0) throw std::invalid_argument("AudioClip '" + name_ + "': negative length");
  data_.assign(static_cast<size_t>(frames_) * channels_, 0.f);
}

bool AudioClip::SetData(const std::vector<float>& data, int offsetSamples) {
  if (offsetSamples < 0) return false;
  // Offsets count frames, not values: in a stereo clip of 300 frames (600 values), offset 100
  // starts at index 200 and leaves room for 400.
  size_t start = static_cast<size_t>(offsetSamples) * channels_;
  if (start + data.size() > data_.size()) return false;
  std::copy(data.begin(), data.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
  return true;
}

float AudioClip::Sample(int frame, int channel) const {
  if (frame < 0 || frame >= frames_) return 0.f;
  // A mono clip answers for channel 1 with channel 0, so a stereo reader hears it on both sides.
  int c = channel < channels_ ? channel : channels_ - 1;
  return data_[static_cast<size_t>(frame) * channels_ + c];
}

namespace {
// std::less<> lets Find search by string_view without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Clips() {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  return clips;
}
}  // namespace

void AudioClipLibrary::Register(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  std::string name = clip->name();
  Clips()[name] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClipLibrary::Find(std::string_view name) {
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<AudioClip>> AudioClipLibrary::All() {
  std::vector<std::shared_ptr<AudioClip>> out;
  for (auto& [name, clip] : Clips()) out.push_back(clip);
  return out;
}

void AudioClipLibrary::Clear() { Clips().clear(); }

}  // namespace engine
