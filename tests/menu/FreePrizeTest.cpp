/*
 * Checks the hourly free prize and the video prize by building a small window of widgets and then
 * reading its texts, gauge, money and log. Two kinds of time work together: the manual clock
 * decides how much of the hour has passed, while stepping the engine brings the tick that redraws
 * the countdown. A test that needs an earlier claim writes the preference "freePrize" before it
 * calls OpenWindow, which also fills the widget pointers. The clock, host, time scale and reward
 * callback are shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "data/MoneyData.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AndroidHost.h"
#include "engine/platform/Files.h"
#include "engine/platform/HostMessages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/FreePrizeManager.h"
#include "publisher/DesktopVideoHost.h"
#include "publisher/ZevRewardManager.h"
#include "shared/UiFactory.h"
#include "tests/data/SaveWorld.h"
#include "tests/publisher/PressWidget.h"

using engine::Preferences;
using Quorvane::Menu::FreePrize::FreePrizeManager;
using Quorvane::Menu::Scenes::UiFactory;
using namespace std::chrono_literals;
using V = engine::Vector2;

namespace {

// The free prize window over the shipped data assets and a save owner, on a clock the test sets.
class FreePrizeTest : public Quorvane::Data::test::SaveWorld {
 protected:
  FreePrizeTest() {
    engine::Clock::Set(&clock);
    // The message queue is shared too, so whatever is still waiting in it is delivered before the
    // money is set to 100, the balance the tests count from.
    engine::HostMessages::Shared().DeliverPending();
    ZevRewardManager::rewardAction = nullptr;
    CreateSaveOwner();
    hub->moneyData->SetMoney(100);
  }
  // The clock is a member of this fixture, so the global pointer to it must be dropped before the
  // member is destroyed. The time scale is reset because some tests leave it at 0.
  ~FreePrizeTest() override {
    engine::Time::SetTimeScale(1);
    engine::Clock::Set(nullptr);
    engine::AndroidHost::SetCurrent(nullptr);
    ZevRewardManager::rewardAction = nullptr;
  }

  void OpenWindow() {
    engine::Canvas* canvas = UiFactory::Canvas("Prize", 0);
    auto* background =
        UiFactory::Image("Background", canvas->transform(), UiFactory::At(V(0, 100), V(200, 200)), {1, 1, 1, 1});
    auto* icon = UiFactory::Image("Icon", canvas->transform(), UiFactory::At(V(0, 100), V(100, 100)), {1, 1, 0, 1});
    // The two pictures take no part in hit testing, so a press can never land on them instead of
    // on a button.
    background->SetRaycastTarget(false);
    icon->SetRaycastTarget(false);
    timeText = UiFactory::Text("Time", canvas->transform(), UiFactory::At(V(0, -20), V(200, 40)), "", 20);
    claim = UiFactory::Button("Claim", canvas->transform(), UiFactory::At(V(-150, -150), V(200, 60)), "");
    auto* video = UiFactory::Button("Video", canvas->transform(), UiFactory::At(V(150, -150), V(200, 60)), "");
    reward = UiFactory::Panel("Reward", canvas->transform(), UiFactory::At(V(0, 250), V(300, 100)), {1, 1, 1, 1});
    prizeText = UiFactory::Text("PrizeText", reward->transform(), UiFactory::At(V(0), V(200, 60)), "", 30);
    auto* close = UiFactory::Button("Close", reward->transform(), UiFactory::At(V(100, 0), V(60, 40)), "");
    reward->SetActive(false);
    prize = canvas->gameObject()->AddComponentWith<FreePrizeManager>([&](FreePrizeManager& f) {
      f.imageBackground = background;
      f.freePrizeIcon = icon;
      f.timeRewardText = timeText;
      f.rewardObject = reward;
      f.getRewardButton = claim;
      f.getMoneyButton = video;
      f.prizeText = prizeText;
      f.closePrizeMenuButton = close;
    });
    // One frame runs here, so the checks that follow see the window as it stands after its first
    // update.
    engine.Step();
  }
  // The share of the hour that has passed, from 0 just after a claim to 1 when the prize is open.
  float Fill() const { return prize->imageBackground->fillAmount(); }
  int Money() const { return hub->moneyData->Money(); }

  engine::Log::Capture log;
  // A whole second, so a time that goes through the stored text, which drops fractions, comes back
  // equal.
  engine::ManualClock clock{std::chrono::system_clock::from_time_t(1'790'000'000)};
  // These stay null until OpenWindow sets them, and calling it again points them at the newest
  // window.
  FreePrizeManager* prize = nullptr;
  engine::Text* timeText = nullptr;
  engine::Button* claim = nullptr;
  engine::GameObject* reward = nullptr;
  engine::Text* prizeText = nullptr;
};

TEST_F(FreePrizeTest, the_first_claim_is_open_at_once_and_pays_between_20_and_59_then_the_hour_restarts) {
  OpenWindow();
  EXPECT_TRUE(claim->interactable());
  EXPECT_FLOAT_EQ(Fill(), 1.f);
  EXPECT_EQ(timeText->text(), "");

  ASSERT_TRUE(shell_test::Press("Prize/Claim"));
  // The amount varies, so it is measured from the balance and the prize text is compared with the
  // measured value.
  const int paid = Money() - 100;
  EXPECT_GE(paid, 20);
  EXPECT_LT(paid, 60);
  EXPECT_EQ(prizeText->text(), std::to_string(paid));
  EXPECT_TRUE(reward->activeSelf());
  EXPECT_TRUE(engine::Files::Exists(SavePath()));
  EXPECT_EQ(prize->LastReward(), clock.Now());
  // A second press before the next tick must not pay again.
  EXPECT_FALSE(claim->interactable());
  // The result of the click is ignored on purpose: what counts is that the balance stays the same.
  engine::EventSystem::Click("Prize/Claim");
  EXPECT_EQ(Money() - 100, paid);
  // The clock has not moved since the claim, so the full 3600 seconds remain.
  EXPECT_EQ(timeText->text(), "60:00");

  ASSERT_TRUE(shell_test::Press("Prize/Reward/Close"));
  EXPECT_FALSE(reward->activeSelf());
}

TEST_F(FreePrizeTest, five_seconds_before_the_hour_the_text_reads_0_05_and_at_the_hour_the_claim_opens) {
  prize = nullptr;
  Preferences::Shared().SetString("freePrize", FreePrizeManager::FormatLocalTime(clock.Now() - 3595s));
  OpenWindow();
  EXPECT_EQ(timeText->text(), "0:05");
  EXPECT_FALSE(claim->interactable());
  // The tolerance is smaller than one second of the gauge (1/3600, about 0.00028), so being one
  // second off would fail.
  EXPECT_NEAR(Fill(), 3595.f / 3600.f, 1e-4f);
  clock.Advance(5s);
  // Moving the clock alone redraws nothing. Just over one second of engine time brings the next
  // tick, which reads the new clock value.
  engine.StepSeconds(1.01f);
  EXPECT_EQ(timeText->text(), "");
  EXPECT_TRUE(claim->interactable());
  EXPECT_FLOAT_EQ(Fill(), 1.f);
}

TEST_F(FreePrizeTest, a_stored_time_in_the_future_is_replaced_by_now_and_the_gauge_fills_from_empty) {
  // Kept as stored, this time would mean a wait of 3600 + 600 seconds, or 70 minutes. Replacing it
  // with now limits the wait to one hour.
  Preferences::Shared().SetString("freePrize", FreePrizeManager::FormatLocalTime(clock.Now() + 600s));
  OpenWindow();
  EXPECT_EQ(Preferences::Shared().GetString("freePrize"), FreePrizeManager::FormatLocalTime(clock.Now()));
  EXPECT_FALSE(claim->interactable());
  EXPECT_FLOAT_EQ(Fill(), 1.f);  // the gauge is left as it was until the next tick
  clock.Advance(1s);
  engine.StepSeconds(1.01f);
  EXPECT_NEAR(Fill(), 1.f / 3600.f, 1e-5f);
  EXPECT_EQ(timeText->text(), "59:59");
}

TEST_F(FreePrizeTest, the_timer_ticks_in_game_time_and_stops_while_the_game_is_paused) {
  Preferences::Shared().SetString("freePrize", FreePrizeManager::FormatLocalTime(clock.Now()));
  OpenWindow();
  // The pause holds back the redraw, not the hour. After it, one tick shows 3600 - 30 = 3570
  // seconds, or 59:30, where counting ticks would give 59:59.
  clock.Advance(30s);
  engine::Time::SetTimeScale(0);
  engine.StepSeconds(2.f);
  EXPECT_EQ(timeText->text(), "60:00");
  engine::Time::SetTimeScale(1);
  engine.StepSeconds(1.01f);
  EXPECT_EQ(timeText->text(), "59:30");
}

TEST_F(FreePrizeTest, remaining_time_and_stored_times_read_back_as_written) {
  // Minutes are not padded and do not roll over into hours, seconds take two digits (65 is 1:05),
  // and zero gives an empty text.
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{3600, "60:00"}, {3599, "59:59"}, {65, "1:05"}, {7, "0:07"}, {60, "1:00"}, {0, ""}};
  for (const Case& c : cases) EXPECT_EQ(FreePrizeManager::FormatRemaining(c.seconds), c.text) << c.seconds;

  const auto t = clock.Now() + 1234567ms;  // a fraction of a second is dropped, not rounded
  const auto back = FreePrizeManager::ParseLocalTime(FreePrizeManager::FormatLocalTime(t));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, std::chrono::floor<std::chrono::seconds>(t));
  // The whole text must fit the format: month 13, a trailing character and a date without a time
  // are each refused.
  for (const char* bad : {"", "yesterday", "2026-13-01 10:00:00", "2026-01-01 10:00:00x", "2026-01-01"})
    EXPECT_FALSE(FreePrizeManager::ParseLocalTime(bad).has_value()) << bad;
}

// Also times the clock cannot hold (it counts nanoseconds from 1970 and ends in 2262).
TEST_F(FreePrizeTest, an_unreadable_stored_time_is_logged_and_leaves_the_prize_open) {
  for (const char* stored : {"not a time", "9999-12-31 23:59:59", "2263-01-01 00:00:00", "1901-01-01 00:00:00"}) {
    SCOPED_TRACE(stored);
    Preferences::Shared().SetString("freePrize", stored);
    // Each pass adds another window with the same object names, so the check uses the claim
    // pointer, not a path.
    OpenWindow();
    EXPECT_TRUE(claim->interactable());
    EXPECT_TRUE(
        log.Contains("freePrize: cannot read the time \"" + std::string(stored) + "\"; the prize is free to claim"));
  }
}

TEST_F(FreePrizeTest, the_video_prize_pays_50_through_the_desktop_host_after_its_video_and_leaves_the_hour_alone) {
  DesktopVideoHost host(engine::HostMessages::Shared(), 2.f);
  engine::AndroidHost::SetCurrent(&host);
  // With 100 seconds gone the hourly claim is still closed, and the unchanged text at the end
  // shows that the video did not restart the hour.
  Preferences::Shared().SetString("freePrize", FreePrizeManager::FormatLocalTime(clock.Now() - 100s));
  OpenWindow();
  ASSERT_TRUE(engine::EventSystem::Click("Prize/Video"));
  EXPECT_TRUE(log.Contains("Desktop host: ShowVideo(Zev_RewardManager, RewardCallBack, )"));
  engine.Step();
  engine::GameObject* overlay = engine::GameObject::Find("DesktopVideoOverlay");
  ASSERT_NE(overlay, nullptr);
  // The video covers the window: presses do not reach it meanwhile.
  EXPECT_EQ(engine::EventSystem::Click("Prize/Claim").status, engine::ClickResult::Status::Covered);

  engine::Time::SetTimeScale(0);  // real time runs the video even while the game is paused
  // 1.5 seconds is short of the 2 second video, and 0.6 more makes 2.1, so the 50 coins arrive in
  // the second step.
  engine.StepSeconds(1.5f);
  EXPECT_EQ(Money(), 100);
  engine.StepSeconds(0.6f);
  EXPECT_EQ(Money(), 150);
  EXPECT_EQ(prizeText->text(), "50");
  EXPECT_TRUE(reward->activeSelf());
  EXPECT_EQ(engine::GameObject::Find("DesktopVideoOverlay"), nullptr);
  EXPECT_EQ(Preferences::Shared().GetString("freePrize"), FreePrizeManager::FormatLocalTime(clock.Now() - 100s));
}

TEST_F(FreePrizeTest, without_a_host_the_video_prize_never_pays) {
  engine::AndroidHost::SetCurrent(nullptr);  // the host that lacks every method
  OpenWindow();
  ASSERT_TRUE(engine::EventSystem::Click("Prize/Video"));
  engine.StepSeconds(5.f);
  EXPECT_EQ(Money(), 100);
  // The expected line is Chinese for "interface: ShowVideo(...) is not implemented".
  EXPECT_TRUE(log.Contains("接口：ShowVideo(Zev_RewardManager,RewardCallBack,)没有实现"));
}

TEST_F(FreePrizeTest, a_video_watched_after_the_window_is_gone_still_pays_its_coins) {
  DesktopVideoHost host(engine::HostMessages::Shared(), 1.f);
  engine::AndroidHost::SetCurrent(&host);
  OpenWindow();
  ASSERT_TRUE(engine::EventSystem::Click("Prize/Video"));
  // The window goes before the 1 second video ends, so the payment must reach the money without
  // the window's widgets.
  engine::Destroy(prize->gameObject());
  engine.StepSeconds(1.5f);
  EXPECT_EQ(Money(), 150);
}

}  // namespace
