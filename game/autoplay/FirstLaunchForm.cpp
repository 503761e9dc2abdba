#include "game/autoplay/FirstLaunchForm.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/autoplay/Press.h"

namespace Quorvane::Autoplay {

using engine::EventSystem;

bool FirstLaunchForm::Step(float unscaledDelta) {
  engine::GameObject* window = EventSystem::FindByPath(kWindow);
  const bool shown = window && window->activeInHierarchy();
  if (shown_ && !shown) completed_ = true;  // the start press was taken
  shown_ = shown;
  if (!shown) {
    stage_ = Stage::Name;
    return false;
  }
  clock_ += unscaledDelta;
  if (clock_ < retrySeconds) return true;
  clock_ = 0;
  Next();
  return true;
}

void FirstLaunchForm::Next() {
  switch (stage_) {
    case Stage::Name: {
      engine::GameObject* field = EventSystem::FindByPath(kNameField);
      auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
      if (!input) return;
      if (input->text() == name_) {
        stage_ = Stage::Sex;
        return;
      }
      // Focus the field, clear what is there, type the name.
      if (!Press(field)) return;
      for (size_t i = input->text().size(); i > 0; --i) EventSystem::Backspace();
      EventSystem::TypeText(name_);
      return;
    }
    case Stage::Sex:
      if (Press(female_ ? kFemale : kMale)) stage_ = Stage::Start;
      return;
    case Stage::Start:
      // A refused start (the name or sex did not take) shows a line and leaves the window up: go again.
      Press(kStart);
      stage_ = Stage::Name;
      return;
  }
}

}  // namespace Quorvane::Autoplay
