/*
 * Shows a localized message and pauses the game until it is closed. ShowWithPause wires the
 * buttons, fills in the texts, shows the object and pauses; a click starts Close, which resumes
 * and hides it one frame later. Pause and Resume both get this component as their argument, so the
 * two calls must stay paired.
 */
#include "game/GameMessage.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateDump.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTimeController.h"

namespace Quorvane::Game {

void GameMessage::OnEnable() {
  engine::StateDump::Register("message", [this] {
    return nlohmann::json{{"shown", messageObject && messageObject->activeInHierarchy()},
                          {"text", messageText ? messageText->text() : ""}};
  });
}

void GameMessage::OnDisable() { engine::StateDump::Unregister("message"); }

void GameMessage::ShowWithPause(const std::string& v, const std::string& shortDescripton) {
  if (shortDescriptionText) shortDescriptionText->gameObject()->SetActive(true);
  SetupButtons();
  auto& texts = engine::Localization::Shared();
  if (messageText) messageText->SetText(texts.Get(v));
  // An empty description skips the lookup and blanks the label, so text from an earlier message
  // does not remain.
  if (shortDescriptionText) shortDescriptionText->SetText(shortDescripton.empty() ? "" : texts.Get(shortDescripton));
  if (messageObject) messageObject->SetActive(true);
  GameTimeController::Pause(this);
}

void GameMessage::SetupButtons() {
  for (engine::Button* button : {closeButton, closeButton2}) {
    if (!button) continue;
    // Runs at every showing; without the removal, listeners would pile up and one click would
    // start Close several times. It also drops listeners added elsewhere.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &GameMessage::CloseButtonLogic);
  }
}

void GameMessage::CloseButtonLogic() { StartCoroutine(Close()); }

engine::Routine GameMessage::Close() {
  // The click is handled fully before the game resumes and the message disappears.
  co_await engine::NextFrame();
  GameTimeController::Resume(this);
  if (messageObject) messageObject->SetActive(false);
}

void GameMessage::ChangeShortMessagePosition(float height) {
  if (!shortDescriptionText) return;
  auto* rect = shortDescriptionText->rectTransform();
  // Only the height changes; x keeps its current value.
  rect->SetAnchoredPosition({rect->anchoredPosition().x, height});
}

// Goes through the button's own click event, so it closes the message only after SetupButtons has
// added the listener. closeButton2 is not used as a fallback.
void GameMessage::InvokeCloseButton() {
  if (closeButton) closeButton->onClick.Invoke();
}

}  // namespace Quorvane::Game
