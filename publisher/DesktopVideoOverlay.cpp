/*
 * Builds a full-screen overlay in code, counts the simulated video down in real time and then
 * reports to the host. Show assembles the object tree, fills in the fields and activates it; Start
 * then runs the coroutine that ends with the host's callback and the overlay's own destruction.
 * The host is held by raw pointer, so it must outlive the overlay.
 */
#include "publisher/DesktopVideoOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/DesktopVideoHost.h"

DesktopVideoOverlay* DesktopVideoOverlay::Show(DesktopVideoHost& host, std::string object, std::string method,
                                               std::string value) {
  // Stays inactive until the fields are set below, since Play reads host_ without a null test.
  engine::GameObject* root = engine::GameObject::Create(kObjectName, false);
  engine::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  // One above the 32766 of the developer's message panel, so the video covers that too.
  canvas->SetSortingOrder(32767);
  engine::RectTransform::Ensure(root);
  // A full-screen image that takes presses, so the game beneath cannot be played during the video.
  auto* screen = engine::GameObject::Create("Screen", root->transform());
  engine::RectTransform::Ensure(screen)->Stretch();
  screen->AddComponent<engine::Image>()->SetColor(engine::Color(0.02f, 0.02f, 0.05f, 0.94f));
  auto* label = engine::GameObject::Create("Countdown", screen->transform());
  auto* rect = engine::RectTransform::Ensure(label);
  rect->SetSizeDelta(engine::Vector2(900, 200));
  auto* text = label->AddComponent<engine::Text>();
  text->SetFontSize(40);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetColor(engine::Color::White());
  // Presses pass through the text to the screen image, which is what stops them.
  text->SetRaycastTarget(false);

  auto* overlay = root->AddComponent<DesktopVideoOverlay>();
  overlay->host_ = &host;
  overlay->object_ = std::move(object);
  overlay->method_ = std::move(method);
  overlay->value_ = std::move(value);
  overlay->countdown_ = text;
  root->SetActive(true);
  return overlay;
}

void DesktopVideoOverlay::Start() { StartCoroutine(Play()); }

engine::Routine DesktopVideoOverlay::Play() {
  const std::string caption = engine::Localization::Shared().Get("SimulatedVideo");
  // Rounds up to whole seconds, so 2.5 counts 3, 2, 1. A length of zero or less skips the loop and
  // the callback follows at once.
  for (int left = static_cast<int>(std::ceil(host_->videoSeconds())); left > 0; --left) {
    if (countdown_) countdown_->SetText(caption + "\n" + std::to_string(left));
    // The fraction is spent first: for 2.5 seconds, left = 3 waits 2.5 - 2 = 0.5, then 2 and 1
    // wait a full second each, 2.5 in all.
    co_await engine::WaitSecondsRealtime(std::min(1.f, host_->videoSeconds() - static_cast<float>(left - 1)));
  }
  host_->VideoFinished(object_, method_, value_);
  engine::Destroy(gameObject());
}
