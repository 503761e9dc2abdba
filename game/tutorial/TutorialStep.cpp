/*
 * Runs one tutorial step from start to end. StartStep chooses what to pulse, switches objects on
 * and off, lifts one element into the message window, then shows the message and fills in its
 * text. The step keeps what it touched in scaleObj, changedObj and message, and EndStep works from
 * these, so StartStep has to run first. EndStep stops the pulse, shows the close button and puts
 * the lifted element back, but leaves the switched objects as they are.
 */
#include "game/tutorial/TutorialStep.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameMessage.h"
#include "game/tutorial/ControlNames.h"

namespace Quorvane::Game {

void TutorialStep::StartStep(GameMessage* window) {
  message = window;
  engine::RectTransform* onScreen = nullptr;
  if (!control.empty() && onScreenControl && engine::Input::DeviceInUse() == engine::Input::Device::Touch)
    onScreen = onScreenControl(control);
  // Replacing scaleObj also makes StopPulse reset the on-screen control when the step ends.
  if (onScreen) scaleObj = onScreen;
  if (hint) {
    // On screen or not the hint stays active (the tutorial watches its knob follow the stick); over an
    // on-screen control it only draws nothing.
    hint->SetActive(true);
    for (engine::Image* picture : hint->GetComponentsInChildren<engine::Image>(true)) picture->SetEnabled(!onScreen);
  }
  if (scaleObj) Pulse();
  for (engine::GameObject* o : setActiveElements)
    if (o) o->SetActive(true);
  for (engine::GameObject* o : setInActiveElements)
    if (o) o->SetActive(false);
  if (objOnFirstPlane) TeleportOnFirstPlane();
  if (!message) return;
  message->ShowWithPause(localizationMessage, shortLocalizationMessage);
  // Has to follow the showing of the message, because it reads the text back from the window and
  // replaces the placeholders there.
  FillText();
  if (message->closeButton) message->closeButton->gameObject()->SetActive(messageCloses);
  if (changeShortMessagePos) message->ChangeShortMessagePosition(shortMessageHeight);
}

void TutorialStep::FillText() {
  if (!message->messageText) return;
  std::string text = message->messageText->text();
  if (!control.empty()) text = Substitute(text, "control", ControlName(control, engine::Input::DeviceInUse()));
  if (showTheWay)
    if (const std::string way = showTheWay(); !way.empty())
      text += " " + Substitute(engine::Localization::Shared().Get("tutorialNearestGiver"), "way", way);
  message->messageText->SetText(text);
}

void TutorialStep::StopPulse() {
  if (!scaleObj) return;
  // Killed before the reset, or a running tween could write over the scale of 1.
  engine::Tweens::Kill(scaleObj->transform());
  scaleObj->transform()->SetLocalScale(engine::Vector3(1));
}

void TutorialStep::EndStep() {
  StopPulse();  // nothing stays enlarged when the step is over
  // The steps share this button, so one that hid it through messageCloses must bring it back.
  if (message && message->closeButton) message->closeButton->gameObject()->SetActive(true);
  if (!objOnFirstPlane) return;
  if (!clickable)
    for (const ImageState& state : changedObj.imageStates)
      if (engine::Image* image = state.image.Get()) image->SetRaycastTarget(state.raycastTarget);
  engine::Vector3 scale = objOnFirstPlane->transform()->localScale();
  objOnFirstPlane->transform()->SetParent(changedObj.parent, true);
  objOnFirstPlane->transform()->SetLocalScale(scale);
  // The index counts among the old parent's children, so it is set after the move back.
  objOnFirstPlane->transform()->SetSiblingIndex(changedObj.indexInParent);
}

void TutorialStep::Pulse() {
  engine::RectTransform* target = scaleObj;
  target->gameObject()->SetActive(true);
  auto reset = [ref = engine::Ref<engine::RectTransform>(target)] {
    if (engine::RectTransform* t = ref.Get()) t->transform()->SetLocalScale(engine::Vector3(1));
  };
  // Five loops of one second stretch X to 1.1, about five seconds in all; a matching tween does Y,
  // and Z stays as it is.
  engine::Tweens::ScaleX(target->transform(), kPulseScale, kPulseDuration)
      .SetEase(engine::Ease::OutElastic)
      .SetLoops(kPulseLoops, engine::LoopType::Restart)
      .SetUpdate(timeIndependent)
      .OnComplete(reset);
  engine::Tweens::ScaleY(target->transform(), kPulseScale, kPulseDuration)
      .SetEase(engine::Ease::OutElastic)
      .SetLoops(kPulseLoops, engine::LoopType::Restart)
      .SetUpdate(timeIndependent)
      .OnComplete(reset);
}

void TutorialStep::TeleportOnFirstPlane() {
  // Noted even when there is no message to move into, so EndStep always has a place to return the
  // element to.
  changedObj.parent = objOnFirstPlane->transform()->parent();
  changedObj.indexInParent = objOnFirstPlane->transform()->GetSiblingIndex();
  changedObj.imageStates.clear();
  for (engine::Image* image : objOnFirstPlane->gameObject()->GetComponentsInChildren<engine::Image>(true))
    changedObj.imageStates.push_back({image->raycastTarget(), image});
  // Unless the step is clickable, every picture in the element stops taking presses until EndStep
  // restores its noted flag.
  for (const ImageState& state : changedObj.imageStates)
    state.image->SetRaycastTarget(clickable ? state.raycastTarget : false);
  if (message && message->messageObject) {
    // Keep its own scale: its window may still be growing in from 0, and a world-scale move would carry
    // that 0 along and leave a button nobody can press.
    engine::Vector3 scale = objOnFirstPlane->transform()->localScale();
    objOnFirstPlane->transform()->SetParent(message->messageObject->transform(), true);
    objOnFirstPlane->transform()->SetLocalScale(scale);
    objOnFirstPlane->transform()->SetSiblingIndex(kFrontSiblingIndex);
  }
}

}  // namespace Quorvane::Game
