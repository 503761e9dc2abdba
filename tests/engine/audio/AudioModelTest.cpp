/*
 * Checks the bookkeeping of sounds, such as how long they play, what pauses or scales them and how
 * clips store data, without looking at mixed samples. The fixture gives each test an engine and
 * one source with a clip of one second; stepping the engine moves playback on, and the source is
 * then asked for its state. Listener settings, the time scale and the clip library are global, so
 * they are put back once a test has changed them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// One second of silence at 1000 Hz.
std::shared_ptr<AudioClip> Clip(const char* name = "coin", int frames = 1000) {
  // Length is frames divided by the rate of 1000, so 500 frames last half a second and 1500 last
  // one and a half.
  return std::make_shared<AudioClip>(name, frames, 1, 1000);
}

struct AudioFixture : ::testing::Test {
  Engine engine;
  AudioSource* source = nullptr;
  void SetUp() override {
    AudioListener::Reset();
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(Clip());
  }
  void TearDown() override { AudioListener::Reset(); }
};

TEST_F(AudioFixture, playing_lasts_the_clip_length_divided_by_the_pitch) {
  struct Case {
    // Both moments count from Play, so the second step covers only the difference. At pitch 2 the
    // clip ends at 0.5 s, between 0.45 and 0.55; at -1 it lasts as long as at 1.
    float pitch, playingAt, stoppedAt;
  };
  for (Case c : {Case{1, 0.9f, 1.1f}, Case{2, 0.45f, 0.55f}, Case{0.5f, 1.9f, 2.1f}, Case{-1, 0.9f, 1.1f}}) {
    source->SetPitch(c.pitch);
    source->Play();
    engine.StepSeconds(c.playingAt, 0.01f);
    EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
    engine.StepSeconds(c.stoppedAt - c.playingAt, 0.01f);
    EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
  }
}

TEST_F(AudioFixture, sounds_run_on_while_game_time_is_stopped_and_loops_never_end) {
  Time::SetTimeScale(0);
  source->Play();
  // The step still passes real time, so the clip of one second ends although the time scale is 0.
  engine.StepSeconds(1.2f, 0.01f);
  EXPECT_FALSE(source->isPlaying());
  Time::SetTimeScale(1);

  source->SetLoop(true);
  source->Play();
  engine.StepSeconds(3.25f, 0.01f);
  EXPECT_TRUE(source->isPlaying());
  // After 3.25 s the loop has wrapped three times, and the position is what remains.
  EXPECT_NEAR(source->time(), 0.25f, 0.02f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, one_shots_count_as_playing_and_stop_ends_them) {
  source->PlayOneShot(Clip("hit1", 500), 0.7f);
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(Clip("hit2", 1500));
  // After one second the shot of 0.5 s has ended and the one of 1.5 s has not, which leaves a
  // single voice.
  engine.StepSeconds(1.f, 0.01f);
  EXPECT_TRUE(source->isPlaying());  // the longer one still sounds
  EXPECT_EQ(source->ActiveVoices().size(), 1u);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(nullptr);
  source->Play();  // nothing to play
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, listener_pause_holds_game_sounds_but_not_the_music) {
  // The setup runs before the source wakes, so play on awake already finds the clip and starts
  // without a call to Play.
  auto* music = GameObject::Create("music")->AddComponentWith<AudioSource>([](AudioSource& s) {
    s.SetClip(Clip("music", 5000));
    s.SetLoop(true);
    s.SetIgnoreListenerPause(true);
  });
  EXPECT_TRUE(music->isPlaying());  // play on awake
  source->Play();
  engine.StepSeconds(0.5f, 0.01f);
  AudioListener::SetPause(true);
  engine.StepSeconds(2.f, 0.01f);
  EXPECT_TRUE(source->isPlaying());  // held, not finished
  EXPECT_NEAR(source->time(), 0.5f, 0.02f);
  // A held source counts as playing but offers the mixer no voices.
  EXPECT_TRUE(source->ActiveVoices().empty());
  EXPECT_NEAR(music->time(), 2.5f, 0.02f);
  AudioListener::SetPause(false);
  // Playback resumes at 0.5 s, so 0.6 s more takes it past the clip's end at 1 s.
  engine.StepSeconds(0.6f, 0.01f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, master_volume_and_mute_scale_what_the_mixer_hears) {
  source->SetVolume(0.8f);
  AudioListener::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0.4f);
  // Volumes are clamped to the range 0 to 1: 3 becomes 1 here, and -1 becomes 0 below.
  AudioListener::SetVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1.f);
  source->SetMute(true);
  EXPECT_EQ(source->EffectiveVolume(), 0.f);
  source->SetVolume(-1);
  EXPECT_EQ(source->volume(), 0.f);
}

TEST_F(AudioFixture, disabling_a_source_stops_it) {
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Besides stopping, the source must leave the system's list, where it was the only one.
  EXPECT_TRUE(AudioSystem::Get().sources().empty());
}

TEST(AudioClipTest, clips_check_their_shape_and_are_found_by_name) {
  EXPECT_THROW(AudioClip("x", 10, 3, 44100), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", 10, 1, 10), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", -1, 1, 44100), std::invalid_argument);
  AudioClip stereo("s", 4, 2, 44100);
  // The offset counts frames, so four values fill frames 1 and 2 of this stereo clip, and the last
  // lands in frame 2, channel 1.
  EXPECT_TRUE(stereo.SetData({0.1f, 0.2f, 0.3f, 0.4f}, 1));
  // Eight values are four frames, which from frame 1 would need five. Frame 3 still reading 0
  // below shows that nothing was written.
  EXPECT_FALSE(stereo.SetData(std::vector<float>(8, 1.f), 1));  // runs past the end: refused whole
  EXPECT_FLOAT_EQ(stereo.Sample(2, 1), 0.4f);
  EXPECT_EQ(stereo.Sample(3, 0), 0.f);
  EXPECT_EQ(stereo.Sample(9, 0), 0.f);

  AudioClipLibrary::Clear();
  auto first = Clip("win");
  AudioClipLibrary::Register(first);
  EXPECT_EQ(AudioClipLibrary::Find("win"), first);
  auto second = Clip("win");
  // Registering a name again replaces the earlier clip, so the library still holds one entry.
  AudioClipLibrary::Register(second);
  EXPECT_EQ(AudioClipLibrary::Find("win"), second);
  EXPECT_EQ(AudioClipLibrary::All().size(), 1u);
  EXPECT_EQ(AudioClipLibrary::Find("nope"), nullptr);
  AudioClipLibrary::Clear();
}

}  // namespace
