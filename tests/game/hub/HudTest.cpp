/*
 * Exercises the HUD against a live hub and player: changes of health, energy, coins, food and
 * experience must reach its texts and bars, and countdowns must end in Dead or Win. HudWorld wires
 * the HUD while it is inactive, and a test can still change the starting state before the first
 * engine step starts it. CountdownTest takes that step itself, notes the game time of each Dead
 * and Win, and uses Run to collect the timer's texts. Two tests leave the HUD aside and check the
 * health bar of a bot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animal/Animal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Interruptions.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/GameOverState.h"
#include "game/HUDController.h"
#include "game/Player.h"
#include "tests/game/hub/HubWorld.h"
#include "world/AnimalBot.h"
#include "world/HealthBar.h"

namespace Quorvane::Game::test {
namespace {

// The HUD over a player, wired to the hub as the game scene does.
class HudWorld : public HubWorld {
 protected:
  // HubWorld's constructor has already made the canvas and the hub used here. The HUD object is
  // switched on last, when its references are set, so nothing in it wakes up with a null text or
  // image.
  HudWorld() {
    auto* playerObject = engine::GameObject::Create("Player", false);
    playerObject->SetTag("Player");
    player = playerObject->AddComponent<Player>();
    playerObject->SetActive(true);
    hub->player = player;

    auto* go = engine::GameObject::Create("HUD", false);
    go->transform()->SetParent(canvas->transform(), false);
    hud = go->AddComponent<HUDController>();
    hud->player = player;
    hud->coinsText = engine::UiFactory::CreateText("Coins", go->transform(), "");
    // White has full red and blue, so a flash to green shows as both of them dropping.
    hud->coinsText->SetColor(engine::Color::White());
    hud->foodText = engine::UiFactory::CreateText("Food", go->transform(), "");
    hud->levelTimerText = engine::UiFactory::CreateText("Timer", go->transform(), "");
    hud->healthImage = engine::UiFactory::CreateImage("Health", go->transform(), {0, 0}, {200, 20});
    hud->energyImage = engine::UiFactory::CreateImage("Energy", go->transform(), {0, 30}, {200, 20});
    hud->xpBottomImageRectTransform = engine::UiFactory::CreateRect("Xp", go->transform(), {0, 60}, {200, 10});
    hub->hud = hud;
    go->SetActive(true);
  }

  HUDController* hud = nullptr;
  Player* player = nullptr;
};

using HUDTest = HudWorld;

// Countdown timing on a steady 60 frames a second.
class CountdownTest : public HudWorld {
 protected:
  // The step lets the HUD start before a test calls StartTimer. Both events record game time,
  // which stands still during a pause.
  CountdownTest() {
    engine.Step();
    hub->Dead.Add([this] { deadAt.push_back(engine::Time::time()); });
    hub->Win.Add([this] { wonAt.push_back(engine::Time::time()); });
  }
  // Steps frame by frame and records every text the timer showed, once per change.
  std::vector<std::string> Run(float seconds) {
    // Holds a text again if it returns after another one, since a new text is compared with the
    // last entry alone. Frames with the timer hidden add nothing.
    std::vector<std::string> shown;
    // The added half rounds to the nearest frame, so a product just under a whole number does not
    // lose one; 61 seconds make 3660 frames.
    const int frames = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine.Step(1.f / 60.f);
      if (!hud->levelTimerText->gameObject()->activeSelf()) continue;
      const std::string& t = hud->levelTimerText->text();
      if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    return shown;
  }
  std::vector<float> deadAt, wonAt;
};

TEST_F(HUDTest, a_health_pack_heals_by_its_amount_up_to_the_maximum) {
  player->SetHealth(player->MaxHealth() - 15);
  hub->AddHealth(10);
  EXPECT_FLOAT_EQ(player->Health(), player->MaxHealth() - 5);
  // From 5 below the maximum another 10 would end 5 above it; the surplus is dropped.
  hub->AddHealth(10);
  EXPECT_FLOAT_EQ(player->Health(), player->MaxHealth());
}

TEST_F(HUDTest, coins_show_at_once_and_flash_green_then_fade_back) {
  engine.Step();
  Wallet().SetMoney(10);
  // Read before a frame passes, as the colour the fade has to come back to.
  const engine::Color start = hud->coinsText->color();
  Wallet().SetMoney(15);
  EXPECT_EQ(hud->coinsText->text(), "15");
  // The checks fall 0.28, 0.43 and 0.63 seconds after the change: fully green, part of the way
  // back, and exactly the starting colour.
  engine.StepSeconds(0.28f);
  EXPECT_LT(hud->coinsText->color().r, 0.05f);  // green
  EXPECT_LT(hud->coinsText->color().b, 0.05f);
  engine.StepSeconds(0.15f);
  EXPECT_GT(hud->coinsText->color().r, 0.2f);  // on its way back
  engine.StepSeconds(0.2f);
  EXPECT_EQ(hud->coinsText->color(), start);
  Wallet().SetFood(7);
  EXPECT_EQ(hud->foodText->text(), "7");
}

TEST_F(HUDTest, health_at_or_below_zero_raises_dead_on_every_change_and_the_game_over_shows_once) {
  // The game-over screen subscribes first, as it does when the scene is built.
  auto* screen = engine::UiFactory::CreateRect("GameOver", canvas->transform());
  auto* overObject = engine::GameObject::Create("GameOverState", false);
  auto* over = overObject->AddComponent<GameOverState>();
  over->game = hub;
  over->gameOverScreen = screen->gameObject();
  overObject->SetActive(true);
  Counter<> dead;
  // The lambda holds the counter by reference, so the counts land in the local the test reads.
  hub->Dead.Add([&] { dead(); });
  engine.Step();
  ASSERT_EQ(dead.count, 0);

  player->SetHealth(-3);
  EXPECT_EQ(dead.count, 1);
  EXPECT_FLOAT_EQ(hud->healthImage->fillAmount(), 0);
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);

  engine::Time::SetTimeScale(1);  // something restarted time: a further change stops it again
  // Two more changes below zero, one set directly and one through a hit, bring the count from 1 to
  // 3. The screen is already active by then, yet time must stop again.
  player->SetHealth(-5);
  player->GetHit(nullptr, 1);
  EXPECT_EQ(dead.count, 3);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(over->Active());
  player->SetHealth(10);  // back above 0: no more Dead
  EXPECT_EQ(dead.count, 3);
  // 10 health fills half the bar, so the maximum is 20 here.
  EXPECT_FLOAT_EQ(hud->healthImage->fillAmount(), 0.5f);
}

TEST_F(HUDTest, a_player_starting_at_zero_health_is_dead_when_the_hud_starts) {
  // Written straight to the animal, past SetHealth, so no change is announced. The Dead counted
  // below comes from the HUD reading the health when it starts, which is why the listener is added
  // before the first step.
  player->playerAnimal->life = 0;
  Counter<> dead;
  hub->Dead.Add([&] { dead(); });
  engine.Step();
  EXPECT_EQ(dead.count, 1);
}

TEST_F(HUDTest, energy_and_experience_bars_follow_their_values) {
  engine.Step();
  player->SetEnergy(5);
  // 5 of 20 energy is a quarter of the bar.
  EXPECT_FLOAT_EQ(hud->energyImage->fillAmount(), 0.25f);
  PlayerRecord().AddXp(25);
  const float need = static_cast<float>(PlayerRecord().NeedXpForLevelUp());
  // This bar grows by moving its right anchor, not by a fill amount: the anchor's x is the share
  // of the needed experience, and y stays at 1 to keep the height.
  EXPECT_FLOAT_EQ(hud->xpBottomImageRectTransform->anchorMax().x, 25 / need);
  EXPECT_FLOAT_EQ(hud->xpBottomImageRectTransform->anchorMax().y, 1);
}

TEST_F(HUDTest, disabling_the_hud_drops_its_subscriptions) {
  engine.Step();
  hud->gameObject()->SetActive(false);
  Wallet().SetMoney(99);
  // Health below zero is a change the HUD would normally act on; with the HUD disabled it must
  // pass without trouble, as must the money change before it.
  player->SetHealth(-1);
  EXPECT_NE(hud->coinsText->text(), "99");
  // Zero means the HUD was the one listener to experience in this world, and that it let go.
  EXPECT_EQ(PlayerRecord().XpChanged.SubscriberCount(), 0u);
}

TEST_F(HUDTest, a_bot_bar_scales_with_the_clamped_health_ratio) {
  struct Case {
    // Ratios outside 0 to 1 are clamped: -5/40 gives 0 and 50/40 gives 1. A maximum of 0 gives an
    // empty bar instead of a division by zero.
    float health, max, x;
  } cases[] = {{30, 40, 0.75f}, {-5, 40, 0}, {50, 40, 1}, {40, 40, 1}, {3, 0, 0}};
  auto* bar = engine::GameObject::Create("Bar")->AddComponent<HealthBar>();
  bar->pivotTransform = engine::GameObject::Create("Pivot", bar->transform())->transform();
  for (const Case& c : cases) {
    bar->ShowHealth(c.health, c.max);
    EXPECT_FLOAT_EQ(bar->pivotTransform->localScale().x, c.x) << c.health << "/" << c.max;
    EXPECT_FLOAT_EQ(bar->pivotTransform->localScale().y, 1);
  }
}

TEST_F(HUDTest, a_bot_bar_follows_its_bots_health_until_the_bar_goes) {
  auto* botObject = engine::GameObject::Create("Wolf", false);
  auto* bot = botObject->AddComponent<AnimalBot>();
  // Set before the bot is switched on, so 40 becomes the full value: 30 later shows as 30/40 =
  // 0.75.
  bot->health = 40;
  auto* barObject = engine::GameObject::Create("HealthBar", botObject->transform());
  auto* bar = barObject->AddComponent<HealthBar>();
  bar->pivotTransform = engine::GameObject::Create("Pivot", barObject->transform())->transform();
  botObject->SetActive(true);
  engine.Step();
  // The test never assigns the animal; the bar, a child of the bot, has found it by itself.
  ASSERT_EQ(bar->animal, bot);
  bot->SetCurrHealth(30);
  EXPECT_FLOAT_EQ(bar->pivotTransform->localScale().x, 0.75f);
  bot->SetCurrHealth(-5);
  EXPECT_FLOAT_EQ(bar->pivotTransform->localScale().x, 0);
  // Compared as a difference, so other listeners on the bot do not matter. The step after Destroy
  // lets the removal take effect before the count is read again.
  const size_t listeners = bot->HealthChanged.SubscriberCount();
  engine::Destroy(barObject);
  engine.Step();
  EXPECT_EQ(bot->HealthChanged.SubscriberCount(), listeners - 1);
}

TEST_F(CountdownTest, sixty_seconds_count_down_each_second_and_end_at_zero) {
  hub->StartTimer(60, false);
  EXPECT_FALSE(hud->levelTimerText->gameObject()->activeSelf());
  const float start = engine::Time::time();
  std::vector<std::string> shown = Run(61);
  // One text for each second from 60 down to 0, both ends included, makes 61. Entry i shows 60 - i
  // seconds, so entry 50 reads 0:10.
  ASSERT_EQ(shown.size(), 61u);
  EXPECT_EQ(shown.front(), "1:00");
  EXPECT_EQ(shown[1], "0:59");
  EXPECT_EQ(shown[50], "0:10");
  EXPECT_EQ(shown[51], "0:09");
  EXPECT_EQ(shown.back(), "0:00");
  ASSERT_EQ(deadAt.size(), 1u);
  EXPECT_TRUE(wonAt.empty());
  EXPECT_NEAR(deadAt[0] - start, 60, 0.1f);
  EXPECT_TRUE(hud->levelTimerText->gameObject()->activeSelf());  // the timer stays shown
}

TEST_F(CountdownTest, a_fractional_start_runs_one_step_longer) {
  // The second argument picks the ending: true raises Win, false raises Dead.
  hub->StartTimer(30.5f, true);
  const float start = engine::Time::time();
  std::vector<std::string> shown = Run(32);
  EXPECT_EQ(shown.front(), "0:30");
  EXPECT_EQ(shown.back(), "0:00");
  ASSERT_EQ(wonAt.size(), 1u);
  EXPECT_TRUE(deadAt.empty());
  // Counting down in whole seconds, 30.5 reaches 0.5 after 30 steps, which still shows as 0:00,
  // and passes zero on the 31st.
  EXPECT_NEAR(wonAt[0] - start, 31, 0.1f);
}

TEST_F(CountdownTest, a_countdown_of_zero_shows_zero_after_a_frame_and_ends_at_once) {
  hub->StartTimer(0, false);
  // Nothing is raised inside StartTimer itself, even for zero; the end comes with the next frame.
  EXPECT_TRUE(deadAt.empty());
  engine.Step();
  EXPECT_TRUE(hud->levelTimerText->gameObject()->activeSelf());
  EXPECT_EQ(hud->levelTimerText->text(), "0:00");
  EXPECT_EQ(deadAt.size(), 1u);
}

TEST_F(CountdownTest, game_time_stopped_stops_the_countdown) {
  hub->StartTimer(5, false);
  Run(2);
  // The fixture's address names who holds the pause, so Resume has to be given the same one.
  GameTimeController::Pause(this);
  const std::string before = hud->levelTimerText->text();
  Run(10);
  EXPECT_EQ(hud->levelTimerText->text(), before);
  EXPECT_TRUE(deadAt.empty());
  GameTimeController::Resume(this);
  // 2 seconds before the pause and 4 after it make 6, enough for the countdown of 5; the 10 in
  // between do not count.
  Run(4);
  EXPECT_EQ(deadAt.size(), 1u);
}

TEST_F(CountdownTest, a_stopped_countdown_never_ends_the_play) {
  // A timed quest won before its time ran out stops its countdown.
  hub->StartTimer(10, false);
  Run(3);
  EXPECT_EQ(hud->RunningCountDowns(), 1);
  EXPECT_FALSE(engine::Interruptions::Allowed()) << "no outside notice breaks into a running countdown";
  hub->StopTimer();
  EXPECT_EQ(hud->RunningCountDowns(), 0);
  EXPECT_TRUE(engine::Interruptions::Allowed());
  EXPECT_FALSE(hud->levelTimerText->gameObject()->activeSelf());
  // Runs well past the 7 seconds that were left, so a countdown still alive would have raised
  // Dead.
  Run(12);
  EXPECT_TRUE(deadAt.empty());
}

TEST_F(CountdownTest, several_countdowns_each_end_on_their_own_and_disabling_the_hud_stops_them) {
  hub->StartTimer(2, false);
  hub->StartTimer(4, false);
  // After 3 seconds the countdown of 2 is over and that of 4 is not, so interruptions stay blocked
  // until the last one ends.
  Run(3);
  EXPECT_FALSE(engine::Interruptions::Allowed());  // one still runs
  Run(2);
  EXPECT_EQ(deadAt.size(), 2u);
  EXPECT_TRUE(engine::Interruptions::Allowed());
  hub->StartTimer(3, false);
  Run(1);
  // Switched off with 2 of 3 seconds left. The block on interruptions must go with the countdown,
  // and the 5 seconds that follow must add no third Dead.
  hud->gameObject()->SetActive(false);
  EXPECT_TRUE(engine::Interruptions::Allowed());
  Run(5);
  EXPECT_EQ(deadAt.size(), 2u);
}

}  // namespace
}  // namespace Quorvane::Game::test
