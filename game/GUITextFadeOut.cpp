/*
 * Shows a line of text and fades it out with a coroutine that hides the object at the end. Write
 * and WriteRealtime both go through Show, which stops a running fade first, so two routines never
 * compete for the alpha.
 */
#include "game/GUITextFadeOut.h"

#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Quorvane::Game {
namespace {
constexpr float kAlphaStep = 0.01f;
constexpr float kGameStepSeconds = 0.04f;
constexpr float kRealtimeHoldSeconds = 4.f;
}  // namespace

void GUITextFadeOut::Write(const std::string& text) {
  Show(text);
  fade_ = StartCoroutine(Fade());
}

void GUITextFadeOut::WriteRealtime(const std::string& text) {
  Show(text);
  fade_ = StartCoroutine(FadeRealtime());
}

void GUITextFadeOut::Reset() {
  if (objectToFade) objectToFade->SetActive(false);
}

void GUITextFadeOut::Show(const std::string& text) {
  if (objectToFade) objectToFade->SetActive(true);
  if (textUI) textUI->SetText(text);
  if (fade_) StopCoroutine(fade_);
  fade_ = 0;
}

void GUITextFadeOut::SetAlpha(float alpha) {
  if (!textUI) return;
  engine::Color c = textUI->color();
  // Rounding in the summed steps can push the last value slightly below zero.
  c.a = alpha < 0 ? 0 : alpha;
  textUI->SetColor(c);
  if (backing) backing->SetAlphaFactor(c.a);
}

engine::Routine GUITextFadeOut::Fade() {
  SetAlpha(1);
  // About 100 steps of 0.04 s, so the fade takes about 4 s of game time.
  for (float step = 0; step < 1; step += kAlphaStep) {
    co_await engine::WaitSeconds(kGameStepSeconds);
    SetAlpha(1 - step - kAlphaStep);
  }
  Reset();
  fade_ = 0;
}

engine::Routine GUITextFadeOut::FadeRealtime() {
  SetAlpha(1);
  co_await engine::WaitSecondsRealtime(kRealtimeHoldSeconds);
  // One step per frame after the hold, so this part depends on the frame rate: about 1.7 s at 60
  // frames per second.
  for (float step = 0; step < 1; step += kAlphaStep) {
    SetAlpha(1 - step - kAlphaStep);
    co_await engine::NextFrame();
  }
  Reset();
  fade_ = 0;
}

}  // namespace Quorvane::Game
