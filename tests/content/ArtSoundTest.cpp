/*
 * Checks synthesized audio as raw samples, both the effects registered in the clip library and the
 * music composed for each mood. Effects must be found by name, be loud enough without passing full
 * scale, and repeat exactly for the same seed. Music must keep to a range of length and loudness
 * and loop without a jump. The clip library is shared, so the test that fills it clears it before
 * and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/MusicComposer.h"
#include "content/art/SoundSynth.h"
#include "engine/audio/AudioClip.h"

using namespace Quorvane::Art;

namespace {

// The largest distance from zero, so a negative swing counts as much as a positive one. An empty
// clip gives 0.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace

TEST(ArtSoundTest, every_sound_the_game_plays_is_registered_as_an_audible_clip) {
  engine::AudioClipLibrary::Clear();
  auto clips = RegisterSynthesizedSounds(1);
  std::vector<std::string> names = {"coin",       "win",    "countdown", "chpok",    "eat",          "jump",
                                    "jump2",      "getHit", "get_hit",   "whoosh1",  "whoosh2",      "robotAttack",
                                    "Attack_snd", "hit1",   "hit2",      "hit3",     "hit4",         "levelup",
                                    "lose",       "button", "splash",    "amb_wind", "amb_crickets", "amb_lake"};
  for (const std::string& s : WorldSoundNames()) names.push_back(s);
  for (const std::string& s : AnimalSoundNames()) names.push_back(s);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto clip = engine::AudioClipLibrary::Find(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.05f);
    EXPECT_LT(clip->length(), name.starts_with("amb_") ? 8.f : 1.6f) << "one-shots stay short";
    float peak = Peak(clip->data());
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.f);
    for (float v : clip->data()) ASSERT_TRUE(std::isfinite(v));
  }
  // Equal counts catch a registered sound that is not in the list. A new sound has to be added to
  // the names above or to one of the two name functions.
  EXPECT_EQ(clips.size(), names.size());
  EXPECT_EQ(AnimalSoundName(Species::Bear, "hurt"), "bear_hurt");
  engine::AudioClipLibrary::Clear();
}

TEST(ArtSoundTest, sounds_are_the_same_for_a_seed_and_distinct_from_each_other) {
  EXPECT_EQ(SynthesizeGameSound("eat", 3).samples, SynthesizeGameSound("eat", 3).samples);
  EXPECT_NE(SynthesizeGameSound("eat", 3).samples, SynthesizeGameSound("eat", 4).samples);
  EXPECT_NE(SynthesizeGameSound("hit1", 3).samples, SynthesizeGameSound("hit2", 3).samples);
  EXPECT_NE(SynthesizeGameSound("getHit", 3).samples, SynthesizeGameSound("get_hit", 3).samples);
  EXPECT_NE(SynthesizeGameSound("levelup", 3).samples, SynthesizeGameSound("win", 3).samples);
  EXPECT_NE(SynthesizeGameSound("step_grass_1", 3).samples, SynthesizeGameSound("step_sand_1", 3).samples);
  EXPECT_NE(SynthesizeAnimalSound(Species::Wolf, "hurt", 3).samples,
            SynthesizeAnimalSound(Species::Bear, "hurt", 3).samples);
  // An unknown name gives a clip without samples rather than an exception.
  EXPECT_TRUE(SynthesizeGameSound("no_such_sound", 3).samples.empty());
}

// Each mood's piece: a loop of some bars whose seam is no steeper than the music itself, as loud as the
// others, and its own.
TEST(ArtSoundTest, every_mood_has_its_own_piece_that_loops_without_a_seam) {
  std::vector<std::vector<float>> pieces;
  for (int m = 0; m < kMusicMoodCount; ++m) {
    const SynthClip piece = ComposeMusic(static_cast<MusicMood>(m));
    SCOPED_TRACE(piece.name);
    EXPECT_TRUE(piece.loop);
    EXPECT_EQ(piece.name, MusicClipName(static_cast<MusicMood>(m)));
    EXPECT_GT(piece.length(), 8.f);
    EXPECT_LT(piece.length(), 30.f);
    std::vector<float> steps;
    double squares = 0;
    // Starts at 1 because each step is measured from the sample before it.
    for (size_t i = 1; i < piece.samples.size(); ++i) {
      steps.push_back(std::fabs(piece.samples[i] - piece.samples[i - 1]));
      squares += piece.samples[i] * piece.samples[i];
    }
    std::sort(steps.begin(), steps.end());
    // The step that 99.9 percent of the sorted steps do not exceed: of 100000 steps, the one at
    // index 99900. Taking this rather than the maximum keeps a few sharp attacks in the music from
    // loosening the limit for the seam.
    const float steepest = steps[steps.size() * 999 / 1000];
    // When the piece repeats, its first sample follows its last, so their difference is the step
    // heard at the seam.
    EXPECT_LE(std::fabs(piece.samples.front() - piece.samples.back()), steepest);
    const double rms = std::sqrt(squares / static_cast<double>(piece.samples.size()));
    EXPECT_GT(rms, 0.05);
    EXPECT_LE(Peak(piece.samples), 0.6f);
    EXPECT_EQ(ComposeMusic(static_cast<MusicMood>(m)).samples, piece.samples) << "the same piece every time";
    for (const auto& other : pieces) EXPECT_NE(other, piece.samples);
    pieces.push_back(piece.samples);
  }
}
