/*
 * Checks how the sound player shares four audio sources among the sounds it is asked for. A
 * request takes the first idle source and sets its pitch, and a request that finds them all busy
 * is dropped. A source becomes idle when its clip runs out, so reuse depends on stepping the
 * engine's time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shared/SoundController.h"

using Quorvane::Sound::SoundController;

namespace {

class SoundControllerTest : public ::testing::Test {
 protected:
  SoundControllerTest() {
    // Created inactive, so the sources and clips are in place before the player is activated.
    auto* go = engine::GameObject::Create("Sound", false);
    player = go->AddComponent<SoundController>();
    player->AddSources(4);
    for (const char* name : {"coin", "win", "chpok"})
      player->sounds.push_back(std::make_shared<engine::AudioClip>(name, 44100, 1, 44100));  // a second long
    go->SetActive(true);
  }

  int Playing() const {
    int n = 0;
    for (auto* s : player->sources) n += s->isPlaying();
    return n;
  }

  engine::Engine engine;
  SoundController* player = nullptr;
};

}  // namespace

TEST_F(SoundControllerTest, sounds_take_the_first_free_sources_and_a_fifth_is_dropped) {
  EXPECT_EQ(SoundController::Instance(), player);
  player->Play("coin", 1, 1.2f);
  player->Play("win", 1, 0.8f);  // same frame: the next source
  EXPECT_TRUE(player->sources[0]->isPlaying());
  EXPECT_TRUE(player->sources[1]->isPlaying());
  EXPECT_FLOAT_EQ(player->sources[0]->pitch(), 1.2f);
  EXPECT_FLOAT_EQ(player->sources[1]->pitch(), 0.8f);
  player->Play("coin", 1, 1);
  player->Play("chpok", 1, 1);
  EXPECT_EQ(Playing(), 4);
  // No earlier call uses pitch 1.1, so finding it on a source would show that the dropped sound
  // had touched it.
  player->Play("win", 1, 1.1f);  // every source busy: not heard, nothing cut
  EXPECT_EQ(Playing(), 4);
  for (auto* s : player->sources) {
    EXPECT_NE(s->pitch(), 1.1f);
    EXPECT_EQ(s->ActiveVoices().size(), 1u);
  }
}

TEST_F(SoundControllerTest, a_source_is_free_again_once_its_sound_has_run_out) {
  player->Play("coin", 1, 1);
  player->Play("win", 1, 1);
  // The clips last one second at pitch 1, so 1.2 seconds takes both past their end.
  engine.StepSeconds(1.2f);
  EXPECT_EQ(Playing(), 0);
  player->Play("chpok", 1, 1);
  EXPECT_TRUE(player->sources[0]->isPlaying());
  EXPECT_FALSE(player->sources[1]->isPlaying());
}

TEST_F(SoundControllerTest, an_unknown_name_plays_nothing_and_leaves_the_sources_alone) {
  // Pitch 2 differs from the untouched value of 1, so a change made before the name lookup fails
  // would show.
  player->Play("roar", 1, 2);
  EXPECT_EQ(Playing(), 0);
  EXPECT_FLOAT_EQ(player->sources[0]->pitch(), 1);
}

TEST_F(SoundControllerTest, a_later_sound_player_replaces_the_earlier_one) {
  auto* later = engine::GameObject::Create("Sound2")->AddComponent<SoundController>();
  EXPECT_EQ(SoundController::Instance(), later);
}
