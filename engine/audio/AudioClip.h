#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound as samples in -1..1, interleaved when stereo. Its name is the asset name the game plays it by.
class AudioClip {
 public:
  // Throws std::invalid_argument unless channels is 1 or 2, frequency is 1000..192000 Hz and the length
  // (in samples per channel) is not negative.
  AudioClip(std::string name, int lengthSamples, int channels, int frequency);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int samples() const { return frames_; }  // per channel
  float length() const { return static_cast<float>(frames_) / static_cast<float>(frequency_); }
  std::uint64_t id() const { return id_; }

  // Copies interleaved samples in at a sample offset (per channel); what does not fit is refused. A clip's
  // samples are set before it first plays: the mixer reads them on the sound device's thread.
  // Returns false (and changes nothing) when the data runs past the clip's end.
  bool SetData(const std::vector<float>& data, int offsetSamples = 0);
  const std::vector<float>& data() const { return data_; }
  // The sample of a channel at a frame; frames outside the clip read as silence.
  float Sample(int frame, int channel) const;

  // How many times the mixer has made it heard (a voice of it reached the ear at an audible level), as
  // against started: a sound held by a pause, or too far off to hear, is started but not heard.
  int timesHeard() const { return heard_.load(std::memory_order_relaxed); }
  void NoteHeard() const { heard_.fetch_add(1, std::memory_order_relaxed); }

 private:
  std::string name_;
  int frames_, channels_, frequency_;
  std::uint64_t id_;
  std::vector<float> data_;
  mutable std::atomic<int> heard_{0};
};

// The clips the game can play by name. A clip registered under a name already taken replaces it.
class AudioClipLibrary {
 public:
  static void Register(std::shared_ptr<AudioClip> clip);
  static std::shared_ptr<AudioClip> Find(std::string_view name);
  static std::vector<std::shared_ptr<AudioClip>> All();
  static void Clear();
};

}  // namespace engine
