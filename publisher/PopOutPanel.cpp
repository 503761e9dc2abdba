/*
 * Animates a panel's size along one axis with a single coroutine that serves both directions. The
 * start methods keep the coroutine's id so the stop methods can cancel it; a run that reaches its
 * end clears its own id and calls the matching hook.
 */
#include "publisher/PopOutPanel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void PopOutPanel::SetSize(float size) {
  if (!_rect) return;
  if (_popOutDirection == popDir::Horizontal)
    _rect->SetSizeDelta({size, PanelHeight});
  else
    _rect->SetSizeDelta({PanelWidth, size});
}

// Does not cancel an earlier opening; callers stop it or test OpeningRuns first, or its id would
// be overwritten.
void PopOutPanel::StartOpening() { openRoutine_ = StartCoroutine(Animate(true)); }
void PopOutPanel::StartClosing() { closeRoutine_ = StartCoroutine(Animate(false)); }

void PopOutPanel::StopOpening() {
  if (openRoutine_) StopCoroutine(openRoutine_);
  openRoutine_ = 0;
}

void PopOutPanel::StopClosing() {
  if (closeRoutine_) StopCoroutine(closeRoutine_);
  closeRoutine_ = 0;
}

engine::Routine PopOutPanel::Animate(bool opening) {
  (opening ? PanelInOpenAnimal : PanelInCloseAnimal) = true;
  float t = 0;
  while (t < AnimaTime) {
    const float part = std::clamp(t / AnimaTime, 0.f, 1.f);
    // Closing runs the same curve backwards. With the defaults, a quarter of the way into closing
    // gives OpenCurve(0.75) = 0.84375 and a size of 5 + 87.5 * 0.84375, about 78.8.
    SetSize(initSize + popSize * OpenCurve(opening ? part : 1 - part));
    co_await engine::EndOfFrame();
    t += engine::Time::deltaTime();
  }
  // The loop ends without drawing the final step, so the exact end size is set here; with an
  // AnimaTime of 0 this is the only step.
  SetSize(opening ? initSize + popSize : initSize);
  _openPanel = opening;
  (opening ? PanelInOpenAnimal : PanelInCloseAnimal) = false;
  (opening ? openRoutine_ : closeRoutine_) = 0;
  if (opening)
    Opened();
  else
    Closed();
}
