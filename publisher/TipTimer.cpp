/*
 * Runs a repeating reminder out of coroutines. ShowTipAfter leads to ShowTip, which starts both
 * the button's countdown and the wait for the next showing, so the cycle feeds itself. Confirm
 * hides the panel and hands a text key to the canvas through its static event, leaving the cycle
 * running.
 */
#include "publisher/TipTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Interruptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "publisher/Zev_CanvasController.h"

void TipTimer::Start() {
  if (transform()->childCount() > 0) TipPanel = transform()->GetChild(0)->gameObject();
  if (Confirm_btn) Confirm_Text = Confirm_btn->GetComponentInChildren<engine::Text>(true);
  if (TipPanel) TipPanel->SetActive(false);
  if (Confirm_btn) Confirm_btn->onClick.AddListener(this, &TipTimer::Confirm);
  StartCoroutine(ShowTipAfter(firstDelay));
}

engine::Routine TipTimer::ShowTipAfter(float seconds) {
  co_await engine::WaitSeconds(seconds);
  while (!engine::Interruptions::Allowed()) co_await engine::NextFrame();
  ShowTip();
}

void TipTimer::ShowTip() {
  if (TipPanel) TipPanel->SetActive(true);
  if (Confirm_btn) Confirm_btn->SetInteractable(false);
  StartCoroutine(Countdown());
  // The next wait starts at the showing, not at the confirmation: with delays of 60 and 48 the
  // showings fall at about 60, 108 and 156 seconds, later if interruptions were not allowed.
  StartCoroutine(ShowTipAfter(repeatDelay));
}

engine::Routine TipTimer::Countdown() {
  for (const char* count : {"3", "2", "1"}) {
    if (Confirm_Text) Confirm_Text->SetText(count);
    co_await engine::WaitSeconds(1.f);
  }
  if (Confirm_Text) Confirm_Text->SetTextKey(kConfirmLocalizationKey);
  if (Confirm_btn) Confirm_btn->SetInteractable(true);
}

void TipTimer::Confirm() {
  Zev_CanvasController::ShowPausePanel.Invoke(kContinueLocalizationKey);
  if (TipPanel) TipPanel->SetActive(false);
}
