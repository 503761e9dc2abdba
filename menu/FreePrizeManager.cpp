/*
 * Runs the free prize from one stored time, the last claim. A coroutine calls Tick about once a
 * second, and Tick works out the gauge, the countdown and the button's state afresh from the clock
 * and the preferences, so no countdown is held in memory. ShowPrize stores a new claim time, pays
 * a random sum and ticks again. The video button pays a fixed sum and leaves the hour alone. Both
 * payments go through Pay, which also saves the game.
 */
#include "menu/FreePrizeManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/SaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/ZevADManager.h"

namespace Quorvane::Menu::FreePrize {

using Clock = engine::Clock;

void FreePrizeManager::Awake() {
  if (getMoneyButton) getMoneyButton->onClick.AddListener(this, &FreePrizeManager::getMoneyBtn);
  if (getRewardButton) getRewardButton->onClick.AddListener(this, &FreePrizeManager::ShowPrize);
  if (closePrizeMenuButton)
    closePrizeMenuButton->onClick.AddListener([this] {
      if (rewardObject) rewardObject->SetActive(false);
    });
}

void FreePrizeManager::Start() { StartCoroutine(StartTimer()); }

engine::Routine FreePrizeManager::StartTimer() {
  while (true) {
    // Ticks before the first wait, so the gauge is right as soon as the menu starts.
    Tick();
    co_await engine::WaitSeconds(1.f);
  }
}

void FreePrizeManager::Tick() {
  const Clock::TimePoint now = Clock::Current().Now();
  // One reading of the clock: a second one for the missing-claim default would put the hour a hair short.
  double secondsPassed = std::chrono::duration<double>(now - LastRewardSeenAt(now)).count();
  if (secondsPassed < 0) {  // the clock went back: the hour starts again from now
    // Otherwise a claim stored two hours ahead of the clock would lock the prize for three hours.
    // Gauge and text follow at the next tick.
    SetLastReward(now);
    if (getRewardButton) getRewardButton->SetInteractable(false);
    return;
  }
  // The cap keeps the gauge at 1 or below and the remaining time at 0 or above, however long ago
  // the claim was. With 3535.4 s passed, 64.6 s are left, cut to 64 and shown as "1:04".
  secondsPassed = std::min(secondsPassed, static_cast<double>(REWARD_TIME_SECONDS));
  const int remaining = static_cast<int>(REWARD_TIME_SECONDS - secondsPassed);
  SetGUI(static_cast<float>(secondsPassed / REWARD_TIME_SECONDS), FormatRemaining(remaining));
  // Tested on the uncut seconds: at 3599.5 the text is already empty but the button stays locked
  // until a later tick.
  if (getRewardButton) getRewardButton->SetInteractable(secondsPassed >= REWARD_TIME_SECONDS);
}

std::string FreePrizeManager::FormatRemaining(int seconds) {
  if (seconds <= 0) return "";
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void FreePrizeManager::SetGUI(float part, const std::string& textTime) {
  if (imageBackground) imageBackground->SetFillAmount(part);
  if (freePrizeIcon) freePrizeIcon->SetFillAmount(part);
  if (timeRewardText) timeRewardText->SetText(textTime);
}

void FreePrizeManager::ShowPrize() {
  if (rewardObject) rewardObject->SetActive(true);
  // Must come before Tick, which reads the stored time back to lock the button.
  SetLastReward(Clock::Current().Now());
  const int prize = engine::Random::Range(minPrize, maxPrize);
  Pay(prize);
  if (prizeText) prizeText->SetText(std::to_string(prize));
  // At once, not at the next tick: a second press within the same second must not pay again.
  Tick();
}

void FreePrizeManager::getMoneyBtn() {
  // The callback may outlive this component, so it holds a Ref and not a bare this.
  engine::Ref<FreePrizeManager> self(this);
  ZevADManager::SetShowVideo([self] {
    // The player may have left the menu while the video played; the coins are theirs all the same.
    if (FreePrizeManager* manager = self.Get()) {
      if (manager->rewardObject) manager->rewardObject->SetActive(true);
      if (manager->prizeText) manager->prizeText->SetText(std::to_string(kVideoPrize));
    }
    Pay(kVideoPrize);
  });
}

// Static, so that a video's reward can be paid after the manager is gone. Without a wallet nothing
// is paid and the loss is logged.
void FreePrizeManager::Pay(int coins) {
  Data::GameData* data = Data::GameData::Instance();
  if (!data || !data->moneyData) {
    engine::Log::Error("FreePrizeManager: no wallet to pay " + std::to_string(coins) + " coins into");
    return;
  }
  data->moneyData->SetMoney(data->moneyData->Money() + coins);
  if (data->saveData) data->saveData->Save();
}

Clock::TimePoint FreePrizeManager::LastReward() const { return LastRewardSeenAt(Clock::Current().Now()); }

Clock::TimePoint FreePrizeManager::LastRewardSeenAt(Clock::TimePoint now) const {
  const Clock::TimePoint anHourAgo = now - std::chrono::seconds(REWARD_TIME_SECONDS);
  engine::Preferences& prefs = engine::Preferences::Shared();
  if (!prefs.HasKey(kPreferenceKey)) return anHourAgo;
  const std::string stored = prefs.GetString(kPreferenceKey);
  if (auto parsed = ParseLocalTime(stored)) return *parsed;
  // The bad text stays stored until the next claim, or a clock set back, overwrites it.
  engine::Log::Warning("freePrize: cannot read the time \"" + stored + "\"; the prize is free to claim");
  return anHourAgo;
}

void FreePrizeManager::SetLastReward(Clock::TimePoint t) {
  engine::Preferences::Shared().SetString(kPreferenceKey, FormatLocalTime(t));
}

std::string FreePrizeManager::FormatLocalTime(Clock::TimePoint t) {
  // Rounds down, so the stored time is not later than the claim; a later one would look to Tick
  // like a clock set back. A claim 0.4 s into a second leaves 3599 s at once, shown as "59:59".
  const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

namespace {
constexpr int kFirstYear = 1970, kLastYear = 2200;
}  // namespace

std::optional<Clock::TimePoint> FreePrizeManager::ParseLocalTime(const std::string& text) {
  std::tm local{};
  int consumed = 0;
  // %n does not count towards the six fields; it records how much text was read. One stray letter
  // after a full time gives 19 read against a size of 20, and the text is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                  &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size()))
    return std::nullopt;
  if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 60)
    return std::nullopt;
  // The clock counts nanoseconds and ends in 2262; a year it cannot hold (or before it began) is no time.
  if (local.tm_year < kFirstYear || local.tm_year > kLastYear) return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so the year 2024 becomes 124 and May becomes
  // 4.
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_isdst = -1;  // let the library decide summer time for that date
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace Quorvane::Menu::FreePrize
