/*
 * Pins down the hub's rules without the full scene: how awards become scores, which event an
 * operation raises, whose experience grows, and how the combo counter multiplies and displays
 * awards. An award goes from AddScores, scaled by the hub's multiplier, out through ScoresChanged;
 * the combo counter takes it from there, multiplies it by the combo and adds it to the total,
 * which LevelScoresChanged announces. Without a counter the total therefore stays put. The combo
 * tests depend on game time, so they advance the engine in fixed steps.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/GUIComboCounter.h"
#include "tests/game/hub/HubWorld.h"

namespace Quorvane::Game::test {
namespace {

using GameStateTest = HubWorld;
using ScoreTest = HubWorld;

// Adds a combo counter with its texts and image to the hub's world. The counter's object is
// created inactive and activated once its fields are filled in, so its start-up code does not meet
// empty pointers.
class ComboTest : public HubWorld {
 protected:
  ComboTest() {
    auto* go = engine::GameObject::Create("Combo", false);
    go->transform()->SetParent(canvas->transform(), false);
    combo = go->AddComponent<GUIComboCounter>();
    combo->comboCooldown = 3;
    combo->totalScores = engine::UiFactory::CreateText("Total", canvas->transform(), "");
    // The flash test expects the total to come back to this exact white.
    combo->totalScores->SetColor({1, 1, 1, 1});
    auto* display = engine::UiFactory::CreateImage("ComboHit", canvas->transform(), {0, 0}, {100, 40});
    combo->comboHitGameobject = display->gameObject();
    combo->comboHitImage = display;
    // The combo texts are children of the hit image, so they disappear with it when it is
    // deactivated.
    combo->comboText = engine::UiFactory::CreateText("ComboText", display->transform(), "");
    combo->comboTextStatic = engine::UiFactory::CreateText("ComboStatic", display->transform(), "combo");
    go->SetActive(true);
    engine.Step(kStep);
  }
  // Steps of a quarter second keep game time exact, so "exactly the cooldown" is exact.
  void AdvanceTo(float gameSeconds) {
    while (engine::Time::time() < gameSeconds - 1e-4f) engine.Step(kStep);
  }
  static constexpr float kStep = 0.25f;
  GUIComboCounter* combo = nullptr;
};

TEST_F(ScoreTest, awards_are_multiplied_in_float_and_truncated_toward_zero) {
  struct Case {
    float multiplier;
    int award, raised;
  } cases[] = {{1.5f, 3, 4}, {0.5f, 3, 1}, {0, 15, 0}, {1, 15, 15}, {1.5f, -3, -4}, {0.1f, 10, 1}};
  Counter<int> raised;
  hub->ScoresChanged.Add([&](int v) { raised(v); });
  for (const Case& c : cases) {
    hub->scoresMultilplier = c.multiplier;
    hub->AddScores(c.award);
    EXPECT_EQ(std::get<0>(raised.last), c.raised) << c.multiplier << " x " << c.award;
  }
  // One raise for each of the six cases, the award that comes to 0 included.
  EXPECT_EQ(raised.count, 6);
}

TEST_F(ScoreTest, without_a_combo_counter_awards_never_reach_the_total) {
  Counter<int> totals;
  hub->LevelScoresChanged.Add([&](int v) { totals(v); });
  hub->AddScores(15);
  hub->AddScores(5);
  EXPECT_EQ(hub->Scores(), 0);
  EXPECT_EQ(totals.count, 0);
}

TEST_F(ScoreTest, writing_the_total_raises_even_when_it_does_not_change) {
  Counter<int> totals;
  hub->LevelScoresChanged.Add([&](int v) { totals(v); });
  hub->SetScores(0);
  hub->SetScores(0);
  EXPECT_EQ(totals.count, 2);
  EXPECT_EQ(std::get<0>(totals.last), 0);
}

TEST_F(GameStateTest, a_new_hub_becomes_the_instance_and_starts_at_zero) {
  EXPECT_EQ(GameState::instance.Get(), hub);
  hub->SetScores(40);
  Counter<int> totals;
  // Created inactive so the handler can be attached before the hub starts; the count of 1 below is
  // the raise made on activation. The first hub's 40 points are not taken over.
  auto* second = engine::GameObject::Create("GameState2", false)->AddComponent<GameState>();
  second->LevelScoresChanged.Add([&](int v) { totals(v); });
  second->gameObject()->SetActive(true);
  EXPECT_EQ(GameState::instance.Get(), second);
  EXPECT_EQ(totals.count, 1);
  EXPECT_EQ(second->Scores(), 0);
  // The object is gone after the next step. The instance then becomes null and does not fall back
  // to the first hub, although that one still exists.
  engine::Destroy(second->gameObject());
  engine.Step();
  EXPECT_EQ(GameState::instance.Get(), nullptr);  // a hub that is gone is never reached
}

TEST_F(GameStateTest, time_is_up_raises_exactly_one_outcome) {
  for (bool win : {false, true}) {
    Counter<> dead, won;
    // The handlers hold references to counters that live for one round, so both are removed before
    // the round ends. Left in place, they would write to dead variables in the second round.
    auto d = hub->Dead.Add([&] { dead(); });
    auto w = hub->Win.Add([&] { won(); });
    hub->whenTimeIsUpWin = win;
    hub->TimeIsUp();
    EXPECT_EQ(dead.count, win ? 0 : 1) << win;
    EXPECT_EQ(won.count, win ? 1 : 0) << win;
    hub->Dead.Remove(d);
    hub->Win.Remove(w);
  }
}

TEST_F(GameStateTest, operations_raise_their_events_with_their_payloads) {
  Counter<std::string> kills, items;
  Counter<> coins, points, homes, hats, skins, babies, grown, lost, won, dead;
  hub->BotKill.Add([&](std::string s) { kills(s); });
  hub->ItemCollected.Add([&](std::string s) { items(s); });
  hub->CoinPicked.Add([&] { coins(); });
  hub->PointReached.Add([&] { points(); });
  hub->HomeImprovement.Add([&] { homes(); });
  hub->HatBought.Add([&] { hats(); });
  hub->SkinBought.Add([&] { skins(); });
  hub->BabyMake.Add([&] { babies(); });
  hub->BabyGrowsOlder.Add([&] { grown(); });
  hub->Lose.Add([&] { lost(); });
  hub->Win.Add([&] { won(); });
  hub->Dead.Add([&] { dead(); });
  // The name must arrive unchanged, with its "(Clone)" ending.
  hub->AddBotKilled("Wolf(Clone)");
  hub->GotItem("mushroom");
  hub->GotCoin();
  hub->PlayerReachedPoint();
  hub->ImprovementBought();
  hub->HatBeenBought();
  hub->SkinBeenBought();
  hub->BabyMade();
  hub->BabyGrowsUp();
  hub->LoseQuest();
  hub->LevelFinished();
  hub->CharDied();
  EXPECT_EQ(std::get<0>(kills.last), "Wolf(Clone)");
  EXPECT_EQ(std::get<0>(items.last), "mushroom");
  // A count of exactly 1 for each event also shows that no operation sets off another one's event,
  // such as LoseQuest raising Dead as well.
  for (int n : {kills.count, items.count, coins.count, points.count, homes.count, hats.count, skins.count, babies.count,
                grown.count, lost.count, won.count, dead.count})
    EXPECT_EQ(n, 1);
}

TEST_F(GameStateTest, player_record_is_the_one_found_first_while_it_lives) {
  auto* first = hub->PlayerSkills();
  ASSERT_EQ(first, &PlayerRecord());
  // A second player-typed record joining the list does not change the hub's record.
  data->skillData->characters->Add(std::make_unique<Skills::SkillData::CharacterSkills>(
      "Twin", Skills::SkillData::CharType::Player, Skills::SkillData::Gender::Female));
  EXPECT_EQ(hub->PlayerSkills(), first);
  // A reset replaces the list and frees the old records: the hub finds the live one instead of a freed one.
  data->saveData->LoadDefault();
  EXPECT_EQ(hub->PlayerSkills(), data->skillData->GetPlayerStats());
  hub->AddXpToPlayer(10);
  EXPECT_EQ(PlayerRecord().CurrentXp(), 10);
}

TEST_F(GameStateTest, experience_goes_to_the_player_and_non_positive_gains_do_nothing) {
  Counter<> xp;
  PlayerRecord().XpChanged.Add([&] { xp(); });
  // Neither zero nor a negative gain may raise XpChanged or alter the experience, so this call
  // cannot be used to take experience away.
  hub->AddXpToPlayer(0);
  hub->AddXpToPlayer(-5);
  EXPECT_EQ(xp.count, 0);
  EXPECT_EQ(PlayerRecord().CurrentXp(), 0);
  hub->AddXpToPlayer(30);
  EXPECT_EQ(xp.count, 1);
  EXPECT_EQ(PlayerRecord().CurrentXp(), 30);
}

TEST_F(ComboTest, awards_within_the_cooldown_multiply_and_a_pause_longer_than_it_restarts) {
  AdvanceTo(10);
  hub->AddScores(15);  // combo 1
  EXPECT_EQ(combo->ComboCount(), 1);
  EXPECT_EQ(hub->Scores(), 15);
  AdvanceTo(12);
  hub->AddScores(15);  // combo 2: 30 more
  EXPECT_EQ(combo->ComboCount(), 2);
  EXPECT_EQ(hub->Scores(), 45);
  AdvanceTo(20);
  // Eight seconds after the last award the multiplier is 1 again, but the total is kept: 45 + 15 =
  // 60.
  hub->AddScores(15);  // more than 3 s later: combo 1 again
  EXPECT_EQ(combo->ComboCount(), 1);
  EXPECT_EQ(hub->Scores(), 60);
  EXPECT_EQ(combo->totalScores->text(), "60");
  EXPECT_EQ(combo->comboText->text(), "1");
}

TEST_F(ComboTest, an_award_exactly_one_cooldown_later_continues_the_combo) {
  AdvanceTo(10);
  hub->AddScores(5);
  // 13 - 10 is exactly the cooldown of 3, which still counts as inside it: 5 x 1 + 5 x 2 = 15.
  // With the limit excluded the total would be 10.
  AdvanceTo(13);
  hub->AddScores(5);
  EXPECT_EQ(combo->ComboCount(), 2);
  EXPECT_EQ(hub->Scores(), 15);
}

TEST_F(ComboTest, the_first_award_has_combo_one_and_the_total_feeds_score_quests) {
  Counter<int> totals;
  hub->LevelScoresChanged.Add([&](int v) { totals(v); });
  hub->scoresMultilplier = 1.5f;
  // 1.5 x 3 = 4.5, cut to 4. The award comes early in game time, so the counter must not take the
  // start of time for an earlier award and begin at combo 2.
  hub->AddScores(3);  // 4 x combo 1
  EXPECT_EQ(combo->ComboCount(), 1);
  EXPECT_EQ(totals.count, 1);
  EXPECT_EQ(std::get<0>(totals.last), 4);
}

TEST_F(ComboTest, the_display_shows_on_an_award_fades_in_a_second_and_hides_three_seconds_after_it) {
  EXPECT_FALSE(combo->comboHitGameobject->activeSelf());
  EXPECT_EQ(combo->comboText->text(), "");
  engine.StepFrames(37, 1.f / 60.f);  // an award at an odd game time, where float rounding bites
  hub->AddScores(15);
  EXPECT_TRUE(combo->comboHitGameobject->activeSelf());
  EXPECT_FLOAT_EQ(combo->comboHitImage->color().a, 1);
  // Frames are counted from the award: 57, then 3 more make 60 (1 s), then 119 make 179, and the
  // last one makes 180 (3 s). The display must stay active through frame 179, although it has been
  // transparent since frame 60.
  engine.StepFrames(57, 1.f / 60.f);  // 0.95 s
  EXPECT_GT(combo->comboHitImage->color().a, 0.f);
  engine.StepFrames(3, 1.f / 60.f);  // 1 s
  EXPECT_FLOAT_EQ(combo->comboHitImage->color().a, 0);
  EXPECT_FLOAT_EQ(combo->comboTextStatic->color().a, 0);
  engine.StepFrames(119, 1.f / 60.f);  // one frame short of 3 s
  EXPECT_TRUE(combo->comboHitGameobject->activeSelf());
  engine.StepFrames(1, 1.f / 60.f);  // 3 s
  EXPECT_FALSE(combo->comboHitGameobject->activeSelf());
}

TEST_F(ComboTest, the_total_flashes_green_and_returns_to_its_colour) {
  hub->AddScores(15);
  // At 0.4 s the colour is close to full green; 0.3 s later, 0.7 s after the award, it must be
  // exactly white again, with no tint left over.
  engine.StepSeconds(0.4f, 1.f / 60.f);
  EXPECT_GT(combo->totalScores->color().g, 0.95f);
  EXPECT_LT(combo->totalScores->color().r, 0.1f);
  engine.StepSeconds(0.3f, 1.f / 60.f);
  EXPECT_EQ(combo->totalScores->color(), engine::Color::White());
}

}  // namespace
}  // namespace Quorvane::Game::test
