/*
 * Checks the samples the mixer puts out, listening for clicks, gaps, clipping, panning and
 * silence. Sources playing a 200 Hz sine are stepped by the engine, and a test backend collects
 * interleaved stereo into the fixture's buffer. The default backend is handed samples while the
 * engine steps; the other pulls them from the mixer on its own thread, so sources can change in
 * the middle of a render. Clicks are found by comparing the largest step between samples with the
 * steepest step the sine itself can make.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numbers>
#include <thread>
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

// Plays the mixer on a thread of its own, as a sound device does, in 10 ms stretches: as many as it is
// owed, whatever the main thread does meanwhile.
struct DeviceThread final : AudioBackend {
  // At 8000 Hz this is 80 frames, so one render fills 160 floats, left and right in turn.
  static constexpr int kStretch = kRate / 100;
  // Guards owed, quit and the heard buffer, which both threads touch.
  std::mutex lock;
  // Used in both directions: it wakes the device when stretches are owed or it must quit, and
  // wakes Play when the debt is paid.
  std::condition_variable changed;
  AudioMixer* mixer = nullptr;
  int owed = 0;
  bool quit = false;
  std::vector<float>* heard;
  std::thread thread;

  explicit DeviceThread(std::vector<float>* h) : heard(h) {}
  ~DeviceThread() override { Detach(mixer); }
  int sampleRate() const override { return kRate; }
  bool Attach(AudioMixer* m) override {
    // Set before the thread starts, since Run uses it without the lock.
    mixer = m;
    thread = std::thread([this] { Run(); });
    return true;
  }
  void Detach(AudioMixer*) override {
    {
      // The lock is held only while the flag is set. Keeping it through the join would deadlock,
      // because Run needs it to wake up and see the flag.
      std::lock_guard l(lock);
      quit = true;
    }
    changed.notify_all();
    // Detach can run more than once, as the destructor calls it too; after the first join the
    // thread is no longer joinable and is left alone.
    if (thread.joinable()) thread.join();
  }
  void Run() {
    std::vector<float> stretch(kStretch * 2);
    std::unique_lock l(lock);
    for (;;) {
      changed.wait(l, [&] { return quit || owed > 0; });
      // Quitting wins over stretches still owed, so those are dropped and the join does not wait
      // for them.
      if (quit) return;
      // Rendering happens outside the lock, so the main thread can go on owing stretches and
      // changing sources meanwhile. That overlap is what these tests are after.
      l.unlock();
      mixer->Render(stretch.data(), kStretch, kRate);
      l.lock();
      heard->insert(heard->end(), stretch.begin(), stretch.end());
      // Paid off only after the samples are stored, so a debt of 0 means the buffer is complete.
      --owed;
      changed.notify_all();
    }
  }
  void Owe(int stretches) {
    std::lock_guard l(lock);
    owed += stretches;
    changed.notify_all();
  }
  // What it plays of `stretches` more, once played.
  std::vector<float> Play(int stretches) {
    std::unique_lock l(lock);
    // Marks the end of what was heard before the wait. Stretches still owed from earlier calls are
    // played first and are part of the result: 3 left over plus 10 asked for returns 13.
    const size_t from = heard->size();
    owed += stretches;
    changed.notify_all();
    changed.wait(l, [&] { return owed == 0; });
    return {heard->begin() + static_cast<std::ptrdiff_t>(from), heard->end()};
  }
};

// A full-scale 200 Hz sine of a second.
std::shared_ptr<AudioClip> Sine(const char* name = "tone") {
  auto clip = std::make_shared<AudioClip>(name, kRate, 1, kRate);
  std::vector<float> data(kRate);
  // One wave takes 40 samples, so the clip holds 200 whole waves and loops without a jump at the
  // seam.
  for (int i = 0; i < kRate; ++i) data[i] = std::sin(2 * std::numbers::pi_v<float> * 200.f * i / kRate);
  clip->SetData(data);
  return clip;
}

// The largest change from one sample to the next in one channel.
float LargestJump(const std::vector<float>& stereo, int channel) {
  float jump = 0;
  // Neighbours in one channel are two floats apart because the channels alternate. Fewer than two
  // frames give 0.
  for (size_t i = 2 + channel; i < stereo.size(); i += 2) jump = std::max(jump, std::fabs(stereo[i] - stereo[i - 2]));
  return jump;
}

// Takes the peak over both channels; from counts floats, not frames.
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
  // Looped and silent until Play, so each test decides when its sound begins and it does not run
  // out by itself.
  AudioSource* Speaker(const char* name = "speaker") {
    auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(Sine());
    s->SetLoop(true);
    return s;
  }
  void Frames(int n) { engine.StepFrames(n, 1.f / 60); }
  DeviceThread& OnDeviceThread() {
    auto device = std::make_unique<DeviceThread>(&heard);
    // The reference is taken before ownership moves to the audio system, and holds only as long as
    // this backend stays installed.
    DeviceThread& d = *device;
    engine.System<AudioSystem>().SetBackend(std::move(device));
    return d;
  }
};

// The steepest a 200 Hz sine at full scale moves between two samples at 8 kHz, after the headroom.
const float kSineSlope = 2 * std::numbers::pi_v<float> * 200.f / kRate * AudioMixer::kHeadroom;

TEST_F(MixerFixture, stopping_pausing_restarting_or_destroying_a_sounding_source_fades_it_without_a_click) {
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    heard.clear();
    AudioSource* s = Speaker();
    s->Play();
    // Seven frames are 7/60 s, or 23.3 waves, so the cut does not land on a zero crossing, where
    // even a hard stop would go unheard.
    Frames(7);  // somewhere mid-wave
    if (way == 0) s->Stop();
    if (way == 1) s->Pause();
    if (way == 2) s->Play();
    if (way == 3) Destroy(s->gameObject());
    Frames(10);
    EXPECT_LT(LargestJump(heard, 0), kSineSlope * 1.05f) << "no jump beyond the sine's own slope";
    // The last 800 floats are 50 ms of stereo. A restarted source is left out because it goes on
    // sounding.
    if (way != 2) EXPECT_LT(Loudest(heard, heard.size() - kRate / 10), 1e-6f) << "and silent soon after";
    if (way != 3) Destroy(s->gameObject());
    Frames(3);
  }
}

TEST_F(MixerFixture, many_sounds_at_once_stay_below_full_scale_and_a_quiet_one_passes_unchanged) {
  // Sixteen equal sines start together and add up to 16 times full scale, so the limiter is driven
  // far past its knee.
  for (int i = 0; i < 16; ++i) Speaker()->Play();
  Frames(10);
  EXPECT_LT(Loudest(heard), 1.f);
  EXPECT_LE(Loudest(heard), AudioMixer::kCeiling);
  EXPECT_FLOAT_EQ(AudioMixer::Limit(0.5f), 0.5f * AudioMixer::kHeadroom);
  // The bend is smooth: no corner at the knee.
  const float knee = AudioMixer::kLimiterKnee / AudioMixer::kHeadroom, d = 1e-3f;
  // Dividing the knee by the headroom gives the input level at which the bend begins. The slope
  // measured across that point must still be the straight part's.
  EXPECT_NEAR((AudioMixer::Limit(knee + d) - AudioMixer::Limit(knee - d)) / (2 * d), AudioMixer::kHeadroom, 0.01f);
}

TEST_F(MixerFixture, a_sound_in_the_world_is_panned_to_its_side_and_fades_with_distance) {
  // The second vector is the listener's right, so positive x is heard on the right.
  AudioListener::SetPose({0, 0, 0}, {1, 0, 0});
  AudioSource* s = Speaker();
  s->SetSpatialBlend(1);
  s->SetDistances(2, 30);
  auto levels = [&](Vector3 at) {
    s->transform()->SetPosition(at);
    Frames(2);  // let the gains glide there
    heard.clear();
    // Three frames are 50 ms, or ten waves, enough to catch the peak in each channel.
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

TEST_F(MixerFixture, the_device_thread_plays_on_while_the_main_thread_stands_still_and_fades_what_it_stops) {
  DeviceThread& device = OnDeviceThread();
  AudioSource* s = Speaker();
  s->Play();
  Frames(1);
  // Half a second played with no frame at all on the main thread: a scene being built.
  const std::vector<float> stalled = device.Play(50);
  // The first stretch is skipped because the sound is still fading in. Each later one holds two
  // whole waves, so a low peak in any of them means a gap.
  for (size_t at = DeviceThread::kStretch * 2; at < stalled.size(); at += DeviceThread::kStretch * 2)
    ASSERT_GT(Loudest({stalled.begin() + static_cast<std::ptrdiff_t>(at),
                       stalled.begin() + static_cast<std::ptrdiff_t>(at) + DeviceThread::kStretch * 2}),
              0.5f * AudioMixer::kHeadroom)
        << "no gap at " << at / 2 << " frames";
  EXPECT_LT(LargestJump(stalled, 0), kSineSlope * 1.05f);
  s->Stop();
  Frames(1);
  const std::vector<float> stopped = device.Play(10);
  EXPECT_LT(LargestJump(stopped, 0), kSineSlope * 1.05f) << "faded, not cut";
  EXPECT_LT(Loudest(stopped, stopped.size() / 2), 1e-6f);
}

TEST_F(MixerFixture, sounds_started_stopped_and_dropped_while_the_device_plays_stay_whole_and_below_full_scale) {
  DeviceThread& device = OnDeviceThread();
  std::vector<AudioSource*> speakers;
  for (int frame = 0; frame < 240; ++frame) {
    device.Owe(2);  // the device plays on while this thread changes what it plays
    // The steps of 3, 7, 5 and 11 frames drift against each other, so starts, drops, stops and
    // one-shots meet in changing order. On frame 0 they all meet, and the new speaker is destroyed
    // at once.
    if (frame % 3 == 0 && speakers.size() < 4) {
      speakers.push_back(Speaker());
      speakers.back()->SetClip(Sine());  // a clip of its own, held by nothing else once the source goes
      speakers.back()->Play();
    }
    if (frame % 7 == 0 && !speakers.empty()) {
      Destroy(speakers.front()->gameObject());
      speakers.erase(speakers.begin());
    }
    if (frame % 5 == 0 && !speakers.empty()) speakers.back()->Stop();
    if (frame % 11 == 0 && !speakers.empty()) speakers.front()->PlayOneShot(Sine("shot"), 0.5f);
    Frames(1);
  }
  for (AudioSource* s : speakers) Destroy(s->gameObject());
  Frames(1);
  // Waits for the whole backlog as well as the new stretches. Only after that is the device idle
  // and the buffer free to be read here without the lock.
  device.Play(10);
  EXPECT_LE(Loudest(heard), AudioMixer::kCeiling);
  // At most four sines and a one-shot at once, each fading in and out: never a step beyond what they make.
  EXPECT_LT(LargestJump(heard, 0), 5 * kSineSlope * 1.1f);
  // The last 320 floats are the final two stretches, 20 ms.
  EXPECT_LT(Loudest(heard, heard.size() - DeviceThread::kStretch * 4), 1e-6f) << "all gone, all faded";
}

TEST_F(MixerFixture, a_sound_counts_as_heard_only_once_the_mixer_made_it_audible) {
  AudioListener::SetPose({0, 0, 0}, {1, 0, 0});
  struct Case {
    const char* what;
    bool paused, muted;
    Vector3 at;
    int heard;
  };
  for (const Case& c :
       {Case{"plain, in front", false, false, {0, 0, 2}, 1},
        Case{"held by the listener's pause", true, false, {0, 0, 2}, 0}, Case{"muted", false, true, {0, 0, 2}, 0},
        Case{"beyond the far distance", false, false, {99, 0, 0}, 0}}) {
    SCOPED_TRACE(c.what);
    AudioSource* s = Speaker();
    // The clip carries the case's own name, so the counts looked up below belong to this case
    // alone.
    s->SetClip(Sine(c.what));
    s->SetSpatialBlend(1);
    s->SetMute(c.muted);
    s->transform()->SetPosition(c.at);
    AudioListener::SetPause(c.paused);
    s->Play();
    Frames(5);
    // Starting is recorded even when nothing can be heard, which is what sets the two records
    // apart.
    EXPECT_EQ(AudioSystem::Get().started().count(c.what), 1u);
    EXPECT_EQ(AudioSystem::Get().heard().count(c.what), static_cast<size_t>(c.heard));
    // The pause belongs to the global listener and would otherwise hold the next case's sound too.
    AudioListener::SetPause(false);
    Destroy(s->gameObject());
    Frames(1);
  }
}

}  // namespace
