/*
 * Keeps labels in the current language and hands measuring and fit questions to functions shared
 * by all labels. A localized label stores its composer and the localization generation it last ran
 * in. A language change reruns the composers of the labels found in UiSystem, and OnEnable
 * compares generations to catch a change the label missed.
 */
#include "engine/ui/Text.h"

#include "engine/platform/Localization.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
Text::Measurer& CurrentMeasurer() {
  static Text::Measurer m;
  return m;
}

Text::FitTest& CurrentFitTest() {
  static Text::FitTest t;
  return t;
}

// Every awake label with a composer is made again when the language changes; one not awake yet catches
// up when it is enabled.
void FollowLanguageChanges() {
  // A static initializer runs once, so one handler serves every label however often SetLocalized
  // is called.
  static const bool subscribed = [] {
    Localization::Shared().LanguageChanged.Add([] {
      UiSystem* ui = UiSystem::Find();
      if (!ui) return;
      ui->graphics.ForEach([](Graphic* g) {
        if (auto* text = dynamic_cast<Text*>(g)) text->Relocalize();
      });
    });
    return true;
  }();
  (void)subscribed;
}
}  // namespace

void Text::SetFitTest(FitTest test) { CurrentFitTest() = std::move(test); }

std::optional<bool> Text::FitsItsBox() const {
  const FitTest& t = CurrentFitTest();
  if (!t) return std::nullopt;
  return t(*this);
}

void Text::SetMeasurer(Measurer m) { CurrentMeasurer() = std::move(m); }

Vector2 Text::preferredSize() const {
  const Measurer& m = CurrentMeasurer();
  return m ? m(*this) : Vector2(0);
}

void Text::SetLocalized(std::function<std::string()> compose) {
  FollowLanguageChanges();
  compose_ = std::move(compose);
  composedInGeneration_ = Localization::Shared().Generation();
  // A null composer leaves the label empty and no longer localized.
  text_ = compose_ ? compose_() : std::string();
}

void Text::SetTextKey(std::string key) {
  // Captures the key, not the looked-up text, so each rerun reads the language then current.
  SetLocalized([key = std::move(key)] { return Localization::Shared().Get(key); });
}

void Text::Relocalize() {
  if (!compose_) return;
  composedInGeneration_ = Localization::Shared().Generation();
  text_ = compose_();
}

void Text::OnEnable() {
  if (compose_ && composedInGeneration_ != Localization::Shared().Generation()) Relocalize();
}

}  // namespace engine
