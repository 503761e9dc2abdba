#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

constexpr int kRate = 8000;

// Keeps everything the mixer hands over.
struct Recorder final : AudioBackend {
  std::vector<float>* out;
  explicit Recorder(std::vector<float>* o) : out(o) {}
  int sampleRate() const override { return kRate; }
  void Queue(const std::vector<float>& stereo) override { out->insert(out->end(), stereo.begin(), stereo.end()); }
};

// A full-scale 200 Hz sine of a second.
std::shared_ptr<AudioClip> Sine(const char* name = "tone") {
  auto clip = std::make_shared<AudioClip>(name, kRate, 1, kRate);
  std::vector<float> data(kRate);
  for (int i = 0; i < kRate; ++i) data[i] = std::sin(2 * std::numbers::pi_v<float> * 200.f * i / kRate);
  clip->SetData(data);
  return clip;
}

// The largest change from one sample to the next in one channel.
float LargestJump(const std::vector<float>& stereo, int channel) {
  float jump = 0;
  for (size_t i = 2 + channel; i < stereo.size(); i += 2) jump = std::max(jump, std::fabs(stereo[i] - stereo[i - 2]));
  return jump;
}

float Loudest(const std::vector<float>& stereo, size_t from = 0) {
  float top = 0;
  for (size_t i = from; i < stereo.size(); ++i) top = std::max(top, std::fabs(stereo[i]));
  return top;
}

struct MixerFixture : ::testing::Test {
  Engine engine;
  std::vector<float> heard;
  void SetUp() override {
    AudioListener::Reset();
    engine.System<AudioSystem>().SetBackend(std::make_unique<Recorder>(&heard));
  }
  void TearDown() override { AudioListener::Reset(); }
  AudioSource* Speaker(const char* name = "speaker") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(Sine());
    s->SetLoop(true);
    return s;
  }
  void Frames(int n) { engine.StepFrames(n, 1.f / 60); }
};

// The steepest a 200 Hz sine at full scale moves between two samples at 8 kHz, after the headroom.
const float kSineSlope = 2 * std::numbers::pi_v<float> * 200.f / kRate * AudioMixer::kHeadroom;

TEST_F(MixerFixture, stopping_pausing_restarting_or_destroying_a_sounding_source_fades_it_without_a_click) {
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    heard.clear();
    AudioSource* s = Speaker();
    s->Play();
    Frames(7);  // somewhere mid-wave
    if (way == 0) s->Stop();
    if (way == 1) s->Pause();
    if (way == 2) s->Play();
    if (way == 3) Destroy(s->gameObject());
    Frames(10);
    EXPECT_LT(LargestJump(heard, 0), kSineSlope * 1.05f) << "no jump beyond the sine's own slope";
    if (way != 2) EXPECT_LT(Loudest(heard, heard.size() - kRate / 10), 1e-6f) << "and silent soon after";
    if (way != 3) Destroy(s->gameObject());
    Frames(3);
  }
}

TEST_F(MixerFixture, many_sounds_at_once_stay_below_full_scale_and_a_quiet_one_passes_unchanged) {
  for (int i = 0; i < 16; ++i) Speaker()->Play();
  Frames(10);
  EXPECT_LT(Loudest(heard), 1.f);
  EXPECT_LE(Loudest(heard), AudioMixer::kCeiling);
  EXPECT_FLOAT_EQ(AudioMixer::Limit(0.5f), 0.5f * AudioMixer::kHeadroom);
  // The bend is smooth: no corner at the knee.
  const float knee = AudioMixer::kLimiterKnee / AudioMixer::kHeadroom, d = 1e-3f;
  EXPECT_NEAR((AudioMixer::Limit(knee + d) - AudioMixer::Limit(knee - d)) / (2 * d), AudioMixer::kHeadroom, 0.01f);
}

TEST_F(MixerFixture, a_sound_in_the_world_is_panned_to_its_side_and_fades_with_distance) {
  AudioListener::SetPose({0, 0, 0}, {1, 0, 0});
  AudioSource* s = Speaker();
  s->SetSpatialBlend(1);
  s->SetDistances(2, 30);
  auto levels = [&](Vector3 at) {
    s->transform()->SetPosition(at);
    Frames(2);  // let the gains glide there
    heard.clear();
    Frames(3);
    float left = 0, right = 0;
    for (size_t i = 0; i < heard.size(); i += 2) left = std::max(left, heard[i]), right = std::max(right, heard[i + 1]);
    return std::pair{left, right};
  };
  s->Play();
  auto [nearLeft, nearRight] = levels({2, 0, 0});
  EXPECT_GT(nearRight, 2 * nearLeft) << "to the right, louder on the right";
  auto [farLeft, farRight] = levels({10, 0, 0});
  EXPECT_LT(farRight, nearRight * 0.5f) << "farther, quieter";
  auto [goneLeft, goneRight] = levels({40, 0, 0});
  EXPECT_EQ(goneLeft + goneRight, 0.f) << "beyond the far distance, silent";
  auto [aheadLeft, aheadRight] = levels({0, 0, 2});
  EXPECT_NEAR(aheadLeft, aheadRight, 1e-3f) << "straight ahead, the same in both ears";
}

}  // namespace
