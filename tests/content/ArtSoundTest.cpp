#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/SoundSynth.h"
#include "engine/audio/AudioClip.h"

using namespace Quorvane::Art;

namespace {

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace

TEST(ArtSoundTest, every_sound_the_game_plays_is_registered_as_an_audible_clip) {
  engine::AudioClipLibrary::Clear();
  auto clips = RegisterSynthesizedSounds(1);
  std::vector<std::string> names = {"coin",       "win",    "countdown", "chpok",   "eat",     "jump",
                                    "jump2",      "getHit", "get_hit",   "whoosh1", "whoosh2", "robotAttack",
                                    "Attack_snd", "hit1",   "hit2",      "hit3",    "hit4",    "music"};
  for (const std::string& s : AnimalSoundNames()) names.push_back(s);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto clip = engine::AudioClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_LT(clip->length(), name == "music" ? 30.f : 1.6f) << "one-shots stay short";
    float peak = Peak(clip->data());
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.f);
    for (float v : clip->data()) ASSERT_TRUE(std::isfinite(v));
  }
  EXPECT_EQ(clips.size(), names.size());
  EXPECT_EQ(AnimalSoundName(Species::Bear, "hurt"), "bear_hurt");
  engine::AudioClipLibrary::Clear();
}

TEST(ArtSoundTest, sounds_are_the_same_for_a_seed_and_distinct_from_each_other) {
  EXPECT_EQ(SynthesizeGameSound("eat", 3).samples, SynthesizeGameSound("eat", 3).samples);
  EXPECT_NE(SynthesizeGameSound("eat", 3).samples, SynthesizeGameSound("eat", 4).samples);
  EXPECT_NE(SynthesizeGameSound("hit1", 3).samples, SynthesizeGameSound("hit2", 3).samples);
  EXPECT_NE(SynthesizeGameSound("getHit", 3).samples, SynthesizeGameSound("get_hit", 3).samples);
  EXPECT_NE(SynthesizeAnimalSound(Species::Wolf, "hurt", 3).samples,
            SynthesizeAnimalSound(Species::Bear, "hurt", 3).samples);
  EXPECT_TRUE(SynthesizeGameSound("no_such_sound", 3).samples.empty());
}

TEST(ArtSoundTest, the_music_loops_without_a_click) {
  SynthClip music = SynthesizeMusicLoop(2);
  EXPECT_TRUE(music.loop);
  EXPECT_EQ(music.name, kMusicClipName);
  EXPECT_GT(music.length(), 8.f);
  ASSERT_GT(music.samples.size(), 10u);
  // The last sample runs into the first: notes end released, so the seam jumps by little.
  EXPECT_LT(std::fabs(music.samples.back() - music.samples.front()), 0.05f);
}
