/*
 * Multiplies score awards by a running combo count and shows both the total and the combo. Start
 * subscribes to the hub; each award then updates the count, writes the hub's total, refreshes the
 * label and restarts the fade of the combo display. The time of the last award decides whether the
 * combo goes on. One fade routine runs at a time, tracked by its id.
 */
#include "game/GUIComboCounter.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameState.h"

namespace Quorvane::Game {
namespace {

constexpr engine::Color kFlashColor{0, 1, 0, 1};

void SetAlpha(engine::Graphic* g, float alpha) {
  if (!g) return;
  engine::Color c = g->color();
  c.a = alpha;
  g->SetColor(c);
}

}  // namespace

void GUIComboCounter::Start() {
  comboCount = 0;
  // Must be read before RefreshTotal starts the flash, or the label would later return to a flash
  // colour.
  if (totalScores) totalScoresStartColor = totalScores->color();
  RefreshTotal();
  if (comboText) comboText->SetText("");
  if (comboHitGameobject) comboHitGameobject->SetActive(false);
  // With the count at 0, the first award gets a factor of 1 whether or not it falls within the
  // cooldown from here.
  lastTimeBotDied = engine::Time::time();
  if (auto* hub = GameState::instance.Get()) {
    hub->ScoresChanged.Add(this, &GUIComboCounter::ChangeComboCounter);
    subscribed_ = hub;
  }
}

void GUIComboCounter::OnEnable() {
  // The callback captures this, so OnDisable has to unregister it before the component goes away.
  engine::StateDump::Register("combo", [this] {
    return nlohmann::json{{"combo", comboCount},
                          {"shown", comboHitGameobject && comboHitGameobject->activeSelf()},
                          {"total", totalScores ? totalScores->text() : ""}};
  });
}

void GUIComboCounter::OnDisable() { engine::StateDump::Unregister("combo"); }

void GUIComboCounter::OnDestroy() {
  if (auto* hub = subscribed_.Get()) hub->ScoresChanged.Remove(this, &GUIComboCounter::ChangeComboCounter);
}

// With a cooldown of 3 and awards of 10 at 5, 7 and 11 s, the counts are 1, 2 and 1, adding 10, 20
// and 10.
void GUIComboCounter::ChangeComboCounter(int scores) {
  const double now = engine::Time::time();
  // Strictly greater: an award exactly comboCooldown after the last one keeps the combo going.
  if (now - lastTimeBotDied > comboCooldown)
    comboCount = 1;
  else
    comboCount += 1;
  lastTimeBotDied = now;

  // Without a hub the combo is still counted and shown, but no score is added.
  if (auto* hub = GameState::instance.Get()) hub->SetScores(hub->Scores() + scores * comboCount);
  RefreshTotal();
  if (comboHitGameobject) comboHitGameobject->SetActive(true);
  if (comboText) comboText->SetText(std::to_string(comboCount));

  // An older fade left running would also write the alpha and hide the display at the end of its
  // own cooldown.
  if (fade_) StopCoroutine(fade_);
  fade_ = isActiveAndEnabled() ? StartCoroutine(FadeCombo()) : 0;
}

void GUIComboCounter::RefreshTotal() {
  auto* hub = GameState::instance.Get();
  if (!totalScores || !hub) return;
  totalScores->SetText(std::to_string(hub->Scores()));
  // The completion runs 0.4 s later, when the label may be destroyed, so it holds a handle. It
  // returns to the colour saved in Start, since the current one may be partway through an earlier
  // flash.
  engine::Ref<engine::Text> label(totalScores);
  const engine::Color back = totalScoresStartColor;
  engine::Tweens::Color(totalScores, kFlashColor, 0.4f).OnComplete([label, back] {
    if (label) engine::Tweens::Color(label.Get(), back, 0.2f);
  });
}

void GUIComboCounter::SetComboAlpha(float alpha) {
  SetAlpha(comboHitImage, alpha);
  SetAlpha(comboText, alpha);
  SetAlpha(comboTextStatic, alpha);
}

engine::Routine GUIComboCounter::FadeCombo() {
  // Fully transparent one second after the award whatever the cooldown; hidden once the cooldown has
  // passed. Measured from the award rather than counted in waits, which end on frame boundaries.
  const double shownAt = engine::Time::time();
  SetComboAlpha(1);
  while (true) {
    co_await engine::NextFrame();
    const double shown = engine::Time::time() - shownAt;
    // The slack counts a frame that lands a hair before the cooldown as due. With a cooldown of 3
    // the alpha is 0.75 at 0.25 s and 0 from 1 s on, and the object is hidden at 3 s.
    if (shown + engine::Time::kDueSlack >= comboCooldown) break;
    SetComboAlpha(shown < 1 ? static_cast<float>(1 - shown) : 0);
  }
  if (comboHitGameobject) comboHitGameobject->SetActive(false);
  // The loop waits a frame before it can end, so this runs after ChangeComboCounter has stored the
  // routine's id.
  fade_ = 0;
}

}  // namespace Quorvane::Game
