#pragma once
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Quorvane::Menu::FreePrize {

// The hourly free prize: a gauge fills over the hour after the last claim, a text counts down, and when
// the hour is over the claim button pays minPrize..maxPrize-1 coins and starts the next hour. A second
// button pays 50 coins after a rewarded video. The last claim is kept under "freePrize" as local time,
// so the hour runs on across runs.
class FreePrizeManager : public engine::Component {
 public:
  static constexpr int REWARD_TIME_SECONDS = 3600;
  static constexpr int kVideoPrize = 50;
  static constexpr const char* kPreferenceKey = "freePrize";

  int minPrize = 20;
  int maxPrize = 60;  // excluded
  engine::Ref<engine::Image> imageBackground;
  engine::Ref<engine::Image> freePrizeIcon;
  engine::Ref<engine::Text> timeRewardText;
  engine::Ref<engine::GameObject> rewardObject;
  engine::Ref<engine::Button> getRewardButton;
  engine::Ref<engine::Button> getMoneyButton;
  engine::Ref<engine::Text> prizeText;
  engine::Ref<engine::Button> closePrizeMenuButton;

  // The last claim; an hour before now when none is stored (or the stored text cannot be read).
  engine::Clock::TimePoint LastReward() const;
  void SetLastReward(engine::Clock::TimePoint t);

  void SetGUI(float part, const std::string& textTime);
  void ShowPrize();
  void getMoneyBtn();
  // One tick of the timer: gauge, text and whether the claim button is usable.
  void Tick();

  // "59:59", "1:05", "0:07"; "" at 0.
  static std::string FormatRemaining(int seconds);
  // Local date and time to the second, and back; none for text that is not such a time.
  static std::string FormatLocalTime(engine::Clock::TimePoint t);
  static std::optional<engine::Clock::TimePoint> ParseLocalTime(const std::string& text);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartTimer();
  engine::Clock::TimePoint LastRewardSeenAt(engine::Clock::TimePoint now) const;
  static void Pay(int coins);
};

}  // namespace Quorvane::Menu::FreePrize
