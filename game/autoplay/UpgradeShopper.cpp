/*
 * Buys one upgrade per visit to the upgrade screen, as a small state machine. Idle looks for an
 * affordable upgrade and opens the screen, Buying presses that upgrade's buy button, and Closing
 * presses the close button until the panel is gone. One clock paces the looks and the retries, and
 * losing the screen object returns the machine to Idle.
 */
#include "game/autoplay/UpgradeShopper.h"

#include "data/GameData.h"
#include "data/MoneyData.h"
#include "data/UpgradeData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/Press.h"
#include "progression/upgrades/UpgradeController.h"
#include "progression/upgrades/UpgradeElement.h"

namespace Quorvane::Autoplay {

using Menu::Upgrades::UpgradeController;

namespace {

constexpr float kRetry = 0.25f;  // real seconds between presses while the screen grows in
constexpr int kMaxTries = 20;    // then give the screen up and close it

bool PanelOpen(const UpgradeController& screen) {
  return screen.upgradeGameobject && screen.upgradeGameobject->activeInHierarchy();
}

}  // namespace

// Picks the cheapest upgrade below its top level, the first one on a tie. If that one costs too
// much, so do the others, and the empty name means nothing to buy. With prices 50 and 30 and 40
// coins, the second is chosen.
std::string UpgradeShopper::Affordable() {
  auto* hub = Data::GameData::Instance();
  if (!hub || !hub->upgradeData || !hub->moneyData) return "";
  const Menu::Upgrades::UpgradeData::UpgradeInfo* cheapest = nullptr;
  for (const auto& info : hub->upgradeData->elements) {
    if (info.CurrentUpgradeLevel() >= info.MaxUpgradeLevel()) continue;
    if (!cheapest || info.Price() < cheapest->Price()) cheapest = &info;
  }
  return cheapest && hub->moneyData->Money() >= cheapest->Price() ? cheapest->Name() : "";
}

// True only while Buying, so the panel is no longer held once Closing begins.
bool UpgradeShopper::Holds(const engine::GameObject& window) const {
  if (state_ != State::Buying) return false;
  auto* screen = engine::GameObject::FindObjectOfType<UpgradeController>();
  return screen && screen->upgradeGameobject == &window;
}

void UpgradeShopper::Step(float unscaledDelta) {
  clock_ += unscaledDelta;
  auto* screen = engine::GameObject::FindObjectOfType<UpgradeController>();
  if (!screen) {
    state_ = State::Idle;
    return;
  }
  switch (state_) {
    case State::Idle:
      if (clock_ < lookEvery || !screen->openButton) return;
      clock_ = 0;
      wanted_ = Affordable();
      if (wanted_.empty()) return;
      // A covered open button (another window is up) is tried again at the next look.
      if (Press(screen->openButton->gameObject())) {
        state_ = State::Buying;
        tries_ = 0;
      }
      return;
    case State::Buying:
      if (clock_ >= kRetry) TryBuy(*screen);
      return;
    case State::Closing:
      if (clock_ >= kRetry) TryClose(*screen);
      return;
  }
}

void UpgradeShopper::TryBuy(UpgradeController& screen) {
  clock_ = 0;
  // A panel that is not open ends the attempt at once. Otherwise 20 tries may press, and the 21st
  // moves on to Closing.
  if (!PanelOpen(screen) || ++tries_ > kMaxTries) {
    state_ = State::Closing;
    return;
  }
  for (engine::GameObject* row : screen.upgradesElementList) {
    auto* element = row ? row->GetComponent<Menu::Upgrades::UpgradeElement>() : nullptr;
    if (!element || !element->element || element->element->Name() != wanted_ || !element->buyButton) continue;
    if (Press(element->buyButton->gameObject())) {
      ++purchases;
      state_ = State::Closing;
    }
    // Only the wanted row matters, so a press that did not land waits for the next retry.
    return;
  }
}

void UpgradeShopper::TryClose(UpgradeController& screen) {
  clock_ = 0;
  // The count carries over from Buying: after a purchase on try 3, closing may still try 37 times
  // before going Idle.
  if (!PanelOpen(screen) || !screen.closeButton || ++tries_ > 2 * kMaxTries) {
    state_ = State::Idle;
    return;
  }
  Press(screen.closeButton->gameObject());
  if (!PanelOpen(screen)) state_ = State::Idle;
}

}  // namespace Quorvane::Autoplay
