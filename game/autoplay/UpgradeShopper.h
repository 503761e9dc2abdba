#pragma once
#include <string>

namespace engine {
class GameObject;
}
namespace Quorvane::Menu::Upgrades {
class UpgradeController;
}

namespace Quorvane::Autoplay {

// Buys upgrades through the upgrade screen as a player would: when the wallet holds the price of the
// cheapest upgrade that still has a level to buy, it opens the screen, presses that row's buy button and
// closes the screen again. Nothing happens in a scene without the screen.
class UpgradeShopper {
 public:
  // One frame; `unscaledDelta` is real time (the open screen stops game time).
  void Step(float unscaledDelta);
  // Whether `window` is the screen this is working in, so nothing else closes it meanwhile.
  bool Holds(const engine::GameObject& window) const;
  bool Busy() const { return state_ != State::Idle; }

  float lookEvery = 3;  // real seconds between looks at the wallet
  int purchases = 0;    // presses of a buy button that took

 private:
  enum class State { Idle, Buying, Closing };

  // The name of the cheapest upgrade the wallet pays for, or "".
  static std::string Affordable();
  void TryBuy(Menu::Upgrades::UpgradeController& screen);
  void TryClose(Menu::Upgrades::UpgradeController& screen);

  State state_ = State::Idle;
  std::string wanted_;
  float clock_ = 0;
  int tries_ = 0;
};

}  // namespace Quorvane::Autoplay
